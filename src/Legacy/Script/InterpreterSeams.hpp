#pragma once
// STAND-INS: the legacy world's operations and records the generation 3 interpreter calls but that
// other work owns and that are not in the engine yet: the stage loop's timer, cameras and screen fade,
// player control and the legacy audio services; also the
// generation 4 interpreter's entry. Each is declared here with its owner's name and arguments; when
// the owner lands, its definition replaces the stand-in: delete the stand-in's lines here and in
// InterpreterSeams.cpp and include the owner's header. Until then every stand-in operation does
// nothing (or returns "nothing loaded") and every stand-in record is plain storage the scripts can
// read and write. Legacy drawing (sheets, sprites, shapes, text menus, animations, the 3D scene) is
// the world's own, and so are legacy collision, video playback and the scroll position, through the
// headers below.

#include <cstdint>

#include "Graphics/Video.hpp"
#include "KOBU/FunctionTables.hpp"
#include "KOBU/Types.hpp"
#include "Legacy/Script/ScriptSeams.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/Animations.hpp"
#include "Legacy/World/LegacyCollision.hpp"
#include "Legacy/World/Objects.hpp"
#include "Legacy/World/Scene3D.hpp"
#include "Legacy/World/Shapes.hpp"
#include "Legacy/World/SpriteDraw.hpp"
#include "Legacy/World/Sprites.hpp"
#include "Legacy/World/StageGlobals.hpp"
#include "Legacy/World/TextMenus.hpp"

// Test hook of the stand-ins: when set, the audio stand-ins report
// each call with their name and integer arguments (texts as a separate argument, else null).
typedef void (*StandInObserver)(const char *name, const int32_t *args, int32_t count, const char *text);
extern StandInObserver standInObserver;

// ---- Audio services (stand-ins) --------------------------------------------------------------
// Plays sound effect sfx (0-255) on a channel chosen by priority; the channel, or -1.
int32_t PlaySfx(uint16_t sfx, uint32_t loopPoint, uint8_t priority);
void StopSfx(uint16_t sfx);

namespace Legacy {

// ---- Stage loop and cameras (stand-ins) ------------------------------------------------------
struct Camera {
    int32_t xpos;
    int32_t ypos;
    int32_t target;   // generation 3: player record; 1184 and above (or -1): none
    int32_t adjustY;
    uint8_t enabled;
    uint8_t style;
};
extern Camera cameras[2];
extern Camera *currentCamera;
// "Screen.ShakeX", "Screen.ShakeY".
extern int32_t cameraShakeX;
extern int32_t cameraShakeY;

// The stage timer and the pause switch of the start button.
extern int32_t timeEnabled;
extern int32_t stageFrames;
extern int32_t stageMilliseconds;
extern int32_t stageSeconds;
extern int32_t stageMinutes;
extern int32_t pauseEnabled;
// "Stage.DebugMode".
extern int32_t debugMode;

struct ScreenFade {
    int32_t fadeMode; // frames left to draw the fade
    uint8_t alpha;
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};
extern ScreenFade screenFade;

namespace v3 {
struct CameraWindow {
    int32_t left;
    int32_t right;
    int32_t top;
    int32_t bottom;
};
extern CameraWindow cameraWindow;

// Control step of a player record ("ProcessPlayerControl").
void ProcessPlayerControl(Player *player);
} // namespace v3

// ---- Legacy audio services (stand-ins) -------------------------------------------------------
extern int32_t musicVolume;       // 0-100
extern int32_t currentMusicTrack; // the track slot last played
extern int32_t musicChannel;      // channel of the music stream; 16 or more: none
void SetMusicTrack(const char *name, uint8_t slot, uint8_t loop, uint32_t loopPoint);
void PlayMusic(int32_t slot);
void SetMusicVolume(int32_t volume);
namespace v3 {
void SetSfxAttributes(int32_t channel, int32_t loop, int8_t pan);
} // namespace v3

} // namespace Legacy
