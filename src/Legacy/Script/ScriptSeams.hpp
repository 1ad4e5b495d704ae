#pragma once
// The names the script compilers and the script reset use but other parts of the legacy engine own:
// the owners' headers where they have landed, else stand-ins (the stage's sound-effect count, the
// object-type names). Each stand-in is declared with its owner's name and type; the owner's
// definition replaces it when both are in the tree, and this file then shrinks to the includes of
// the owners' headers.

#include <cstdint>

// The owners' records that have landed: the script globals, player names and global sound-effect
// count (legacy game data), the player records (legacy object records), the sound-effect name
// banks (the legacy world's stand-in until the legacy audio lands), the sprite sheets and the
// animation files (legacy drawing).
#include "Legacy/World/Animations.hpp"
#include "Legacy/World/AudioStandIns.hpp"
#include "Legacy/World/GlobalVariables.hpp"
#include "Legacy/World/LegacyGameConfig.hpp"
#include "Legacy/World/Objects.hpp"
#include "Legacy/World/Sprites.hpp"

// The achievement list the compilers look names up in (platform services).
#include "User/Achievements.hpp"

namespace Legacy {

// Stand-in for the stage's sound-effect count (stage loader).
extern int32_t stageSfxCount;

namespace v3 {
// Stand-in for the object-type names and their setter (object passes): the name without its
// blanks is stored, and "Set Object (%d) name to: %s" logged with the name as given.
extern char typeNames[256][64];
void SetObjectTypeName(const char *name, int32_t type);
} // namespace v3

namespace v4 {
extern char typeNames[256][64];
void SetObjectTypeName(const char *name, int32_t type);
} // namespace v4

} // namespace Legacy
