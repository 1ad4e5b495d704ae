/*
 * Tests the stage configuration file: the exact bytes the test writer produces, and how
 * LoadStageConfig turns a file into the scene's class list, static blocks and stage palette.
 * RegisterStatic registers a class and records its registry position. A configuration is then
 * written for folder "Stage" and loaded. The checks cover the built-in classes at 0 and 1, unknown
 * and duplicate names, global classes placed first, the list limit, and missing or badly signed
 * files that leave state untouched.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Core/GameConfig.hpp"
#include "Scene/StageConfig.hpp"
#include "Scene/StageTestSupport.hpp"
#include "Scene/StaticVariables.hpp"
#include "fixtures/PackFixture.hpp"
#include "support/TempDir.hpp"

namespace {

// Static block of the test classes: the tint field is filled from a static-variable file, and
// spare is never set.
struct ObjectTinted {
    Object base;
    int32_t tint;
    int32_t spare;
};

ObjectTinted *tintedStatics = nullptr;
ObjectTinted *plainStatics = nullptr;

uint16_t RegisterStatic(const char *name, ObjectTinted **statics)
{
    // Registration appends, so the registry size before the call is the new class's number.
    const uint16_t position = (uint16_t)objectClassCount;
    RegisterObjectFunctions((void **)statics, name, (int32_t)sizeof(Entity), (int32_t)sizeof(ObjectTinted), {}, {}, {},
                            {}, {}, {}, {}, {}, {}
#if KOBU_LEGACY
                            ,
                            {}
#endif
    );
    return position;
}

class StageConfig : public testing::Test {
protected:
    void SetUp() override
    {
        ResetStageState();
        tintedStatics = nullptr;
        plainStatics = nullptr;
    }
    void TearDown() override { ResetStageState(); }

    static void Write(const StageConfigData &data)
    {
        // ASSERT_TRUE in a helper returns only from the helper, but the failure still marks the
        // test.
        ASSERT_TRUE(WriteDataFile(StagePath("Stage", "StageConfig.bin"), WriteStageConfig(data)));
    }

    TempDir dir{"stageconfig"};
    DataFileScope files;
};

TEST_F(StageConfig, WriterOutputDecodedByHand)
{
    StageConfigData data;
    data.useGlobalObjects = 1;
    data.objects = {"A"};
    data.paletteRows[0] = 0x0001;
    data.palette[0][0] = 0x112233;
    data.sfx = {{"S", 3}};
    const std::string bytes = WriteStageConfig(data);

    // The layout is "CFG\0", then useGlobalObjects 1 and one object named "A" (length 1). Bank 0's
    // row mask follows as 0x01 0x00, then row 0's 16 colours at three bytes each. The first colour
    // is 0x11 0x22 0x33, and 48 - 3 = 45 zero bytes complete the row.
    std::string expected("CFG\0\x01\x01\x01" "A\x01\x00\x11\x22\x33", 13);
    expected.append(45, '\0');     // the rest of row 0
    expected.append(7 * 2, '\0');  // banks 1-7: no rows
    // One sound effect: count 1, name length 1, "S", then its value 3.
    expected += std::string("\x01\x01S\x03", 4);
    EXPECT_EQ(bytes, expected);
}

TEST_F(StageConfig, ClassListStaticBlocksAndPalette)
{
    const uint16_t tinted = RegisterStatic("Tinted", &tintedStatics);
    const uint16_t plain = RegisterStatic("Plain", &plainStatics);
    // Both Plain records share one statics variable, so a name match brings in both.
    const uint16_t plainAgain = RegisterStatic("Plain", &plainStatics);
    StaticVariableEntry tint;
    tint.type = 2;
    tint.withValues = true;
    tint.values = {0x00ABCDEF};
    char path[64];
    // The static-variable file for Tinted is found by the hash of its name; its single entry
    // carries the value that lands in the tint field.
    StaticVariablePath(path, sizeof(path), HashName("Tinted"));
    ASSERT_TRUE(WriteDataFile(path, WriteStaticVariables({tint})));

    StageConfigData data;
    // "Nobody" matches no record and is dropped. Plain adds both of its records, so 2 built-ins +
    // Tinted + 2 Plain = 5.
    data.objects = {"Tinted", "Nobody", "Plain"};
    // Bank 2's mask has only bit 0 set, so only row 0 (colours 0-15) is loaded; colour 16, in row
    // 1, ends up cleared.
    data.paletteRows[2] = 0x0001;
    data.palette[2][1] = 0xFF0000;
    stagePalette[2][16] = 0x1234; // row 1 is not in the mask: cleared
    Write(data);

    ASSERT_EQ(LoadStageConfig("Stage"), StageConfigLoaded);
    ASSERT_EQ(sceneInfo.classCount, 5);
    const int32_t expected[] = {0, 1, tinted, plain, plainAgain};
    for (int32_t c = 0; c < 5; ++c)
        EXPECT_EQ(stageObjectIDs[c], expected[c]) << c;
    EXPECT_EQ(sceneInfo.useGlobalObjects, 0);

    ASSERT_NE(tintedStatics, nullptr);
    EXPECT_EQ(tintedStatics->base.classID, 2);
    EXPECT_EQ(tintedStatics->base.active, ActiveNormal);
    EXPECT_EQ(tintedStatics->tint, 0x00ABCDEF);
    ASSERT_NE(plainStatics, nullptr);
    EXPECT_EQ(plainStatics->base.classID, 3); // the second record shares the variable: skipped
    ASSERT_NE(defaultObjectStatics, nullptr);
    ASSERT_NE(devOutputStatics, nullptr);
    EXPECT_EQ(devOutputStatics->classID, 1);
    EXPECT_EQ(devOutputStatics->active, 0);

    EXPECT_EQ(stagePaletteRows[2], 0x0001);
    // 0xFF0000 becomes 16-bit 5-6-5 colour: red keeps its top five bits, 0x1F << 11 = 0xF800.
    EXPECT_EQ(stagePalette[2][1], 0xF800);
    EXPECT_EQ(stagePalette[2][16], 0);
}

TEST_F(StageConfig, GlobalClassesComeFirstWhenAsked)
{
    const uint16_t tinted = RegisterStatic("Tinted", &tintedStatics);
    const uint16_t plain = RegisterStatic("Plain", &plainStatics);
    // Plain is made global, so with useGlobalObjects set it comes right after the built-ins and
    // before the stage's own Tinted.
    AppendGlobalClasses(HashName("Plain"));
    StageConfigData data;
    data.useGlobalObjects = 1;
    data.objects = {"Tinted"};
    Write(data);

    ASSERT_EQ(LoadStageConfig("Stage"), StageConfigLoaded);
    ASSERT_EQ(sceneInfo.classCount, 4);
    EXPECT_EQ(stageObjectIDs[2], plain);
    EXPECT_EQ(stageObjectIDs[3], tinted);
    EXPECT_EQ(sceneInfo.useGlobalObjects, 1);
}

TEST_F(StageConfig, ClassListStopsAt1024WithAWarning)
{
    // Fills the registry with "Many" records; the first listed name alone matches more records
    // than the list can hold, so the list fills and a warning names the entry left out.
    while (objectClassCount < OBJECT_CLASS_COUNT)
        RegisterStatic("Many", nullptr);
    StageConfigData data;
    data.objects = {"Many", "Many"};
    Write(data);

    LogWatch log;
    ASSERT_EQ(LoadStageConfig("Stage"), StageConfigLoaded);
    EXPECT_EQ(sceneInfo.classCount, OBJECT_CLASS_COUNT);
    EXPECT_TRUE(log.Has("StageConfig: the class list is full (1024 classes); \"Many\" is left out"));
}

TEST_F(StageConfig, MissingOrUnsignedFilesChangeNothing)
{
    // Both a missing file and a bad signature return before anything changes, so the class count
    // set here survives.
    sceneInfo.classCount = 7;
    EXPECT_EQ(LoadStageConfig("Stage"), StageConfigMissing);
    StageConfigData data;
    data.signature = std::string("CFX", 4);
    Write(data);
    EXPECT_EQ(LoadStageConfig("Stage"), StageConfigBadSignature);
    EXPECT_EQ(sceneInfo.classCount, 7);
}

} // namespace
