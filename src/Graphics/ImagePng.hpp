#pragma once
// PNG decoder: 32-bit pixels 0xAARRGGBB, one word per pixel, rows packed.
//
// Accepted: bit depth 8, no interlacing, colour types 0 (grey), 2 (RGB), 3 (palette),
// 4 (grey and alpha: the alpha is not used) and 6 (RGBA); every other picture fails. Pixels are
// opaque except in type 6; a transparency chunk is not read. Chunk CRCs are not checked.
//
// One call: Load(name, 0) reads the whole file and closes it. Load(name, 1) stops after the
// header with the file open (width, height and the IHDR fields set) and cannot be continued.
// `pixels`, when the caller supplies it, must hold PngPixelBlockSize(width, height) bytes: the
// decoder inflates, unfilters and expands the picture inside that one block.

#include <cstdint>

#include "Graphics/ImageDecoder.hpp"

// Bytes of the work block a picture of this size decodes in: (width + 1) * height * 4.
uint64_t PngPixelBlockSize(int32_t width, int32_t height);

class ImagePNG : public Image {
public:
    ~ImagePNG() override;
    bool32 Load(const char *name, bool32 headerOnly) override;

    uint8_t bitDepth = 0;
    uint8_t colourType = 0;
    uint8_t compression = 0;
    uint8_t filterMethod = 0;
    uint8_t interlace = 0;
    int32_t chunkType = 0;
    int32_t chunkSize = 0;
    int32_t chunkCRC = 0;
    int32_t dataSize = 0;          // compressed bytes gathered so far
    uint8_t *dataBuffer = nullptr; // the IDAT data, gathered (PoolTemp)

private:
    bool32 Fail();
    bool32 ReadHeader();
    bool32 Unpack();

    uint32_t dataCapacity = 0;
};
