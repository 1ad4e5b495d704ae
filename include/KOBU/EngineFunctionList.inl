// The engine function table, one line per slot, in slot order. The slot order is the interface
// game logic is built against: never reorder, insert or remove a line.
//
//   KOBU_ENGINE_FUNCTION(name, result, parameters)    a slot of both programs
//   KOBU_ENGINE_FUNCTION_U(name, result, parameters)  a slot of KOBUv5U only; KOBUv5's table
//                                                     closes up over it
//
// The includer defines KOBU_ENGINE_FUNCTION; KOBU_ENGINE_FUNCTION_U follows the build unless the
// includer defines it too. Both are undefined at the end of this file.

#ifndef KOBU_ENGINE_FUNCTION_U
#if KOBU_LEGACY
#define KOBU_ENGINE_FUNCTION_U(name, result, parameters) KOBU_ENGINE_FUNCTION(name, result, parameters)
#else
#define KOBU_ENGINE_FUNCTION_U(name, result, parameters)
#endif
#endif

// Registration
#if KOBU_LEGACY
KOBU_ENGINE_FUNCTION(RegisterGlobalVariables, void, (void **globals, int32_t size, GlobalVariablesInit init))
KOBU_ENGINE_FUNCTION(RegisterObject, void, (void **staticVars, const char *name, int32_t entityClassSize, int32_t staticClassSize, ObjectCallback update, ObjectCallback lateUpdate, ObjectCallback staticUpdate, ObjectCallback draw, ObjectCreateCallback create, ObjectCallback stageLoad, ObjectCallback extraCallbackA, ObjectCallback extraCallbackB, ObjectCallback serialize, ObjectStaticLoadCallback staticLoad))
#else
KOBU_ENGINE_FUNCTION(RegisterGlobalVariables, void, (void **globals, int32_t size))
KOBU_ENGINE_FUNCTION(RegisterObject, void, (void **staticVars, const char *name, int32_t entityClassSize, int32_t staticClassSize, ObjectCallback update, ObjectCallback lateUpdate, ObjectCallback staticUpdate, ObjectCallback draw, ObjectCreateCallback create, ObjectCallback stageLoad, ObjectCallback extraCallbackA, ObjectCallback extraCallbackB, ObjectCallback serialize))
#endif
KOBU_ENGINE_FUNCTION(RegisterStaticVariables, void, (void **staticVars, const char *name, int32_t size))

// Entities
KOBU_ENGINE_FUNCTION(ForEachActiveEntity, bool32, (uint16_t classID, Entity **entity))
KOBU_ENGINE_FUNCTION(ForEachEntity, bool32, (uint16_t classID, Entity **entity))
KOBU_ENGINE_FUNCTION(BreakForEach, void, ())
KOBU_ENGINE_FUNCTION(AddEditableVariable, void, (uint8_t type, const char *name, uint8_t unused, int32_t offset))
KOBU_ENGINE_FUNCTION(GetEntity, Entity *, (uint16_t slot))
KOBU_ENGINE_FUNCTION(GetEntitySlot, uint16_t, (Entity *entity))
KOBU_ENGINE_FUNCTION(GetEntityCount, int32_t, (uint16_t classID, bool32 activeOnly))
KOBU_ENGINE_FUNCTION(GetDrawListRefSlot, uint16_t, (uint8_t drawGroup, uint16_t index))
KOBU_ENGINE_FUNCTION(GetDrawListRef, Entity *, (uint8_t drawGroup, uint16_t index))
KOBU_ENGINE_FUNCTION(ResetEntity, void, (Entity *entity, uint16_t classID, void *data))
KOBU_ENGINE_FUNCTION(ResetEntitySlot, void, (uint16_t slot, uint16_t classID, void *data))
KOBU_ENGINE_FUNCTION(CreateEntity, Entity *, (uint16_t classID, void *data, int32_t x, int32_t y))
KOBU_ENGINE_FUNCTION(CopyEntity, void, (Entity *destination, Entity *source, bool32 clearSource))
KOBU_ENGINE_FUNCTION(CheckOnScreen, bool32, (Entity *entity, Vector2 *range))
KOBU_ENGINE_FUNCTION(CheckPosOnScreen, bool32, (Vector2 *position, Vector2 *range))
KOBU_ENGINE_FUNCTION(AddDrawListRef, void, (uint8_t drawGroup, uint16_t slot))
KOBU_ENGINE_FUNCTION(SwapDrawListEntries, void, (uint8_t drawGroup, uint16_t slotA, uint16_t slotB, uint16_t count))
KOBU_ENGINE_FUNCTION(SetDrawGroupProperties, void, (uint8_t drawGroup, bool32 sorted, DrawGroupHook hook))

