// The mod function table, one line per slot, in slot order. The slot order is the interface mod
// logic is built against: never reorder, insert or remove a line. Both programs have the same 75
// slots in the same order; only the class registrations take one callback less in KOBUv5.
//
//   KOBU_MOD_FUNCTION(name, result, parameters)
//
// The includer defines KOBU_MOD_FUNCTION; it is undefined at the end of this file.

// Classes and variable blocks
KOBU_MOD_FUNCTION(RegisterGlobalVariablesFromFile, void, (const char *path, void **globals, int32_t size))
#if KOBU_LEGACY
KOBU_MOD_FUNCTION(ModRegisterObject, void, (void **staticVars, void **modStaticVars, const char *name, uint32_t entityClassSize, uint32_t staticClassSize, uint32_t modClassSize, ObjectCallback update, ObjectCallback lateUpdate, ObjectCallback staticUpdate, ObjectCallback draw, ObjectCreateCallback create, ObjectCallback stageLoad, ObjectCallback extraCallbackA, ObjectCallback extraCallbackB, ObjectCallback serialize, ObjectStaticLoadCallback staticLoad, const char *inherited))
KOBU_MOD_FUNCTION(ModRegisterObjectFunctions, void, (void **staticVars, void **modStaticVars, const char *name, uint32_t entityClassSize, uint32_t staticClassSize, uint32_t modClassSize, ModObjectFunction update, ModObjectFunction lateUpdate, ModObjectFunction staticUpdate, ModObjectFunction draw, ModCreateFunction create, ModObjectFunction stageLoad, ModObjectFunction extraCallbackA, ModObjectFunction extraCallbackB, ModObjectFunction serialize, ModStaticLoadFunction staticLoad, const char *inherited))
#else
KOBU_MOD_FUNCTION(ModRegisterObject, void, (void **staticVars, void **modStaticVars, const char *name, uint32_t entityClassSize, uint32_t staticClassSize, uint32_t modClassSize, ObjectCallback update, ObjectCallback lateUpdate, ObjectCallback staticUpdate, ObjectCallback draw, ObjectCreateCallback create, ObjectCallback stageLoad, ObjectCallback extraCallbackA, ObjectCallback extraCallbackB, ObjectCallback serialize, const char *inherited))
KOBU_MOD_FUNCTION(ModRegisterObjectFunctions, void, (void **staticVars, void **modStaticVars, const char *name, uint32_t entityClassSize, uint32_t staticClassSize, uint32_t modClassSize, ModObjectFunction update, ModObjectFunction lateUpdate, ModObjectFunction staticUpdate, ModObjectFunction draw, ModCreateFunction create, ModObjectFunction stageLoad, ModObjectFunction extraCallbackA, ModObjectFunction extraCallbackB, ModObjectFunction serialize, const char *inherited))
#endif
KOBU_MOD_FUNCTION(RegisterObjectHook, void, (void **staticVars, const char *name))
KOBU_MOD_FUNCTION(FindObjectStatics, void *, (const char *name))
KOBU_MOD_FUNCTION(GetGlobals, void *, ())
KOBU_MOD_FUNCTION(Super, void, (int32_t classID, int32_t callback, void *data))

// Mods
KOBU_MOD_FUNCTION(GetModInfo, bool, (const char *id, EngineString *name, EngineString *description, EngineString *version, int32_t *active))
KOBU_MOD_FUNCTION(GetModPath, void, (const char *id, EngineString *path))
KOBU_MOD_FUNCTION(CountMods, int32_t, (bool onlyActive))
KOBU_MOD_FUNCTION(GetModIDByIndex, const char *, (uint32_t index))
KOBU_MOD_FUNCTION(ForeachModID, bool, (EngineString *id))

// Callbacks and public functions
KOBU_MOD_FUNCTION(AddModCallback, void, (int32_t callbackID, ModCallbackPointer callback))
KOBU_MOD_FUNCTION(AddModCallbackFunction, void, (int32_t callbackID, ModCallbackFunction callback))
KOBU_MOD_FUNCTION(AddPublicFunction, void, (const char *functionName, void *functionPtr))
KOBU_MOD_FUNCTION(GetPublicFunction, void *, (const char *id, const char *functionName))

// Settings
KOBU_MOD_FUNCTION(GetSettingsBool, bool, (const char *id, const char *key, bool fallback))
KOBU_MOD_FUNCTION(GetSettingsInteger, int32_t, (const char *id, const char *key, int32_t fallback))
KOBU_MOD_FUNCTION(GetSettingsFloat, float, (const char *id, const char *key, float fallback))
KOBU_MOD_FUNCTION(GetSettingsString, void, (const char *id, const char *key, EngineString *result, const char *fallback))
KOBU_MOD_FUNCTION(SetSettingsBool, void, (const char *key, bool value))
KOBU_MOD_FUNCTION(SetSettingsInteger, void, (const char *key, int32_t value))
KOBU_MOD_FUNCTION(SetSettingsFloat, void, (const char *key, float value))
KOBU_MOD_FUNCTION(SetSettingsString, void, (const char *key, const EngineString *value))
KOBU_MOD_FUNCTION(SaveSettings, void, ())

