#pragma once
// Still pictures shown full-screen: LoadImage decodes a PNG from "Data/Images/" into the image
// texture and starts the still-image state (engine state 10), whose frame step fades the picture
// in, shows it and fades it out again (Core/EngineStates.cpp).

#include "KOBU/FunctionTables.hpp"

// The screen shader of still images ("RGB-Image" in the built-in list).
constexpr int32_t STILL_IMAGE_SHADER = 7;

// Engine table operation. Loads "Data/Images/<name>" and shows it for displayLength seconds
// between fades of fadeSpeed / 60 per frame (0 or less: no fades, full brightness throughout);
// skipCallback, when set, is asked every frame of the display time and ends it by answering
// non-zero. Only a 1024 x 512 picture reaches the texture; any other size is logged and the
// texture keeps what it had, but the display still runs. 0 when the file cannot be read as a PNG
// (nothing changes then), else 1.
bool32 LoadImage(const char *name, double displayLength, double fadeSpeed, SkipCallback skipCallback);
