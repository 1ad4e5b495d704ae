#pragma once
// STAND-INS: the legacy world's operations and records the interpreters call but that other work
// owns and that are not in the engine yet: the legacy audio services of both generations. Each is
// declared here with its owner's name and arguments; when the owner lands, its definition replaces
// the stand-in: delete the stand-in's lines here and in InterpreterSeams.cpp and include the owner's
// header. Until then every stand-in operation does
// nothing (or returns "nothing loaded") and every stand-in record is plain storage the scripts can
// read and write. Legacy drawing (sheets, sprites, shapes, text menus, animations, the 3D scene) is
// the world's own, and so are legacy collision, video playback, the stage loop, cameras, object
// passes, player control and the scroll position, through the headers below.

#include <cstdint>

#include "Graphics/Video.hpp"
#include "KOBU/FunctionTables.hpp"
#include "KOBU/Types.hpp"
#include "Legacy/Script/ScriptSeams.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/Animations.hpp"
#include "Legacy/World/Cameras.hpp"
#include "Legacy/World/LegacyCollision.hpp"
#include "Legacy/World/ObjectPasses.hpp"
#include "Legacy/World/Objects.hpp"
#include "Legacy/World/Scene3D.hpp"
#include "Legacy/World/Shapes.hpp"
#include "Legacy/World/SpriteDraw.hpp"
#include "Legacy/World/Sprites.hpp"
#include "Legacy/World/StageGlobals.hpp"
#include "Legacy/World/StageLoop.hpp"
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

// ---- Generation 4 audio services (stand-ins) -------------------------------------------------
namespace v4 {
// Plays the music file in track slot `slot` (looping from loopPoint), starting at the playing
// position scaled by ratio / 10000.
void SwapMusicTrack(const char *name, uint8_t slot, uint32_t loopPoint, uint32_t ratio);
// Loop and pan of every channel playing sound effect sfx.
void SetSfxAttributes(uint16_t sfx, int32_t loop, int8_t pan);
} // namespace v4

} // namespace Legacy
