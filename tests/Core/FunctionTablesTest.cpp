/*
 * Checks the engine and platform function tables that game logic calls by slot number. Names in
 * engineFunctionNames and apiFunctionNames must sit at the expected slots: the KOBUv5U layout when
 * KOBU_LEGACY is set, and KOBUv5 otherwise. After LinkEngineTables, each slot must hold the right
 * function pointer. The tables are read as flat arrays of pointers, so slot n is the nth pointer
 * in the struct.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Core/EngineStrings.hpp"
#include "Core/FunctionTables.hpp"
#include "Core/Log.hpp"
#include "Core/LogicLibrary.hpp"
#include "Core/MathTables.hpp"
#include "Dev/DebugValues.hpp"
#include "Graphics/Shaders.hpp"
#include "Graphics/SpriteAnimation.hpp"
#include "Graphics/Surfaces.hpp"
#include "Input/InputSlots.hpp"
#include "Mods/ModFiles.hpp"
#include "Mods/ModLoader.hpp"
#include "Mods/ModSettingsAccess.hpp"
#include "Scene/CollisionSensors.hpp"
#include "Scene/CollisionTables.hpp"
#include "User/Achievements.hpp"
#include "support/TempDir.hpp"

namespace {

void *const *EngineSlots()
{
    // Treats the table struct as an array of void pointers, which holds only while it contains
    // nothing but function pointers in slot order.
    return reinterpret_cast<void *const *>(&engineFunctions);
}

void *const *APISlots()
{
    return reinterpret_cast<void *const *>(&apiFunctions);
}

template <typename Function>
void *Address(Function function)
{
    // Function pointers are cast to void * so they can be compared with the table's raw slots.
    return reinterpret_cast<void *>(function);
}

struct SlotCase {
    const char *name;
    int32_t slotU;  // slot in KOBUv5U
    int32_t slotV5; // slot in KOBUv5; -1 when KOBUv5 lacks it
};

// Which layout is tested is fixed at build time by KOBU_LEGACY.
int32_t SlotOf(const SlotCase &c)
{
#if KOBU_LEGACY
    return c.slotU;
#else
    return c.slotV5;
#endif
}

// The ends of the table and of every range KOBUv5 moves or lacks.
const SlotCase engineSlots[] = {
    {"RegisterGlobalVariables", 0, 0},
    {"RegisterObject", 1, 1},
    {"AddEditableVariable", 6, 6},
    {"SetScene", 21, 21},
    {"RefreshWindow", 32, 32},
    {"Sin1024", 33, 33},
    {"ATan2", 51, 51},
    {"MatrixCopy", 61, 61},
    {"InitString", 62, 62},
    {"CompareStrings", 70, 70},
    {"SetClipBounds", 74, 74},
    {"CopySheetToTiles", 98, 98},
    {"CopyFrameToTiles", 99, -1},
    {"FillScreen", 100, 99},
    {"Draw3DScene", 110, 109},
    {"GetScanlines", 129, 128},
    {"ProcessEntityMovement", 136, 135},
    {"SetCollisionConfig", 137, -1},
    {"FindRightWallSurface", 146, -1},
    {"GetTileAngle", 147, 136},
    {"SetTileFlags", 150, 139},
    {"CopyCollisionMask", 151, -1},
    {"GetCollisionInfo", 152, -1},
    {"GetSfx", 153, 140},
    {"LoadImage", 165, 152},
    {"ResetInputSlotAssignments", 178, 165},
    {"PrintLog", 181, 168},
    {"EmptyHookA", 189, 176},
    {"EmptyHookB", 190, 177},
    {"ClearDebugValues", 191, 178},
    {"AddDebugValue", 192, 179},
    {"Reserved", 193, -1},
    {"HaltEngine", 194, -1},
    {"StopAllSfx", 195, -1},
};

// KOBUv5 lacks GetDefaultGamepadType at slot 4, so every later API entry sits one lower; for
// example, CoreReservedQuery moves from 5 to 4.
const SlotCase apiSlots[] = {
    {"GetUserLanguage", 0, 0},
    {"LaunchManual", 3, 3},
    {"GetDefaultGamepadType", 4, -1},
    {"CoreReservedQuery", 5, 4},
    {"ReservedA", 6, 5},
    {"ReservedB", 7, 6},
    {"TryUnlockAchievement", 8, 7},
    {"ReadLeaderboardEntry", 19, 18},
    {"SetPresence", 20, 19},
    {"TryDeleteUserFile", 40, 39},
    {"InitUserDB", 41, 40},
    {"SetupUserDBRowSorting", 46, 45},
    {"RemoveAllUserDBRows", 59, 58},
};

// Linear string search, used to show that a name KOBUv5 lacks appears nowhere in its table.
bool Lists(const char *const *names, int32_t count, const char *name)
{
    for (int32_t n = 0; n < count; ++n) {
        if (strcmp(names[n], name) == 0)
            return true;
    }
    return false;
}

} // namespace

TEST(FunctionTables, SlotsSitWhereGameLogicLooksForThem)
{
    // Between the listed ends the shift stays constant. KOBUv5 lacks slot 99, so FillScreen drops
    // from 100 to 99. The gap 137..146 raises the shift to 11 (GetTileAngle 147 to 136), and
    // 151..152 raises it to 13 (GetSfx 153 to 140).
    for (const SlotCase &c : engineSlots) {
        SCOPED_TRACE(c.name);
        const int32_t slot = SlotOf(c);
        if (slot < 0) {
            EXPECT_FALSE(Lists(engineFunctionNames, ENGINE_FUNCTION_COUNT, c.name));
            continue;
        }
        // Stops before an out-of-range slot would index past the names array.
        ASSERT_LT(slot, ENGINE_FUNCTION_COUNT);
        EXPECT_STREQ(engineFunctionNames[slot], c.name);
    }
    for (const SlotCase &c : apiSlots) {
        SCOPED_TRACE(c.name);
        const int32_t slot = SlotOf(c);
        if (slot < 0) {
            EXPECT_FALSE(Lists(apiFunctionNames, API_FUNCTION_COUNT, c.name));
            continue;
        }
        ASSERT_LT(slot, API_FUNCTION_COUNT);
        EXPECT_STREQ(apiFunctionNames[slot], c.name);
    }
    // The last slot differs by layout: KOBUv5U ends with three extra entries, Reserved, HaltEngine
    // and StopAllSfx.
    EXPECT_STREQ(engineFunctionNames[ENGINE_FUNCTION_COUNT - 1], KOBU_LEGACY ? "StopAllSfx" : "AddDebugValue");
    EXPECT_STREQ(apiFunctionNames[API_FUNCTION_COUNT - 1], "RemoveAllUserDBRows");
}

TEST(FunctionTables, FilledSlotsHoldTheEngineFunctions)
{
    // The checks below need filled tables, so this test links them itself.
    LinkEngineTables();
    void *const *engine = EngineSlots();

    // Operations the engine has are reached directly, at the slot game logic uses.
    const struct {
        int32_t slotU, slotV5;
        void *function;
    } real[] = {
        {0, 0, Address(RegisterGlobalVariables)},
        {33, 33, Address(Sin1024)},
        {48, 48, Address(Rand)},
        {51, 51, Address(ATan2)},
        {62, 62, Address(InitString)},
        {70, 70, Address(CompareStrings)},
        {166, 153, Address(GetInputDeviceID)},
        {167, 154, Address(GetFilteredInputDeviceID)},
        {176, 163, Address(AssignInputSlotToDevice)},
        {178, 165, Address(ResetInputSlotAssignments)},
        {181, 168, Address(PrintLog)},
        {188, 175, Address(PrintHitbox)},
        {189, 176, Address(EmptyHook)},
        {190, 177, Address(EmptyHook)},
        {191, 178, Address(ClearDebugValues)},
        {192, 179, Address(AddDebugValue)},
    };
    for (const auto &r : real) {
        const int32_t slot = KOBU_LEGACY ? r.slotU : r.slotV5;
        SCOPED_TRACE(slot);
        EXPECT_EQ(engine[slot], r.function);
    }

    // Every slot can be called, except the null slot of KOBUv5U.
    for (int32_t slot = 0; slot < ENGINE_FUNCTION_COUNT; ++slot) {
        SCOPED_TRACE(engineFunctionNames[slot]);
        // Only KOBUv5U reaches slot 193, Reserved, which it leaves empty; the KOBUv5 names end at
        // 179.
        if (KOBU_LEGACY && slot == 193)
            EXPECT_EQ(engine[slot], nullptr);
        else
            EXPECT_NE(engine[slot], nullptr);
    }
    for (int32_t slot = 0; slot < API_FUNCTION_COUNT; ++slot) {
        SCOPED_TRACE(apiFunctionNames[slot]);
        EXPECT_NE(APISlots()[slot], nullptr);
    }

    // The reserved platform slots answer 0; the empty hooks do nothing.
    EXPECT_EQ(apiFunctions.ReservedA(), 0);
    EXPECT_EQ(apiFunctions.ReservedB(), 0);
    engineFunctions.EmptyHookA();
    engineFunctions.EmptyHookB();
    // A call through the filled table must reach the working Sin1024, which gives 1024 at 256.
    EXPECT_EQ(engineFunctions.Sin1024(256), 1024);
}

TEST(FunctionTables, LinkingAgainLeavesTheTablesAsTheyAre)
{
    LinkEngineTables();
    // The copies are taken after a first link, so the second link is compared against filled
    // tables, not empty ones.
    EngineFunctionTable engineBefore = engineFunctions;
    APIFunctionTable apiBefore = apiFunctions;

    LinkEngineTables();
    // Compared byte for byte, so every slot must come back holding the same pointer.
    EXPECT_EQ(memcmp(&engineBefore, &engineFunctions, sizeof(engineBefore)), 0);
    EXPECT_EQ(memcmp(&apiBefore, &apiFunctions, sizeof(apiBefore)), 0);
}
