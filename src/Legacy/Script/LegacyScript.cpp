#include "Legacy/Script/LegacyScript.hpp"

#include <cstring>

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

template <typename Script>
void ResetObjectScript(Script &script)
{
    script.spriteSheetID = 0;
    script.frameListOffset = 0;
    script.animFile = &animationFileList[0];
}

} // namespace

void v3::InitAliasTable()
{
    memset(aliases, 0, sizeof(aliases));
    for (int32_t a = 0; a < BuiltInAliasCount; ++a) {
        strcpy(aliases[a].name, BuiltInAliasesV3[a].name);
        strcpy(aliases[a].value, BuiltInAliasesV3[a].value);
    }
    aliasCount = BuiltInAliasCount;
}

void v4::InitAliasTable()
{
    memset(aliases, 0, sizeof(aliases));
    for (int32_t a = 0; a < BuiltInAliasCount; ++a) {
        aliases[a].access = ScriptAccessPublic;
        strcpy(aliases[a].name, BuiltInAliasesV4[a].name);
        strcpy(aliases[a].value, BuiltInAliasesV4[a].value);
    }
    aliasCount = BuiltInAliasCount;
}

void v3::ClearScriptData()
{
    memset(scriptCode, 0, sizeof(scriptCode));
    memset(jumpTable, 0, sizeof(jumpTable));
    aliasCount = BuiltInAliasCount;
    scriptFrameCount = 0;
    ClearSpriteSheets();
    jumpTableStackPos = 0;
    functionStackPos = 0;
    scriptCodePos = 0;
    scriptCodeOffset = 0;
    jumpTablePos = 0;
    jumpTableOffset = 0;
    scriptFunctionCount = 0;
    lineID = 0;
    ClearAnimationData();
    ResetPlayerBindings();
    for (int32_t t = 0; t < ObjectTypeCount; ++t) {
        ObjectScript &script = objectScriptList[t];
        script.subMain = script.subPlayerInteraction = script.subDraw = script.subStartup = {NoScriptCode, NoJumpTable};
        ResetObjectScript(script);
        typeNames[t][0] = 0;
    }
    for (ScriptFunction &function : scriptFunctionList) {
        function.scriptCodePtr = NoScriptCode;
        function.jumpTablePtr = NoJumpTable;
    }
    SetObjectTypeName("Blank Object", 0);
    ResetDecodedScripts(3);
}

void v4::ClearScriptData()
{
    memset(scriptCode, 0, sizeof(scriptCode));
    memset(jumpTable, 0, sizeof(jumpTable));
    for (int32_t &cursor : foreachStack)
        cursor = -1;
    memset(jumpTableStack, 0, sizeof(jumpTableStack));
    memset(functionStack, 0, sizeof(functionStack));
    aliasCount = BuiltInAliasCount;
    memset(&aliases[BuiltInAliasCount], 0, sizeof(AliasInfo) * (AliasCapacity - BuiltInAliasCount));
    scriptFrameCount = 0;
    jumpTableStackPos = 0;
    functionStackPos = 0;
    foreachStackPos = 0;
    scriptCodePos = 0;
    scriptCodeOffset = 0;
    jumpTablePos = 0;
    jumpTableOffset = 0;
    scriptFunctionCount = 0;
    lineID = 0;
    ClearAnimationData();

    // The stage's sound-effect names follow the global ones; only the 256 names of the table exist.
    const int64_t first = globalSfxCount < 0 ? 0 : globalSfxCount;
    const int64_t end = (int64_t)globalSfxCount + (stageSfxCount > 0 ? stageSfxCount : 0);
    for (int64_t s = first; s < end && s < 256; ++s)
        sfxNames[s][0] = 0;

    for (int32_t t = 0; t < ObjectTypeCount; ++t) {
        ObjectScript &script = objectScriptList[t];
        script.eventUpdate = script.eventDraw = script.eventStartup = {NoScriptCode, NoJumpTable};
        ResetObjectScript(script);
        typeNames[t][0] = 0;
    }
    for (ScriptFunction &function : scriptFunctionList) {
        function.scriptCodePtr = NoScriptCode;
        function.jumpTablePtr = NoJumpTable;
    }
    SetObjectTypeName("Blank Object", 0);
    ResetDecodedScripts(4);
}

} // namespace Legacy