// Scenes and engine state
KOBU_ENGINE_FUNCTION(SetScene, void, (const char *categoryName, const char *sceneName))
KOBU_ENGINE_FUNCTION(SetEngineState, void, (uint8_t state))
KOBU_ENGINE_FUNCTION(SetHardResetFlag, void, (int32_t value))
KOBU_ENGINE_FUNCTION(CheckValidScene, bool32, ())
KOBU_ENGINE_FUNCTION(CheckSceneFolder, bool32, (const char *folder))
KOBU_ENGINE_FUNCTION(RequestSceneLoad, void, ())
KOBU_ENGINE_FUNCTION(FindObject, uint16_t, (const char *name))

// Cameras and video settings
KOBU_ENGINE_FUNCTION(ClearCameras, void, ())
KOBU_ENGINE_FUNCTION(AddCamera, void, (Vector2 *target, int32_t offsetX, int32_t offsetY, bool32 worldRelative))
KOBU_ENGINE_FUNCTION(GetVideoSetting, int32_t, (int32_t id))
KOBU_ENGINE_FUNCTION(SetVideoSetting, void, (int32_t id, int32_t value))
KOBU_ENGINE_FUNCTION(RefreshWindow, void, ())

// Math
KOBU_ENGINE_FUNCTION(Sin1024, int32_t, (int32_t angle))
KOBU_ENGINE_FUNCTION(Cos1024, int32_t, (int32_t angle))
KOBU_ENGINE_FUNCTION(Tan1024, int32_t, (int32_t angle))
KOBU_ENGINE_FUNCTION(ASin1024, int32_t, (int32_t value))
KOBU_ENGINE_FUNCTION(ACos1024, int32_t, (int32_t value))
KOBU_ENGINE_FUNCTION(Sin512, int32_t, (int32_t angle))
KOBU_ENGINE_FUNCTION(Cos512, int32_t, (int32_t angle))
KOBU_ENGINE_FUNCTION(Tan512, int32_t, (int32_t angle))
KOBU_ENGINE_FUNCTION(ASin512, int32_t, (int32_t value))
KOBU_ENGINE_FUNCTION(ACos512, int32_t, (int32_t value))
KOBU_ENGINE_FUNCTION(Sin256, int32_t, (int32_t angle))
KOBU_ENGINE_FUNCTION(Cos256, int32_t, (int32_t angle))
KOBU_ENGINE_FUNCTION(Tan256, int32_t, (int32_t angle))
KOBU_ENGINE_FUNCTION(ASin256, int32_t, (int32_t value))
KOBU_ENGINE_FUNCTION(ACos256, int32_t, (int32_t value))
KOBU_ENGINE_FUNCTION(Rand, int32_t, (int32_t min, int32_t max))
KOBU_ENGINE_FUNCTION(RandSeeded, int32_t, (int32_t min, int32_t max, int32_t *seed))
KOBU_ENGINE_FUNCTION(SetRandSeed, void, (int32_t seed))
KOBU_ENGINE_FUNCTION(ATan2, int32_t, (int32_t x, int32_t y))

