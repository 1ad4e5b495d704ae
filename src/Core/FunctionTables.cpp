/*
 * Fills the API and engine function tables that game logic calls the engine through, and keeps
 * each engine and API slot's name as text. LinkEngineTables is the entry point. Its first call
 * builds the trig and blend tables, then assigns every API slot, then every engine slot, each by
 * member name. Later calls find RegisterGlobalVariables already set, skip all of that, and only
 * call InitModAPI. Legacy builds (KOBU_LEGACY) fill extra slots in both tables, including one
 * Reserved slot set to null on purpose.
 */
#include "Core/FunctionTables.hpp"

#include "Audio/MusicStream.hpp"
#include "Audio/SoundEffects.hpp"
#include "Core/EngineStates.hpp"
#include "Core/EngineStrings.hpp"
#include "Core/LogicLibrary.hpp"
#include "Core/Log.hpp"
#include "Core/MathTables.hpp"
#include "Mods/ModLoader.hpp"
#include "Dev/DebugValues.hpp"
#include "Graphics/BlendTables.hpp"
#include "Graphics/Circles.hpp"
#include "Graphics/DisplayModes.hpp"
#include "Graphics/Lines.hpp"
#include "Graphics/Matrix.hpp"
#include "Graphics/Models.hpp"
#include "Graphics/Palette.hpp"
#include "Graphics/Polygons.hpp"
#include "Graphics/Rectangles.hpp"
#include "Graphics/Scene3D.hpp"
#include "Graphics/RenderDevice.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/Blitters.hpp"
#include "Graphics/SpriteAnimation.hpp"
#include "Graphics/SpriteDraw.hpp"
#include "Graphics/StillImage.hpp"
#include "Graphics/Video.hpp"
#include "Graphics/Surfaces.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Graphics/Window.hpp"
#include "Input/InputSlots.hpp"
#include "Mods/ModLoader.hpp"
#include "User/Achievements.hpp"
#include "User/Leaderboards.hpp"
#include "User/Stats.hpp"
#include "User/UserCore.hpp"
#include "User/UserDB.hpp"
#include "User/UserFiles.hpp"
#include "User/UserStorage.hpp"
#include "Scene/Cameras.hpp"
#include "Scene/CollisionSensors.hpp"
#include "Scene/CollisionTables.hpp"
#include "Scene/DrawGroups.hpp"
#include "Scene/Entity.hpp"
#include "Scene/EntityMovement.hpp"
#include "Scene/EntityTileTests.hpp"
#include "Scene/LayerAccess.hpp"
#include "Scene/LayerScroll.hpp"
#include "Scene/Object.hpp"
#include "Scene/ObjectCollision.hpp"
#include "Scene/Scene.hpp"
#include "Scene/SceneFile.hpp"
#include "Scene/StaticVariables.hpp"

// These are namespace-scope objects, so every slot starts as a null pointer. LinkEngineTables
// relies on that null to tell whether the tables have been filled yet.
EngineFunctionTable engineFunctions;
APIFunctionTable apiFunctions;
// Not assigned anywhere in this file, so it stays zeroed unless other code fills it.
ModFunctionTable modFunctions;

// One string per KOBU_ENGINE_FUNCTION entry, in the order of EngineFunctionList.inl. With fewer
// entries than ENGINE_FUNCTION_COUNT the remaining pointers are null, and more entries would not
// compile.
const char *const engineFunctionNames[ENGINE_FUNCTION_COUNT] = {
#define KOBU_ENGINE_FUNCTION(name, result, parameters) #name,
#include "KOBU/EngineFunctionList.inl"
};

// Same scheme for the API table: the i-th name is the i-th KOBU_API_FUNCTION entry in
// APIFunctionList.inl, bounded by API_FUNCTION_COUNT.
const char *const apiFunctionNames[API_FUNCTION_COUNT] = {
#define KOBU_API_FUNCTION(name, result, parameters) #name,
#include "KOBU/APIFunctionList.inl"
};

// Both EmptyHookA and EmptyHookB point here, so calling either one does nothing rather than going
// through a null pointer.
void EmptyHook() {}

