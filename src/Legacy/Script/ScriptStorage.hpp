#pragma once
// The script storage of both legacy generations: compiled code, jump tables, entry points, script
// functions, aliases, the interpreters' stacks and state, and the shared script sprite frames.
// The compilers and bytecode readers write it; the object passes and interpreters read it. Each
// generation has its own set in Legacy::v3 and Legacy::v4; the two are never mixed.

#include <cstddef>
#include <cstdint>

namespace Legacy {

struct AnimationFile;

constexpr int32_t ScriptCodeSize = 0x40000;  // code words
constexpr int32_t JumpTableSize = 0x4000;    // jump-table words
constexpr int32_t ScriptStackSize = 1024;    // words of each run-time and compile-time stack
constexpr int32_t ObjectTypeCount = 256;     // object-script records
constexpr int32_t ScriptFunctionCapacity = 512;
constexpr int32_t ScriptFrameCapacity = 4096;

// The entry point of a sub, event or function. An entry without code points at the last word of
// each array: the reset leaves code word 0x3FFFF at 0 (End), so running it stops at once.
struct ScriptPtr {
    int32_t scriptCodePtr;
    int32_t jumpTablePtr;
};
static_assert(sizeof(ScriptPtr) == 8);
constexpr int32_t NoScriptCode = 0x3FFFF;
constexpr int32_t NoJumpTable = 0x3FFF;

// Access of generation 4 aliases, static values, tables and functions.
enum ScriptAccess : uint8_t {
    ScriptAccessNone = 0,
    ScriptAccessPublic = 1,  // kept for the later files of the stage
    ScriptAccessPrivate = 2, // forgotten when the next file starts
};

// One sprite frame added by a start-up script (SpriteFrame). The seventh word is not used by the
// script opcodes.
struct ScriptFrame {
    int32_t sprX;
    int32_t sprY;
    int32_t width;
    int32_t height;
    int32_t pivotX;
    int32_t pivotY;
    int32_t unused;
};
static_assert(sizeof(ScriptFrame) == 28);

// Shared by both generations; an object type's frames start at its frameListOffset.
extern ScriptFrame scriptFrames[ScriptFrameCapacity];
extern int32_t scriptFrameCount;

namespace v3 {

constexpr int32_t AliasCapacity = 128;
constexpr int32_t BuiltInAliasCount = 32;
constexpr int32_t ScriptTextSize = 256;

struct ObjectScript {
    int32_t frameCount;
    int32_t spriteSheetID;
    ScriptPtr subMain;              // sub type 0
    ScriptPtr subPlayerInteraction; // sub type 1
    ScriptPtr subDraw;              // sub type 2
    ScriptPtr subStartup;           // sub type 3
    int32_t frameListOffset;
    AnimationFile *animFile;
};
static_assert(offsetof(ObjectScript, spriteSheetID) == 4 && offsetof(ObjectScript, subMain) == 8);
static_assert(offsetof(ObjectScript, subStartup) == 32 && offsetof(ObjectScript, frameListOffset) == 40);
static_assert(offsetof(ObjectScript, animFile) == 48 && sizeof(ObjectScript) == 56);

struct ScriptFunction {
    char name[32];
    int32_t scriptCodePtr;
    int32_t jumpTablePtr;
};
static_assert(sizeof(ScriptFunction) == 40);

struct AliasInfo {
    char name[32];
    char value[32];
};
static_assert(sizeof(AliasInfo) == 64);

struct ScriptEngineState {
    int32_t operands[10];
    int32_t tempValue[8];
    int32_t arrayPos[3]; // ArrayPos0, ArrayPos1 and the temporary-object position
    int32_t checkResult;
};
static_assert(sizeof(ScriptEngineState) == 88);

extern int32_t scriptCode[ScriptCodeSize];
extern int32_t jumpTable[JumpTableSize];
extern int32_t jumpTableStack[ScriptStackSize];
extern int32_t functionStack[ScriptStackSize];
extern int32_t jumpTableStackPos;
extern int32_t functionStackPos;
extern int32_t scriptCodePos;
extern int32_t scriptCodeOffset;
extern int32_t jumpTablePos;
extern int32_t jumpTableOffset;
extern int32_t lineID;
extern char scriptText[ScriptTextSize];
extern ObjectScript objectScriptList[ObjectTypeCount];
extern ScriptFunction scriptFunctionList[ScriptFunctionCapacity];
extern int32_t scriptFunctionCount;
extern AliasInfo aliases[AliasCapacity];
extern int32_t aliasCount;
// The path of the script file being compiled, as the caller gave it (quoted in compiler errors).
extern const char *currentScriptFile;
extern ScriptEngineState scriptEng;

} // namespace v3

namespace v4 {

constexpr int32_t AliasCapacity = 513;
constexpr int32_t BuiltInAliasCount = 34;
constexpr int32_t ScriptTextSize = 16384;

struct ObjectScript {
    int32_t frameCount;
    int32_t spriteSheetID;
    ScriptPtr eventUpdate;  // event 0
    ScriptPtr eventDraw;    // event 1
    ScriptPtr eventStartup; // event 2
    int32_t frameListOffset;
    AnimationFile *animFile;
};
static_assert(offsetof(ObjectScript, spriteSheetID) == 4 && offsetof(ObjectScript, eventUpdate) == 8);
static_assert(offsetof(ObjectScript, frameListOffset) == 32 && offsetof(ObjectScript, animFile) == 40);
static_assert(sizeof(ObjectScript) == 48);

struct ScriptFunction {
    uint8_t access; // ScriptAccess
    char name[32];
    int32_t scriptCodePtr;
    int32_t jumpTablePtr;
};
static_assert(offsetof(ScriptFunction, scriptCodePtr) == 36 && sizeof(ScriptFunction) == 44);

struct AliasInfo {
    uint8_t access; // ScriptAccess
    char name[32];
    char value[32];
};
static_assert(sizeof(AliasInfo) == 65);

struct ScriptEngineState {
    int32_t operands[16];
    int32_t tempValue[8];
    int32_t arrayPos[9]; // arrayPos0-arrayPos7 and, as number 8, the temporary-entity position
    int32_t checkResult;
};
static_assert(sizeof(ScriptEngineState) == 136);

extern int32_t scriptCode[ScriptCodeSize];
extern int32_t jumpTable[JumpTableSize];
extern int32_t jumpTableStack[ScriptStackSize];
extern int32_t functionStack[ScriptStackSize];
extern int32_t foreachStack[ScriptStackSize];
extern int32_t jumpTableStackPos;
extern int32_t functionStackPos;
extern int32_t foreachStackPos;
extern int32_t scriptCodePos;
extern int32_t scriptCodeOffset;
extern int32_t jumpTablePos;
extern int32_t jumpTableOffset;
extern int32_t lineID;
extern char scriptText[ScriptTextSize];
extern ObjectScript objectScriptList[ObjectTypeCount];
extern ScriptFunction scriptFunctionList[ScriptFunctionCapacity];
extern int32_t scriptFunctionCount;
extern AliasInfo aliases[AliasCapacity];
extern int32_t aliasCount;
extern const char *currentScriptFile;
extern ScriptEngineState scriptEng;

} // namespace v4

} // namespace Legacy
