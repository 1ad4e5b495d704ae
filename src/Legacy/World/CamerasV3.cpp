// The generation 3 camera: a window around the target player record that follows it, and the
// placement of the scroll offsets inside the window. The steps both generations take alike live in
// CameraCommon.cpp; this file holds only what generation 3 does its own way.

#include "Legacy/World/Cameras.hpp"

#include "Legacy/World/ScreenValues.hpp"
#include "Legacy/World/StageGlobals.hpp"

namespace Legacy::v3 {

// The stage rectangle the scroll offsets are placed in; FollowVertically keeps bottom at top +
// SCREEN_LINES.
CameraWindow cameraWindow;
int32_t cameraLookOffset = 0;
int32_t lookAheadOffset = 0;
int32_t lookAheadMode = 0;

namespace {

int32_t Magnitude(int32_t value) { return value < 0 ? -value : value; }

int32_t AimY(const Player &player) { return IntegerPosition(player.YPos) + currentCamera->adjustY; }

// Places the horizontal scroll offset (and the player's screen x) within the window.
void PlaceHorizontally(Player &player)
{
    // The player stays at the screen centre until within screenCenterX of a window edge; then the
    // scroll pins to that edge. Shake is added to the scroll and taken from ScreenXPos, so
    // ScreenXPos stays ix minus the scroll.
    const int32_t ix = IntegerPosition(player.XPos);
    const int32_t sx = cameraShakeX;
    const CameraWindow &w = cameraWindow;
    if (ix > w.left + screenCenterX) {
        xScrollOffset = ix - screenCenterX + sx;
        player.ScreenXPos = screenCenterX - sx;
        if (ix > w.right - screenCenterX) {
            xScrollOffset = w.right - screenWidth - sx;
            player.ScreenXPos = ix + 2 * screenCenterX - w.right + sx;
        }
    }
    else {
        xScrollOffset = w.left - sx;
        player.ScreenXPos = ix - w.left + sx;
    }
}

void PlaceVertically(Player &player)
{
    const int32_t aim = AimY(player);
    const int32_t look = player.LookPos;
    const int32_t sy = cameraShakeY;
    const CameraWindow &w = cameraWindow;
    // The aim point (y plus adjustY plus LookPos) sits 104 lines below the screen top until the
    // window top is reached. Within 136 lines of the window bottom, the scroll pins to the bottom.
    if (aim + look > w.top + 104) {
        yScrollOffset = aim + look - 104 + sy;
        player.ScreenYPos = 104 - look - sy;
        if (aim + look > w.bottom - 136) {
            player.ScreenYPos = aim + sy - w.bottom + SCREEN_LINES;
            yScrollOffset = w.bottom - sy - SCREEN_LINES;
        }
    }
    else {
        yScrollOffset = w.top + sy;
        player.ScreenYPos = aim - sy - w.top;
    }
    // adjustY is taken back out so ScreenYPos is the player's own y on screen.
    player.ScreenYPos -= currentCamera->adjustY;
}

// Moves the window's top toward the aim, by the look offset.
void FollowVertically(Player &player, int32_t style)
{
    const int32_t aim = AimY(player) + player.LookPos;
    // The follow style tracks for any nonzero TrackScroll, the others only for 1.
    const bool track = style == CAMERASTYLE_FOLLOW ? player.TrackScroll != 0 : player.TrackScroll == 1;
    if (track) {
        cameraLookOffset = 32;
    }
    else {
        if (cameraLookOffset == 32) {
            cameraLookOffset = ((104 - player.ScreenYPos - player.LookPos) >> 1) * 2;
            if (cameraLookOffset > 32)
                cameraLookOffset = 32;
            if (cameraLookOffset < -32)
                cameraLookOffset = -32;
        }
        // Both adjustments run in order each frame: 20 becomes 14, while -10 becomes -4.
        if (cameraLookOffset > 0)
            cameraLookOffset -= 6;
        if (cameraLookOffset < 0)
            cameraLookOffset += 6;
    }

    CameraWindow &w = cameraWindow;
    const int32_t d = aim - 104 - w.top;
    if (Magnitude(d) < Magnitude(cameraLookOffset) + 17) {
        if (cameraLookOffset == 32) {
            if (aim > w.top + 136)
                w.top = aim - 136;
            if (aim < w.top + 72)
                w.top = aim - 72;
        }
        else {
            w.top = aim - 104 + cameraLookOffset;
        }
    }
    else {
        w.top += d > 0 ? 16 : -16;
    }
    w.bottom = w.top + SCREEN_LINES;

    if (w.top < curYBoundary1)
        w.top = curYBoundary1;
    // The bottom check runs after the top check, so when the boundaries are closer than
    // SCREEN_LINES the bottom boundary wins.
    if (w.bottom > curYBoundary2)
        w.top = curYBoundary2 - SCREEN_LINES;
    w.bottom = w.top + SCREEN_LINES;
}

} // namespace

// The order matters. Boundaries ease first, the window follows and is clamped to them, and the
// scroll is placed. Shake decays last, so this frame's placement used the undecayed shake.
void CameraStyleFollow(Player *player)
{
    EaseBoundaries(true, player->XVelocity, false);
    const int32_t ix = IntegerPosition(player->XPos);
    CameraWindow &w = cameraWindow;
    const int32_t d = ix - screenCenterX - w.left;
    // A dead zone nudges the window to keep the player within 8 pixels of centre; past 24 pixels
    // the window moves 16 per frame.
    if (Magnitude(d) < 25) {
        if (ix > w.left + screenCenterX + 8)
            w.left = ix - screenCenterX - 8;
        if (ix < w.left + screenCenterX - 8)
            w.left = ix - screenCenterX + 8;
    }
    else {
        w.left += d > 0 ? 16 : -16;
    }
    w.right = w.left + screenWidth;
    if (w.left < curXBoundary1) {
        w.left = curXBoundary1;
        w.right = w.left + screenWidth;
    }
    if (w.right > curXBoundary2) {
        w.right = curXBoundary2;
        w.left = w.right - screenWidth;
    }
    PlaceHorizontally(*player);
    FollowVertically(*player, CAMERASTYLE_FOLLOW);
    PlaceVertically(*player);
    DecayShake();
}

void CameraStyleExtended(Player *player, int32_t style)
{
    EaseBoundaries(true, player->XVelocity, false);
    const Object *object = player->objectPtr;
    // Direction 0, or no object, counts as facing right; Gravity 0 counts as grounded.
    StepLookAhead(lookAheadMode, lookAheadOffset, !player->Gravity, !object || object->Direction == 0, player->Speed,
                  style);

    const int32_t ix = IntegerPosition(player->XPos);
    // The look-ahead shifts the player off centre: offset -64 puts them 64 pixels left of centre,
    // showing more to the right.
    const int32_t h = lookAheadOffset;
    const int32_t sx = cameraShakeX;
    if (ix > screenCenterX + h + curXBoundary1) {
        xScrollOffset = ix - screenCenterX - h + sx;
        player->ScreenXPos = screenCenterX - sx + h;
        if (ix - h > curXBoundary2 - screenCenterX) {
            player->ScreenXPos = 2 * screenCenterX - curXBoundary2 + sx + ix;
            xScrollOffset = curXBoundary2 - sx - screenWidth;
        }
    }
    else {
        player->ScreenXPos = sx - curXBoundary1 + ix;
        xScrollOffset = curXBoundary1 - sx;
    }
    // The window is matched to the scroll so the vertical steps, and a later switch of style,
    // start from it.
    cameraWindow.right = xScrollOffset + screenWidth;
    cameraWindow.left = xScrollOffset;
    FollowVertically(*player, style);
    PlaceVertically(*player);
    DecayShake();
}

void CameraStyleLocked(Player *player)
{
    // The window keeps its horizontal place; only the vertical boundaries ease.
    xScrollOffset = cameraWindow.left;
    EaseBoundaries(false, player->XVelocity, false);
    PlaceHorizontally(*player);
    FollowVertically(*player, CAMERASTYLE_HLOCKED);
    PlaceVertically(*player);
    DecayShake();
}

void UpdateCamera()
{
    Camera *camera = currentCamera;
    // Only the two player records can be followed; any other target (1184 and above, -1, and the
    // slots past the players) is no target.
    if ((uint32_t)camera->target >= (uint32_t)PLAYER_COUNT)
        return;
    Player *player = &playerList3[camera->target];
    // A disabled camera keeps its window and only places the scroll in it.
    if (!camera->enabled) {
        PlaceHorizontally(*player);
        PlaceVertically(*player);
        DecayShake();
        return;
    }
    switch (camera->style) {
        case CAMERASTYLE_FOLLOW: CameraStyleFollow(player); break;
        case CAMERASTYLE_EXTENDED:
        case CAMERASTYLE_EXTENDED_OFFSET_L:
        case CAMERASTYLE_EXTENDED_OFFSET_R: CameraStyleExtended(player, camera->style); break;
        case CAMERASTYLE_HLOCKED: CameraStyleLocked(player); break;
        // The tight and scripted styles, and any other value, leave the scroll unchanged.
        default: break;
    }
}

} // namespace Legacy::v3
