#pragma once
// Full-screen Ogg Theora videos from "Data/Video/": decoded frame by frame into the image texture
// in a Y'CbCr layout that the "YUV-" screen shaders turn into colour, timed by the music stream
// when one plays (else 1/60 s a frame) and ended early by the caller's skip test.
//
// Image texture layout of a frame (0xAARRGGBB, alpha 255, the picture at the top left): red holds
// Y' of every pixel; green and blue hold Cb and Cr of chroma sample (x, y) inside the chroma area
// (half the picture's width and height for 4:2:0, half its width for 4:2:2, all of it for 4:4:4,
// halves rounded up) and 0 elsewhere. Without shader support every texel is grey (Y', Y', Y').

#include <cstdint>

#include "KOBU/FunctionTables.hpp"

// Theora pixel formats.
enum VideoPixelFormat : int32_t {
    VideoFormat420 = 0,
    VideoFormatReserved = 1,
    VideoFormat422 = 2,
    VideoFormat444 = 3,
};

// Screen shaders the video selects for 4:2:0, 4:2:2 and 4:4:4 frames.
constexpr int32_t VIDEO_SHADER_420 = 4;
constexpr int32_t VIDEO_SHADER_422 = 5;
constexpr int32_t VIDEO_SHADER_444 = 6;

// Starts "Data/Video/<fileName>" and enters the video state; false when a video already plays,
// the path does not fit 127 characters, the file does not open or holds no readable Theora
// stream. startDelay (seconds) holds the first frame longer while the audio device runs.
bool32 LoadVideo(const char *fileName, double startDelay, SkipCallback skipCallback);

// One video step of an engine frame: advances the clock, asks the skip test, and decodes and
// uploads at most one frame when the clock has reached the current one. At the end of the data
// (or on a skip) the video closes and the screen shader, one screen and the saved state return.
void ProcessVideo();

// True between a successful LoadVideo and the end of that video.
bool VideoPlaying();

// Write one frame into the image texture in the layout above; width and height are the picture's,
// clipped to the texture (1024 x 512). Planes advance by their strides.
void UploadVideoFrameYUV420(int32_t width, int32_t height, const uint8_t *y, const uint8_t *cb, const uint8_t *cr,
                            int32_t yStride, int32_t cbStride, int32_t crStride);
void UploadVideoFrameYUV422(int32_t width, int32_t height, const uint8_t *y, const uint8_t *cb, const uint8_t *cr,
                            int32_t yStride, int32_t cbStride, int32_t crStride);
void UploadVideoFrameYUV444(int32_t width, int32_t height, const uint8_t *y, const uint8_t *cb, const uint8_t *cr,
                            int32_t yStride, int32_t cbStride, int32_t crStride);

// The same layout written into texels (pitch texels a row, at most maxWidth x maxHeight written):
// the work of the uploads above, without the device.
struct VideoPlanes {
    const uint8_t *y;
    const uint8_t *cb;
    const uint8_t *cr;
    int32_t yStride;
    int32_t cbStride;
    int32_t crStride;
};
void WriteVideoTexels(uint32_t *texels, int32_t pitch, int32_t maxWidth, int32_t maxHeight, int32_t format,
                      int32_t width, int32_t height, const VideoPlanes &planes, bool shaderSupport);

#if KOBU_LEGACY
namespace Legacy::v3 {
// The generation 3 skip test: start, A or B pressed on any controller this frame.
bool32 CheckVideoSkip();
} // namespace Legacy::v3
#endif
