// The common picture record.

#include "Graphics/ImageDecoder.hpp"

#include "Core/EngineStrings.hpp"
#include "Core/Hash.hpp"
#include "Core/Storage.hpp"

Image::~Image()
{
    Close();
    FreeStorage(&palette);
    if (pixelsOwned && pixels) {
        // The picture stays in its pool for whoever copied it; it just has no owner here any more.
        const int32_t pool = FindStoragePool(pixels);
        pixels = nullptr;
        if (pool >= 0)
            CleanStorageTable(pool);
    }
}

bool32 Image::LoadFromString(const EngineString *name, bool32 headerOnly)
{
    if (name && name->chars && name->length)
        GetCString(nullptr, name);
    else
        textBuffer[0] = 0;
    return Load(textBuffer, headerOnly);
}

bool32 Image::Load(const char *, bool32) { return 0; }

void Image::Close()
{
    if (file.handle)
        CloseFile(&file);
    file.handle = nullptr;
}

void Image::FreeOwnedPixels()
{
    if (pixelsOwned && pixels)
        FreeStorage(&pixels);
    pixelsOwned = false;
}
