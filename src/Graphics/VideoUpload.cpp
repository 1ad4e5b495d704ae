// Decoded video frames into the image texture.

#include <algorithm>

#include "Graphics/RenderDevice.hpp"
#include "Graphics/Video.hpp"
#include "Graphics/VideoSettings.hpp"

namespace {

// Shared by the three upload entry points, which pass only their format; the format decides how
// WriteVideoTexels lays out the chroma samples.
void UploadFrame(int32_t format, int32_t width, int32_t height, const uint8_t *y, const uint8_t *cb, const uint8_t *cr,
                 int32_t yStride, int32_t cbStride, int32_t crStride)
{
    // Without a device or any one of the three planes, the frame is dropped and nothing is
    // reported.
    if (!presentDevice || !y || !cb || !cr)
        return;
    presentDevice->BindTexture(-1);
    int32_t pitch = 0;
    uint32_t *texels = (uint32_t *)presentDevice->LockTexture(imageTexture, &pitch);
    // A failed lock also drops the frame, and no unlock follows.
    if (!texels)
        return;
    // The width limit is the smaller of the pitch and the texture width, so no row is written past
    // the pitch, and a larger frame is cropped to its top-left part. The shaderSupport setting
    // chooses between grey luma texels and packed Y'CbCr texels.
    WriteVideoTexels(texels, pitch, std::min(pitch, IMAGE_TEXTURE_WIDTH), IMAGE_TEXTURE_HEIGHT, format, width, height,
                     VideoPlanes{y, cb, cr, yStride, cbStride, crStride}, videoSettings.shaderSupport != 0);
    presentDevice->UnlockTexture(imageTexture);
}

} // namespace

// 4:2:0 halves the chroma both across and down.
void UploadVideoFrameYUV420(int32_t width, int32_t height, const uint8_t *y, const uint8_t *cb, const uint8_t *cr,
                            int32_t yStride, int32_t cbStride, int32_t crStride)
{
    UploadFrame(VideoFormat420, width, height, y, cb, cr, yStride, cbStride, crStride);
}

// 4:2:2 halves the chroma across only.
void UploadVideoFrameYUV422(int32_t width, int32_t height, const uint8_t *y, const uint8_t *cb, const uint8_t *cr,
                            int32_t yStride, int32_t cbStride, int32_t crStride)
{
    UploadFrame(VideoFormat422, width, height, y, cb, cr, yStride, cbStride, crStride);
}

// 4:4:4 keeps one chroma sample per pixel.
void UploadVideoFrameYUV444(int32_t width, int32_t height, const uint8_t *y, const uint8_t *cb, const uint8_t *cr,
                            int32_t yStride, int32_t cbStride, int32_t crStride)
{
    UploadFrame(VideoFormat444, width, height, y, cb, cr, yStride, cbStride, crStride);
}