// Matrices
KOBU_ENGINE_FUNCTION(SetIdentityMatrix, void, (Matrix *matrix))
KOBU_ENGINE_FUNCTION(MatrixMultiply, void, (Matrix *destination, const Matrix *a, const Matrix *b))
KOBU_ENGINE_FUNCTION(MatrixTranslateXYZ, void, (Matrix *matrix, int32_t x, int32_t y, int32_t z, bool32 setIdentity))
KOBU_ENGINE_FUNCTION(MatrixScaleXYZ, void, (Matrix *matrix, int32_t scaleX, int32_t scaleY, int32_t scaleZ))
KOBU_ENGINE_FUNCTION(MatrixRotateX, void, (Matrix *matrix, int32_t angle))
KOBU_ENGINE_FUNCTION(MatrixRotateY, void, (Matrix *matrix, int32_t angle))
KOBU_ENGINE_FUNCTION(MatrixRotateZ, void, (Matrix *matrix, int32_t angle))
KOBU_ENGINE_FUNCTION(MatrixRotateXYZ, void, (Matrix *matrix, int32_t angleX, int32_t angleY, int32_t angleZ))
KOBU_ENGINE_FUNCTION(MatrixInverse, void, (Matrix *destination, const Matrix *source))
KOBU_ENGINE_FUNCTION(MatrixCopy, void, (Matrix *destination, const Matrix *source))

// Engine strings
KOBU_ENGINE_FUNCTION(InitString, void, (EngineString *string, const char *text, uint32_t minimumCapacity))
KOBU_ENGINE_FUNCTION(CopyString, void, (EngineString *destination, const EngineString *source))
KOBU_ENGINE_FUNCTION(SetString, void, (EngineString *string, const char *text))
KOBU_ENGINE_FUNCTION(AppendString, void, (EngineString *destination, const EngineString *source))
KOBU_ENGINE_FUNCTION(AppendText, void, (EngineString *string, const char *text))
KOBU_ENGINE_FUNCTION(LoadStringList, void, (EngineString *string, const char *name))
KOBU_ENGINE_FUNCTION(SplitStringList, bool32, (EngineString *list, const EngineString *source, int32_t firstLine, int32_t lineCount))
KOBU_ENGINE_FUNCTION(GetCString, void, (char *destination, const EngineString *string))
KOBU_ENGINE_FUNCTION(CompareStrings, bool32, (const EngineString *a, const EngineString *b, bool32 exact))

// Display and screens
KOBU_ENGINE_FUNCTION(GetDisplayInfo, void, (int32_t *displayID, int32_t *width, int32_t *height, int32_t *refreshRate, char *text))
KOBU_ENGINE_FUNCTION(GetDisplaySize, void, (int32_t *width, int32_t *height))
KOBU_ENGINE_FUNCTION(SetScreenSize, void, (uint8_t screenID, uint16_t width, uint16_t height))
KOBU_ENGINE_FUNCTION(SetClipBounds, void, (uint8_t screenID, int32_t x1, int32_t y1, int32_t x2, int32_t y2))
KOBU_ENGINE_FUNCTION(SetScreenVertices, void, (uint8_t startVert2P0, uint8_t startVert2P1, uint8_t startVert3P0, uint8_t startVert3P1, uint8_t startVert3P2))

// Sprite sheets and palettes
KOBU_ENGINE_FUNCTION(LoadSpriteSheet, uint16_t, (const char *name, uint8_t scope))
KOBU_ENGINE_FUNCTION(SetLookupTable, void, (uint16_t *lookupTable))
KOBU_ENGINE_FUNCTION(SetPaletteMask, void, (uint32_t color))
KOBU_ENGINE_FUNCTION(SetPaletteEntry, void, (uint8_t bank, uint8_t index, uint32_t color))
KOBU_ENGINE_FUNCTION(GetPaletteEntry, uint32_t, (uint8_t bank, uint8_t index))
KOBU_ENGINE_FUNCTION(SetActivePalette, void, (uint8_t bank, int32_t startLine, int32_t endLine))
KOBU_ENGINE_FUNCTION(CopyPalette, void, (uint8_t sourceBank, uint8_t sourceIndex, uint8_t destinationBank, uint8_t destinationIndex, uint8_t count))
KOBU_ENGINE_FUNCTION(LoadPalette, void, (uint8_t bank, const char *name, uint16_t rowMask))
KOBU_ENGINE_FUNCTION(RotatePalette, void, (uint8_t bank, uint8_t startIndex, uint8_t endIndex, bool32 right))
KOBU_ENGINE_FUNCTION(BlendPaletteBanks, void, (uint8_t destinationBank, uint8_t bankA, uint8_t bankB, int16_t alpha, int32_t startIndex, int32_t endIndex))
KOBU_ENGINE_FUNCTION(BlendColors, void, (uint8_t bank, uint32_t *colorsA, uint32_t *colorsB, int32_t alpha, int32_t index, int32_t count))

