#pragma once
// STAND-INS: the legacy world's operations the generation 3 interpreter calls but that other work
// owns and that are not in the engine yet: the generation 4 interpreter's entry. It is declared with
// its owner's name and arguments; when the owner lands, its definition replaces the stand-in: delete
// the stand-in's lines here and in InterpreterSeams.cpp and include the owner's header. Legacy
// drawing (sheets, sprites, shapes, text menus, animations, the 3D scene) is the world's own, and so
// are legacy collision, video playback, the stage loop, cameras, object passes, player control, the
// scroll position and the legacy audio services, through the headers below.

#include <cstdint>

#include "Audio/LegacyAudio.hpp"
#include "Audio/SoundEffects.hpp"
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
