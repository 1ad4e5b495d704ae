// What both generations' cameras share: the reset, the boundary easing, the look-ahead of the
// extended styles and the shake decay. Where the generations differ the caller passes the
// difference in (EaseBoundaries' right-boundary step, where the look-ahead offset is kept).

#include "Legacy/World/Cameras.hpp"

#include "Legacy/World/ScreenValues.hpp"
#include "Legacy/World/StageGlobals.hpp"

namespace Legacy {

Camera cameras[CAMERA_COUNT];
Camera *currentCamera = &cameras[0];
int32_t cameraShakeX = 0;
int32_t cameraShakeY = 0;

// Each camera is value-initialised first, so style is 0 (follow) and the aim fields are zero
// before enabled and target are set.
void ResetCameras()
{
    for (Camera &camera : cameras) {
        camera = Camera{};
        camera.enabled = 1;
        camera.target = -1;
    }
    currentCamera = &cameras[0];
}

void EaseBoundaries(bool horizontal, int32_t xVelocity, bool v4)
{
    const int32_t x = xScrollOffset;
    const int32_t y = yScrollOffset;
    const int32_t bottom = y + SCREEN_LINES;

    // When the top boundary moves down, it jumps to the screen top if that is at or above the new
    // value, else straight to the new value. When it moves up, it jumps to the new value if the
    // screen top is below it, else rises one line per frame.
    if (newYBoundary1 > curYBoundary1)
        curYBoundary1 = y <= newYBoundary1 ? y : newYBoundary1;
    else if (newYBoundary1 < curYBoundary1)
        curYBoundary1 = y > curYBoundary1 ? newYBoundary1 : curYBoundary1 - 1;

    // When the bottom boundary moves up, it snaps to the screen bottom if that lies between the
    // two values, else falls one line per frame. When it moves down, it jumps to the new value if
    // the screen bottom is above it, else grows one line per frame.
    if (newYBoundary2 < curYBoundary2) {
        if (bottom < curYBoundary2 && bottom > newYBoundary2)
            curYBoundary2 = bottom;
        else
            curYBoundary2 -= 1;
    }
    if (newYBoundary2 > curYBoundary2)
        curYBoundary2 = bottom < curYBoundary2 ? newYBoundary2 : curYBoundary2 + 1;

    if (!horizontal)
        return;

    if (newXBoundary1 > curXBoundary1) {
        curXBoundary1 = x <= newXBoundary1 ? x : newXBoundary1;
    }
    else if (newXBoundary1 < curXBoundary1) {
        if (x > curXBoundary1) {
            curXBoundary1 = newXBoundary1;
        }
        else {
            curXBoundary1 -= 1;
            if (xVelocity < 0) {
                // Leftward speed adds whole pixels to the one-pixel step: xVelocity -0x30000 moves
                // the boundary 4 pixels, never past the new value.
                curXBoundary1 += xVelocity >> 16;
                if (curXBoundary1 < newXBoundary1)
                    curXBoundary1 = newXBoundary1;
            }
        }
    }

    const int32_t right = x + screenWidth;
    if (newXBoundary2 < curXBoundary2) {
        // When the right boundary shrinks, generation 4 takes the larger of the new value and the
        // screen's right edge. Generation 3 snaps to the new value if the screen's right edge is
        // left of the current one, else to that edge.
        if (v4)
            curXBoundary2 = newXBoundary2 > right ? newXBoundary2 : right;
        else
            curXBoundary2 = right < curXBoundary2 ? newXBoundary2 : right;
    }
    if (newXBoundary2 > curXBoundary2) {
        if (right < curXBoundary2) {
            curXBoundary2 = newXBoundary2;
        }
        else {
            curXBoundary2 += 1;
            if (xVelocity > 0) {
                curXBoundary2 += xVelocity >> 16;
                if (curXBoundary2 > newXBoundary2)
                    curXBoundary2 = newXBoundary2;
            }
        }
    }
}

void StepLookAhead(int32_t &mode, int32_t &offset, bool grounded, bool facingRight, int32_t speed, int32_t style)
{
    // The mode changes only on the ground, so in the air the last direction is kept.
    if (grounded) {
        if (facingRight)
            mode = style == CAMERASTYLE_EXTENDED_OFFSET_L || speed > 0x5F5C2 ? 1 : 0;
        else
            mode = style == CAMERASTYLE_EXTENDED_OFFSET_R || speed < -0x5F5C2 ? 2 : 0;
    }
    // Steps of 2 reach 0, -64 and 64 exactly from an even offset.
    if (mode == 0) {
        if (offset > 0)
            offset -= 2;
        else if (offset < 0)
            offset += 2;
    }
    else if (mode == 1) {
        if (offset > -64)
            offset -= 2;
    }
    else if (mode == 2 && offset < 64) {
        offset += 2;
    }
}

// The shake alternates sign while shrinking: 4 gives -4, 3, -3, 2, -2, 1, -1, 0.
void DecayShake()
{
    if (cameraShakeX > 0)
        cameraShakeX = -cameraShakeX;
    else if (cameraShakeX < 0)
        cameraShakeX = ~cameraShakeX;
    if (cameraShakeY > 0)
        cameraShakeY = -cameraShakeY;
    else if (cameraShakeY < 0)
        cameraShakeY = ~cameraShakeY;
}

} // namespace Legacy
