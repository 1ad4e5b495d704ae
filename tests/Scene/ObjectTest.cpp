/*
 * Exercises the global object-class registry: adding classes to a fixed-size table, resetting it
 * and re-adding the built-in classes, finding classes by name through the scene's list of record
 * numbers, and clearing the static pointers of listed classes. SetUp and TearDown both call
 * ResetSceneState, so the shared globals (objectClassList, objectClassCount, globalObjectIDs,
 * stageObjectIDs, sceneInfo) carry nothing between tests. RegisterPlain hides the build-dependent
 * argument count of RegisterObject, so each test registers classes the same way.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Core/Log.hpp"
#include "Scene/Object.hpp"
#include "Scene/SceneInfo.hpp"
#include "Scene/SceneTestSupport.hpp"

namespace {

// Counts calls to CountUpdate, so a test can prove that the stored Update callable is the one that
// was passed in.
int updateCalls = 0;
void CountUpdate() { ++updateCalls; }

class ObjectRegistry : public testing::Test {
protected:
    void SetUp() override { ResetSceneState(); }
    void TearDown() override { ResetSceneState(); }

    // Registers a class with no statics pointer, a static size of 4 and at most an update
    // callback; the legacy build takes one more null callback.
    static void RegisterPlain(const char *name, int32_t entitySize, ObjectCallback update = nullptr)
    {
#if KOBU_LEGACY
        RegisterObject(nullptr, name, entitySize, 4, update, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr);
#else
        RegisterObject(nullptr, name, entitySize, 4, update, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr);
#endif
    }
};

TEST_F(ObjectRegistry, LinkResetRegistersTheBuiltInClassesFirst)
{
    // A stale record and a stale global ID at index 5 are planted so the test can show that the
    // reset wipes the entries themselves, not only the counts.
    RegisterPlain("Stale", 200);
    globalObjectIDs[5] = 9;
    globalObjectCount = 6;

    ResetClassRegistry();
    RegisterBuiltInClasses();

    ASSERT_EQ(objectClassCount, 2);
    EXPECT_EQ(objectClassList[0].hash, HashName(":DefaultObject:"));
    EXPECT_EQ(objectClassList[1].hash, HashName(":DevOutput:"));
    EXPECT_EQ(objectClassList[0].entityClassSize, ENTITY_SLOT_SIZE);
    // The second built-in class has a different entity size in each build: 1120 under KOBU_LEGACY,
    // 1112 otherwise.
    EXPECT_EQ(objectClassList[1].entityClassSize, KOBU_LEGACY ? 1120 : 1112);
    EXPECT_EQ(objectClassList[0].staticClassSize, 4);
    EXPECT_EQ(objectClassList[1].staticClassSize, 4);
    EXPECT_EQ(objectClassList[0].staticVars, (void **)&defaultObjectStatics);
    EXPECT_EQ(globalObjectCount, 2);
    EXPECT_EQ(globalObjectIDs[0], 0);
    EXPECT_EQ(globalObjectIDs[1], 1);
    // Index 5 held 9 before the reset and must read 0 now, past the two IDs that were re-added.
    EXPECT_EQ(globalObjectIDs[5], 0);
}

TEST_F(ObjectRegistry, FullTableDropsRegistrationsSilently)
{
    for (int32_t c = 0; c < OBJECT_CLASS_COUNT; ++c)
        RegisterPlain("Filler", 100);
    ASSERT_EQ(objectClassCount, OBJECT_CLASS_COUNT);
    // Emptying the log line first means an empty line afterwards proves that nothing was logged,
    // even though 100000 is far over the slot size and would be logged if the class were accepted.
    lastLogLine[0] = 0;

    RegisterPlain("OneTooMany", 100000);

    EXPECT_EQ(objectClassCount, OBJECT_CLASS_COUNT);
    EXPECT_STREQ(lastLogLine, "");
}

TEST_F(ObjectRegistry, OversizedClassIsLoggedAndStillRegistered)
{
    // A size exactly equal to ENTITY_SLOT_SIZE is the largest that stays silent; one byte more is
    // logged, yet the class is still stored with that size.
    RegisterPlain("FitsExactly", ENTITY_SLOT_SIZE);
    EXPECT_STREQ(lastLogLine, "");

    RegisterPlain("TooBig", ENTITY_SLOT_SIZE + 1);
    EXPECT_NE(std::string(lastLogLine).find("Class exceeds max entity memory: TooBig"), std::string::npos);
    ASSERT_EQ(objectClassCount, 2);
    EXPECT_EQ(objectClassList[1].entityClassSize, ENTITY_SLOT_SIZE + 1);

    // A negative size counts as unsigned, so it is oversized too.
    lastLogLine[0] = 0;
    RegisterPlain("Negative", -1);
    EXPECT_NE(std::string(lastLogLine).find("Negative"), std::string::npos);
}

TEST_F(ObjectRegistry, NullFunctionPointersStayEmptyAndTheNameIsKeptByPointer)
{
    // A static array, so the pointer comparison below shows that the registry stores this very
    // pointer rather than a copy of the text.
    static const char name[] = "Plain";
    updateCalls = 0;
    RegisterPlain(name, 200, CountUpdate);

    const ObjectClass &plain = objectClassList[0];
    EXPECT_EQ(plain.name, name);
    EXPECT_EQ(plain.hash, HashName("Plain"));
    ASSERT_TRUE(plain.Update);
    plain.Update();
    EXPECT_EQ(updateCalls, 1);
    EXPECT_FALSE(plain.LateUpdate);
    EXPECT_FALSE(plain.Create);
    EXPECT_FALSE(plain.Serialize);
#if KOBU_LEGACY
    EXPECT_FALSE(plain.StaticLoad);
#endif
}

TEST_F(ObjectRegistry, FindObjectSearchesOnlyTheSceneClassList)
{
    RegisterPlain("Ring", 200);    // record 0
    RegisterPlain("Spring", 200);  // record 1
    RegisterPlain("Ring", 200);    // record 2, same name
    RegisterPlain("Unlisted", 200); // record 3

    // The scene lists records 1, 2, 0 as scene classes 0, 1, 2.
    stageObjectIDs[0] = 1;
    stageObjectIDs[1] = 2;
    stageObjectIDs[2] = 0;
    // A classCount of 3 limits the search to stageObjectIDs[0..2], so record 3 is never reached; 0
    // is returned both for a miss and for scene class 0.
    sceneInfo.classCount = 3;

    EXPECT_EQ(FindObject("Spring"), 0);
    EXPECT_EQ(FindObject("Ring"), 1); // the smaller scene number of the two records
    EXPECT_EQ(FindObject("Unlisted"), 0);
    EXPECT_EQ(FindObject("Nothing"), 0);
    EXPECT_EQ(FindObject(nullptr), 0);
}

TEST_F(ObjectRegistry, GlobalClassesCollectEveryRecordOfTheName)
{
    RegisterBuiltInClasses();
    RegisterPlain("Boss", 200);  // 2
    RegisterPlain("Other", 200); // 3
    RegisterPlain("Boss", 200);  // 4

    // Every record whose hash matches is appended in record order after the two built-ins, giving
    // records 2 and 4; a name with no record appends nothing, so the count goes from 2 to 4.
    AppendGlobalClasses(HashName("Boss"));
    AppendGlobalClasses(HashName("Missing"));

    ASSERT_EQ(globalObjectCount, 4);
    EXPECT_EQ(globalObjectIDs[2], 2);
    EXPECT_EQ(globalObjectIDs[3], 4);
}

TEST_F(ObjectRegistry, ClassNumbersOutsideTheListAreNoClass)
{
    Object block{};
    Object *statics = &block;
    AddRecordingClass("Listed", &statics);
    // Record numbers that are negative or equal to OBJECT_CLASS_COUNT count as no class; so do
    // scene numbers at or beyond OBJECT_CLASS_COUNT, up to 0xFFFF.
    stageObjectIDs[1] = -5;
    stageObjectIDs[2] = OBJECT_CLASS_COUNT;

    EXPECT_EQ(GetSceneClass(0), &objectClassList[0]);
    EXPECT_EQ(GetClassStatics(0), &block);
    EXPECT_EQ(GetSceneClass(1), nullptr);
    EXPECT_EQ(GetSceneClass(2), nullptr);
    EXPECT_EQ(GetSceneClass(OBJECT_CLASS_COUNT), nullptr);
    EXPECT_EQ(GetSceneClass(0xFFFF), nullptr);
    EXPECT_EQ(GetClassStatics(OBJECT_CLASS_COUNT), nullptr);
}

TEST_F(ObjectRegistry, StaticPointersOfTheSceneClassesAreCleared)
{
    Object a{}, b{};
    Object *listedStatics = &a;
    Object *unlistedStatics = &b;
    AddRecordingClass("Listed", &listedStatics);
    AddRecordingClass("NoStatics", nullptr);
    AddRecordingClass("Unlisted", &unlistedStatics);
    // A classCount of 2 covers only the first two records: "NoStatics" passes null and must be
    // skipped, while "Unlisted" at record 2 keeps its pointer.
    sceneInfo.classCount = 2;

    ClearClassStaticPointers();

    EXPECT_EQ(listedStatics, nullptr);
    EXPECT_EQ(unlistedStatics, &b);
}

TEST_F(ObjectRegistry, StaticBlocksAlwaysHoldTheHeader)
{
    ObjectClass objectClass{};
    objectClass.staticClassSize = 0;
    // The block size is at least 4 bytes: both 0 and -8 give 4, while 40 stays 40.
    EXPECT_EQ(StaticBlockSize(objectClass), 4);
    objectClass.staticClassSize = -8;
    EXPECT_EQ(StaticBlockSize(objectClass), 4);
    objectClass.staticClassSize = 40;
    EXPECT_EQ(StaticBlockSize(objectClass), 40);
}

TEST_F(ObjectRegistry, ResetReleasesEveryCallable)
{
    RegisterPlain("Plain", 200, CountUpdate);
    // The reset clears the entries as well as the count, so neither the Update callable nor the
    // name pointer survives.
    ResetObjectClasses();
    EXPECT_EQ(objectClassCount, 0);
    EXPECT_FALSE(objectClassList[0].Update);
    EXPECT_EQ(objectClassList[0].name, nullptr);
}

} // namespace
