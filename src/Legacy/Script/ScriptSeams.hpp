#pragma once
// The names the script compilers and the script reset use but other parts of the legacy engine own:
// the owners' headers where they have landed, else stand-ins (the stage's sound-effect count, the
// object-type names, the legacy sprite sheets and animation files). Each
// stand-in is declared with its owner's name and type; the owner's definition replaces it when both
// are in the tree, and this file then shrinks to the includes of the owners' headers.

#include <cstdint>

// The owners' records that have landed: the script globals, player names and global sound-effect
// count (legacy game data), the player records (legacy object records) and the sound-effect name
// banks (the legacy world's stand-in until the legacy audio lands).
#include "Legacy/World/AudioStandIns.hpp"
#include "Legacy/World/GlobalVariables.hpp"
#include "Legacy/World/LegacyGameConfig.hpp"
#include "Legacy/World/Objects.hpp"

// The achievement list the compilers look names up in (platform services).
#include "User/Achievements.hpp"

namespace Legacy {

// Stand-in for the stage's sound-effect count (stage loader).
extern int32_t stageSfxCount;

// Stand-ins for the legacy sprite sheets and the pixel pool's fill position (legacy drawing).
struct Surface {
    char name[64];
    int32_t height;
    int32_t width;
    int32_t widthShift;
    int32_t dataPosition;
};
extern Surface surfaces[24];
extern int32_t gfxDataPosition;

// Stand-ins for the animation files (legacy drawing). ClearAnimationData here empties the files and
// the script sprite frames; the owner's version also empties the animation, frame and hitbox tables.
struct AnimationFile {
    char name[32];
    int32_t animationCount;
    int32_t animListOffset;
    int32_t hitboxListOffset;
};
extern AnimationFile animationFileList[256];
extern int32_t animFileCount;
void ClearAnimationData();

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
