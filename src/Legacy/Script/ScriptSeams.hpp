#pragma once
// Stand-ins for the names the script compilers and the script reset use but other parts of the
// legacy engine own: the legacy game data (global variables, player names, sound-effect counts),
// the legacy sound-effect names, the object-type names, the achievement list, the legacy sprite
// sheets and animation files, and the player records. Each is declared with its owner's name and
// type; the owner's definition replaces the stand-in when both are in the tree, and this file then
// shrinks to the includes of the owners' headers.

#include <cstdint>
#include <string>
#include <vector>

// Stand-in for the achievement list of the platform services.
struct AchievementInfo {
    std::string identifier;
    std::string name;
    std::string description;
    int32_t achieved = 0;
};
extern std::vector<AchievementInfo> achievementList;

namespace Legacy {

// Stand-in for the legacy script globals (legacy game data).
struct GlobalVariable {
    char name[32];
    int32_t value;
};
extern GlobalVariable globalVariables[256];
extern int32_t globalVariableCount;

// Stand-ins for the player names and the sound-effect counts (legacy game data, stage loader).
extern char playerNames[16][32];
extern int32_t playerNameCount;
extern int32_t globalSfxCount;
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
// Stand-in for the two legacy sound-effect name banks (0 global, 1 stage; legacy audio).
extern char sfxNames[2][256][64];
// Stand-in for the object-type names and their setter (object passes): the name without its
// blanks is stored, and "Set Object (%d) name to: %s" logged with the name as given.
extern char typeNames[256][64];
void SetObjectTypeName(const char *name, int32_t type);
// Stand-in for the player records (legacy object records): binds player 0 to object 0 and player 1
// to object 1, both with the first animation file. Does nothing until the records exist.
void ResetPlayerBindings();
} // namespace v3

namespace v4 {
extern char sfxNames[256][64];
extern char typeNames[256][64];
void SetObjectTypeName(const char *name, int32_t type);
} // namespace v4

} // namespace Legacy
