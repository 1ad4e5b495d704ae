#pragma once
// The names the script compilers and the script reset use but other parts of the legacy engine own:
// the owners' headers.

#include <cstdint>

// The owners' records that have landed: the script globals, player names and global sound-effect
// count (legacy game data), the player records (legacy object records), the sound-effect name
// banks (legacy audio), the sprite sheets and the animation files (legacy drawing).
#include "Audio/LegacyAudio.hpp"
#include "Legacy/World/Animations.hpp"
#include "Legacy/World/GlobalVariables.hpp"
#include "Legacy/World/LegacyGameConfig.hpp"
#include "Legacy/World/ObjectPasses.hpp"
#include "Legacy/World/Objects.hpp"
#include "Legacy/World/Sprites.hpp"
#include "Legacy/World/StageLoop.hpp"

// The achievement list the compilers look names up in (platform services).
#include "User/Achievements.hpp"
