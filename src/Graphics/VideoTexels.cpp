// The Y'CbCr layout of a video frame in image texels, the one the "YUV-" shaders read: Y' in red,
// Cb in green, Cr in blue. Kept apart from the device so it can be measured on its own.

#include <algorithm>

#include "Graphics/Video.hpp"

namespace {

constexpr uint32_t OpaqueBlack = 0xFF000000u;

// Chroma samples across a picture dimension: halved (rounded up) when subsampled.
inline int32_t ChromaSize(int32_t size, bool halved)
{
    return halved ? (size + 1) >> 1 : size;
}

} // namespace

void WriteVideoTexels(uint32_t *texels, int32_t pitch, int32_t maxWidth, int32_t maxHeight, int32_t format,
                      int32_t width, int32_t height, const VideoPlanes &planes, bool shaderSupport)
{
    width = std::min(width, maxWidth);
    height = std::min(height, maxHeight);
    if (!texels || width <= 0 || height <= 0)
        return;

    if (!shaderSupport) {
        for (int32_t row = 0; row < height; ++row) {
            const uint8_t *luma = planes.y + (ptrdiff_t)row * planes.yStride;
            uint32_t *out = texels + (size_t)row * pitch;
            for (int32_t x = 0; x < width; ++x)
                out[x] = OpaqueBlack | (uint32_t)luma[x] * 0x010101u;
        }
        return;
    }

    if (format == VideoFormat444) {
        for (int32_t row = 0; row < height; ++row) {
            const uint8_t *luma = planes.y + (ptrdiff_t)row * planes.yStride;
            const uint8_t *cbRow = planes.cb + (ptrdiff_t)row * planes.cbStride;
            const uint8_t *crRow = planes.cr + (ptrdiff_t)row * planes.crStride;
            uint32_t *out = texels + (size_t)row * pitch;
            for (int32_t x = 0; x < width; ++x)
                out[x] = OpaqueBlack | ((uint32_t)luma[x] << 16) | ((uint32_t)cbRow[x] << 8) | crRow[x];
        }
        return;
    }

    for (int32_t row = 0; row < height; ++row) {
        const uint8_t *luma = planes.y + (ptrdiff_t)row * planes.yStride;
        uint32_t *out = texels + (size_t)row * pitch;
        for (int32_t x = 0; x < width; ++x)
            out[x] = OpaqueBlack | ((uint32_t)luma[x] << 16);
    }
    const int32_t chromaWidth = ChromaSize(width, true);
    const int32_t chromaHeight = ChromaSize(height, format == VideoFormat420);
    for (int32_t row = 0; row < chromaHeight; ++row) {
        const uint8_t *cbRow = planes.cb + (ptrdiff_t)row * planes.cbStride;
        const uint8_t *crRow = planes.cr + (ptrdiff_t)row * planes.crStride;
        uint32_t *out = texels + (size_t)row * pitch;
        for (int32_t x = 0; x < chromaWidth; ++x)
            out[x] |= ((uint32_t)cbRow[x] << 8) | crRow[x];
    }
}