// Config
KOBU_MOD_FUNCTION(GetConfigBool, bool, (const char *key, bool fallback))
KOBU_MOD_FUNCTION(GetConfigInteger, int32_t, (const char *key, int32_t fallback))
KOBU_MOD_FUNCTION(GetConfigFloat, float, (const char *key, float fallback))
KOBU_MOD_FUNCTION(GetConfigString, void, (const char *key, EngineString *result, const char *fallback))
KOBU_MOD_FUNCTION(ForeachConfig, bool, (EngineString *config))
KOBU_MOD_FUNCTION(ForeachConfigCategory, bool, (EngineString *category))

// Achievements
KOBU_MOD_FUNCTION(AddAchievementEntry, void, (const char *identifier, const char *name, const char *description))
KOBU_MOD_FUNCTION(GetAchievementInfo, void, (uint32_t index, EngineString *name, EngineString *description, EngineString *identifier, int32_t *achieved))
KOBU_MOD_FUNCTION(GetAchievementIndexByID, int32_t, (const char *identifier))
KOBU_MOD_FUNCTION(CountAchievements, int32_t, ())

// Shaders
KOBU_MOD_FUNCTION(LoadShader, void, (const char *shaderName, bool32 linear))

// State machine
KOBU_MOD_FUNCTION(StateMachineRun, void, (ModStateFunction state))
KOBU_MOD_FUNCTION(RegisterStateHook, void, (ModStateFunction state, ModStateHook hook, bool priority))
KOBU_MOD_FUNCTION(HandleRunState_HighPriority, bool, (ModStateFunction state))
KOBU_MOD_FUNCTION(HandleRunState_LowPriority, void, (ModStateFunction state, bool skipState))

// Settings iterations
KOBU_MOD_FUNCTION(ForeachSetting, bool, (const char *id, EngineString *setting))
KOBU_MOD_FUNCTION(ForeachSettingCategory, bool, (const char *id, EngineString *category))

// Files
KOBU_MOD_FUNCTION(ExcludeFile, bool, (const char *id, const char *path))
KOBU_MOD_FUNCTION(ExcludeAllFiles, bool, (const char *id))
KOBU_MOD_FUNCTION(ReloadFile, bool, (const char *id, const char *path))
KOBU_MOD_FUNCTION(ReloadAllFiles, bool, (const char *id))

// Engine records, handed out in place
KOBU_MOD_FUNCTION(GetSpriteAnimation, SpriteAnimation *, (uint16_t id))
KOBU_MOD_FUNCTION(GetSpriteSurface, SurfaceEntry *, (uint16_t id))
KOBU_MOD_FUNCTION(GetPaletteBank, uint16_t *, (uint8_t id))
KOBU_MOD_FUNCTION(GetActivePaletteBuffer, uint8_t *, ())
KOBU_MOD_FUNCTION(GetRGB32To16Buffers, void, (uint16_t **rgb32To16_R, uint16_t **rgb32To16_G, uint16_t **rgb32To16_B))
KOBU_MOD_FUNCTION(GetBlendLookupTable, uint16_t *, ())
KOBU_MOD_FUNCTION(GetSubtractLookupTable, uint16_t *, ())
KOBU_MOD_FUNCTION(GetTintLookupTable, uint16_t *, ())
KOBU_MOD_FUNCTION(GetMaskColor, uint32_t, ())
KOBU_MOD_FUNCTION(GetScanEdgeBuffer, ScanEdge *, ())
KOBU_MOD_FUNCTION(GetCamera, CameraInfo *, (uint8_t id))
KOBU_MOD_FUNCTION(GetShader, ShaderEntry *, (uint8_t id))
KOBU_MOD_FUNCTION(GetModel, Model *, (uint16_t id))
KOBU_MOD_FUNCTION(GetScene3D, Scene3D *, (uint16_t id))
KOBU_MOD_FUNCTION(CopyFrameToTiles, void, (Animator *animator, uint16_t firstTile))
KOBU_MOD_FUNCTION(GetSfxEntry, SfxInfo *, (uint16_t id))
KOBU_MOD_FUNCTION(GetChannel, ChannelInfo *, (uint8_t id))
KOBU_MOD_FUNCTION(GetGroupEntities, bool, (uint16_t group, Entity **entity))

// Collision
KOBU_MOD_FUNCTION(SetGroundSensors, void, (CollisionSensor *sensors))
KOBU_MOD_FUNCTION(FloorCollision, void, (CollisionSensor *sensor))
KOBU_MOD_FUNCTION(LeftWallCollision, void, (CollisionSensor *sensor))
KOBU_MOD_FUNCTION(RoofCollision, void, (CollisionSensor *sensor))
KOBU_MOD_FUNCTION(RightWallCollision, void, (CollisionSensor *sensor))
KOBU_MOD_FUNCTION(FindFloorSurface, void, (CollisionSensor *sensor))
KOBU_MOD_FUNCTION(FindLeftWallSurface, void, (CollisionSensor *sensor))
KOBU_MOD_FUNCTION(FindRoofSurface, void, (CollisionSensor *sensor))
KOBU_MOD_FUNCTION(FindRightWallSurface, void, (CollisionSensor *sensor))
KOBU_MOD_FUNCTION(CopyCollisionMask, void, (uint16_t destinationTile, uint16_t sourceTile, uint8_t plane, uint8_t side))
KOBU_MOD_FUNCTION(GetCollisionInfo, void, (CollisionMask **masks, TileInfo **tileInfos))

#undef KOBU_MOD_FUNCTION
