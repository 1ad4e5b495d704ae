#pragma once
// The legacy cameras: the camera turns its target's position into the scroll offsets, eases the
// stage boundaries toward their new values and decays the screen shake. The steps both generations
// share are declared here once (CameraCommon.cpp); each generation's own styles sit in its namespace
// (CamerasV3.cpp, CamerasV4.cpp).

#include <cstdint>

#include "Legacy/World/Objects.hpp"

namespace Legacy {

struct Camera {
    int32_t xpos;     // generation 4: stage x the screen is centred on
    int32_t ypos;     // generation 4: stage y of the aim point
    int32_t target;   // generation 3: player record; generation 4: entity slot; 1184 and above (or -1): none
    int32_t adjustY;  // added to the target's y
    uint8_t enabled;
    uint8_t style;
};
static_assert(sizeof(Camera) == 20);

constexpr int32_t CAMERA_COUNT = 2;
extern Camera cameras[CAMERA_COUNT];
extern Camera *currentCamera;
// "Screen.ShakeX", "Screen.ShakeY".
extern int32_t cameraShakeX;
extern int32_t cameraShakeY;

enum CameraStyle : uint8_t {
    CAMERASTYLE_FOLLOW = 0,
    CAMERASTYLE_EXTENDED = 1,
    CAMERASTYLE_EXTENDED_OFFSET_L = 2,
    CAMERASTYLE_EXTENDED_OFFSET_R = 3,
    CAMERASTYLE_HLOCKED = 4,
    CAMERASTYLE_TIGHT = 5,     // generation 4
    CAMERASTYLE_SCRIPTED = 6,  // generation 4: the script places the camera
};

// Resets both cameras (zero, enabled, no target) and makes camera 0 current.
void ResetCameras();
// Moves the current boundaries toward the new ones (vertical only when horizontal is false); x and
// y the scroll offsets, xVelocity the target's 16.16 x velocity; generation 3 and 4 differ in the
// right boundary's step.
void EaseBoundaries(bool horizontal, int32_t xVelocity, bool v4);
// The extended styles' look-ahead of one frame. On the ground the mode follows the facing and the
// speed (1 looks ahead to the right, 2 to the left, 0 not at all; the offset styles hold one side),
// then the offset moves 2 pixels toward 0 (mode 0), -64 (mode 1) or 64 (mode 2).
void StepLookAhead(int32_t &mode, int32_t &offset, bool grounded, bool facingRight, int32_t speed, int32_t style);
// The shake decay of one frame: s becomes -s when positive, -s - 1 when negative.
void DecayShake();

namespace v3 {
struct CameraWindow {
    int32_t left;
    int32_t right;
    int32_t top;
    int32_t bottom;
};
extern CameraWindow cameraWindow;
extern int32_t cameraLookOffset;  // the vertical window follow's offset
extern int32_t lookAheadOffset;   // horizontal look-ahead of the extended styles
extern int32_t lookAheadMode;

void UpdateCamera();
void CameraStyleFollow(Player *player);
void CameraStyleExtended(Player *player, int32_t style);
void CameraStyleLocked(Player *player);
} // namespace v3

namespace v4 {
extern int32_t lookAheadMode;
extern int32_t verticalLock;

void UpdateCamera();
void CameraStyleFollow(Entity *entity);
void CameraStyleExtended(Entity *entity, int32_t style);
void CameraStyleLocked(Entity *entity);
void CameraStyleTight(Entity *entity);
} // namespace v4

} // namespace Legacy
