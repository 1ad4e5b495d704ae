/*
 * Checks the compiler storage of both script generations: the built-in alias tables hold what
 * scripts expect, and each ClearScriptData puts storage back after a real compile. Each reset test
 * compiles a script into object slot 7 and then dirties fields by hand. The checks then show that
 * the reset clears what compiling and those writes left behind. They also show it leaves alone
 * what it does not reset, such as a frame count, an early sound name or, in generation 4, the
 * sprite sheets.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Core/EngineCore.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/Script/ScriptSeams.hpp"
#include "Legacy/Script/ScriptTestSupport.hpp"

namespace {

using namespace Legacy;

// Linear, case-sensitive search of the first count entries by exact strcmp. It returns the first
// match's value, or nullptr when no name matches. It is a template so the one helper reads both
// generations' alias arrays.
template <typename Alias>
const char *AliasValueOf(const Alias *aliases, int32_t count, const char *name)
{
    for (int32_t a = 0; a < count; ++a) {
        if (strcmp(aliases[a].name, name) == 0)
            return aliases[a].value;
    }
    return nullptr;
}

class ScriptStorage : public LegacyScriptTest {};

// Generation 3 has 32 built-ins and generation 4 has 34, and a shared name can carry different
// values, as C_BOX does (1 against 65536). The slot just past the last built-in in each table must
// be empty.
TEST_F(ScriptStorage, BuiltInAliases)
{
    ASSERT_EQ(v3::aliasCount, 32);
    ASSERT_EQ(v4::aliasCount, 34);
    EXPECT_STREQ(AliasValueOf(v3::aliases, 32, "true"), "1");
    EXPECT_STREQ(AliasValueOf(v3::aliases, 32, "C_BOX"), "1");
    EXPECT_STREQ(AliasValueOf(v4::aliases, 34, "C_BOX"), "65536");
    EXPECT_STREQ(AliasValueOf(v3::aliases, 32, "BONUS_STAGE"), "2");
    EXPECT_STREQ(AliasValueOf(v4::aliases, 34, "BONUS_STAGE"), "3");
    EXPECT_STREQ(v3::aliases[31].name, "TARSK_WP7");
    EXPECT_STREQ(v4::aliases[33].name, "DEVICE_ANDROID");
    for (int32_t a = 0; a < 34; ++a)
        EXPECT_EQ(v4::aliases[a].access, ScriptAccessPublic);
    EXPECT_EQ(v3::aliases[32].name[0], 0);
    EXPECT_EQ(v4::aliases[34].access, 0);
}

TEST_F(ScriptStorage, Generation3ResetAfterDirtying)
{
    // Compiling into slot 7 with an alias, a function and a sub makes the counts and positions
    // nonzero, so the reset has real state to undo.
    CompileV3("Dirty.txt", "#alias 5:FIVE\n#function Helper\nsubObjectMain\nTempValue0=FIVE\nendsub\n"
                           "function Helper\nTempValue1=1\nendfunction\n", 7);
    ASSERT_GT(v3::scriptCodePos, 0);
    // Fields are dirtied by hand, including the last code word, so the reset must also clear
    // values that no compile wrote.
    v3::objectScriptList[7].frameCount = 9;
    v3::objectScriptList[7].spriteSheetID = 3;
    v3::objectScriptList[7].frameListOffset = 12;
    scriptFrameCount = 5;
    surfaces[2].width = 64;
    gfxDataPosition = 4096;
    v3::scriptCode[ScriptCodeSize - 1] = 77;
    v3::jumpTableStackPos = 3;
    v3::functionStackPos = 6;

    LogWatch log;
    v3::ClearScriptData();

    EXPECT_EQ(v3::aliasCount, 32);
    EXPECT_EQ(v3::scriptCodePos, 0);
    EXPECT_EQ(v3::jumpTablePos, 0);
    EXPECT_EQ(v3::scriptCodeOffset, 0);
    EXPECT_EQ(v3::jumpTableOffset, 0);
    EXPECT_EQ(v3::jumpTableStackPos, 0);
    EXPECT_EQ(v3::functionStackPos, 0);
    EXPECT_EQ(v3::scriptFunctionCount, 0);
    EXPECT_EQ(v3::lineID, 0);
    EXPECT_EQ(v3::scriptCode[0], 0);
    EXPECT_EQ(v3::scriptCode[ScriptCodeSize - 1], 0);
    EXPECT_EQ(scriptFrameCount, 0);
    EXPECT_EQ(surfaces[2].width, 0);
    EXPECT_EQ(gfxDataPosition, 0);
    // Every object's four sub entries return to 0x3FFFF and 0x3FFF, and its sprite data returns to
    // zero. Slot 7's frame count of 9 survives, as the check after this loop shows.
    for (const v3::ObjectScript &script : v3::objectScriptList) {
        for (const ScriptPtr &entry : {script.subMain, script.subPlayerInteraction, script.subDraw, script.subStartup}) {
            EXPECT_EQ(entry.scriptCodePtr, 0x3FFFF);
            EXPECT_EQ(entry.jumpTablePtr, 0x3FFF);
        }
        EXPECT_EQ(script.spriteSheetID, 0);
        EXPECT_EQ(script.frameListOffset, 0);
        EXPECT_EQ(script.animFile, &animationFileList[0]);
    }
    EXPECT_EQ(v3::objectScriptList[7].frameCount, 9);
    for (const v3::ScriptFunction &function : v3::scriptFunctionList) {
        EXPECT_EQ(function.scriptCodePtr, 0x3FFFF);
        EXPECT_EQ(function.jumpTablePtr, 0x3FFF);
    }
    EXPECT_STREQ(v3::scriptFunctionList[0].name, "Helper"); // names stay; the count hides them
    // Type 0 is renamed BlankObject, while the log spells it with a space. Slot 7's type name is
    // emptied.
    EXPECT_STREQ(v3::typeNames[0], "BlankObject");
    EXPECT_EQ(v3::typeNames[7][0], 0);
    EXPECT_TRUE(log.Has("Set Object (0) name to: Blank Object"));
}

TEST_F(ScriptStorage, Generation4ResetAfterDirtying)
{
    CompileV4("Dirty.txt", "publicalias 5:FIVE\npublicvalue V=3\nprivatetable T[2]\nreservefunction F\n"
                           "eventObjectUpdate\ntemp0=FIVE\nendevent\n", 7);
    ASSERT_GT(v4::aliasCount, 34);
    v4::objectScriptList[7].frameCount = 4;
    v4::foreachStack[5] = 9;
    v4::jumpTableStack[5] = 9;
    v4::functionStack[5] = 9;
    v4::foreachStackPos = 2;
    // With 250 global sounds, the expectations show the reset clearing names from index 250 on:
    // entry 249 keeps Global, while 250 and 255 come back empty.
    globalSfxCount = 250;
    stageSfxCount = 10;
    strcpy(v4::sfxNames[249], "Global");
    strcpy(v4::sfxNames[250], "Stage");
    strcpy(v4::sfxNames[255], "Last");
    surfaces[2].width = 64;

    LogWatch log;
    v4::ClearScriptData();

    EXPECT_EQ(v4::aliasCount, 34);
    // Every alias slot above the 34 built-ins is zeroed, up to AliasCapacity.
    for (int32_t a = 34; a < v4::AliasCapacity; ++a) {
        EXPECT_EQ(v4::aliases[a].access, 0);
        EXPECT_EQ(v4::aliases[a].name[0], 0);
        EXPECT_EQ(v4::aliases[a].value[0], 0);
    }
    // The foreach stack refills with -1, while the jump table and function stacks refill with 0.
    for (int32_t s = 0; s < ScriptStackSize; ++s) {
        EXPECT_EQ(v4::foreachStack[s], -1);
        EXPECT_EQ(v4::jumpTableStack[s], 0);
        EXPECT_EQ(v4::functionStack[s], 0);
    }
    EXPECT_EQ(v4::foreachStackPos, 0);
    EXPECT_EQ(v4::scriptCodePos, 0);
    EXPECT_EQ(v4::scriptFunctionCount, 0);
    EXPECT_EQ(v4::scriptCode[ScriptCodeSize - 1], 0);
    EXPECT_STREQ(v4::sfxNames[249], "Global");
    EXPECT_EQ(v4::sfxNames[250][0], 0);
    EXPECT_EQ(v4::sfxNames[255][0], 0);
    EXPECT_EQ(surfaces[2].width, 64); // generation 4 leaves the sprite sheets alone
    EXPECT_EQ(v4::objectScriptList[7].frameCount, 4);
    EXPECT_EQ(v4::objectScriptList[7].eventUpdate.scriptCodePtr, 0x3FFFF);
    EXPECT_EQ(v4::objectScriptList[7].eventUpdate.jumpTablePtr, 0x3FFF);
    EXPECT_EQ(v4::objectScriptList[7].animFile, &animationFileList[0]);
    EXPECT_STREQ(v4::typeNames[0], "BlankObject");
    EXPECT_TRUE(log.Has("Set Object (0) name to: Blank Object"));
}

} // namespace
