#pragma once
// The natives through which generation 4 scripts read and change the window options: screen width,
// window scale, screen shader, full screen, border and vsync. The setters change the stored video
// settings only; ApplyWindowChanges re-creates the window with them. Arguments as NativeFunction
// describes; a setter given a null first address does nothing.

namespace Legacy {

// Check result: the screens' pixel width.
void NativeGetScreenWidth(void *first, void *second, void *third, void *fourth);
// (width): the pixel width becomes width, the window width keeps its whole-number scale.
void NativeSetScreenWidth(void *first, void *second, void *third, void *fourth);
// Check result: window width / pixel width (0 for a pixel width of 0).
void NativeGetWindowScale(void *first, void *second, void *third, void *fourth);
// (scale): window width := scale x pixel width.
void NativeSetWindowScale(void *first, void *second, void *third, void *fourth);
// Check result: the screen shader.
void NativeGetWindowScaleMode(void *first, void *second, void *third, void *fourth);
// (mode): screen shader := mode wrapped into the loaded shaders; nothing while none is loaded.
void NativeSetWindowScaleMode(void *first, void *second, void *third, void *fourth);
// Full screen is "not windowed", borderless "not bordered".
void NativeGetWindowFullScreen(void *first, void *second, void *third, void *fourth);
void NativeSetWindowFullScreen(void *first, void *second, void *third, void *fourth);
void NativeGetWindowBorderless(void *first, void *second, void *third, void *fourth);
void NativeSetWindowBorderless(void *first, void *second, void *third, void *fourth);
void NativeGetWindowVSync(void *first, void *second, void *third, void *fourth);
void NativeSetWindowVSync(void *first, void *second, void *third, void *fourth);
// Re-creates window and render device with the current settings.
void NativeApplyWindowChanges(void *first, void *second, void *third, void *fourth);

} // namespace Legacy
