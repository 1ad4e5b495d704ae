// The 75 slots of the mod function table. A slot whose operation is in the engine holds it; every
// other slot holds a stand-in that logs "<Name> is not available yet" once and answers a neutral
// value of the slot's result type (nothing, 0, false, null or 0.0), so a mod built against the
// full table links and runs. No slot is ever null.

#include "Mods/ModFunctionTable.hpp"

#include "Core/FunctionTables.hpp"
#include "Core/Placeholders.hpp"
#include "Graphics/Shaders.hpp"
#include "Graphics/SpriteAnimation.hpp"
#include "Graphics/Surfaces.hpp"
#include "Mods/ModLoader.hpp"
#include "Scene/CollisionSensors.hpp"
#include "Scene/CollisionTables.hpp"
#include "User/Achievements.hpp"

namespace {

template <typename Function>
void (*Slot(Function function))()
{
    return reinterpret_cast<void (*)()>(function);
}

// A stand-in answering Result{} whatever the caller passes: on this platform the caller owns its
// arguments, so a stand-in may take none.
#define MOD_SLOT(index, function) modFunctions.slots[index] = Slot(function)
#define MOD_PLACEHOLDER(index, result, name) \
    modFunctions.slots[index] = Slot(PlaceholderFor<result (*)(), #name>)

} // namespace

void FillModFunctionTable()
{
    MOD_PLACEHOLDER(0, void, RegisterGlobalVariablesFromFile);
    MOD_PLACEHOLDER(1, void, ModRegisterObject);
    MOD_PLACEHOLDER(2, void, ModRegisterObjectFunctions);
    MOD_PLACEHOLDER(3, void, RegisterObjectHook);
    MOD_PLACEHOLDER(4, void *, FindObjectStatics);
    MOD_PLACEHOLDER(5, void *, GetGlobals);
    MOD_PLACEHOLDER(6, void, Super);
    MOD_PLACEHOLDER(7, bool, GetModInfo);
    MOD_PLACEHOLDER(8, void, GetModPath);
    MOD_PLACEHOLDER(9, int32_t, CountMods);
    MOD_PLACEHOLDER(10, const char *, GetModIDByIndex);
    MOD_PLACEHOLDER(11, bool, ForeachModID);
    MOD_SLOT(12, AddModCallback);
    MOD_PLACEHOLDER(13, void, AddModCallbackFunction);
    MOD_PLACEHOLDER(14, void, AddPublicFunction);
    MOD_PLACEHOLDER(15, void *, GetPublicFunction);
    MOD_PLACEHOLDER(16, bool, GetSettingsBool);
    MOD_PLACEHOLDER(17, int32_t, GetSettingsInteger);
    MOD_PLACEHOLDER(18, float, GetSettingsFloat);
    MOD_PLACEHOLDER(19, void, GetSettingsString);
    MOD_PLACEHOLDER(20, void, SetSettingsBool);
    MOD_PLACEHOLDER(21, void, SetSettingsInteger);
    MOD_PLACEHOLDER(22, void, SetSettingsFloat);
    MOD_PLACEHOLDER(23, void, SetSettingsString);
    MOD_PLACEHOLDER(24, void, SaveSettings);
    MOD_PLACEHOLDER(25, bool, GetConfigBool);
    MOD_PLACEHOLDER(26, int32_t, GetConfigInteger);
    MOD_PLACEHOLDER(27, float, GetConfigFloat);
    MOD_PLACEHOLDER(28, void, GetConfigString);
    MOD_PLACEHOLDER(29, bool, ForeachConfig);
    MOD_PLACEHOLDER(30, bool, ForeachConfigCategory);
    MOD_SLOT(31, AddAchievementEntry);
    MOD_PLACEHOLDER(32, void, GetAchievementInfo);
    MOD_PLACEHOLDER(33, int32_t, GetAchievementIndexByID);
    MOD_PLACEHOLDER(34, int32_t, CountAchievements);
    MOD_SLOT(35, LoadShader);
    MOD_PLACEHOLDER(36, void, StateMachineRun);
    MOD_PLACEHOLDER(37, void, RegisterStateHook);
    MOD_PLACEHOLDER(38, bool, HandleRunState_HighPriority);
    MOD_PLACEHOLDER(39, void, HandleRunState_LowPriority);
    MOD_PLACEHOLDER(40, bool, ForeachSetting);
    MOD_PLACEHOLDER(41, bool, ForeachSettingCategory);
    MOD_PLACEHOLDER(42, bool, ExcludeFile);
    MOD_PLACEHOLDER(43, bool, ExcludeAllFiles);
    MOD_PLACEHOLDER(44, bool, ReloadFile);
    MOD_PLACEHOLDER(45, bool, ReloadAllFiles);
    MOD_SLOT(46, GetSpriteAnimation);
    MOD_SLOT(47, GetSpriteSurface);
    MOD_PLACEHOLDER(48, uint16_t *, GetPaletteBank);
    MOD_PLACEHOLDER(49, uint8_t *, GetActivePaletteBuffer);
    MOD_PLACEHOLDER(50, void, GetRGB32To16Buffers);
    MOD_PLACEHOLDER(51, uint16_t *, GetBlendLookupTable);
    MOD_PLACEHOLDER(52, uint16_t *, GetSubtractLookupTable);
    MOD_PLACEHOLDER(53, uint16_t *, GetTintLookupTable);
    MOD_PLACEHOLDER(54, uint32_t, GetMaskColor);
    MOD_PLACEHOLDER(55, void *, GetScanEdgeBuffer);
    MOD_PLACEHOLDER(56, void *, GetCamera);
    MOD_PLACEHOLDER(57, void *, GetShader);
    MOD_PLACEHOLDER(58, void *, GetModel);
    MOD_PLACEHOLDER(59, void *, GetScene3D);
    MOD_SLOT(60, CopyFrameToTiles);
    MOD_PLACEHOLDER(61, void *, GetSfxEntry);
    MOD_PLACEHOLDER(62, void *, GetChannel);
    MOD_PLACEHOLDER(63, bool, GetGroupEntities);
    // The collision operations, in KOBUv5 too, whose engine table has no slots for them.
    MOD_SLOT(64, SetGroundSensors);
    MOD_SLOT(65, FloorCollision);
    MOD_SLOT(66, LeftWallCollision);
    MOD_SLOT(67, RoofCollision);
    MOD_SLOT(68, RightWallCollision);
    MOD_SLOT(69, FindFloorSurface);
    MOD_SLOT(70, FindLeftWallSurface);
    MOD_SLOT(71, FindRoofSurface);
    MOD_SLOT(72, FindRightWallSurface);
    MOD_SLOT(73, CopyCollisionMask);
    MOD_SLOT(74, GetCollisionInfo);
}

#undef MOD_SLOT
#undef MOD_PLACEHOLDER
