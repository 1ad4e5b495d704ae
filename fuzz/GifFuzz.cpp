// Fuzz target: any bytes as a sprite sheet GIF, through the decoder in its two-call form, with its
// own pixel block and with one the caller supplies.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Core/Storage.hpp"
#include "FuzzSupport.hpp"
#include "Graphics/ImageGif.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    FuzzDataFile("Data/Sprites/Fuzz.gif", data, size);
    const bool callerPixels = size > 0 && (data[size - 1] & 1);
    ImageGIF image;
    AllocStorage(&image.decoder, GIF_DECODER_SIZE, PoolTemp, 1);
    if (!image.Load("Data/Sprites/Fuzz.gif", 1))
        return 0;
    // Sizes up to the pool's limit decode correctly but slowly; the fuzzer learns more from
    // many small pictures.
    const uint64_t area = (uint64_t)image.width * (uint64_t)image.height;
    if (area > (1u << 16))
        return 0;
    std::vector<uint8_t> block;
    if (callerPixels) {
        block.assign((size_t)area, 0xEE);
        image.pixels = block.empty() ? nullptr : block.data();
    }
    if (image.Load(nullptr, 0) && image.pixels) {
        // Touch every byte so a short block would show.
        volatile uint32_t sum = 0;
        for (uint64_t i = 0; i < area; ++i)
            sum = sum + image.pixels[i];
        for (int32_t i = 0; i < IMAGE_PALETTE_SIZE; ++i)
            sum = sum + image.palette[i];
    }
    if (callerPixels)
        image.pixels = nullptr;
    return 0;
}
