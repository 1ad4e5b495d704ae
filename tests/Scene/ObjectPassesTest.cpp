/*
 * Tests the per-frame object passes ProcessObjects, ProcessPausedObjects and ProcessFrozenObjects,
 * where cameras and each entity's activity mode decide who updates and who fills the draw and type
 * groups; it also tests CreateEntity inside a pass and UpdateStageTimer. A recording class named
 * Thing logs each callback as "Name:slot" into CallLog, so tests compare call sequences. SetUp
 * resets the scene and registers the built-in classes. It then points the default, dev output and
 * Thing static pointers at the fixture's blocks, which TearDown unhooks before resetting again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scene/Cameras.hpp"
#include "Scene/Entity.hpp"
#include "Scene/Object.hpp"
#include "Scene/ObjectPasses.hpp"
#include "Scene/SceneInfo.hpp"
#include "Scene/SceneTestSupport.hpp"

namespace {

constexpr int32_t Px(int32_t pixels) { return pixels * 0x10000; }

class ObjectPasses : public testing::Test {
protected:
    // thingStatics must point at blocks[2] before AddRecordingClass takes its address. blocks[2]
    // is filled afterwards, once the class ID is known, with a static mode of ActiveNever so that
    // no static update runs unless a test enables it.
    void SetUp() override
    {
        ResetSceneState();
        RegisterBuiltInClasses();
        blocks[0] = blocks[1] = Object{};
        defaultObjectStatics = &blocks[0];
        devOutputStatics = &blocks[1];
        thingStatics = &blocks[2];
        thing = AddRecordingClass("Thing", &thingStatics);
        blocks[2] = Object{thing, ActiveNever, 0};
    }
    void TearDown() override
    {
        defaultObjectStatics = nullptr;
        devOutputStatics = nullptr;
        ResetSceneState();
    }

    // Marks a slot as an interacting Thing entity with the given activity and draw group.
    Entity *Place(int32_t slot, uint8_t active, uint8_t drawGroup = 3)
    {
        Entity *entity = EntityAt(slot);
        entity->classID = thing;
        entity->active = active;
        entity->drawGroup = drawGroup;
        entity->interaction = 1;
        return entity;
    }

    // Copies a draw group's entity references so they can be compared with a vector.
    static std::vector<uint16_t> DrawList(int32_t group)
    {
        return std::vector<uint16_t>(drawGroups[group].entityRefs,
                                     drawGroups[group].entityRefs + drawGroups[group].entityCount);
    }
    static std::vector<uint16_t> TypeGroupList(int32_t group)
    {
        return std::vector<uint16_t>(typeGroups[group].entries, typeGroups[group].entries + typeGroups[group].entryCount);
    }
    // Scans the log for an exact entry.
    static bool Called(const std::string &call)
    {
        for (const std::string &c : CallLog())
            if (c == call)
                return true;
        return false;
    }

    Object blocks[3];
    Object *thingStatics = nullptr;
    uint16_t thing = 0;
};

struct RangeCase {
    const char *what;
    uint8_t active;
    bool withCamera;
    Vector2 position;     // entity position, camera at the origin
    bool32 previous;      // inRange before the pass
    bool32 expected;
};

// The camera at the origin has a 212 x 120 px range, and each entity adds its own 64 x 64, so
// bounds reach 276 px in x and 184 px in y. Modes 8, 9 and 255 keep the previous inRange, and
// positions far enough out to overflow still come out of range.
TEST_F(ObjectPasses, RangeTable)
{
    const RangeCase cases[] = {
        {"never", ActiveNever, true, {0, 0}, 1, 0},
        {"always", ActiveAlways, false, {Px(99999), 0}, 0, 1},
        {"normal", ActiveNormal, false, {0, 0}, 0, 1},
        {"paused", ActivePaused, true, {0, 0}, 1, 0},
        {"bounds at 276 px", ActiveBounds, true, {Px(276), 0}, 0, 1},
        {"bounds at 277 px", ActiveBounds, true, {Px(277), 0}, 1, 0},
        {"bounds at -184 px in y", ActiveBounds, true, {0, Px(-184)}, 0, 1},
        {"bounds at 185 px in y", ActiveBounds, true, {0, Px(185)}, 1, 0},
        {"x bounds ignore y", ActiveXBounds, true, {Px(276), Px(5000)}, 0, 1},
        {"x bounds at 277 px", ActiveXBounds, true, {Px(-277), 0}, 1, 0},
        {"y bounds ignore x", ActiveYBounds, true, {Px(5000), Px(184)}, 0, 1},
        {"r bounds at 4000 px", ActiveRBounds, true, {Px(4000), 0}, 0, 1},
        {"r bounds at 4300 px", ActiveRBounds, true, {Px(3000), Px(3100)}, 1, 0},
        {"bounds without a camera", ActiveBounds, false, {0, 0}, 1, 0},
        {"r bounds without a camera", ActiveRBounds, false, {0, 0}, 1, 0},
        {"mode 8 keeps in range", 8, true, {Px(9000), 0}, 1, 1},
        {"mode 9 keeps out of range", 9, true, {0, 0}, 0, 0},
        {"mode 255 keeps in range", 255, false, {0, 0}, 1, 1},
        {"far positions do not overflow", ActiveBounds, true, {INT32_MAX, 0}, 1, 0},
        {"far radius wraps too", ActiveRBounds, true, {INT32_MIN, INT32_MAX}, 1, 0},
    };
    Vector2 target{0, 0};
    for (const RangeCase &c : cases) {
        SCOPED_TRACE(c.what);
        ClearCameras();
        if (c.withCamera)
            AddCamera(&target, Px(212), Px(120), 1);
        Entity *entity = Place(100, c.active);
        entity->updateRange = {Px(64), Px(64)};
        entity->position = c.position;
        entity->inRange = c.previous;
        // Clearing the log first leaves only this pass's calls in it.
        CallLog().clear();

        ProcessObjects();

        EXPECT_EQ(entity->inRange, c.expected);
        // An in-range entity both updates and is listed in draw group 3; an entity out of range
        // gets neither.
        EXPECT_EQ(Called("Update:100"), c.expected != 0);
        EXPECT_EQ(DrawList(3), c.expected ? std::vector<uint16_t>{100} : std::vector<uint16_t>{});
    }
}

TEST_F(ObjectPasses, CamerasFollowTheirTargets)
{
    Vector2 pixels{10, -3};
    Vector2 world{Px(7), Px(8)};
    // A last argument of 0 takes the target in pixels (10 becomes Px(10)), and 1 takes it in
    // 16.16.
    AddCamera(&pixels, Px(1), Px(1), 0);
    AddCamera(&world, Px(1), Px(1), 1);
    AddCamera(nullptr, 0, 0, 0);
    cameras[2].position = {123, 456};
    AddCamera(nullptr, 0, 0, 0);
    // Only four cameras are kept.
    AddCamera(&world, 0, 0, 1); // a fifth camera is not added
    EXPECT_EQ(cameraCount, 4);

    Vector2 range{0, 0};
    // The cameras reach their targets only in ProcessObjects, so before the pass nothing is on
    // screen.
    EXPECT_EQ(CheckPosOnScreen(&world, &range), 0); // the queries do not move the cameras

    ProcessObjects();
    EXPECT_EQ(cameras[0].position.x, Px(10));
    EXPECT_EQ(cameras[0].position.y, Px(-3));
    EXPECT_EQ(cameras[1].position.x, Px(7));
    // A camera without a target keeps its position.
    EXPECT_EQ(cameras[2].position.x, 123);

    EXPECT_EQ(CheckPosOnScreen(&world, &range), 1);
    EXPECT_EQ(CheckPosOnScreen(nullptr, &range), 0);
    EXPECT_EQ(CheckPosOnScreen(&world, nullptr), 0);

    Entity *entity = Place(70, ActiveNormal);
    entity->position = {Px(12), Px(-3)};
    entity->updateRange = {Px(1), 0};
    // Camera 0 is 2 px from the entity: its 1 px range plus the entity's 1 px updateRange reaches
    // that far. A zero range passed in its place does not.
    EXPECT_EQ(CheckOnScreen(entity, nullptr), 1);
    Vector2 small{0, 0};
    EXPECT_EQ(CheckOnScreen(entity, &small), 0);
    EXPECT_EQ(CheckOnScreen(nullptr, nullptr), 0);

    ClearCameras();
    EXPECT_EQ(CheckOnScreen(entity, nullptr), 0);
}

TEST_F(ObjectPasses, RunningPassOrderGroupsAndScreens)
{
    Place(2112, ActiveNormal, 5)->onScreen = 3;
    // Entities in draw group 16 update but are not listed for drawing.
    Place(70, ActiveAlways, 16);           // updated, never listed for drawing
    Place(64, ActiveNever)->onScreen = 1;  // out of range
    Entity *custom = Place(80, ActiveNormal, 0);
    custom->group = 257;
    // Without interaction the entity still updates but joins no type group.
    Place(90, ActiveNormal)->interaction = 0;
    Entity *noGroup = Place(95, ActiveNormal);
    noGroup->group = 300; // no such type group: skipped
    EntityAt(10)->inRange = 1; // a free slot is never in range
    // Enabling Thing's static mode puts one StaticUpdate ahead of the entity calls.
    blocks[2].active = ActiveNormal;

    ProcessObjects();

    const std::vector<std::string> expected = {"StaticUpdate:0", "Update:70", "Update:80", "Update:90",
                                               "Update:95", "Update:2112", "LateUpdate:70", "LateUpdate:80",
                                               "LateUpdate:90", "LateUpdate:95", "LateUpdate:2112"};
    // Every Update runs in ascending slot order before any LateUpdate.
    EXPECT_EQ(CallLog(), expected);
    EXPECT_EQ(EntityAt(10)->inRange, 0);
    EXPECT_EQ(DrawList(5), std::vector<uint16_t>{2112});
    EXPECT_EQ(DrawList(0), std::vector<uint16_t>{80});
    EXPECT_EQ(TypeGroupList(0), (std::vector<uint16_t>{70, 80, 95, 2112}));
    EXPECT_EQ(TypeGroupList(thing), (std::vector<uint16_t>{70, 80, 95, 2112}));
    EXPECT_EQ(TypeGroupList(257), std::vector<uint16_t>{80});
    // The pass resets onScreen, whether the entity updated or not.
    EXPECT_EQ(EntityAt(2112)->onScreen, 0);
    EXPECT_EQ(EntityAt(64)->onScreen, 0);
    // Four matches the class's type-group list.
    EXPECT_EQ(GetEntityCount(thing, 1), 4);
}

struct ModeCase {
    uint8_t active;
    bool pausedUpdates, pausedDrawn;
    bool frozenUpdates, frozenDrawn;
};

TEST_F(ObjectPasses, PausedAndFrozenPassesByActivityMode)
{
    const ModeCase cases[] = {
        {ActiveNever, false, false, false, false},
        {ActiveAlways, true, true, true, true},
        {ActiveNormal, false, false, false, true},
        {ActivePaused, true, true, false, false},
        {ActiveBounds, false, false, false, true},
    };
    Vector2 target{0, 0};
    // The camera covers the origin, so range never excludes the test entity.
    AddCamera(&target, Px(100), Px(100), 1);
    for (const ModeCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "active " << (int)c.active);
        ClearEntities();
        Entity *entity = Place(200, c.active);
        // The paused pass does no range test and the frozen pass reads the stored flag, so inRange
        // starts at 1.
        entity->inRange = 1;

        CallLog().clear();
        ProcessPausedObjects();
        EXPECT_EQ(Called("Update:200"), c.pausedUpdates);
        EXPECT_EQ(Called("LateUpdate:200"), c.pausedUpdates);
        EXPECT_EQ(DrawList(3).size(), c.pausedDrawn ? 1u : 0u);
        EXPECT_EQ(entity->inRange, 1); // no range test while paused

        CallLog().clear();
        ProcessFrozenObjects();
        EXPECT_EQ(Called("Update:200"), c.frozenUpdates);
        EXPECT_EQ(Called("LateUpdate:200"), c.frozenUpdates);
        EXPECT_EQ(DrawList(3).size(), c.frozenDrawn ? 1u : 0u);
        // The frozen pass fills type group 0 exactly when it draws.
        EXPECT_EQ(TypeGroupList(0).size(), c.frozenDrawn ? 1u : 0u);
    }
}

TEST_F(ObjectPasses, PausedPassKeepsTheTypeGroups)
{
    Place(200, ActiveNormal);
    ProcessObjects();
    ASSERT_EQ(typeGroups[0].entryCount, 1);
    // Clearing the class makes the slot free. The paused pass then marks it out of range but does
    // not rebuild the type groups.
    EntityAt(200)->classID = 0;
    ProcessPausedObjects();
    EXPECT_EQ(typeGroups[0].entryCount, 1);
    EXPECT_EQ(EntityAt(200)->inRange, 0);
}

TEST_F(ObjectPasses, StaticUpdatesFollowTheStaticMode)
{
    struct {
        uint8_t active;
        bool running, paused, frozen;
    } cases[] = {
        {ActiveNever, false, false, false},
        {ActiveAlways, true, true, true},
        {ActiveNormal, true, false, false},
        {ActivePaused, false, true, true},
        {ActiveBounds, false, false, false},
    };
    // A listed class without a static block never runs its static update.
    Object *noBlock = nullptr;
    // The log holds exactly zero or one entry, so this class must add nothing.
    AddRecordingClass("NoBlock", &noBlock);
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "static active " << (int)c.active);
        blocks[2].active = c.active;
        CallLog().clear();
        ProcessObjects();
        EXPECT_EQ(CallLog().size(), c.running ? 1u : 0u);
        CallLog().clear();
        ProcessPausedObjects();
        EXPECT_EQ(CallLog().size(), c.paused ? 1u : 0u);
        CallLog().clear();
        ProcessFrozenObjects();
        EXPECT_EQ(CallLog().size(), c.frozen ? 1u : 0u);
    }
}

// Creates an entity above the visited slot from inside an update.
uint16_t spawnClass = 0;
// Runs as Spawner's update. Only slot 100 creates an entity, so the new one logs without spawning
// again.
void SpawnOnce()
{
    if (sceneInfo.entitySlot == 100)
        CreateEntity(spawnClass, nullptr, 0, 0);
    CallLog().push_back("Spawn:" + std::to_string(sceneInfo.entitySlot));
}

TEST_F(ObjectPasses, EntitiesCreatedDuringThePassAreVisitedInTheSameFrame)
{
    // Only an update callback is given; KOBU_LEGACY builds take one more callback argument.
    RegisterObjectFunctions(nullptr, "Spawner", sizeof(Entity), 4, SpawnOnce, {}, {}, {}, {}, {}, {}, {}, {}
#if KOBU_LEGACY
                            ,
                            {}
#endif
    );
    spawnClass = (uint16_t)(objectClassCount - 1);
    // Raising classCount brings the new class into the passes.
    sceneInfo.classCount = (uint16_t)objectClassCount;
    Entity *spawner = Place(100, ActiveNormal);
    spawner->classID = spawnClass;

    ProcessObjects();
    const std::vector<std::string> expected = {"Spawn:100", "Spawn:2112"};
    // The new entity lands in slot 2112, above slot 100, and is updated in the same pass.
    EXPECT_EQ(CallLog(), expected);
}

TEST_F(ObjectPasses, StageTimer)
{
    struct {
        int32_t frames;
        int32_t counter;
        uint8_t hundredths, seconds;
    } cases[] = {
        {59, 5900, 98, 0}, {60, -25, 0, 1}, {120, 5975, 99, 1}, {121, 50, 0, 2}, {241, 0, 0, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames");
        sceneInfo.timeCounter = 0;
        sceneInfo.seconds = sceneInfo.minutes = sceneInfo.hundredths = 0;
        sceneInfo.timeEnabled = 1;
        for (int32_t frame = 0; frame < c.frames; ++frame)
            UpdateStageTimer();
        EXPECT_EQ(sceneInfo.timeCounter, c.counter);
        EXPECT_EQ(sceneInfo.hundredths, c.hundredths);
        EXPECT_EQ(sceneInfo.seconds, c.seconds);
    }

    // The minutes wrap after an hour; a disabled timer stands still.
    sceneInfo.timeCounter = 5950;
    sceneInfo.seconds = 59;
    sceneInfo.minutes = 59;
    // 5950 + 100 = 6050 wraps to 25, the 60th second carries into the minutes, and minute 60 wraps
    // to 0.
    UpdateStageTimer();
    EXPECT_EQ(sceneInfo.seconds, 0);
    EXPECT_EQ(sceneInfo.minutes, 0);
    sceneInfo.timeEnabled = 0;
    UpdateStageTimer();
    // The counter is still 25 from the previous frame.
    EXPECT_EQ(sceneInfo.timeCounter, 25);
}

} // namespace