// Drawing
KOBU_ENGINE_FUNCTION(DrawRect, void, (int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color, int32_t alpha, int32_t inkEffect, bool32 screenSpace))
KOBU_ENGINE_FUNCTION(DrawLine, void, (int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, int32_t alpha, int32_t inkEffect, bool32 screenSpace))
KOBU_ENGINE_FUNCTION(DrawCircle, void, (int32_t x, int32_t y, int32_t radius, uint32_t color, int32_t alpha, int32_t inkEffect, bool32 screenSpace))
KOBU_ENGINE_FUNCTION(DrawCircleOutline, void, (int32_t x, int32_t y, int32_t innerRadius, int32_t outerRadius, uint32_t color, int32_t alpha, int32_t inkEffect, bool32 screenSpace))
KOBU_ENGINE_FUNCTION(DrawFace, void, (Vector2 *vertices, int32_t vertexCount, int32_t r, int32_t g, int32_t b, int32_t alpha, int32_t inkEffect))
KOBU_ENGINE_FUNCTION(DrawBlendedFace, void, (Vector2 *vertices, uint32_t *colors, int32_t vertexCount, int32_t alpha, int32_t inkEffect))
KOBU_ENGINE_FUNCTION(DrawSprite, void, (Animator *animator, Vector2 *position, bool32 screenRelative))
KOBU_ENGINE_FUNCTION(DrawDeformedSprite, void, (uint16_t sheetID, int32_t inkEffect, int32_t alpha))
KOBU_ENGINE_FUNCTION(DrawText, void, (Animator *animator, Vector2 *position, EngineString *string, int32_t startCharacter, int32_t endCharacter, int32_t alignment, int32_t spacing, int32_t unused, Vector2 *characterOffsets, bool32 screenRelative))
KOBU_ENGINE_FUNCTION(DrawTile, void, (uint16_t *tiles, int32_t countX, int32_t countY, Vector2 *position, Vector2 *extent, bool32 screenRelative))
KOBU_ENGINE_FUNCTION(CopyTile, void, (uint16_t destination, uint16_t source, uint16_t count))
KOBU_ENGINE_FUNCTION(CopySheetToTiles, void, (uint16_t sheetID, uint16_t firstTile, uint16_t sourceX, uint16_t sourceY, uint16_t width, uint16_t height))
KOBU_ENGINE_FUNCTION_U(CopyFrameToTiles, void, (Animator *animator, uint16_t firstTile))
KOBU_ENGINE_FUNCTION(FillScreen, void, (uint32_t color, int32_t alphaR, int32_t alphaG, int32_t alphaB))

// 3D
KOBU_ENGINE_FUNCTION(LoadMesh, uint16_t, (const char *name, uint8_t scope))
KOBU_ENGINE_FUNCTION(Create3DScene, uint16_t, (const char *name, uint16_t vertexLimit, uint8_t scope))
KOBU_ENGINE_FUNCTION(Clear3DScene, void, (uint16_t sceneID))
KOBU_ENGINE_FUNCTION(Set3DSceneColorA, void, (uint16_t sceneID, uint8_t r, uint8_t g, uint8_t b))
KOBU_ENGINE_FUNCTION(Set3DSceneColorB, void, (uint16_t sceneID, uint8_t r, uint8_t g, uint8_t b))
KOBU_ENGINE_FUNCTION(Set3DSceneColorC, void, (uint16_t sceneID, uint8_t r, uint8_t g, uint8_t b))
KOBU_ENGINE_FUNCTION(AddModelToScene, void, (uint16_t modelID, uint16_t sceneID, uint8_t drawMode, const Matrix *matWorld, const Matrix *matNormal, uint32_t color))
KOBU_ENGINE_FUNCTION(SetModelAnimation, void, (uint16_t modelID, Animator *animator, int16_t speed, uint8_t loopIndex, bool32 forceApply, int16_t frameID))
KOBU_ENGINE_FUNCTION(AddMeshFrameToScene, void, (uint16_t modelID, uint16_t sceneID, Animator *animator, uint8_t drawMode, const Matrix *matWorld, const Matrix *matNormal, uint32_t color))
KOBU_ENGINE_FUNCTION(Draw3DScene, void, (uint16_t sceneID))

