// The legacy script state of both generations. What both do to their storage (the built-in aliases,
// emptying it before a stage) is written once; a generation's difference lives in its own tables of
// built-in aliases and in the steps its ClearScriptData adds.

#include "Legacy/Script/LegacyScript.hpp"

#include <array>
#include <cstring>
#include <initializer_list>

#include "Core/Log.hpp"
#include "Legacy/Script/ScriptRunner.hpp"
#include "Legacy/Script/ScriptSeams.hpp"

namespace Legacy {

int32_t deviceType;
int32_t language;
int32_t v3::platformID;
int32_t v3::keyPressAnyStart;
v3::ScriptRunner v3::runScript = v3::ProcessScript;
v4::ScriptRunner v4::runScript = v4::ProcessScript;

namespace {

struct BuiltInAlias {
    const char *name;
    const char *value;
};

const BuiltInAlias BuiltInAliasesV3[v3::BuiltInAliasCount] = {
    {"true", "1"},           {"false", "0"},        {"FX_SCALE", "0"},      {"FX_ROTATE", "1"},
    {"FX_ROTOZOOM", "2"},    {"FX_INK", "3"},       {"PRESENTATION_STAGE", "0"}, {"REGULAR_STAGE", "1"},
    {"BONUS_STAGE", "2"},    {"SPECIAL_STAGE", "3"}, {"MENU_1", "0"},        {"MENU_2", "1"},
    {"C_TOUCH", "0"},        {"C_BOX", "1"},        {"C_BOX2", "2"},        {"C_PLATFORM", "3"},
    {"MAT_WORLD", "0"},      {"MAT_VIEW", "1"},     {"MAT_TEMP", "2"},      {"FX_FLIP", "5"},
    {"FACING_LEFT", "1"},    {"FACING_RIGHT", "0"}, {"STAGE_PAUSED", "2"},  {"STAGE_RUNNING", "1"},
    {"RESET_GAME", "2"},     {"TARSK_WIN", "0"},    {"TARSK_OSX", "1"},     {"TARSK_XBOX_360", "2"},
    {"TARSK_PS3", "3"},      {"TARSK_iOS", "4"},    {"TARSK_ANDROID", "5"}, {"TARSK_WP7", "6"},
};

const BuiltInAlias BuiltInAliasesV4[v4::BuiltInAliasCount] = {
    {"true", "1"},           {"false", "0"},          {"FX_SCALE", "0"},       {"FX_ROTATE", "1"},
    {"FX_ROTOZOOM", "2"},    {"FX_INK", "3"},         {"PRESENTATION_STAGE", "0"}, {"REGULAR_STAGE", "1"},
    {"SPECIAL_STAGE", "2"},  {"BONUS_STAGE", "3"},    {"MENU_1", "0"},         {"MENU_2", "1"},
    {"C_TOUCH", "0"},        {"C_SOLID", "1"},        {"C_SOLID2", "2"},       {"C_PLATFORM", "3"},
    {"C_BOX", "65536"},      {"MAT_WORLD", "0"},      {"MAT_VIEW", "1"},       {"MAT_TEMP", "2"},
    {"FX_FLIP", "5"},        {"FACING_LEFT", "1"},    {"FACING_RIGHT", "0"},   {"STAGE_2P_MODE", "4"},
    {"STAGE_FROZEN", "3"},   {"STAGE_PAUSED", "2"},   {"STAGE_RUNNING", "1"},  {"RESET_GAME", "2"},
    {"STANDARD", "0"},       {"MOBILE", "1"},         {"DEVICE_XBOX", "2"},    {"DEVICE_PSN", "3"},
    {"DEVICE_IOS", "4"},     {"DEVICE_ANDROID", "5"},
};

// Writes a generation's built-in aliases (generation 4's are public) and empties the other slots.
template <typename Alias, size_t Capacity, size_t Count>
void WriteBuiltInAliases(Alias (&aliases)[Capacity], int32_t &aliasCount, const BuiltInAlias (&builtIns)[Count])
{
    memset(aliases, 0, sizeof(aliases));
    for (size_t a = 0; a < Count; ++a) {
        if constexpr (requires { aliases[a].access; })
            aliases[a].access = ScriptAccessPublic;
        strcpy(aliases[a].name, builtIns[a].name);
        strcpy(aliases[a].value, builtIns[a].value);
    }
    aliasCount = (int32_t)Count;
}

// What both generations empty before a stage's scripts: the code and jump table, the positions and
// counts (`zeroed`), the script frames and animations, every object type (its name, sprite sheet,
// frames and animation file, and its entry points, which `entries` lists) and every function.
template <typename Script, typename Function, typename Entries>
void ClearStorage(int32_t (&code)[ScriptCodeSize], int32_t (&jumps)[JumpTableSize],
                  std::initializer_list<int32_t *> zeroed, Script (&scripts)[ObjectTypeCount],
                  char (&names)[256][TYPE_NAME_SIZE], Function (&functions)[ScriptFunctionCapacity], Entries entries)
{
    memset(code, 0, sizeof(code));
    memset(jumps, 0, sizeof(jumps));
    for (int32_t *value : zeroed)
        *value = 0;
    scriptFrameCount = 0;
    ClearAnimationData();
    for (int32_t t = 0; t < ObjectTypeCount; ++t) {
        Script &script = scripts[t];
        for (ScriptPtr *entry : entries(script))
            *entry = {NoScriptCode, NoJumpTable};
        script.spriteSheetID = 0;
        script.frameListOffset = 0;
        script.animFile = &animationFileList[0];
        names[t][0] = 0;
    }
    for (Function &function : functions) {
        function.scriptCodePtr = NoScriptCode;
        function.jumpTablePtr = NoJumpTable;
    }
}

} // namespace

void v3::InitAliasTable() { WriteBuiltInAliases(aliases, aliasCount, BuiltInAliasesV3); }
void v4::InitAliasTable() { WriteBuiltInAliases(aliases, aliasCount, BuiltInAliasesV4); }

void v3::ClearScriptData()
{
    ClearStorage(scriptCode, jumpTable,
                 {&jumpTableStackPos, &functionStackPos, &scriptCodePos, &scriptCodeOffset, &jumpTablePos,
                  &jumpTableOffset, &scriptFunctionCount, &lineID},
                 objectScriptList, typeNames, scriptFunctionList, [](ObjectScript &script) {
                     return std::array{&script.subMain, &script.subPlayerInteraction, &script.subDraw,
                                       &script.subStartup};
                 });
    aliasCount = BuiltInAliasCount;
    ClearSpriteSheets();
    ResetPlayerBindings();
    SetObjectTypeName("Blank Object", 0);
    ResetDecodedScripts(3);
}

void v4::ClearScriptData()
{
    ClearStorage(scriptCode, jumpTable,
                 {&jumpTableStackPos, &functionStackPos, &foreachStackPos, &scriptCodePos, &scriptCodeOffset,
                  &jumpTablePos, &jumpTableOffset, &scriptFunctionCount, &lineID},
                 objectScriptList, typeNames, scriptFunctionList, [](ObjectScript &script) {
                     return std::array{&script.eventUpdate, &script.eventDraw, &script.eventStartup};
                 });
    for (int32_t &cursor : foreachStack)
        cursor = -1;
    memset(jumpTableStack, 0, sizeof(jumpTableStack));
    memset(functionStack, 0, sizeof(functionStack));
    aliasCount = BuiltInAliasCount;
    memset(&aliases[BuiltInAliasCount], 0, sizeof(AliasInfo) * (AliasCapacity - BuiltInAliasCount));

    // The stage's sound-effect names follow the global ones; only the 256 names of the table exist.
    const int64_t first = globalSfxCount < 0 ? 0 : globalSfxCount;
    const int64_t end = (int64_t)globalSfxCount + (stageSfxCount > 0 ? stageSfxCount : 0);
    for (int64_t s = first; s < end && s < 256; ++s)
        sfxNames[s][0] = 0;

    SetObjectTypeName("Blank Object", 0);
    ResetDecodedScripts(4);
}

} // namespace Legacy
