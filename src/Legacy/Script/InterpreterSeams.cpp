// STAND-INS; see InterpreterSeams.hpp. Each block goes when its owner lands.

#include "Legacy/Script/InterpreterSeams.hpp"

#include "Legacy/Script/LegacyScript.hpp"

namespace Legacy {

// ---- Stage loop and cameras ----
Camera cameras[2];
Camera *currentCamera = &cameras[0];
int32_t cameraShakeX = 0;
int32_t cameraShakeY = 0;
int32_t timeEnabled = 0;
int32_t stageFrames = 0;
int32_t stageMilliseconds = 0;
int32_t stageSeconds = 0;
int32_t stageMinutes = 0;
int32_t pauseEnabled = 0;
int32_t debugMode = 0;
ScreenFade screenFade;
v3::CameraWindow v3::cameraWindow;
void v3::ProcessPlayerControl(Player *) {}

// ---- Generation 4 interpreter: a script run does nothing ----
void v4::ProcessScript(int32_t, int32_t, uint8_t) {}

} // namespace Legacy