// Sprite animations
KOBU_ENGINE_FUNCTION(LoadSpriteAnimation, uint16_t, (const char *name, uint8_t scope))
KOBU_ENGINE_FUNCTION(CreateSpriteAnimation, uint16_t, (const char *name, uint32_t frameCapacity, uint32_t animationCapacity, uint8_t scope))
KOBU_ENGINE_FUNCTION(SetSpriteAnimation, void, (uint16_t setID, uint16_t animationID, Animator *animator, bool32 force, int32_t frameID))
KOBU_ENGINE_FUNCTION(EditSpriteAnimation, void, (uint16_t setID, uint16_t animationID, const char *name, int32_t frameListOffset, uint16_t frameCount, int16_t speed, uint8_t loopIndex, uint8_t rotationStyle))
KOBU_ENGINE_FUNCTION(SetSpriteString, void, (uint16_t setID, uint16_t animationID, EngineString *string))
KOBU_ENGINE_FUNCTION(FindSpriteAnimation, uint16_t, (uint16_t setID, const char *name))
KOBU_ENGINE_FUNCTION(GetFrame, SpriteFrame *, (uint16_t setID, uint16_t animationID, int32_t frameID))
KOBU_ENGINE_FUNCTION(GetHitbox, Hitbox *, (Animator *animator, uint8_t hitboxID))
KOBU_ENGINE_FUNCTION(GetFrameID, uint16_t, (Animator *animator))
KOBU_ENGINE_FUNCTION(GetStringWidth, int32_t, (uint16_t setID, uint16_t animationID, EngineString *string, int32_t startCharacter, int32_t endCharacter, int32_t spacing))
KOBU_ENGINE_FUNCTION(ProcessAnimation, void, (Animator *animator))

// Tile layers
KOBU_ENGINE_FUNCTION(GetTileLayerID, uint16_t, (const char *name))
KOBU_ENGINE_FUNCTION(GetTileLayer, TileLayer *, (uint16_t layerID))
KOBU_ENGINE_FUNCTION(GetLayerSize, void, (uint16_t layerID, Vector2 *size, bool32 inPixels))
KOBU_ENGINE_FUNCTION(GetTile, uint16_t, (uint16_t layerID, int32_t x, int32_t y))
KOBU_ENGINE_FUNCTION(SetTile, void, (uint16_t layerID, int32_t x, int32_t y, uint16_t tile))
KOBU_ENGINE_FUNCTION(CopyTileLayer, void, (uint16_t destinationLayer, int32_t destinationX, int32_t destinationY, uint16_t sourceLayer, int32_t sourceX, int32_t sourceY, int32_t width, int32_t height))
KOBU_ENGINE_FUNCTION(ProcessParallax, void, (TileLayer *layer))
KOBU_ENGINE_FUNCTION(GetScanlines, ScanlineInfo *, ())

