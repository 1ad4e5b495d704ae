/*
 * Checks the entity slot table: where CreateEntity places new entities, how creation and reset
 * fill a slot, copying, slot addressing, entity counts and the stack behind ForEachEntity and
 * ForEachActiveEntity. Before each test the fixture resets the scene state and registers the
 * built-in classes plus a recording class "Thing", and it resets again afterwards.
 * sceneInfo.createSlot is the creation cursor the tests set and read back; it names the slot last
 * taken.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Scene/Entity.hpp"
#include "Scene/Object.hpp"
#include "Scene/ObjectPasses.hpp"
#include "Scene/SceneInfo.hpp"
#include "Scene/SceneTestSupport.hpp"

namespace {

class EntitySlots : public testing::Test {
protected:
    void SetUp() override
    {
        ResetSceneState();
        RegisterBuiltInClasses();
        thing = AddRecordingClass("Thing", &thingStatics);
    }
    void TearDown() override { ResetSceneState(); }

    // Gives each slot class 2 so it counts as occupied, since a free slot has class 0. The
    // permanent flag decides whether CreateEntity may take over the slot.
    static void Occupy(int32_t first, int32_t last, bool permanent)
    {
        for (int32_t slot = first; slot <= last; ++slot) {
            EntityAt(slot)->classID = 2;
            EntityAt(slot)->isPermanent = permanent;
        }
    }

    Object *thingStatics = nullptr;
    uint16_t thing = 0;
};

struct CursorCase {
    const char *what;
    uint32_t cursor;          // createSlot before the call
    int32_t occupiedFirst;    // slots first..last hold entities (none when first > last)
    int32_t occupiedLast;
    bool permanent;
    int32_t expectedSlot;
};

TEST_F(EntitySlots, CreateEntityCursorTable)
{
    // The temporary range runs from 2112 to 2367. Starting at 2112 with 2112 to 2130 occupied, the
    // search passes 16 occupied slots and takes the 17th, 2128, even though it is in use. Only a
    // range full of permanent entities leaves the start slot itself to be overwritten.
    const CursorCase cases[] = {
        {"free range", 2112, 1, 0, false, 2112},
        {"16 occupied are passed over, the 17th is taken", 2112, 2112, 2130, false, 2128},
        {"a short run of occupied slots is passed", 2112, 2112, 2115, false, 2116},
        {"the last slot wraps to the first temporary slot", 2367, 2367, 2367, false, 2112},
        {"all permanent: the start slot is overwritten", 2112, 2112, 2367, true, 2112},
        {"all permanent from the middle", 2200, 2112, 2367, true, 2200},
        {"a cursor past the table restarts the temporary range", 5000, 1, 0, false, 2112},
        {"a cursor moved into the scene range is honoured", 100, 1, 0, false, 100},
    };
    for (const CursorCase &c : cases) {
        SCOPED_TRACE(c.what);
        ClearEntities();
        if (c.occupiedFirst <= c.occupiedLast)
            Occupy(c.occupiedFirst, c.occupiedLast, c.permanent);
        sceneInfo.createSlot = (uint16_t)c.cursor;

        Entity *entity = CreateEntity(thing, nullptr, 0x10000, 0x20000);

        EXPECT_EQ(entity, EntityAt(c.expectedSlot));
        EXPECT_EQ(sceneInfo.createSlot, c.expectedSlot);
        EXPECT_EQ(entity->classID, thing);
        EXPECT_EQ(entity->isPermanent, 0); // the overwritten entity's fields are cleared
    }
}

TEST_F(EntitySlots, ConsecutiveCreationsTakeConsecutiveSlots)
{
    Entity *first = CreateEntity(thing, nullptr, 0, 0);
    Entity *second = CreateEntity(thing, nullptr, 0, 0);
    // The first creation takes 2112, and afterwards the cursor names the slot just taken, 2113,
    // rather than the next free one.
    EXPECT_EQ(GetEntitySlot(first), 2112);
    EXPECT_EQ(GetEntitySlot(second), 2113);
    EXPECT_EQ(sceneInfo.createSlot, 2113);
}

TEST_F(EntitySlots, CreationWithoutCreateCallbackSetsTheDefaults)
{
    // Stale 0xAB bytes with class 0: the slot counts as free but must be cleared before use.
    memset(objectEntityList[2112].bytes, 0xAB, ENTITY_SLOT_SIZE);
    EntityAt(2112)->classID = 0; // free, with stale fields
    const int32_t size = objectClassList[thing].entityClassSize;

    // No Create callback, so the defaults apply: interaction 1, normal activity, visible.
    Entity *entity = CreateEntity(thing, nullptr, 0x10000, -0x20000);

    EXPECT_EQ(entity->position.x, 0x10000);
    EXPECT_EQ(entity->position.y, -0x20000);
    EXPECT_EQ(entity->interaction, 1);
    EXPECT_EQ(entity->active, ActiveNormal);
    EXPECT_EQ(entity->visible, 1);
    EXPECT_EQ(entity->classID, thing);
    EXPECT_EQ(entity->velocity.x, 0);
    // Only the class's record size is cleared.
    EXPECT_EQ(objectEntityList[2112].bytes[size - 1], 0);
    EXPECT_EQ(objectEntityList[2112].bytes[size], 0xAB);
}

// What a Create callback saw.
struct CreateView {
    Entity *current;
    uint16_t classID;
    int32_t count;
    int32_t superCounter;
    void *data;
};
std::vector<CreateView> createViews;
uint16_t viewedClass = 0;

void RecordCreate(void *data)
{
    // Captured during the callback: the current entity, its class ID, the live count of the class
    // and the super counter at the current depth.
    createViews.push_back(
        {sceneInfo.entity, sceneInfo.entity->classID, GetEntityCount(viewedClass, 0), superDepths[superCurrentDepth], data});
    // Writes to the new entity so the test can see that the callback's changes survive creation.
    sceneInfo.entity->active = ActiveAlways;
}

TEST_F(EntitySlots, CreateCallbackRunsWithTheNewEntityCurrent)
{
    RegisterObjectFunctions(nullptr, "Created", sizeof(Entity), 4, {}, {}, {}, {}, RecordCreate, {}, {}, {}, {}
#if KOBU_LEGACY
                            ,
                            {}
#endif
    );
    // The class just registered has the last ID, and classCount is raised to include it.
    viewedClass = (uint16_t)(objectClassCount - 1);
    sceneInfo.classCount = (uint16_t)objectClassCount;
    createViews.clear();
    Entity *outer = EntityAt(3);
    sceneInfo.entity = outer;
    // An outer entity and a super counter are set up so the test can check that both are restored
    // after the nested creation.
    superCurrentDepth = 2;
    superDepths[2] = 7;
    int token = 0;

    Entity *first = CreateEntity(viewedClass, &token, 0, 0);
    ResetEntitySlot(10, viewedClass, nullptr);

    ASSERT_EQ(createViews.size(), 2u);
    EXPECT_EQ(createViews[0].current, first);
    // Inside Create the class ID still reads 0, the count does not yet include the new entity and
    // the super counter reads 0.
    EXPECT_EQ(createViews[0].classID, 0);
    EXPECT_EQ(createViews[0].count, 0);
    EXPECT_EQ(createViews[0].superCounter, 0);
    EXPECT_EQ(createViews[0].data, &token);
    EXPECT_EQ(createViews[1].current, EntityAt(10));
    EXPECT_EQ(createViews[1].count, 1); // the first entity counts by now
    // Both creations put back the outer entity and the depth-2 counter.
    EXPECT_EQ(sceneInfo.entity, outer);
    EXPECT_EQ(superDepths[2], 7);
    EXPECT_EQ(first->active, ActiveAlways);
    // With a Create callback the visible default is not applied, while the reset slot still has
    // interaction 1.
    EXPECT_EQ(first->visible, 0);
    EXPECT_EQ(EntityAt(10)->interaction, 1);
    // superDepths and the depth are global, so the test clears them itself.
    superDepths.clear();
    superCurrentDepth = 0;
}

TEST_F(EntitySlots, OversizedClassesClearOnlyOneSlot)
{
    Object *bigStatics = nullptr;
    // A class three slots in size, so clearing has to stop at the slot's own end.
    const uint16_t big = AddRecordingClass("Big", &bigStatics, ENTITY_SLOT_SIZE * 3);
    EntityAt(2113)->classID = thing;
    EntityAt(ENTITY_COUNT - 1)->position.x = 5;
    EntityAt(0)->classID = thing;

    CreateEntity(big, nullptr, 0, 0);
    // The slot after the new entity's slot keeps its class.
    EXPECT_EQ(EntityAt(2113)->classID, thing);

    // Resetting the last slot's record must stay inside the table.
    ResetEntitySlot(ENTITY_COUNT - 1, big, nullptr);
    // The last slot is cleared and slot 0 is untouched, so the reset neither overran the table nor
    // wrapped to its start.
    EXPECT_EQ(EntityAt(ENTITY_COUNT - 1)->position.x, 0);
    EXPECT_EQ(EntityAt(0)->classID, thing);
}

TEST_F(EntitySlots, ResetKeepsActivityAndVisibilityWithoutCreate)
{
    Entity *entity = EntityAt(70);
    entity->active = ActiveAlways;
    entity->visible = 1;
    entity->interaction = 1;

    // Without a Create callback ResetEntity sets the class and leaves active, visible and
    // interaction at 0, unlike CreateEntity.
    ResetEntity(entity, thing, nullptr);
    EXPECT_EQ(entity->classID, thing);
    EXPECT_EQ(entity->active, 0);
    EXPECT_EQ(entity->visible, 0);
    EXPECT_EQ(entity->interaction, 0);

    ResetEntity(nullptr, thing, nullptr); // nothing happens

    // A slot past the table is clamped to the last slot, as GetEntity also does.
    ResetEntitySlot(5000, thing, nullptr);
    EXPECT_EQ(EntityAt(ENTITY_COUNT - 1)->classID, thing);
}

TEST_F(EntitySlots, CopyEntityMovesAWholeSlot)
{
    memset(objectEntityList[5].bytes, 0x5A, ENTITY_SLOT_SIZE);
    // The first argument is the destination; with 0 the source stays as it was and slot 7 after
    // the copy is untouched.
    CopyEntity(EntityAt(6), EntityAt(5), 0);
    EXPECT_EQ(memcmp(objectEntityList[6].bytes, objectEntityList[5].bytes, ENTITY_SLOT_SIZE), 0);
    EXPECT_EQ(objectEntityList[7].bytes[0], 0);

    // With 1 the source slot is cleared after the copy.
    CopyEntity(EntityAt(8), EntityAt(5), 1);
    EXPECT_EQ(objectEntityList[8].bytes[ENTITY_SLOT_SIZE - 1], 0x5A);
    const EntitySlot empty{};
    EXPECT_EQ(memcmp(objectEntityList[5].bytes, empty.bytes, ENTITY_SLOT_SIZE), 0);

    // A null destination or source does nothing, and slot 6 keeps its bytes.
    CopyEntity(nullptr, EntityAt(6), 1);
    CopyEntity(EntityAt(6), nullptr, 1);
    EXPECT_EQ(objectEntityList[6].bytes[0], 0x5A);
}

TEST_F(EntitySlots, SlotAddressing)
{
    EXPECT_EQ(GetEntity(5000), EntityAt(ENTITY_COUNT - 1));
    EXPECT_EQ(GetEntity(0), EntityAt(0));
    // A pointer anywhere inside a slot maps to that slot; a null pointer or one outside the table
    // gives 0, the same as slot 0.
    EXPECT_EQ(GetEntitySlot((Entity *)(objectEntityList[7].bytes + 100)), 7);
    EXPECT_EQ(GetEntitySlot(EntityAt(ENTITY_COUNT - 1)), ENTITY_COUNT - 1);
    EXPECT_EQ(GetEntitySlot(nullptr), 0);
    Entity outside{};
    EXPECT_EQ(GetEntitySlot(&outside), 0);
}

TEST_F(EntitySlots, EntityCounts)
{
    // Slots 64 and 65 keep class 2 and 66 becomes DEV_OUTPUT_CLASS. With 0 the count scans the
    // table and finds 2; with 1 it reads the type group's entryCount; out-of-range class IDs give
    // 0.
    Occupy(64, 66, false);
    EntityAt(66)->classID = DEV_OUTPUT_CLASS;
    typeGroups[thing].entryCount = 9;

    EXPECT_EQ(GetEntityCount(thing, 0), 2);
    EXPECT_EQ(GetEntityCount(thing, 1), 9);
    EXPECT_EQ(GetEntityCount(300, 0), 0);
    EXPECT_EQ(GetEntityCount(256, 1), 0);
}

TEST_F(EntitySlots, NestedIterationsWithABreakReturnToTheBase)
{
    for (int32_t slot : {70, 80, 90})
        EntityAt(slot)->classID = thing;
    typeGroups[thing].entries[0] = 70;
    typeGroups[thing].entries[1] = 75; // replaced since the build: skipped
    typeGroups[thing].entries[2] = 90;
    typeGroups[thing].entryCount = 3;

    std::vector<int32_t> pairs;
    Entity *outer = nullptr;
    // The outer loop walks the table, so slot 80 is visited although it is not in the type group.
    // The inner loop walks the type group and skips entry 75, whose slot is not of this class.
    while (ForEachEntity(thing, &outer)) {
        Entity *inner = nullptr;
        while (ForEachActiveEntity(thing, &inner)) {
            pairs.push_back(GetEntitySlot(outer) * 1000 + GetEntitySlot(inner));
            if (GetEntitySlot(inner) == 70 && GetEntitySlot(outer) == 80) {
                // BreakForEach drops the inner loop's stack entry before the loop is left, so the
                // outer loop carries on and the stack ends at 0.
                BreakForEach();
                break;
            }
        }
    }

    // Outer 80 stops after its first inner pair, 70, which is why 80090 is missing.
    const std::vector<int32_t> expected = {70070, 70090, 80070, 90070, 90090};
    EXPECT_EQ(pairs, expected);
    EXPECT_EQ(foreachStackTop, 0);
}

TEST_F(EntitySlots, IterationEdges)
{
    Entity *entity = nullptr;
    EXPECT_EQ(ForEachEntity(thing, &entity), 0); // no entities: the stack stays as it was
    EXPECT_EQ(foreachStackTop, 0);
    // Out-of-range class IDs and a null out-pointer are refused without touching the stack.
    EXPECT_EQ(ForEachEntity(OBJECT_CLASS_COUNT, &entity), 0);
    EXPECT_EQ(ForEachActiveEntity(TYPEGROUP_COUNT, &entity), 0);
    EXPECT_EQ(ForEachEntity(thing, nullptr), 0);
    EXPECT_EQ(foreachStackTop, 0);

    BreakForEach(); // empty stack: nothing
    EXPECT_EQ(foreachStackTop, 0);

    // The last slot is found and the loop then ends.
    EntityAt(ENTITY_COUNT - 1)->classID = thing;
    int32_t found = 0;
    while (ForEachEntity(thing, &entity))
        ++found;
    EXPECT_EQ(found, 1);
    EXPECT_EQ(foreachStackTop, 0);

    // A full stack refuses new loops.
    for (int32_t open = 1; open < FOREACH_STACK_SIZE; ++open)
        ASSERT_TRUE(ForeachStackPush());
    EXPECT_FALSE(ForeachStackPush());
    entity = nullptr;
    // With the stack full a new loop is refused, the entity pointer stays null and the top is
    // unchanged.
    EXPECT_EQ(ForEachEntity(thing, &entity), 0);
    EXPECT_EQ(entity, nullptr);
    EXPECT_EQ(foreachStackTop, FOREACH_STACK_SIZE - 1);
    // Leaves the stack empty for later tests.
    ResetForeachStack();
}

} // namespace
