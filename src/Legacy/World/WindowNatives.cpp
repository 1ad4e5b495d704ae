/*
 * Generation 4 script natives that read and write the window options through the stored video
 * settings. Screen width and window scale are linked: the window width is kept as scale times
 * pixel width, so changing either one recomputes the window width from the other. Getters hand
 * their value back through SetNativeResult. Each setter reads its argument through NativeValue and
 * returns when that gives null.
 */
#include "Legacy/World/WindowNatives.hpp"

#include <cstdint>

#include "Graphics/Shaders.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Graphics/Window.hpp"
#include "Legacy/World/NativeArguments.hpp"

namespace Legacy {

namespace {

// Whole-number window scale of the screens: window width / pixel width, 0 for a pixel width of 0.
int32_t WindowScale()
{
    // The pixel width is widened to 64 bits before dividing. The division truncates, so a window
    // of 1300 over a pixel width of 424 reads as scale 3.
    const int64_t pixWidth = videoSettings.pixWidth;
    return pixWidth ? (int32_t)(GetVideoSetting(VideoSettingWinWidth) / pixWidth) : 0;
}

void SetWindowWidth(int32_t scale, int32_t pixWidth)
{
    // The product is formed in 64 bits, then narrowed to the 32-bit setting.
    SetVideoSetting(VideoSettingWinWidth, (int32_t)((int64_t)scale * pixWidth));
}

// The setting's low bit flipped: full screen and borderless are the settings' opposites.
int32_t Flipped(int32_t value) { return value ^ 1; }

} // namespace

void NativeGetScreenWidth(void *, void *, void *, void *) { SetNativeResult(videoSettings.pixWidth); }

void NativeSetScreenWidth(void *first, void *, void *, void *)
{
    const int32_t *width = NativeValue(first);
    if (!width)
        return;
    // The scale is read before pixWidth changes. With a window of 1272 and width 424 the scale is
    // 3, so a new width of 400 gives a window of 1200; read afterwards, it would be divided by the
    // new width.
    const int32_t scale = WindowScale();
    videoSettings.pixWidth = *width;
    SetWindowWidth(scale, *width);
}

void NativeGetWindowScale(void *, void *, void *, void *) { SetNativeResult(WindowScale()); }

void NativeSetWindowScale(void *first, void *, void *, void *)
{
    if (const int32_t *scale = NativeValue(first))
        SetWindowWidth(*scale, videoSettings.pixWidth);
}

void NativeGetWindowScaleMode(void *, void *, void *, void *)
{
    SetNativeResult(GetVideoSetting(VideoSettingScreenShader));
}

void NativeSetWindowScaleMode(void *first, void *, void *, void *)
{
    const int32_t *mode = NativeValue(first);
    // With no shaders loaded, the modulo below would divide by zero.
    if (!mode || shaderCount < 1)
        return;
    // The C++ remainder keeps the sign of mode, so -1 with 4 shaders gives -1, which the next step
    // moves to 3.
    int32_t shader = *mode % shaderCount;
    if (shader < 0)
        shader += shaderCount;
    SetVideoSetting(VideoSettingScreenShader, shader);
}

void NativeGetWindowFullScreen(void *, void *, void *, void *)
{
    SetNativeResult(Flipped(GetVideoSetting(VideoSettingWindowed)));
}

void NativeSetWindowFullScreen(void *first, void *, void *, void *)
{
    if (const int32_t *value = NativeValue(first))
        SetVideoSetting(VideoSettingWindowed, Flipped(*value));
}

void NativeGetWindowBorderless(void *, void *, void *, void *)
{
    SetNativeResult(Flipped(GetVideoSetting(VideoSettingBorder)));
}

void NativeSetWindowBorderless(void *first, void *, void *, void *)
{
    if (const int32_t *value = NativeValue(first))
        SetVideoSetting(VideoSettingBorder, Flipped(*value));
}

void NativeGetWindowVSync(void *, void *, void *, void *) { SetNativeResult(GetVideoSetting(VideoSettingVSync)); }

void NativeSetWindowVSync(void *first, void *, void *, void *)
{
    if (const int32_t *value = NativeValue(first))
        SetVideoSetting(VideoSettingVSync, *value);
}

void NativeApplyWindowChanges(void *, void *, void *, void *) { RefreshWindow(); }

} // namespace Legacy
