// The generation 3 script variables: the table of record fields and the variables with behaviour
// of their own.

#include "Legacy/Script/VariablesV3.hpp"

#include <cstddef>
#include <type_traits>

#include "Core/EngineCore.hpp"
#include "Core/GameConfig.hpp"
#include "Input/Controllers.hpp"
#include "KOBU/SceneList.hpp"
#include "Legacy/Script/InterpreterSeams.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "Legacy/World/GlobalVariables.hpp"
#include "Legacy/World/LegacyWorld.hpp"
#include "Legacy/World/Parallax.hpp"
#include "Legacy/World/SaveRAM.hpp"
#include "Legacy/World/ScreenValues.hpp"
#include "Legacy/World/StageGlobals.hpp"
#include "Legacy/World/StageLayers.hpp"
#include "Scene/SceneInfo.hpp"

namespace Legacy::v3 {

int32_t engineSfxVolume = 100;
int32_t engineBgmVolume = 100;
int32_t hapticsEnabled = 0;

namespace {

struct Table : VariableTableBuilder<VariableCount> {
    template <typename T>
    void PlayerField(int32_t variable, int32_t offset, VariableFamily family = FamilyPlayer)
    {
        entries[variable] = {(uint8_t)family, sizeof(T), std::is_signed_v<T>, 0, 0, 0, offset, nullptr};
    }