// Object and tile collision
KOBU_ENGINE_FUNCTION(CheckTouchBox, bool, (Entity *thisEntity, Hitbox *thisBox, Entity *otherEntity, Hitbox *otherBox))
KOBU_ENGINE_FUNCTION(CheckTouchCircle, bool, (Entity *thisEntity, int32_t thisRadius, Entity *otherEntity, int32_t otherRadius))
KOBU_ENGINE_FUNCTION(CheckBoxCollision, uint8_t, (Entity *thisEntity, Hitbox *thisBox, Entity *otherEntity, Hitbox *otherBox, bool setValues))
KOBU_ENGINE_FUNCTION(CheckPlatformCollision, bool, (Entity *thisEntity, Hitbox *thisBox, Entity *otherEntity, Hitbox *otherBox, bool setValues))
KOBU_ENGINE_FUNCTION(EntityTileCollision, bool, (Entity *entity, uint16_t layers, uint8_t side, uint8_t plane, int32_t xOffset, int32_t yOffset, bool setPosition))
KOBU_ENGINE_FUNCTION(EntityTileGrip, bool, (Entity *entity, uint16_t layers, uint8_t side, uint8_t plane, int32_t xOffset, int32_t yOffset, int32_t tolerance))
KOBU_ENGINE_FUNCTION(ProcessEntityMovement, void, (Entity *entity, Hitbox *outerBox, Hitbox *innerBox))
KOBU_ENGINE_FUNCTION_U(SetCollisionConfig, void, (int32_t minDistance, uint8_t lowTolerance, uint8_t highTolerance, uint8_t floorAngleTolerance, uint8_t wallAngleTolerance, uint8_t roofAngleTolerance))
KOBU_ENGINE_FUNCTION_U(SetGroundSensors, void, (CollisionSensor *sensors))
KOBU_ENGINE_FUNCTION_U(FloorCollision, void, (CollisionSensor *sensor))
KOBU_ENGINE_FUNCTION_U(LeftWallCollision, void, (CollisionSensor *sensor))
KOBU_ENGINE_FUNCTION_U(RoofCollision, void, (CollisionSensor *sensor))
KOBU_ENGINE_FUNCTION_U(RightWallCollision, void, (CollisionSensor *sensor))
KOBU_ENGINE_FUNCTION_U(FindFloorSurface, void, (CollisionSensor *sensor))
KOBU_ENGINE_FUNCTION_U(FindLeftWallSurface, void, (CollisionSensor *sensor))
KOBU_ENGINE_FUNCTION_U(FindRoofSurface, void, (CollisionSensor *sensor))
KOBU_ENGINE_FUNCTION_U(FindRightWallSurface, void, (CollisionSensor *sensor))
KOBU_ENGINE_FUNCTION(GetTileAngle, uint8_t, (uint16_t tile, uint8_t plane, uint8_t side))
KOBU_ENGINE_FUNCTION(SetTileAngle, void, (uint16_t tile, uint8_t plane, uint8_t side, uint8_t angle))
KOBU_ENGINE_FUNCTION(GetTileFlags, uint8_t, (uint16_t tile, uint8_t plane))
KOBU_ENGINE_FUNCTION(SetTileFlags, void, (uint16_t tile, uint8_t plane, uint8_t flags))
KOBU_ENGINE_FUNCTION_U(CopyCollisionMask, void, (uint16_t destinationTile, uint16_t sourceTile, uint8_t plane, uint8_t side))
KOBU_ENGINE_FUNCTION_U(GetCollisionInfo, void, (CollisionMask **masks, TileInfo **tileInfos))

// Audio and video
KOBU_ENGINE_FUNCTION(GetSfx, uint16_t, (const char *name))
KOBU_ENGINE_FUNCTION(PlaySfx, int32_t, (uint16_t sfx, uint32_t loopPoint, uint8_t priority))
KOBU_ENGINE_FUNCTION(StopSfx, void, (uint16_t sfx))
KOBU_ENGINE_FUNCTION(PlayStream, int32_t, (const char *name, uint32_t channel, int32_t startSample, int32_t loopPoint, bool32 loadOnThread))
KOBU_ENGINE_FUNCTION(SetChannelAttributes, void, (uint8_t channel, float volume, float pan, float speed))
KOBU_ENGINE_FUNCTION(StopChannel, void, (uint32_t channel))
KOBU_ENGINE_FUNCTION(PauseChannel, void, (uint32_t channel))
KOBU_ENGINE_FUNCTION(ResumeChannel, void, (uint32_t channel))
KOBU_ENGINE_FUNCTION(IsSfxPlaying, bool32, (uint16_t sfx))
KOBU_ENGINE_FUNCTION(ChannelActive, bool32, (uint32_t channel))
KOBU_ENGINE_FUNCTION(GetChannelPos, uint32_t, (uint32_t channel))
KOBU_ENGINE_FUNCTION(LoadVideo, bool32, (const char *name, double startDelay, SkipCallback skipCallback))
KOBU_ENGINE_FUNCTION(LoadImage, bool32, (const char *name, double displayLength, double fadeSpeed, SkipCallback skipCallback))