namespace {

// The two reserved platform slots: callable, and they answer 0.
int32_t ReservedPlatformQuery()
{
    return 0;
}

// One line per slot, in slot order.
#define API_SLOT(slot, function) apiFunctions.slot = function
// Each macro expands to an assignment by member name, so the compiler checks that the slot exists
// and that the function's type fits it. Swapping two lines would not change the filled table.
#define ENGINE_SLOT(slot, function) engineFunctions.slot = function

// Points each API slot at the engine function of the same name. The exceptions are ReservedA and
// ReservedB, which share ReservedPlatformQuery.
void FillAPIFunctionTable()
{
    API_SLOT(GetUserLanguage, GetUserLanguage);
    API_SLOT(GetConfirmButtonFlip, GetConfirmButtonFlip);
    API_SLOT(ExitGame, ExitGame);
    API_SLOT(LaunchManual, LaunchManual);
#if KOBU_LEGACY
    // Only legacy builds assign this slot.
    API_SLOT(GetDefaultGamepadType, GetDefaultGamepadType);
#endif
    API_SLOT(CoreReservedQuery, CoreReservedQuery);
    // Both reserved slots get the same function, so a call through either returns 0.
    API_SLOT(ReservedA, ReservedPlatformQuery);
    API_SLOT(ReservedB, ReservedPlatformQuery);
    // Achievement, leaderboard, presence and stats slots follow, each taken from its own User
    // header.
    API_SLOT(TryUnlockAchievement, TryUnlockAchievement);
    API_SLOT(GetAchievementsEnabled, GetAchievementsEnabled);
    API_SLOT(SetAchievementsEnabled, SetAchievementsEnabled);
    API_SLOT(LeaderboardsReservedQuery, LeaderboardsReservedQuery);
    API_SLOT(FetchLeaderboard, FetchLeaderboard);
    API_SLOT(TrackScore, TrackScore);
    API_SLOT(GetLeaderboardsStatus, GetLeaderboardsStatus);
    API_SLOT(GetLeaderboardLoadedRange, GetLeaderboardLoadedRange);
    API_SLOT(GetLeaderboardRequestRange, GetLeaderboardRequestRange);
    API_SLOT(SetLeaderboardEntryRange, SetLeaderboardEntryRange);
    API_SLOT(ResetLeaderboardInfo, ResetLeaderboardInfo);
    API_SLOT(ReadLeaderboardEntry, ReadLeaderboardEntry);
    API_SLOT(SetPresence, SetPresence);
    API_SLOT(TrackStat, TrackStat);
    API_SLOT(GetStatsEnabled, GetStatsEnabled);
    API_SLOT(SetStatsEnabled, SetStatsEnabled);
    API_SLOT(ResetFailedStatus, ResetFailedStatus);
    // Authentication, storage, save status and the no-save flag come next. Each slot gets the
    // function of the same name from UserCore.hpp or UserStorage.hpp.
    API_SLOT(TryAuth, TryAuth);
    API_SLOT(GetAuthStatus, GetAuthStatus);
    API_SLOT(GetUserName, GetUserName);
    API_SLOT(TryInitStorage, TryInitStorage);
    API_SLOT(GetStorageStatus, GetStorageStatus);
    API_SLOT(GetSaveStatus, GetSaveStatus);
    API_SLOT(ResetSaveStatus, ResetSaveStatus);
    API_SLOT(SetSaveStatusInProgress, SetSaveStatusInProgress);
    API_SLOT(SetSaveStatusOK, SetSaveStatusOK);
    API_SLOT(SetSaveStatusForbidden, SetSaveStatusForbidden);
    API_SLOT(SetSaveStatusError, SetSaveStatusError);
    API_SLOT(SetNoSave, SetNoSave);
    API_SLOT(GetNoSave, GetNoSave);
    // User file and user database slots close the API table. They are assigned after the storage
    // slots, though order has no effect on the result.
    API_SLOT(TryLoadUserFile, TryLoadUserFile);
    API_SLOT(TrySaveUserFile, TrySaveUserFile);
    API_SLOT(TryDeleteUserFile, TryDeleteUserFile);
    API_SLOT(InitUserDB, InitUserDB);
    API_SLOT(LoadUserDB, LoadUserDB);
    API_SLOT(SaveUserDB, SaveUserDB);
    API_SLOT(ClearUserDB, ClearUserDB);
    API_SLOT(ClearAllUserDBs, ClearAllUserDBs);
    API_SLOT(SetupUserDBRowSorting, SetupUserDBRowSorting);
    API_SLOT(GetUserDBRowsChanged, GetUserDBRowsChanged);
    API_SLOT(AddUserDBSortFilter, AddUserDBSortFilter);
    API_SLOT(SortUserDBRows, SortUserDBRows);
    API_SLOT(GetSortedUserDBRowCount, GetSortedUserDBRowCount);
    API_SLOT(GetSortedUserDBRowID, GetSortedUserDBRowID);
    API_SLOT(AddUserDBRow, AddUserDBRow);
    API_SLOT(SetUserDBValue, SetUserDBValue);
    API_SLOT(GetUserDBValue, GetUserDBValue);
    API_SLOT(GetUserDBRowUUID, GetUserDBRowUUID);
    API_SLOT(GetUserDBRowByID, GetUserDBRowByID);
    API_SLOT(GetUserDBRowCreationTime, GetUserDBRowCreationTime);
    API_SLOT(RemoveUserDBRow, RemoveUserDBRow);
    API_SLOT(RemoveAllUserDBRows, RemoveAllUserDBRows);}

// Points each engine slot at its function of the same name. The exceptions are EmptyHookA and
// EmptyHookB, which share EmptyHook, and a Reserved slot that legacy builds set to null.
void FillEngineFunctionTable()
{
    // LinkEngineTables tests this slot to know whether the tables are already filled. It must keep
    // being assigned a non-null function here, or every call would rebuild the tables and refill
    // both tables.
    ENGINE_SLOT(RegisterGlobalVariables, RegisterGlobalVariables);
    ENGINE_SLOT(RegisterObject, RegisterObject);
    ENGINE_SLOT(RegisterStaticVariables, RegisterStaticVariables);
    // Entity iteration, lookup, creation and draw-list slots come from the Scene headers.
    ENGINE_SLOT(ForEachActiveEntity, ForEachActiveEntity);
    ENGINE_SLOT(ForEachEntity, ForEachEntity);
    ENGINE_SLOT(BreakForEach, BreakForEach);
    ENGINE_SLOT(AddEditableVariable, AddEditableVariable);
    ENGINE_SLOT(GetEntity, GetEntity);
    ENGINE_SLOT(GetEntitySlot, GetEntitySlot);
    ENGINE_SLOT(GetEntityCount, GetEntityCount);
    ENGINE_SLOT(GetDrawListRefSlot, GetDrawListRefSlot);
    ENGINE_SLOT(GetDrawListRef, GetDrawListRef);
    ENGINE_SLOT(ResetEntity, ResetEntity);
    ENGINE_SLOT(ResetEntitySlot, ResetEntitySlot);
    ENGINE_SLOT(CreateEntity, CreateEntity);
    ENGINE_SLOT(CopyEntity, CopyEntity);
    ENGINE_SLOT(CheckOnScreen, CheckOnScreen);
    ENGINE_SLOT(CheckPosOnScreen, CheckPosOnScreen);
    ENGINE_SLOT(AddDrawListRef, AddDrawListRef);
    ENGINE_SLOT(SwapDrawListEntries, SwapDrawListEntries);
    ENGINE_SLOT(SetDrawGroupProperties, SetDrawGroupProperties);
    // Scene and engine-state control: changing the scene, checking it and requesting a load.
    ENGINE_SLOT(SetScene, SetScene);
    ENGINE_SLOT(SetEngineState, SetEngineState);
    ENGINE_SLOT(SetHardResetFlag, SetHardResetFlag);
    ENGINE_SLOT(CheckValidScene, CheckValidScene);
    ENGINE_SLOT(CheckSceneFolder, CheckSceneFolder);
    ENGINE_SLOT(RequestSceneLoad, RequestSceneLoad);
    ENGINE_SLOT(FindObject, FindObject);
    ENGINE_SLOT(ClearCameras, ClearCameras);
    ENGINE_SLOT(AddCamera, AddCamera);
    ENGINE_SLOT(GetVideoSetting, GetVideoSetting);
    ENGINE_SLOT(SetVideoSetting, SetVideoSetting);
    ENGINE_SLOT(RefreshWindow, RefreshWindow);
    // Three families of trig functions, told apart by suffix. On the first LinkEngineTables call,
    // BuildTrigTables runs before any slot in this table is set.
    ENGINE_SLOT(Sin1024, Sin1024);
    ENGINE_SLOT(Cos1024, Cos1024);
    ENGINE_SLOT(Tan1024, Tan1024);
    ENGINE_SLOT(ASin1024, ASin1024);
    ENGINE_SLOT(ACos1024, ACos1024);
    ENGINE_SLOT(Sin512, Sin512);
    ENGINE_SLOT(Cos512, Cos512);
    ENGINE_SLOT(Tan512, Tan512);
    ENGINE_SLOT(ASin512, ASin512);
    ENGINE_SLOT(ACos512, ACos512);
    ENGINE_SLOT(Sin256, Sin256);
    ENGINE_SLOT(Cos256, Cos256);
    ENGINE_SLOT(Tan256, Tan256);
    ENGINE_SLOT(ASin256, ASin256);
    ENGINE_SLOT(ACos256, ACos256);
    ENGINE_SLOT(Rand, Rand);
    ENGINE_SLOT(RandSeeded, RandSeeded);
    ENGINE_SLOT(SetRandSeed, SetRandSeed);
    ENGINE_SLOT(ATan2, ATan2);
    // Matrix operations from Graphics/Matrix.hpp.
    ENGINE_SLOT(SetIdentityMatrix, SetIdentityMatrix);
    ENGINE_SLOT(MatrixMultiply, MatrixMultiply);
    ENGINE_SLOT(MatrixTranslateXYZ, MatrixTranslateXYZ);
    ENGINE_SLOT(MatrixScaleXYZ, MatrixScaleXYZ);
    ENGINE_SLOT(MatrixRotateX, MatrixRotateX);
    ENGINE_SLOT(MatrixRotateY, MatrixRotateY);
    ENGINE_SLOT(MatrixRotateZ, MatrixRotateZ);
    ENGINE_SLOT(MatrixRotateXYZ, MatrixRotateXYZ);
    ENGINE_SLOT(MatrixInverse, MatrixInverse);
    ENGINE_SLOT(MatrixCopy, MatrixCopy);
    // Game logic receives the string functions declared in EngineStrings.hpp, so strings made
    // through these slots follow that header's pool and length rules.
    ENGINE_SLOT(InitString, InitString);
    ENGINE_SLOT(CopyString, CopyString);
    ENGINE_SLOT(SetString, SetString);
    ENGINE_SLOT(AppendString, AppendString);
    ENGINE_SLOT(AppendText, AppendText);
    ENGINE_SLOT(LoadStringList, LoadStringList);
    ENGINE_SLOT(SplitStringList, SplitStringList);
    ENGINE_SLOT(GetCString, GetCString);
    ENGINE_SLOT(CompareStrings, CompareStrings);
    ENGINE_SLOT(GetDisplayInfo, GetDisplayInfo);
    ENGINE_SLOT(GetDisplaySize, GetDisplaySize);
    ENGINE_SLOT(SetScreenSize, SetScreenSize);
    ENGINE_SLOT(SetClipBounds, SetClipBounds);
    ENGINE_SLOT(SetScreenVertices, SetScreenVertices);
    // Palette and blend slots. On the first link, GenerateBlendTables also runs before this fill.
    ENGINE_SLOT(LoadSpriteSheet, LoadSpriteSheet);
    ENGINE_SLOT(SetLookupTable, SetLookupTable);
    ENGINE_SLOT(SetPaletteMask, SetPaletteMask);
    ENGINE_SLOT(SetPaletteEntry, SetPaletteEntry);
    ENGINE_SLOT(GetPaletteEntry, GetPaletteEntry);
    ENGINE_SLOT(SetActivePalette, SetActivePalette);
    ENGINE_SLOT(CopyPalette, CopyPalette);
    ENGINE_SLOT(LoadPalette, LoadPalette);
    ENGINE_SLOT(RotatePalette, RotatePalette);
    ENGINE_SLOT(BlendPaletteBanks, BlendPaletteBanks);
    ENGINE_SLOT(BlendColors, BlendColors);
    // Drawing primitives, sprites, text and tiles.
    ENGINE_SLOT(DrawRect, DrawRect);
    ENGINE_SLOT(DrawLine, DrawLine);
    ENGINE_SLOT(DrawCircle, DrawCircle);
    ENGINE_SLOT(DrawCircleOutline, DrawCircleOutline);
    ENGINE_SLOT(DrawFace, DrawFace);
    ENGINE_SLOT(DrawBlendedFace, DrawBlendedFace);
    ENGINE_SLOT(DrawSprite, DrawSprite);
    ENGINE_SLOT(DrawDeformedSprite, DrawDeformedSprite);
    ENGINE_SLOT(DrawText, DrawText);
    ENGINE_SLOT(DrawTile, DrawTile);
    ENGINE_SLOT(CopyTile, CopyTile);
    ENGINE_SLOT(CopySheetToTiles, CopySheetToTiles);
#if KOBU_LEGACY
    // Legacy builds only. The other KOBU_LEGACY blocks in this function follow the same rule, so a
    // non-legacy build leaves those slots unassigned.
    ENGINE_SLOT(CopyFrameToTiles, CopyFrameToTiles);
#endif
    ENGINE_SLOT(FillScreen, FillScreen);
    // The 3D scene and mesh slots come from Scene3D.hpp and Models.hpp.
    ENGINE_SLOT(LoadMesh, LoadMesh);
    ENGINE_SLOT(Create3DScene, Create3DScene);
    ENGINE_SLOT(Clear3DScene, Clear3DScene);
    ENGINE_SLOT(Set3DSceneColorA, Set3DSceneColorA);
    ENGINE_SLOT(Set3DSceneColorB, Set3DSceneColorB);
    ENGINE_SLOT(Set3DSceneColorC, Set3DSceneColorC);
    ENGINE_SLOT(AddModelToScene, AddModelToScene);
    ENGINE_SLOT(SetModelAnimation, SetModelAnimation);
    ENGINE_SLOT(AddMeshFrameToScene, AddMeshFrameToScene);
    ENGINE_SLOT(Draw3DScene, Draw3DScene);
    // Sprite animation loading, editing and frame queries.
    ENGINE_SLOT(LoadSpriteAnimation, LoadSpriteAnimation);
    ENGINE_SLOT(CreateSpriteAnimation, CreateSpriteAnimation);
    ENGINE_SLOT(SetSpriteAnimation, SetSpriteAnimation);
    ENGINE_SLOT(EditSpriteAnimation, EditSpriteAnimation);
    ENGINE_SLOT(SetSpriteString, SetSpriteString);
    ENGINE_SLOT(FindSpriteAnimation, FindSpriteAnimation);
    ENGINE_SLOT(GetFrame, GetFrame);
    ENGINE_SLOT(GetHitbox, GetHitbox);
    ENGINE_SLOT(GetFrameID, GetFrameID);
    ENGINE_SLOT(GetStringWidth, GetStringWidth);
    ENGINE_SLOT(ProcessAnimation, ProcessAnimation);
    // Tile layer access and scrolling.
    ENGINE_SLOT(GetTileLayerID, GetTileLayerID);
    ENGINE_SLOT(GetTileLayer, GetTileLayer);
    ENGINE_SLOT(GetLayerSize, GetLayerSize);
    ENGINE_SLOT(GetTile, GetTile);
    ENGINE_SLOT(SetTile, SetTile);
    ENGINE_SLOT(CopyTileLayer, CopyTileLayer);
    ENGINE_SLOT(ProcessParallax, ProcessParallax);
    ENGINE_SLOT(GetScanlines, GetScanlines);
    // Touch and box collision between entities, then collision of entities against tiles.
    ENGINE_SLOT(CheckTouchBox, CheckTouchBox);
    ENGINE_SLOT(CheckTouchCircle, CheckTouchCircle);
    ENGINE_SLOT(CheckBoxCollision, CheckBoxCollision);
    ENGINE_SLOT(CheckPlatformCollision, CheckPlatformCollision);
    ENGINE_SLOT(EntityTileCollision, EntityTileCollision);
    ENGINE_SLOT(EntityTileGrip, EntityTileGrip);
    ENGINE_SLOT(ProcessEntityMovement, ProcessEntityMovement);
#if KOBU_LEGACY
    // Legacy sensor-based collision: four collision checks and four surface searches, one of each
    // per direction.
    ENGINE_SLOT(SetCollisionConfig, SetCollisionConfig);
    ENGINE_SLOT(SetGroundSensors, SetGroundSensors);
    ENGINE_SLOT(FloorCollision, FloorCollision);
    ENGINE_SLOT(LeftWallCollision, LeftWallCollision);
    ENGINE_SLOT(RoofCollision, RoofCollision);
    ENGINE_SLOT(RightWallCollision, RightWallCollision);
    ENGINE_SLOT(FindFloorSurface, FindFloorSurface);
    ENGINE_SLOT(FindLeftWallSurface, FindLeftWallSurface);
    ENGINE_SLOT(FindRoofSurface, FindRoofSurface);
    ENGINE_SLOT(FindRightWallSurface, FindRightWallSurface);
#endif
    ENGINE_SLOT(GetTileAngle, GetTileAngle);
    ENGINE_SLOT(SetTileAngle, SetTileAngle);
    ENGINE_SLOT(GetTileFlags, GetTileFlags);
    ENGINE_SLOT(SetTileFlags, SetTileFlags);
#if KOBU_LEGACY
    ENGINE_SLOT(CopyCollisionMask, CopyCollisionMask);
    ENGINE_SLOT(GetCollisionInfo, GetCollisionInfo);
#endif
    // Sound effect and music stream playback and per-channel control.
    ENGINE_SLOT(GetSfx, GetSfx);
    ENGINE_SLOT(PlaySfx, PlaySfx);
    ENGINE_SLOT(StopSfx, StopSfx);
    ENGINE_SLOT(PlayStream, PlayStream);
    ENGINE_SLOT(SetChannelAttributes, SetChannelAttributes);
    ENGINE_SLOT(StopChannel, StopChannel);
    ENGINE_SLOT(PauseChannel, PauseChannel);
    ENGINE_SLOT(ResumeChannel, ResumeChannel);
    ENGINE_SLOT(IsSfxPlaying, IsSfxPlaying);
    ENGINE_SLOT(ChannelActive, ChannelActive);
    ENGINE_SLOT(GetChannelPos, GetChannelPos);
    ENGINE_SLOT(LoadVideo, LoadVideo);
    ENGINE_SLOT(LoadImage, LoadImage);
    // Input device and input slot queries. Each stub and hook slot gets the function of the same
    // name from InputSlots.hpp.
    ENGINE_SLOT(GetInputDeviceID, GetInputDeviceID);
    ENGINE_SLOT(GetFilteredInputDeviceID, GetFilteredInputDeviceID);
    ENGINE_SLOT(GetInputDeviceType, GetInputDeviceType);
    ENGINE_SLOT(IsInputDeviceAssigned, IsInputDeviceAssigned);
    ENGINE_SLOT(QueryInputDeviceStub, QueryInputDeviceStub);
    ENGINE_SLOT(CallInputDeviceHookA, CallInputDeviceHookA);
    ENGINE_SLOT(CallInputDeviceHookB, CallInputDeviceHookB);
    ENGINE_SLOT(QueryInputSlotStub, QueryInputSlotStub);
    ENGINE_SLOT(CallInputSlotHookA, CallInputSlotHookA);
    ENGINE_SLOT(CallInputSlotHookB, CallInputSlotHookB);
    ENGINE_SLOT(AssignInputSlotToDevice, AssignInputSlotToDevice);
    ENGINE_SLOT(IsInputSlotAssigned, IsInputSlotAssigned);
    ENGINE_SLOT(ResetInputSlotAssignments, ResetInputSlotAssignments);
    ENGINE_SLOT(LoadUserFile, LoadUserFile);
    ENGINE_SLOT(SaveUserFile, SaveUserFile);
    // Logging slots, one per printed value type.
    ENGINE_SLOT(PrintLog, PrintLog);
    ENGINE_SLOT(PrintText, PrintText);
    ENGINE_SLOT(PrintString, PrintString);
    ENGINE_SLOT(PrintUInt32, PrintUInt32);
    ENGINE_SLOT(PrintInt32, PrintInt32);
    ENGINE_SLOT(PrintFloat, PrintFloat);
    ENGINE_SLOT(PrintVector2, PrintVector2);
    ENGINE_SLOT(PrintHitbox, PrintHitbox);
    ENGINE_SLOT(EmptyHookA, EmptyHook);
    ENGINE_SLOT(EmptyHookB, EmptyHook);
    // Debug value slots from DebugValues.hpp.
    ENGINE_SLOT(ClearDebugValues, ClearDebugValues);
    ENGINE_SLOT(AddDebugValue, AddDebugValue);
#if KOBU_LEGACY
    // This is the only slot assigned a null pointer, so anything calling through it must check it
    // first.
    ENGINE_SLOT(Reserved, nullptr);
    ENGINE_SLOT(HaltEngine, HaltEngine);
    ENGINE_SLOT(StopAllSfx, StopAllSfx);
#endif
}

#undef API_SLOT
#undef ENGINE_SLOT

} // namespace

// Called at each initialisation of the generation. On the first call it builds the lookup tables
// and both function tables, then hands the mod API its setup.
void LinkEngineTables()
{
    // Filled once per process; an engine reload keeps the addresses game logic may hold.
    if (!engineFunctions.RegisterGlobalVariables) {
        BuildTrigTables();
        GenerateBlendTables();
        // API slots are filled before engine slots, so the marker slot RegisterGlobalVariables is
        // set only after every API slot.
        FillAPIFunctionTable();
        FillEngineFunctionTable();
    }
    // Every initialisation of the generation loads the mods afresh.
    InitModAPI(0);
}
