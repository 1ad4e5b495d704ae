// The 75 slots of the mod function table, each holding the engine operation of its name. No slot is
// ever null. Every slot is assigned by name, so the compiler checks each operation against the
// slot's declared form.

#include "Mods/ModFunctionTable.hpp"

#include "Audio/Channels.hpp"
#include "Audio/SoundEffects.hpp"
#include "Core/FunctionTables.hpp"
#include "Graphics/Shaders.hpp"
#include "Graphics/SpriteAnimation.hpp"
#include "Graphics/Surfaces.hpp"
#include "Mods/ModAccessors.hpp"
#include "Mods/ModAchievements.hpp"
#include "Mods/ModCallbacks.hpp"
#include "Mods/ModFiles.hpp"
#include "Mods/ModObjects.hpp"
#include "Mods/ModPublicFunctions.hpp"
#include "Mods/ModQueries.hpp"
#include "Mods/ModSettings.hpp"
#include "Mods/ModSettingsAccess.hpp"
#include "Mods/ModStateHooks.hpp"
#include "Scene/CollisionSensors.hpp"
#include "Scene/CollisionTables.hpp"
#include "User/Achievements.hpp"

// Assigns the same-named operation to the slot; a function whose type differs from the slot's
// fails to compile, and an overloaded name resolves to the overload matching the slot.
#define MOD_SLOT(name) modFunctions.name = name

// Each statement writes a different slot, so their order changes nothing; a new operation needs a
// slot in the table type and one line here.
void FillModFunctionTable()
{
    // Statements follow slot order: this is slot 0 and the last line is slot 74, so AddModCallback
    // lands in slot 12 and GetAchievementInfo in 32, as their headers state.
    MOD_SLOT(RegisterGlobalVariablesFromFile);
    MOD_SLOT(ModRegisterObject);
    MOD_SLOT(ModRegisterObjectFunctions);
    MOD_SLOT(RegisterObjectHook);
    MOD_SLOT(FindObjectStatics);
    MOD_SLOT(GetGlobals);
    MOD_SLOT(Super);
    MOD_SLOT(GetModInfo);
    MOD_SLOT(GetModPath);
    MOD_SLOT(CountMods);
    MOD_SLOT(GetModIDByIndex);
    MOD_SLOT(ForeachModID);
    MOD_SLOT(AddModCallback);
    MOD_SLOT(AddModCallbackFunction);
    MOD_SLOT(AddPublicFunction);
    MOD_SLOT(GetPublicFunction);
    // Slots 16 to 24: the settings getters and setters, then SaveSettings, which SaveMods calls
    // once per mod with currentMod set to it.
    MOD_SLOT(GetSettingsBool);
    MOD_SLOT(GetSettingsInteger);
    MOD_SLOT(GetSettingsFloat);
    MOD_SLOT(GetSettingsString);
    MOD_SLOT(SetSettingsBool);
    MOD_SLOT(SetSettingsInteger);
    MOD_SLOT(SetSettingsFloat);
    MOD_SLOT(SetSettingsString);
    MOD_SLOT(SaveSettings);
    // Slots 25 to 30 serve the config values; slots 31 to 34 the achievements.
    MOD_SLOT(GetConfigBool);
    MOD_SLOT(GetConfigInteger);
    MOD_SLOT(GetConfigFloat);
    MOD_SLOT(GetConfigString);
    MOD_SLOT(ForeachConfig);
    MOD_SLOT(ForeachConfigCategory);
    MOD_SLOT(AddAchievementEntry);
    MOD_SLOT(GetAchievementInfo);
    MOD_SLOT(GetAchievementIndexByID);
    MOD_SLOT(CountAchievements);
    MOD_SLOT(LoadShader);
    MOD_SLOT(StateMachineRun);
    MOD_SLOT(RegisterStateHook);
    MOD_SLOT(HandleRunState_HighPriority);
    MOD_SLOT(HandleRunState_LowPriority);
    MOD_SLOT(ForeachSetting);
    MOD_SLOT(ForeachSettingCategory);
    // Slots 42 to 45 give the ModFiles operations, whose id argument picks the mod, an empty one
    // meaning the current mod.
    MOD_SLOT(ExcludeFile);
    MOD_SLOT(ExcludeAllFiles);
    MOD_SLOT(ReloadFile);
    MOD_SLOT(ReloadAllFiles);
    MOD_SLOT(GetSpriteAnimation);
    MOD_SLOT(GetSpriteSurface);
    // Slots 48 to 59 are the record accessors of ModAccessors.hpp; slot 60 then holds
    // CopyFrameToTiles and 61 to 63 the remaining accessors.
    MOD_SLOT(GetPaletteBank);
    MOD_SLOT(GetActivePaletteBuffer);
    MOD_SLOT(GetRGB32To16Buffers);
    MOD_SLOT(GetBlendLookupTable);
    MOD_SLOT(GetSubtractLookupTable);
    MOD_SLOT(GetTintLookupTable);
    MOD_SLOT(GetMaskColor);
    MOD_SLOT(GetScanEdgeBuffer);
    MOD_SLOT(GetCamera);
    MOD_SLOT(GetShader);
    MOD_SLOT(GetModel);
    MOD_SLOT(GetScene3D);
    // In KOBUv5 too, whose engine table has no slot for it.
    MOD_SLOT(CopyFrameToTiles);
    MOD_SLOT(GetSfxEntry);
    MOD_SLOT(GetChannel);
    // Slot 63, the last accessor; the collision operations fill slots 64 to 74.
    MOD_SLOT(GetGroupEntities);
    // The collision operations, in KOBUv5 too, whose engine table has no slots for them.
    MOD_SLOT(SetGroundSensors);
    MOD_SLOT(FloorCollision);
    MOD_SLOT(LeftWallCollision);
    MOD_SLOT(RoofCollision);
    MOD_SLOT(RightWallCollision);
    MOD_SLOT(FindFloorSurface);
    MOD_SLOT(FindLeftWallSurface);
    MOD_SLOT(FindRoofSurface);
    MOD_SLOT(FindRightWallSurface);
    MOD_SLOT(CopyCollisionMask);
    // Slot 74, the last one: every slot of the table has now been written.
    MOD_SLOT(GetCollisionInfo);
}

#undef MOD_SLOT