// Input devices and slots
KOBU_ENGINE_FUNCTION(GetInputDeviceID, uint32_t, (uint8_t inputSlot))
KOBU_ENGINE_FUNCTION(GetFilteredInputDeviceID, uint32_t, (int32_t counterKind, bool32 excludeAssigned, int32_t maxIdleFrames))
KOBU_ENGINE_FUNCTION(GetInputDeviceType, int32_t, (uint32_t deviceID))
KOBU_ENGINE_FUNCTION(IsInputDeviceAssigned, bool32, (uint32_t deviceID))
KOBU_ENGINE_FUNCTION(QueryInputDeviceStub, int32_t, (uint32_t deviceID))
KOBU_ENGINE_FUNCTION(CallInputDeviceHookA, int32_t, (uint32_t deviceID, int32_t a, int32_t b))
KOBU_ENGINE_FUNCTION(CallInputDeviceHookB, int32_t, (uint32_t deviceID, int32_t a, int32_t b))
KOBU_ENGINE_FUNCTION(QueryInputSlotStub, int32_t, ())
KOBU_ENGINE_FUNCTION(CallInputSlotHookA, int32_t, (uint8_t inputSlot, int32_t a, int32_t b, int32_t c))
KOBU_ENGINE_FUNCTION(CallInputSlotHookB, int32_t, (uint8_t inputSlot, int32_t a, int32_t b, int32_t c))
KOBU_ENGINE_FUNCTION(AssignInputSlotToDevice, void, (uint8_t inputSlot, uint32_t deviceID))
KOBU_ENGINE_FUNCTION(IsInputSlotAssigned, bool32, (uint8_t inputSlot))
KOBU_ENGINE_FUNCTION(ResetInputSlotAssignments, int32_t, ())

// User files
KOBU_ENGINE_FUNCTION(LoadUserFile, int32_t, (const char *name, void *buffer, uint32_t size))
KOBU_ENGINE_FUNCTION(SaveUserFile, int32_t, (const char *name, void *buffer, uint32_t size))

// Log and developer output
KOBU_ENGINE_FUNCTION(PrintLog, void, (int32_t mode, const char *format, ...))
KOBU_ENGINE_FUNCTION(PrintText, void, (int32_t mode, const char *message))
KOBU_ENGINE_FUNCTION(PrintString, void, (int32_t mode, const EngineString *message))
KOBU_ENGINE_FUNCTION(PrintUInt32, void, (int32_t mode, const char *message, uint32_t value))
KOBU_ENGINE_FUNCTION(PrintInt32, void, (int32_t mode, const char *message, int32_t value))
KOBU_ENGINE_FUNCTION(PrintFloat, void, (int32_t mode, const char *message, float value))
KOBU_ENGINE_FUNCTION(PrintVector2, void, (int32_t mode, const char *message, Vector2 value))
KOBU_ENGINE_FUNCTION(PrintHitbox, void, (int32_t mode, const char *message, Hitbox value))
KOBU_ENGINE_FUNCTION(EmptyHookA, void, ())
KOBU_ENGINE_FUNCTION(EmptyHookB, void, ())
KOBU_ENGINE_FUNCTION(ClearDebugValues, void, ())
KOBU_ENGINE_FUNCTION(AddDebugValue, void, (const char *name, void *value, int32_t kind, int32_t min, int32_t max))
KOBU_ENGINE_FUNCTION_U(Reserved, void, ()) // always null
KOBU_ENGINE_FUNCTION_U(HaltEngine, void, ())
KOBU_ENGINE_FUNCTION_U(StopAllSfx, void, ())

#undef KOBU_ENGINE_FUNCTION
#undef KOBU_ENGINE_FUNCTION_U
