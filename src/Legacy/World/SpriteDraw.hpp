#pragma once
// Legacy 8-bit sprite drawing: sheet pixels (palette indices, 0 transparent) written into the
// current screen through the palette bank of each screen line, plain, mirrored, scaled, rotated and
// with the legacy ink effects (0 none, 1 blend at 50 percent, 2 alpha, 3 additive, 4 subtractive).
//
// The legacy frame is the current screen's buffer taken as 240 lines of lineSize pixels; the blits
// clip against lineSize (not the screen width) and line 240. Every blit that reads colours leaves
// palettes.active at the bank of the last line it drew, which ClearScreen then uses.
//
// Positions are screen pixels; sprX, sprY, width, height select a rectangle of sheet `sheet`. The
// rectangle is not compared with the sheet's size (reads go on into the pool), but a sheet number
// outside 0-23 draws nothing and pool addresses outside the pool read as transparent. Scale 512 is
// 1.0, rotation has 512 steps a turn, alpha runs 0-255. For the scaling and rotating blits (x, y)
// is the screen position of the pivot and (pivotX, pivotY) the pivot's offset from the rectangle's
// top-left corner in sheet pixels; these four are 64-bit, so that callers can hand over sums and
// negations of 32-bit script values as they are (the clips work in 64 bits throughout).

#include <algorithm>
#include <cstdint>

namespace Legacy {

// A screen position worked out in 64 bits from outside values, held to 32 bits for the routines
// that take 32-bit positions (the unscaled blits, rectangles, quads): one past either end stays
// off the frame on that side whatever the 32-bit size drawn there, as the exact position would.
inline int32_t ScreenPosition(int64_t position)
{
    return (int32_t)std::clamp<int64_t>(position, INT32_MIN, INT32_MAX);
}

// [alpha][5-bit channel]: (channel * alpha) >> 8.
extern uint16_t blendLookupTable[256][32];
// [alpha][5-bit channel]: ((31 - channel) * alpha) >> 8.
extern uint16_t subtractLookupTable[256][32];
// Every RGB565 colour as a lightened grey.
extern uint16_t tintLookupTable[0x10000];

// Builds the three tables (once, when a legacy generation starts).
void GenerateBlendTables();

void DrawSprite(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sprX, int32_t sprY, int32_t sheet);
// Direction 0 plain, 1 mirrored in x, 2 in y, 3 both; others draw nothing.
void DrawSpriteFlipped(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sprX, int32_t sprY,
                       int32_t direction, int32_t sheet);
// Only direction 1 mirrors. Scales of 0 or less draw nothing.
void DrawScaledSprite(int32_t direction, int64_t x, int64_t y, int64_t pivotX, int64_t pivotY, int32_t scaleX,
                      int32_t scaleY, int32_t width, int32_t height, int32_t sprX, int32_t sprY, int32_t sheet);
void DrawRotatedSprite(int32_t direction, int64_t x, int64_t y, int64_t pivotX, int64_t pivotY, int32_t sprX,
                       int32_t sprY, int32_t width, int32_t height, int32_t rotation, int32_t sheet);
void DrawRotoZoomSprite(int32_t direction, int64_t x, int64_t y, int64_t pivotX, int64_t pivotY, int32_t sprX,
                        int32_t sprY, int32_t width, int32_t height, int32_t rotation, int32_t scale, int32_t sheet);
void DrawBlendedSprite(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sprX, int32_t sprY, int32_t sheet);
void DrawAlphaBlendedSprite(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sprX, int32_t sprY,
                            int32_t alpha, int32_t sheet);
void DrawAdditiveBlendedSprite(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sprX, int32_t sprY,
                               int32_t alpha, int32_t sheet);
void DrawSubtractiveBlendedSprite(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sprX, int32_t sprY,
                                  int32_t alpha, int32_t sheet);
// The scaled blit's shape: where the sheet pixel is not 0, the frame pixel d becomes
// tintLookupTable[d]. Reads no palette.
void DrawScaledTintShape(int32_t direction, int64_t x, int64_t y, int64_t pivotX, int64_t pivotY, int32_t scaleX,
                         int32_t scaleY, int32_t width, int32_t height, int32_t sprX, int32_t sprY, int32_t sheet);

// The scaled blit's source step per screen pixel, 11 fraction bits, for a scale above 0: the
// integer part of 2048 x (2048 / (4 x scale)), the quotient taken in double precision from 4 x scale
// in single precision, then rounded to single precision, the product rounded to single precision.
int32_t ScaledBlitStep(int32_t scale);
// The roto-zoom blit's inverse scale, 9 fraction bits, by the same recipe: 512 x (512 / scale).
int32_t RotoZoomInverse(int32_t scale);

} // namespace Legacy
