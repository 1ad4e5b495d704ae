// The generation 4 camera: a camera per screen (screens 0 and 1) that eases toward its target
// entity, and the scroll offsets from the camera's position. The steps both generations take alike
// live in CameraCommon.cpp; this file holds only what generation 4 does its own way.

#include "Legacy/World/Cameras.hpp"

#include "Graphics/Screens.hpp"
#include "Legacy/World/ScreenValues.hpp"
#include "Legacy/World/StageGlobals.hpp"

namespace Legacy::v4 {

// Look-ahead state handed to StepLookAhead on every extended-style update; it is one global, so
// the cameras of both screens share it.
int32_t lookAheadMode = 0;
// Set when the vertical catch-up lands exactly on its aim. While it is set, CatchUpVertically
// snaps ypos to the aim each frame instead of easing. Only an entity with scrollTracking clears
// it, and both screens share the one flag.
int32_t verticalLock = 0;

namespace {

// The limit that |yvel| is compared against: at or below it the entity counts as slow, and the
// camera takes the small 6-pixel steps.
constexpr int32_t FastFall = 0x60000;

// Widened to 64 bits so that negating INT32_MIN cannot overflow.
int64_t Magnitude(int32_t value) { return value < 0 ? -(int64_t)value : value; }

int32_t Clamp(int32_t value, int32_t low, int32_t high) { return value < low ? low : value > high ? high : value; }

// Moves the camera's aim toward the entity's y (styles 0-4).
void CatchUpVertically(const Entity &entity, int32_t style)
{
    Camera &c = *currentCamera;
    // The target line is the entity's whole-pixel y shifted by the camera's adjustY; d is how far
    // the camera must still move.
    const int32_t aim = IntegerPosition(entity.ypos) + c.adjustY;
    const int32_t d = aim - c.ypos;
    const bool slow = Magnitude(entity.yvel) <= FastFall;
    const bool extended = style >= CAMERASTYLE_EXTENDED && style <= CAMERASTYLE_EXTENDED_OFFSET_R;
    int32_t step = 0;
    // Tracking keeps a 32-pixel dead zone and moves at most 16 a frame: d=40 gives a step of 8,
    // d=60 gives 16, and d=20 gives 0.
    if (entity.scrollTracking) {
        verticalLock = 0;
        if (c.ypos < aim)
            step = Clamp(d - 32, 0, 16);
        else
            step = Clamp(d + 32, -16, 0);
    }
    else if (verticalLock) {
        c.ypos = aim;
    }
    else if (c.ypos < aim) {
        // The camera is above its aim. Within 32 pixels and slow it moves at most 6, otherwise 16.
        // For example d=10 steps 6, while d=4 steps 4 and sets the lock.
        const int32_t limit = d <= 32 && slow ? 6 : 16;
        if (d > limit) {
            step = limit;
        }
        else {
            step = d;
            verticalLock = 1;
        }
    }
    else if (d > -33 && slow) {
        if (style == CAMERASTYLE_FOLLOW) {
            step = d < -6 ? -6 : d;
        }
        else if (extended) {
            step = d < -6 ? -6 : 0;
        }
        else if (d < -6) {
            step = -6;
        }
        else {
            step = d;
            verticalLock = 1;
        }
    }
    else if (d < -16) {
        step = -16;
    }
    else {
        step = d;
        // Follow never sets the lock here, so it keeps easing on later frames.
        if (style != CAMERASTYLE_FOLLOW)
            verticalLock = 1;
    }

    c.ypos += step;
    // ypos is kept at least 104 pixels below the top boundary; near the bottom it is set to 136
    // above the bottom boundary.
    if (c.ypos < curYBoundary1 + 104)
        c.ypos = curYBoundary1 + 104;
    if (c.ypos >= curYBoundary2 - (extended ? 137 : 135))
        c.ypos = curYBoundary2 - 136;
}

// The scroll offsets from a horizontal position and the camera's aim.
void SetOffsets(int32_t xPos, const Entity &entity, int32_t style)
{
    const bool extended = style >= CAMERASTYLE_EXTENDED && style <= CAMERASTYLE_EXTENDED_OFFSET_R;
    // The screen's left edge sits screenCenterX pixels left of the horizontal position, plus the
    // current shake.
    xScrollOffset = xPos - screenCenterX + cameraShakeX;
    // The top of the screen is 104 pixels above the camera's aim, moved by the entity's lookPosY,
    // then held between the two vertical boundaries.
    int32_t y = currentCamera->ypos + entity.lookPosY - 104;
    if (y < curYBoundary1)
        y = curYBoundary1;
    if (y >= curYBoundary2 - (extended ? 241 : 239))
        y = curYBoundary2 - SCREEN_LINES;
    yScrollOffset = y + cameraShakeY;
}

} // namespace

// Horizontally there is an 8-pixel dead zone on each side and at most 16 pixels of movement a
// frame: a gap of 20 moves 12. xpos is then held so the screen stays within the boundaries, before
// the vertical pass and the offsets use it.
void CameraStyleFollow(Entity *entity)
{
    Camera &c = *currentCamera;
    EaseBoundaries(true, entity->xvel, true);
    const int32_t ix = IntegerPosition(entity->xpos);
    const int32_t gap = ix - c.xpos;
    c.xpos += ix > c.xpos ? Clamp(gap - 8, 0, 16) : Clamp(gap + 8, -16, 0);
    if (c.xpos < curXBoundary1 + screenCenterX)
        c.xpos = curXBoundary1 + screenCenterX;
    if (c.xpos > curXBoundary2 - screenCenterX)
        c.xpos = curXBoundary2 - screenCenterX;
    CatchUpVertically(*entity, CAMERASTYLE_FOLLOW);
    SetOffsets(c.xpos, *entity, CAMERASTYLE_FOLLOW);
    DecayShake();
}

// StepLookAhead runs before lookPosX is read, so xpos uses this frame's look-ahead. xpos itself is
// not clamped; the horizontal offset that SetOffsets wrote is replaced by one held within the
// boundaries.
void CameraStyleExtended(Entity *entity, int32_t style)
{
    Camera &c = *currentCamera;
    EaseBoundaries(true, entity->xvel, true);
    StepLookAhead(lookAheadMode, entity->lookPosX, !entity->gravity, entity->direction == 0, entity->speed, style);
    c.xpos = IntegerPosition(entity->xpos) - entity->lookPosX;
    CatchUpVertically(*entity, style);
    SetOffsets(c.xpos, *entity, style);
    int32_t x = c.xpos - screenCenterX;
    if (x < curXBoundary1)
        x = curXBoundary1;
    if (x > curXBoundary2 - screenWidth)
        x = curXBoundary2 - screenWidth;
    xScrollOffset = x + cameraShakeX;
    DecayShake();
}

// xpos is never moved here; only the vertical catch-up and the offsets run.
void CameraStyleLocked(Entity *entity)
{
    EaseBoundaries(true, entity->xvel, true);
    CatchUpVertically(*entity, CAMERASTYLE_HLOCKED);
    SetOffsets(currentCamera->xpos, *entity, CAMERASTYLE_HLOCKED);
    DecayShake();
}

// Both axes snap straight to the entity with no easing. The screen is centred 120 pixels below its
// top, not 104, and ypos is held 120 pixels inside the vertical boundaries.
void CameraStyleTight(Entity *entity)
{
    Camera &c = *currentCamera;
    EaseBoundaries(true, entity->xvel, true);
    c.xpos = IntegerPosition(entity->xpos);
    if (c.xpos < curXBoundary1 + screenCenterX)
        c.xpos = curXBoundary1 + screenCenterX;
    if (c.xpos > curXBoundary2 - screenCenterX)
        c.xpos = curXBoundary2 - screenCenterX;
    c.ypos = IntegerPosition(entity->ypos) + c.adjustY;
    if (c.ypos <= curYBoundary1 + 119)
        c.ypos = curYBoundary1 + 120;
    if (c.ypos >= curYBoundary2 - 119)
        c.ypos = curYBoundary2 - 120;
    xScrollOffset = c.xpos - screenCenterX + cameraShakeX;
    int32_t y = c.ypos + entity->lookPosY - 120;
    if (y < curYBoundary1)
        y = curYBoundary1;
    if (y >= curYBoundary2 - 239)
        y = curYBoundary2 - SCREEN_LINES;
    yScrollOffset = y + cameraShakeY;
    DecayShake();
}

void UpdateCamera()
{
    // Screens 2 and 3 have no camera of their own: they keep the scroll offsets as they are.
    const int64_t screen = currentScreen - screens;
    // The camera is chosen by the current screen's index in screens.
    if (screen < 0 || screen >= CAMERA_COUNT)
        return;
    currentCamera = &cameras[screen];
    Camera &c = *currentCamera;
    // The unsigned cast also rejects a negative target.
    if ((uint32_t)c.target >= (uint32_t)OBJECT_COUNT)
        return;
    Entity *entity = &entityList4[c.target];
    // A disabled camera still eases the boundaries and decays the shake, but its offsets stay as
    // they are.
    if (c.enabled != 1) {
        EaseBoundaries(true, entity->xvel, true);
        DecayShake();
        return;
    }
    switch (c.style) {
        case CAMERASTYLE_FOLLOW: CameraStyleFollow(entity); break;
        case CAMERASTYLE_EXTENDED:
        case CAMERASTYLE_EXTENDED_OFFSET_L:
        case CAMERASTYLE_EXTENDED_OFFSET_R: CameraStyleExtended(entity, c.style); break;
        case CAMERASTYLE_HLOCKED: CameraStyleLocked(entity); break;
        case CAMERASTYLE_TIGHT: CameraStyleTight(entity); break;
        // Scripted cameras use the stored xpos and ypos as they are: no easing, no shake, and no
        // decay.
        case CAMERASTYLE_SCRIPTED: {
            xScrollOffset = c.xpos - screenCenterX;
            int32_t y = c.ypos - 104 + entity->lookPosY;
            if (y < curYBoundary1)
                y = curYBoundary1;
            if (y > curYBoundary2 - SCREEN_LINES)
                y = curYBoundary2 - SCREEN_LINES;
            yScrollOffset = y;
            break;
        }
        // An unknown style leaves the scroll offsets untouched.
        default: break;
    }
}

} // namespace Legacy::v4
