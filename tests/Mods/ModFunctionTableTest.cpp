// The mod function table: every slot holds its named operation, in both programs.

#include <gtest/gtest.h>

#include <cstring>

#include "Audio/SoundEffects.hpp"
#include "Audio/Channels.hpp"
#include "Core/FunctionTables.hpp"
#include "Graphics/Shaders.hpp"
#include "Graphics/SpriteAnimation.hpp"
#include "Graphics/Surfaces.hpp"
#include "Mods/ModAccessors.hpp"
#include "Mods/ModAchievements.hpp"
#include "Mods/ModFiles.hpp"
#include "Mods/ModFunctionTable.hpp"
#include "Mods/ModLoader.hpp"
#include "Mods/ModObjects.hpp"
#include "Mods/ModPublicFunctions.hpp"
#include "Mods/ModQueries.hpp"
#include "Mods/ModSettings.hpp"
#include "Mods/ModSettingsAccess.hpp"
#include "Mods/ModStateHooks.hpp"
#include "Scene/CollisionSensors.hpp"
#include "Scene/CollisionTables.hpp"
#include "User/Achievements.hpp"

namespace {

// Turns any function pointer into a plain void pointer, so operations with different signatures
// can sit in one array and be compared slot by slot.
template <typename Function>
void *Address(Function function)
{
    return reinterpret_cast<void *>(function);
}

// Reads the whole modFunctions table as a flat array of pointers. The loop below depends on this:
// the table must be consecutive pointer-sized slots, MOD_FUNCTION_COUNT of them, in the order of
// the expected array.
void *const *ModSlots()
{
    return reinterpret_cast<void *const *>(&modFunctions);
}

} // namespace

TEST(ModFunctionTable, EverySlotHoldsItsNamedOperation)
{
    // Zeroing first means a slot that FillModFunctionTable leaves unset reads as null and fails
    // the ASSERT_NE. Without it, a value left over from an earlier test could pass.
    memset(&modFunctions, 0, sizeof(modFunctions));
    FillModFunctionTable();

    // Slot by slot, in the order mods are built against.
    void *const expected[MOD_FUNCTION_COUNT] = {
        Address(RegisterGlobalVariablesFromFile), Address(ModRegisterObject), Address(ModRegisterObjectFunctions),
        Address(RegisterObjectHook), Address(FindObjectStatics), Address(GetGlobals), Address(Super),
        Address(GetModInfo), Address(GetModPath), Address(CountMods), Address(GetModIDByIndex),
        Address(ForeachModID), Address(AddModCallback), Address(AddModCallbackFunction),
        Address(AddPublicFunction), Address(GetPublicFunction), Address(GetSettingsBool),
        Address(GetSettingsInteger), Address(GetSettingsFloat), Address(GetSettingsString),
        Address(SetSettingsBool), Address(SetSettingsInteger), Address(SetSettingsFloat),
        Address(SetSettingsString), Address(SaveSettings), Address(GetConfigBool), Address(GetConfigInteger),
        Address(GetConfigFloat), Address(GetConfigString), Address(ForeachConfig),
        Address(ForeachConfigCategory), Address(AddAchievementEntry), Address(GetAchievementInfo),
        Address(GetAchievementIndexByID), Address(CountAchievements),
        Address(LoadShader), Address(StateMachineRun), Address(RegisterStateHook),
        Address(HandleRunState_HighPriority), Address(HandleRunState_LowPriority), Address(ForeachSetting),
        Address(ForeachSettingCategory), Address(ExcludeFile), Address(ExcludeAllFiles), Address(ReloadFile),
        Address(ReloadAllFiles), Address(GetSpriteAnimation), Address(GetSpriteSurface),
        Address(GetPaletteBank), Address(GetActivePaletteBuffer), Address(GetRGB32To16Buffers),
        Address(GetBlendLookupTable), Address(GetSubtractLookupTable), Address(GetTintLookupTable),
        Address(GetMaskColor), Address(GetScanEdgeBuffer), Address(GetCamera), Address(GetShader),
        Address(GetModel), Address(GetScene3D), Address(CopyFrameToTiles), Address(GetSfxEntry), Address(GetChannel),
        Address(GetGroupEntities), Address(SetGroundSensors), Address(FloorCollision),
        Address(LeftWallCollision), Address(RoofCollision), Address(RightWallCollision),
        Address(FindFloorSurface), Address(FindLeftWallSurface), Address(FindRoofSurface),
        Address(FindRightWallSurface), Address(CopyCollisionMask), Address(GetCollisionInfo),
    };
    // The slot index is streamed into each message so a failure names the position. ASSERT_NE
    // stops at the first empty slot. Two operations swapped with each other show up as two
    // mismatches.
    for (int32_t slot = 0; slot < MOD_FUNCTION_COUNT; ++slot) {
        ASSERT_NE(ModSlots()[slot], nullptr) << slot;
        EXPECT_EQ(ModSlots()[slot], expected[slot]) << slot;
    }

    // The sound-effect and channel accessors answer inside their tables only.
    EXPECT_EQ(modFunctions.GetSfxEntry(255), &sfxList[255]);
    // Index 255 is treated as the last sound-effect entry and 256 as the first one out of range,
    // so the accessor answers null rather than pointing past sfxList.
    EXPECT_EQ(modFunctions.GetSfxEntry(256), nullptr);
    // The same boundary for channels: 15 is the last entry inside the table and 16 gets null.
    EXPECT_EQ(modFunctions.GetChannel(15), &channels[15]);
    EXPECT_EQ(modFunctions.GetChannel(16), nullptr);
}
