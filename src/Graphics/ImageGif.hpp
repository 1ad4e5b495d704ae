#pragma once
// GIF decoder: 8-bit palette indices at the logical screen size.
//
// Two calls on one record:
//   AllocStorage(&image.decoder, GIF_DECODER_SIZE, PoolTemp, true);   // zeroed, before the first Load
//   image.Load(name, 1);       // opens the file, reads width and height, allocates the palette
//   image.pixels = block;      // optional: width * height bytes; else the decoder allocates them
//   image.Load(nullptr, 0);    // reads the colour tables and the first picture, closes the file
// Load(name, 0) does both in one call. The destructor frees the decoder state and the palette.
//
// The global colour table fills palette entries from 0 (its announced size, whether or not the
// flags say it is present); a local colour table is read whole and its first 128 colours go to
// entries 128-255, the half of the palette that sheets give to their own colours. Extensions are
// skipped by their sub-blocks. Only the first picture is decoded, at the logical screen size,
// whatever its descriptor says; rows a short or broken code stream does not reach keep their bytes.

#include <cstdint>

#include "Graphics/ImageDecoder.hpp"

// Bytes a caller allocates for the decoder state.
constexpr uint32_t GIF_DECODER_SIZE = 24892;
constexpr int32_t GIF_MAX_CODES = 4096;

// LZW tables, the code reader and the current data sub-block.
struct GifDecoderState {
    uint16_t prefix[GIF_MAX_CODES]; // code of the string without its last byte
    uint8_t suffix[GIF_MAX_CODES];  // last byte of the string
    uint8_t stack[GIF_MAX_CODES];   // the current code's string, held at the end while rows take it
    uint8_t block[256];             // current data sub-block
    int32_t blockSize;
    int32_t blockPos;
    uint32_t bitBuffer;
    int32_t bitCount;
    int32_t dataEnded;              // the zero-length sub-block was read: further codes are 0
    int32_t minCodeSize;
    int32_t clearCode;
    int32_t endCode;
    int32_t codeSize;
    int32_t nextCode;               // next free table entry
    int32_t prevCode;               // -1 right after a clear
    int32_t pendingPos;             // stack[pendingPos..4096) is still to be written
};

static_assert(sizeof(GifDecoderState) <= GIF_DECODER_SIZE);

class ImageGIF : public Image {
public:
    ~ImageGIF() override;
    bool32 Load(const char *name, bool32 headerOnly) override;

    GifDecoderState *decoder = nullptr;

private:
    bool32 Fail();
};