    Table();
};

#define OBJECT_FIELD(var, field)                                                                                   \
    Array<decltype(Object::field)>(Var##var, objectList3, OBJECT_COUNT, sizeof(Object), offsetof(Object, field))
#define PLAYER_FIELD(var, field) PlayerField<decltype(Player::field)>(Var##var, offsetof(Player, field))
#define PLAYER_OBJECT_FIELD(var, field)                                                                            \
    PlayerField<decltype(Object::field)>(Var##var, offsetof(Object, field), FamilyPlayerObject)
#define LAYER_FIELD(var, field)                                                                                    \
    Array<decltype(TileLayer::field)>(Var##var, tileLayers, TILE_LAYER_COUNT, sizeof(TileLayer),                    \
                                      offsetof(TileLayer, field))
#define CONTROLLER_FIELD(var, button, value)                                                                       \
    Array<int32_t>(Var##var, controllers, 5, sizeof(ControllerState),                                                \
                   offsetof(ControllerState, button) + offsetof(InputState, value))

Table::Table()
{
    for (int32_t t = 0; t < 8; ++t)
        Value(VarTempValue0 + t, &scriptEng.tempValue[t]);
    Value(VarCheckResult, &scriptEng.checkResult);
    Value(VarArrayPos0, &scriptEng.arrayPos[0]);
    Value(VarArrayPos1, &scriptEng.arrayPos[1]);
    Array<int32_t>(VarGlobal, globalVariables, GLOBAL_VARIABLE_MAX, sizeof(GlobalVariable),
                   offsetof(GlobalVariable, value));

    OBJECT_FIELD(ObjectType, Type);
    OBJECT_FIELD(ObjectPropertyValue, PropertyValue);
    OBJECT_FIELD(ObjectXPos, XPos);
    OBJECT_FIELD(ObjectYPos, YPos);
    OBJECT_FIELD(ObjectState, State);
    OBJECT_FIELD(ObjectRotation, Rotation);
    OBJECT_FIELD(ObjectScale, Scale);
    OBJECT_FIELD(ObjectPriority, Priority);
    OBJECT_FIELD(ObjectDrawOrder, DrawOrder);
    OBJECT_FIELD(ObjectDirection, Direction);
    OBJECT_FIELD(ObjectInkEffect, InkEffect);
    OBJECT_FIELD(ObjectAlpha, Alpha);
    OBJECT_FIELD(ObjectFrame, Frame);
    OBJECT_FIELD(ObjectAnimation, Animation);
    OBJECT_FIELD(ObjectPrevAnimation, PrevAnimation);
    OBJECT_FIELD(ObjectAnimationSpeed, AnimationSpeed);
    OBJECT_FIELD(ObjectAnimationTimer, AnimationTimer);
    for (int32_t v = 0; v < 8; ++v)
        Array<int32_t>(VarObjectValue0 + v, objectList3, OBJECT_COUNT, sizeof(Object),
                       (int32_t)(offsetof(Object, Value0) + v * sizeof(int32_t)));

    PLAYER_OBJECT_FIELD(PlayerState, State);
    PLAYER_FIELD(PlayerControlMode, ControlMode);
    PLAYER_FIELD(PlayerControlLock, ControlLock);
    PLAYER_FIELD(PlayerCollisionMode, CollisionMode);
    PLAYER_FIELD(PlayerCollisionPlane, CollisionPlane);
    PLAYER_FIELD(PlayerXPos, XPos);
    PLAYER_FIELD(PlayerYPos, YPos);
    PLAYER_FIELD(PlayerScreenXPos, ScreenXPos);
    PLAYER_FIELD(PlayerScreenYPos, ScreenYPos);
    PLAYER_FIELD(PlayerSpeed, Speed);
    PLAYER_FIELD(PlayerXVelocity, XVelocity);
    PLAYER_FIELD(PlayerYVelocity, YVelocity);
    PLAYER_FIELD(PlayerGravity, Gravity);
    PLAYER_FIELD(PlayerAngle, Angle);
    PLAYER_FIELD(PlayerSkidding, Skidding);
    PLAYER_FIELD(PlayerPushing, Pushing);
    PLAYER_FIELD(PlayerTrackScroll, TrackScroll);
    PLAYER_FIELD(PlayerUp, Up);
    PLAYER_FIELD(PlayerDown, Down);
    PLAYER_FIELD(PlayerLeft, Left);
    PLAYER_FIELD(PlayerRight, Right);
    PLAYER_FIELD(PlayerJumpPress, JumpPress);
    PLAYER_FIELD(PlayerJumpHold, JumpHold);
    PLAYER_FIELD(PlayerFollowPlayer1, FollowPlayer1);
    PLAYER_FIELD(PlayerLookPos, LookPos);
    PLAYER_FIELD(PlayerWater, Water);
    PLAYER_FIELD(PlayerTopSpeed, TopSpeed);
    PLAYER_FIELD(PlayerAcceleration, Acceleration);
    PLAYER_FIELD(PlayerDeceleration, Deceleration);
    PLAYER_FIELD(PlayerAirAcceleration, AirAcceleration);
    PLAYER_FIELD(PlayerAirDeceleration, AirDeceleration);
    PLAYER_FIELD(PlayerGravityStrength, GravityStrength);
    PLAYER_FIELD(PlayerJumpStrength, JumpStrength);
    PLAYER_FIELD(PlayerJumpCap, JumpCap);
    PLAYER_FIELD(PlayerRollingAcceleration, RollingAcceleration);
    PLAYER_FIELD(PlayerRollingDeceleration, RollingDeceleration);
    entries[VarPlayerFlailing] = {FamilyPlayer, 1, 0, 1, 3, 1, offsetof(Player, Flailing), nullptr};
    PLAYER_FIELD(PlayerTimer, Timer);
    PLAYER_FIELD(PlayerTileCollisions, TileCollisions);
    PLAYER_FIELD(PlayerObjectInteraction, ObjectInteraction);
    PLAYER_FIELD(PlayerVisible, Visible);
    PLAYER_OBJECT_FIELD(PlayerRotation, Rotation);
    PLAYER_OBJECT_FIELD(PlayerScale, Scale);
    PLAYER_OBJECT_FIELD(PlayerPriority, Priority);
    PLAYER_OBJECT_FIELD(PlayerDrawOrder, DrawOrder);
    PLAYER_OBJECT_FIELD(PlayerDirection, Direction);
    PLAYER_OBJECT_FIELD(PlayerInkEffect, InkEffect);
    PLAYER_OBJECT_FIELD(PlayerAlpha, Alpha);
    PLAYER_OBJECT_FIELD(PlayerFrame, Frame);
    PLAYER_OBJECT_FIELD(PlayerAnimation, Animation);
    PLAYER_OBJECT_FIELD(PlayerPrevAnimation, PrevAnimation);
    PLAYER_OBJECT_FIELD(PlayerAnimationSpeed, AnimationSpeed);
    PLAYER_OBJECT_FIELD(PlayerAnimationTimer, AnimationTimer);
    for (int32_t v = 0; v < 8; ++v) {
        PlayerField<int32_t>(VarPlayerValue0 + v, (int32_t)(offsetof(Object, Value0) + v * sizeof(int32_t)),
                             FamilyPlayerObject);
        PlayerField<int32_t>(VarPlayerValue8 + v, (int32_t)(offsetof(Player, Value8) + v * sizeof(int32_t)));
    }

    Value(VarStageState, &stageState);
    Value(VarStageTimeEnabled, &timeEnabled);
    Value(VarStageMilliSeconds, &stageMilliseconds);
    Value(VarStageSeconds, &stageSeconds);
    Value(VarStageMinutes, &stageMinutes);
    Value(VarStageActNo, &actNumber);
    Value(VarStagePauseEnabled, &pauseEnabled);
    Value(VarStageNewXBoundary1, &newXBoundary1);
    Value(VarStageNewXBoundary2, &newXBoundary2);
    Value(VarStageNewYBoundary1, &newYBoundary1);
    Value(VarStageNewYBoundary2, &newYBoundary2);
    for (int32_t d = 0; d < DEFORMATION_TABLE_COUNT; ++d)
        Array<int32_t>(VarStageDeformationData0 + d, deformationData[d], DEFORMATION_SIZE, sizeof(int32_t), 0);
    Value(VarStageWaterLevel, &waterLevel);
    Array<uint8_t>(VarStageActiveLayer, activeTileLayers, ACTIVE_LAYER_SLOTS, 1, 0);
    Value(VarStageMidPoint, &stageMidPoint);
    Value(VarStagePlayerListPos, &playerListPos);
    Value(VarStageActivePlayer, &activePlayer);

    Array<int32_t>(VarScreenDrawListSize, drawLists, DRAW_LIST_COUNT, sizeof(DrawList), offsetof(DrawList, listSize));
    Value(VarScreenShakeX, &cameraShakeX);
    Value(VarScreenShakeY, &cameraShakeY);

    CONTROLLER_FIELD(KeyDownUp, keyUp, down);
    CONTROLLER_FIELD(KeyDownDown, keyDown, down);
    CONTROLLER_FIELD(KeyDownLeft, keyLeft, down);
    CONTROLLER_FIELD(KeyDownRight, keyRight, down);
    CONTROLLER_FIELD(KeyDownButtonA, keyA, down);
    CONTROLLER_FIELD(KeyDownButtonB, keyB, down);
    CONTROLLER_FIELD(KeyDownButtonC, keyC, down);
    CONTROLLER_FIELD(KeyDownStart, keyStart, down);
    CONTROLLER_FIELD(KeyPressUp, keyUp, press);
    CONTROLLER_FIELD(KeyPressDown, keyDown, press);
    CONTROLLER_FIELD(KeyPressLeft, keyLeft, press);
    CONTROLLER_FIELD(KeyPressRight, keyRight, press);
    CONTROLLER_FIELD(KeyPressButtonA, keyA, press);
    CONTROLLER_FIELD(KeyPressButtonB, keyB, press);
    CONTROLLER_FIELD(KeyPressButtonC, keyC, press);
    CONTROLLER_FIELD(KeyPressStart, keyStart, press);
    Value(VarMenu1Selection, &textMenus[0].selection1);
    Value(VarMenu2Selection, &textMenus[1].selection1);

    LAYER_FIELD(TileLayerXSize, XSize);
    LAYER_FIELD(TileLayerYSize, YSize);
    LAYER_FIELD(TileLayerType, Type);
    LAYER_FIELD(TileLayerAngle, Angle);
    entries[VarTileLayerAngle].family = FamilySpecial; // the write wraps the angle
    LAYER_FIELD(TileLayerXPos, XPos);
    LAYER_FIELD(TileLayerYPos, YPos);
    LAYER_FIELD(TileLayerZPos, ZPos);
    LAYER_FIELD(TileLayerParallaxFactor, ParallaxFactor);
    LAYER_FIELD(TileLayerScrollSpeed, ScrollSpeed);
    LAYER_FIELD(TileLayerScrollPos, ScrollPos);
    LAYER_FIELD(TileLayerDeformationOffset, DeformationOffset);
    LAYER_FIELD(TileLayerDeformationOffsetW, DeformationOffsetW);
    Array<int32_t>(VarHParallaxParallaxFactor, hParallax.parallaxFactor, PARALLAX_COUNT, sizeof(int32_t), 0);
    Array<int32_t>(VarHParallaxScrollSpeed, hParallax.scrollSpeed, PARALLAX_COUNT, sizeof(int32_t), 0);
    Array<int32_t>(VarHParallaxScrollPos, hParallax.scrollPos, PARALLAX_COUNT, sizeof(int32_t), 0);
    Array<int32_t>(VarVParallaxParallaxFactor, vParallax.parallaxFactor, PARALLAX_COUNT, sizeof(int32_t), 0);
    Array<int32_t>(VarVParallaxScrollSpeed, vParallax.scrollSpeed, PARALLAX_COUNT, sizeof(int32_t), 0);
    Array<int32_t>(VarVParallaxScrollPos, vParallax.scrollPos, PARALLAX_COUNT, sizeof(int32_t), 0);

    Value(VarScene3DNoVertices, &vertexCount);
    Value(VarScene3DNoFaces, &faceCount);
    Array<int32_t>(VarVertexBufferX, vertexBuffer, VERTEXBUFFER_SIZE, sizeof(SceneVertex), offsetof(SceneVertex, x));
    Array<int32_t>(VarVertexBufferY, vertexBuffer, VERTEXBUFFER_SIZE, sizeof(SceneVertex), offsetof(SceneVertex, y));
    Array<int32_t>(VarVertexBufferZ, vertexBuffer, VERTEXBUFFER_SIZE, sizeof(SceneVertex), offsetof(SceneVertex, z));
    Array<int32_t>(VarVertexBufferU, vertexBuffer, VERTEXBUFFER_SIZE, sizeof(SceneVertex), offsetof(SceneVertex, u));
    Array<int32_t>(VarVertexBufferV, vertexBuffer, VERTEXBUFFER_SIZE, sizeof(SceneVertex), offsetof(SceneVertex, v));
    Array<int32_t>(VarFaceBufferA, faceBuffer, FACEBUFFER_SIZE, sizeof(SceneFace), offsetof(SceneFace, a));
    Array<int32_t>(VarFaceBufferB, faceBuffer, FACEBUFFER_SIZE, sizeof(SceneFace), offsetof(SceneFace, b));
    Array<int32_t>(VarFaceBufferC, faceBuffer, FACEBUFFER_SIZE, sizeof(SceneFace), offsetof(SceneFace, c));
    Array<int32_t>(VarFaceBufferD, faceBuffer, FACEBUFFER_SIZE, sizeof(SceneFace), offsetof(SceneFace, d));
    Array<int32_t>(VarFaceBufferFlag, faceBuffer, FACEBUFFER_SIZE, sizeof(SceneFace), offsetof(SceneFace, flag));
    Array<int32_t>(VarFaceBufferColor, faceBuffer, FACEBUFFER_SIZE, sizeof(SceneFace), offsetof(SceneFace, color));
    Value(VarScene3DProjectionX, &projectionX);
    Value(VarScene3DProjectionY, &projectionY);

    Value(VarEngineState, &engineCore.legacyState);
    Value(VarStageDebugMode, &debugMode);
    Array<int32_t>(VarSaveRAM, saveRAM, SAVE_RAM_SIZE / 4, sizeof(int32_t), 0);
    Value(VarEngineLanguage, &language);
    Value(VarEngineSFXVolume, &engineSfxVolume);
    Value(VarEngineBGMVolume, &engineBgmVolume);
    Value(VarEngineHapticsEnabled, &hapticsEnabled);
}

const Table &TheTable()
{
    static const Table table;
    return table;
}

// 1 when integer position (x, y) lies outside the wide activity box around the camera.
int32_t OutOfBounds(int32_t xPos, int32_t yPos)
{
    const int32_t x = IntegerPosition(xPos);
    const int32_t y = IntegerPosition(yPos);
    return x <= xScrollOffset - objectBorderX1 || x >= xScrollOffset + objectBorderX2 ||
           y <= yScrollOffset - 256 || y >= yScrollOffset + 496;
}

// Edge `edge` (0 left, 1 top, 2 right, 3 bottom) of the first box of the hitbox of the player
// object's current frame; 0 when any record on the way is missing.
int32_t PlayerHitboxEdge(int32_t edge)
{
    const Player *player = GetPlayer(activePlayer);
    if (!player || !player->objectPtr)
        return 0;
    return HitboxEdge(player->animationFile, player->objectPtr->Animation, player->objectPtr->Frame, edge);
}

void WriteActiveList(int32_t value)
{
    static const int32_t Lists[4] = {0, 1, 3, 2};
    MoveToStageList(value >= 0 && value < 4 ? Lists[value] : 2);
}

} // namespace

const VariableInfo *VariableTable() { return TheTable().entries; }

int32_t ReadSpecialVariable(int32_t variable, int32_t index)
{
    switch (variable) {
        case VarObjectEntityNo: return index;
        case VarObjectIXPos:
        case VarObjectIYPos: {
            const Object *object = GetObject(index);
            if (!object)
                return 0;
            return IntegerPosition(variable == VarObjectIXPos ? object->XPos : object->YPos);
        }
        case VarObjectOutOfBounds: {
            const Object *object = GetObject(index);
            return object ? OutOfBounds(object->XPos, object->YPos) : 0;
        }
        case VarPlayerIXPos:
        case VarPlayerIYPos: {
            const Player *player = GetPlayer(activePlayer);
            if (!player)
                return 0;
            return IntegerPosition(variable == VarPlayerIXPos ? player->XPos : player->YPos);
        }
        case VarPlayerEntityNo: {
            const Player *player = GetPlayer(activePlayer);
            return player ? player->EntityNo : 0;
        }
        case VarPlayerCollisionLeft: return PlayerHitboxEdge(0);
        case VarPlayerCollisionTop: return PlayerHitboxEdge(1);
        case VarPlayerCollisionRight: return PlayerHitboxEdge(2);
        case VarPlayerCollisionBottom: return PlayerHitboxEdge(3);
        case VarPlayerOutOfBounds: {
            const Player *player = GetPlayer(activePlayer);
            return player ? OutOfBounds(player->XPos, player->YPos) : 0;
        }
        case VarStageActiveList: return sceneInfo.activeCategory;
        case VarStageListPos: return ReadStageListPos();
        case VarStageListSize: return ReadStageListSize();
        case VarStageXBoundary1: return curXBoundary1;
        case VarStageXBoundary2: return curXBoundary2;
        case VarStageYBoundary1: return curYBoundary1;
        case VarStageYBoundary2: return curYBoundary2;
        case VarScreenCameraEnabled: return currentCamera ? currentCamera->enabled : 0;
        case VarScreenCameraTarget: return currentCamera ? currentCamera->target : 0;
        case VarScreenCameraStyle: return currentCamera ? currentCamera->style : 0;
        case VarScreenAdjustCameraY: return currentCamera ? currentCamera->adjustY : 0;
        case VarScreenCenterX: return screenCenterX;
        case VarScreenCenterY: return SCREEN_LINES / 2;
        case VarScreenXSize: return screenWidth;
        case VarScreenYSize: return SCREEN_LINES;
        case VarScreenXOffset: return xScrollOffset;
        case VarScreenYOffset: return yScrollOffset;
        case VarTouchScreenDown: return ReadTouch(0, index);
        case VarTouchScreenXPos: return ReadTouch(1, index);
        case VarTouchScreenYPos: return ReadTouch(2, index);
        case VarMusicVolume: return musicVolume;
        case VarMusicCurrentTrack: return currentMusicTrack;
        case VarTileLayerAngle: {
            const TileLayer *layer = GetTileLayer(index);
            return layer ? layer->Angle : 0;
        }
        case VarObjectSpriteSheet: {
            const Object *object = GetObject(index);
            return object ? objectScriptList[object->Type].spriteSheetID : 0;
        }
        case VarEnginePlatformID: return platformID;
        case VarKeyPressAnyStart: return keyPressAnyStart;
        default: return 0; // Engine.Message, Engine.OnlineActive, the frame-skip values, the reserved slot
    }
}

void WriteSpecialVariable(int32_t variable, int32_t index, int32_t value)
{
    switch (variable) {
        case VarObjectIXPos:
        case VarObjectIYPos: {
            Object *object = GetObject(index);
            if (object)
                (variable == VarObjectIXPos ? object->XPos : object->YPos) = PositionFromInteger(value);
            break;
        }
        case VarPlayerIXPos:
        case VarPlayerIYPos: {
            Player *player = GetPlayer(activePlayer);
            if (player)
                (variable == VarPlayerIXPos ? player->XPos : player->YPos) = PositionFromInteger(value);
            break;
        }
        case VarStageActiveList: WriteActiveList(value); break;
        case VarStageListPos: WriteStageListPos(value); break;
        case VarStageXBoundary1: WriteBoundary(curXBoundary1, newXBoundary1, value); break;
        case VarStageXBoundary2: WriteBoundary(curXBoundary2, newXBoundary2, value); break;
        case VarStageYBoundary1: WriteBoundary(curYBoundary1, newYBoundary1, value); break;
        case VarStageYBoundary2: WriteBoundary(curYBoundary2, newYBoundary2, value); break;
        case VarScreenCameraEnabled:
            if (currentCamera)
                currentCamera->enabled = (uint8_t)value;
            break;
        case VarScreenCameraTarget:
            if (currentCamera)
                currentCamera->target = value;
            break;
        case VarScreenCameraStyle:
            if (currentCamera)
                currentCamera->style = (uint8_t)value;
            break;
        case VarScreenAdjustCameraY:
            if (currentCamera)
                currentCamera->adjustY = value;
            break;
        case VarScreenXOffset:
            xScrollOffset = value;
            cameraWindow.left = value;
            cameraWindow.right = value + screenWidth;
            break;
        case VarScreenYOffset:
            yScrollOffset = value;
            cameraWindow.top = value;
            cameraWindow.bottom = value + SCREEN_LINES;
            break;
        case VarMusicVolume: SetMusicVolume(value); break;
        case VarTileLayerAngle: {
            TileLayer *layer = GetTileLayer(index);
            if (layer)
                layer->Angle = (value < 0 ? value + 512 : value) & 511;
            break;
        }
        case VarObjectSpriteSheet: {
            const Object *object = GetObject(index);
            if (object)
                objectScriptList[object->Type].spriteSheetID = value;
            break;
        }
        default: break; // read-only values and the reserved slot
    }
}

int32_t ReadScriptVariable(int32_t variable, int32_t index)
{
    if ((uint32_t)variable >= (uint32_t)VariableCount)
        return 0;
    const VariableInfo &info = VariableTable()[variable];
    if (info.family >= FamilyCamera)
        return ReadSpecialVariable(variable, index);
    const uint8_t *field = VariableField(info, index);
    return field ? LoadField(info, field) : 0;
}

void WriteScriptVariable(int32_t variable, int32_t index, int32_t value)
{
    if ((uint32_t)variable >= (uint32_t)VariableCount)
        return;
    const VariableInfo &info = VariableTable()[variable];
    if (info.family >= FamilyCamera) {
        WriteSpecialVariable(variable, index, value);
        return;
    }
    uint8_t *field = VariableField(info, index);
    if (field)
        StoreField(info, field, value);
}

void ClassifyVariable(DecodedOperand &operand) { ClassifyByTable(VariableTable(), VariableCount, operand); }

} // namespace Legacy::v3
