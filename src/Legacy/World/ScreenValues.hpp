#pragma once
// The screen values legacy drawing, cameras and object passes read. The legacy frame is the current
// screen's buffer taken as 240 lines of lineSize pixels.

#include <cstdint>

namespace Legacy {

constexpr int32_t SCREEN_LINES = 240;

extern int32_t screenWidth;         // the screen width in pixels
extern int32_t screenCenterX;       // screenWidth / 2
extern int32_t screenCenterXLeft;   // screenCenterX - 8
extern int32_t screenCenterXRight;  // screenCenterX + 8
extern int32_t lineSize;            // pixels per line: screenWidth rounded up to a multiple of 16
extern int32_t lineSizeMinus1;      // lineSize - 1
extern int32_t lineSizeDouble;      // lineSize * 2
extern int32_t frameBufferSize;     // lineSize * 240
extern int32_t frameBufferSizeMinus1; // lineSize * 240 - 1

// Object activity box borders around the camera (the wide box's and the narrow box's left and
// right extents). X1 and X3 start at 128 and 32; X2 and X4 follow the screen width.
extern int32_t objectBorderX1;
extern int32_t objectBorderX2;
extern int32_t objectBorderX3;
extern int32_t objectBorderX4;

// Sets every value above that follows the screen width (objectBorderX2 := width + 128,
// objectBorderX4 := width + 32). Called whenever a screen's size is set.
void SetScreenValues(int32_t width);

} // namespace Legacy
