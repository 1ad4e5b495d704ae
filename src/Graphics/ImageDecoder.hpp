#pragma once
// Picture decoders: the common record and the operations every decoder answers.
//
// A decoder reads its file through the data-file layer (`file`) and closes it when it is done.
// `palette` always holds 256 colours 0x00RRGGBB once a decoder has allocated it (PoolTemp,
// owned by the record; the destructor frees it). `pixels` is the picture: one palette index
// per byte for GIF, one 0xAARRGGBB word per pixel for PNG. A caller may supply `pixels`
// before loading; otherwise the decoder allocates it from PoolTemp with the record's field
// as owner. Either way the image never frees it: take it with TransferStorage to keep it,
// else it is left to the pool when the image goes away.
//
// Records hold pool owners, so they are never copied or moved.

#include <cstdint>

#include "Core/DataFile.hpp"
#include "KOBU/Types.hpp"

class Image {
public:
    Image() = default;
    virtual ~Image();
    Image(const Image &) = delete;
    Image &operator=(const Image &) = delete;

    // Turns the engine string into 8-bit text in the shared text buffer (empty when the string
    // has no characters) and calls Load with it.
    virtual bool32 LoadFromString(const EngineString *name, bool32 headerOnly);
    // The base decoder reads nothing: 0.
    virtual bool32 Load(const char *name, bool32 headerOnly);
    // Closes the open file, if any.
    virtual void Close();

    OpenFileState file = {};
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 0;          // bits per pixel of `pixels`: 32 for PNG, unset for GIF
    uint32_t *palette = nullptr;
    uint8_t *pixels = nullptr;

protected:
    // Called by a decoder that allocated `pixels` itself into the record's field.
    void MarkPixelsOwned() { pixelsOwned = true; }
    // Drops `pixels` when the decoder allocated it (failure paths).
    void FreeOwnedPixels();

private:
    bool pixelsOwned = false;
};

// Entries of every decoder palette.
constexpr int32_t IMAGE_PALETTE_SIZE = 256;
