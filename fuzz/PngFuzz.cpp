// Fuzz target: any bytes as a PNG picture, through the decoder, header only and whole.

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.hpp"
#include "Graphics/ImagePng.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    FuzzDataFile("Data/Images/Fuzz.png", data, size);
    {
        ImagePNG header;
        header.Load("Data/Images/Fuzz.png", 1);
    }
    ImagePNG image;
    if (image.Load("Data/Images/Fuzz.png", 0)) {
        volatile uint32_t sum = 0;
        const uint32_t *words = (const uint32_t *)image.pixels;
        const uint64_t area = (uint64_t)image.width * (uint64_t)image.height;
        for (uint64_t i = 0; i < area; ++i)
            sum = sum + words[i];
    }
    return 0;
}
