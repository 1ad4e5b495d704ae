/*
 * Holds the legacy screen metrics as globals that SetScreenValues recomputes from a single width;
 * all of them follow from that width except objectBorderX1 and objectBorderX3, which keep their
 * start values.
 */
#include "Legacy/World/ScreenValues.hpp"

namespace Legacy {

int32_t screenWidth;
int32_t screenCenterX;
int32_t screenCenterXLeft;
int32_t screenCenterXRight;
int32_t lineSize;
int32_t lineSizeMinus1;
int32_t lineSizeDouble;
int32_t frameBufferSize;
int32_t frameBufferSizeMinus1;

int32_t objectBorderX1 = 128;
int32_t objectBorderX2;
int32_t objectBorderX3 = 32;
int32_t objectBorderX4;

void SetScreenValues(int32_t width)
{
    screenWidth = width;
    screenCenterX = width / 2;
    screenCenterXLeft = screenCenterX - 8;
    screenCenterXRight = screenCenterX + 8;
    // Rounds up to a multiple of 16: width 420 gives 435 & ~15 = 432, so frameBufferSize is 432 x
    // 240 = 103680.
    lineSize = (width + 15) & ~15;
    lineSizeMinus1 = lineSize - 1;
    lineSizeDouble = lineSize * 2;
    frameBufferSize = lineSize * SCREEN_LINES;
    frameBufferSizeMinus1 = frameBufferSize - 1;
    objectBorderX2 = width + 128;
    objectBorderX4 = width + 32;
}

} // namespace Legacy
