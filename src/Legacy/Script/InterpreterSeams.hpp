#pragma once
// What the generation 3 and 4 interpreters reach in the rest of the engine, in one place: legacy
// drawing (sheets, sprites, shapes, text menus, animations, the 3D scene), legacy collision, video
// playback, the stage loop, cameras, object passes, player control, the scroll position and the
// legacy audio services.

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
