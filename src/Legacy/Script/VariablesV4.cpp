// The generation 4 script variables: the table of record fields and the variables with behaviour
// of their own.

#include "Legacy/Script/VariablesV4.hpp"

#include <cstddef>

#include "Core/EngineCore.hpp"
#include "Core/GameConfig.hpp"
#include "Graphics/Screens.hpp"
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

namespace Legacy::v4 {

int32_t engineOnlineActive = 0;
int32_t engineSfxVolume = 100;
int32_t engineBgmVolume = 100;
int32_t hapticsEnabled = 0;

namespace {

constexpr int32_t TwoPlayerStageState = 4;

struct Table : VariableTableBuilder<VariableCount> {
    Table();
};

#define ENTITY_FIELD(var, field)                                                                                   \
    Array<decltype(Entity::field)>(Var##var, entityList4, OBJECT_COUNT, sizeof(Entity), offsetof(Entity, field))
#define LAYER_FIELD(var, field)                                                                                    \
    Array<decltype(TileLayer::field)>(Var##var, tileLayers, TILE_LAYER_COUNT, sizeof(TileLayer),                    \
                                      offsetof(TileLayer, field))
#define CAMERA_FIELD(var, field)                                                                                   \
    Array<decltype(Camera::field)>(Var##var, cameras, 2, sizeof(Camera), offsetof(Camera, field))
#define VERTEX_FIELD(var, field)                                                                                   \
    Array<int32_t>(Var##var, vertexBuffer, VERTEXBUFFER_SIZE, sizeof(SceneVertex), offsetof(SceneVertex, field))
#define FACE_FIELD(var, field)                                                                                     \
    Array<int32_t>(Var##var, faceBuffer, FACEBUFFER_SIZE, sizeof(SceneFace), offsetof(SceneFace, field))

// The down and press values of the buttons, in variable order from up to select; L and R are the
// bumpers of the trigger records.
void ControllerFields(Table &table, int32_t first, size_t value)
{
    static const size_t Buttons[12] = {
        offsetof(ControllerState, keyUp), offsetof(ControllerState, keyDown), offsetof(ControllerState, keyLeft),
        offsetof(ControllerState, keyRight), offsetof(ControllerState, keyA), offsetof(ControllerState, keyB),
        offsetof(ControllerState, keyC), offsetof(ControllerState, keyX), offsetof(ControllerState, keyY),
        offsetof(ControllerState, keyZ), offsetof(ControllerState, keyStart), offsetof(ControllerState, keySelect),
    };
    int32_t variable = first;
    for (int32_t b = 0; b < 12; ++b, ++variable) {
        if (b == 10) { // buttonL and buttonR come before start
            const int32_t bumper = (int32_t)(offsetof(TriggerState, keyBumper) + value);
            table.Array<int32_t>(variable++, triggerL, 5, sizeof(TriggerState), bumper);
            table.Array<int32_t>(variable++, triggerR, 5, sizeof(TriggerState), bumper);
        }
        table.Array<int32_t>(variable, controllers, 5, sizeof(ControllerState), (int32_t)(Buttons[b] + value));
    }
}

Table::Table()
{
    for (int32_t t = 0; t < 8; ++t)
        Value(VarTemp0 + t, &scriptEng.tempValue[t]);
    Value(VarCheckResult, &scriptEng.checkResult);
    for (int32_t a = 0; a < 8; ++a)
        Value(VarArrayPos0 + a, &scriptEng.arrayPos[a]);
    Array<int32_t>(VarGlobal, globalVariables, GLOBAL_VARIABLE_MAX, sizeof(GlobalVariable),
                   offsetof(GlobalVariable, value));

    ENTITY_FIELD(ObjectGroupID, groupID);
    ENTITY_FIELD(ObjectType, type);
    ENTITY_FIELD(ObjectPropertyValue, propertyValue);
    ENTITY_FIELD(ObjectXpos, xpos);
    ENTITY_FIELD(ObjectYpos, ypos);
    ENTITY_FIELD(ObjectXvel, xvel);
    ENTITY_FIELD(ObjectYvel, yvel);
    ENTITY_FIELD(ObjectSpeed, speed);
    ENTITY_FIELD(ObjectState, state);
    ENTITY_FIELD(ObjectRotation, rotation);
    ENTITY_FIELD(ObjectScale, scale);
    ENTITY_FIELD(ObjectPriority, priority);
    ENTITY_FIELD(ObjectDrawOrder, drawOrder);
    ENTITY_FIELD(ObjectDirection, direction);
    ENTITY_FIELD(ObjectInkEffect, inkEffect);
    ENTITY_FIELD(ObjectAlpha, alpha);
    ENTITY_FIELD(ObjectFrame, frame);
    ENTITY_FIELD(ObjectAnimation, animation);
    ENTITY_FIELD(ObjectPrevAnimation, prevAnimation);
    ENTITY_FIELD(ObjectAnimationSpeed, animationSpeed);
    ENTITY_FIELD(ObjectAnimationTimer, animationTimer);
    ENTITY_FIELD(ObjectAngle, angle);
    ENTITY_FIELD(ObjectLookPosX, lookPosX);
    ENTITY_FIELD(ObjectLookPosY, lookPosY);
    ENTITY_FIELD(ObjectCollisionMode, collisionMode);
    ENTITY_FIELD(ObjectCollisionPlane, collisionPlane);
    ENTITY_FIELD(ObjectControlMode, controlMode);
    ENTITY_FIELD(ObjectControlLock, controlLock);
    ENTITY_FIELD(ObjectPushing, pushing);
    ENTITY_FIELD(ObjectVisible, visible);
    ENTITY_FIELD(ObjectTileCollisions, tileCollisions);
    ENTITY_FIELD(ObjectInteraction, interaction);
    ENTITY_FIELD(ObjectGravity, gravity);
    ENTITY_FIELD(ObjectUp, up);
    ENTITY_FIELD(ObjectDown, down);
    ENTITY_FIELD(ObjectLeft, left);
    ENTITY_FIELD(ObjectRight, right);
    ENTITY_FIELD(ObjectJumpPress, jumpPress);
    ENTITY_FIELD(ObjectJumpHold, jumpHold);
    ENTITY_FIELD(ObjectScrollTracking, scrollTracking);
    ENTITY_FIELD(ObjectFloorSensorL, floorSensorL);
    ENTITY_FIELD(ObjectFloorSensorC, floorSensorC);
    ENTITY_FIELD(ObjectFloorSensorR, floorSensorR);
    ENTITY_FIELD(ObjectFloorSensorLC, floorSensorLC);
    ENTITY_FIELD(ObjectFloorSensorRC, floorSensorRC);
    for (int32_t v = 0; v < 48; ++v)
        Array<int32_t>(VarObjectValue0 + v, entityList4, OBJECT_COUNT, sizeof(Entity),
                       (int32_t)(offsetof(Entity, values) + v * sizeof(int32_t)));

    Value(VarStageState, &stageState);
    Value(VarStageTimeEnabled, &timeEnabled);
    Value(VarStageMilliSeconds, &stageMilliseconds);
    Value(VarStageSeconds, &stageSeconds);
    Value(VarStageMinutes, &stageMinutes);
    Value(VarStageActNum, &actNumber);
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
    Value(VarStageDebugMode, &debugMode);

    Array<int32_t>(VarScreenDrawListSize, drawLists, DRAW_LIST_COUNT, sizeof(DrawList), offsetof(DrawList, listSize));
    Value(VarScreenShakeX, &cameraShakeX);
    Value(VarScreenShakeY, &cameraShakeY);

    ControllerFields(*this, VarKeyDownUp, offsetof(InputState, down));
    ControllerFields(*this, VarKeyPressUp, offsetof(InputState, press));
    Value(VarMenu1Selection, &textMenus[0].selection1);
    Value(VarMenu2Selection, &textMenus[1].selection1);

    LAYER_FIELD(TileLayerXsize, XSize);
    LAYER_FIELD(TileLayerYsize, YSize);
    LAYER_FIELD(TileLayerType, Type);
    LAYER_FIELD(TileLayerAngle, Angle);
    entries[VarTileLayerAngle].family = FamilySpecial; // the write wraps the angle
    LAYER_FIELD(TileLayerXpos, XPos);
    LAYER_FIELD(TileLayerYpos, YPos);
    LAYER_FIELD(TileLayerZpos, ZPos);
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

    Value(VarScene3DVertexCount, &vertexCount);
    Value(VarScene3DFaceCount, &faceCount);
    Value(VarScene3DProjectionX, &projectionX);
    Value(VarScene3DProjectionY, &projectionY);
    Value(VarScene3DFogColor, &fogColor);
    Value(VarScene3DFogStrength, &fogStrength);
    VERTEX_FIELD(VertexBufferX, x);
    VERTEX_FIELD(VertexBufferY, y);
    VERTEX_FIELD(VertexBufferZ, z);
    VERTEX_FIELD(VertexBufferU, u);
    VERTEX_FIELD(VertexBufferV, v);
    FACE_FIELD(FaceBufferA, a);
    FACE_FIELD(FaceBufferB, b);
    FACE_FIELD(FaceBufferC, c);
    FACE_FIELD(FaceBufferD, d);
    FACE_FIELD(FaceBufferFlag, flag);
    FACE_FIELD(FaceBufferColor, color);

    Array<int32_t>(VarSaveRAM, saveRAM, SAVE_RAM_SIZE / 4, sizeof(int32_t), 0);
    Value(VarEngineState, &engineCore.legacyState);
    Value(VarEngineLanguage, &language);
    Value(VarEngineOnlineActive, &engineOnlineActive);
    Value(VarEngineSfxVolume, &engineSfxVolume);
    Value(VarEngineBgmVolume, &engineBgmVolume);
    Value(VarEngineHapticsEnabled, &hapticsEnabled);

    CAMERA_FIELD(CameraEnabled, enabled);
    CAMERA_FIELD(CameraTarget, target);
    CAMERA_FIELD(CameraStyle, style);
    CAMERA_FIELD(CameraXpos, xpos);
    CAMERA_FIELD(CameraYpos, ypos);
    CAMERA_FIELD(CameraAdjustY, adjustY);
}

#undef ENTITY_FIELD
#undef LAYER_FIELD
#undef CAMERA_FIELD
#undef VERTEX_FIELD
#undef FACE_FIELD

const Table &TheTable()
{
    static const Table table;
    return table;
}

// True when the entity lies strictly within (rangeX, rangeY) pixels of entity `slot` on both axes.
bool NearEntity(const Entity &entity, int32_t slot, int64_t rangeX, int64_t rangeY)
{
    const Entity &other = entityList4[slot];
    const int64_t dx = (int64_t)entity.xpos - other.xpos;
    const int64_t dy = (int64_t)entity.ypos - other.ypos;
    return (dx < 0 ? -dx : dx) < (rangeX << 16) && (dy < 0 ? -dy : dy) < (rangeY << 16);
}

// The camera field a screen variable names, or null without a current camera.
int32_t *CameraValue(int32_t variable)
{
    if (!currentCamera)
        return nullptr;
    switch (variable) {
        case VarScreenCameraTarget: return &currentCamera->target;
        case VarScreenCameraX: return &currentCamera->xpos;
        case VarScreenCameraY: return &currentCamera->ypos;
        default: return &currentCamera->adjustY;
    }
}

// The code word `local` names, or null outside the code.
int32_t *LocalWord(int32_t index) { return (uint32_t)index < (uint32_t)ScriptCodeSize ? &scriptCode[index] : nullptr; }

} // namespace

const VariableInfo *VariableTable() { return TheTable().entries; }

int32_t EntityOutOfBounds(int32_t slot)
{
    const Entity *entity = GetEntity(slot);
    if (!entity)
        return 0;
    const bool small = entity->priority == 6 || entity->priority == 7;
    if (stageState == TwoPlayerStageState) {
        const int64_t rangeX = small ? 384 : 512;
        const int64_t rangeY = small ? 256 : 384;
        return !NearEntity(*entity, 0, rangeX, rangeY) && !NearEntity(*entity, 1, rangeX, rangeY);
    }
    const int64_t x = IntegerPosition(entity->xpos);
    const int64_t y = IntegerPosition(entity->ypos);
    const int64_t left = (int64_t)xScrollOffset - (small ? objectBorderX3 : objectBorderX1);
    const int64_t right = (int64_t)xScrollOffset + (small ? objectBorderX4 : objectBorderX2);
    const int64_t top = (int64_t)yScrollOffset - (small ? 128 : 256);
    const int64_t bottom = (int64_t)yScrollOffset + (small ? 368 : 496);
    return !(x > left && x < right && y > top && y < bottom);
}

int32_t ReadSpecialVariable(int32_t variable, int32_t index)
{
    const Entity *entity = GetEntity(index);
    switch (variable) {
        case VarLocal: {
            const int32_t *word = LocalWord(index);
            return word ? *word : 0;
        }
        case VarObjectEntityPos: return index;
        case VarObjectIxpos: return entity ? IntegerPosition(entity->xpos) : 0;
        case VarObjectIypos: return entity ? IntegerPosition(entity->ypos) : 0;
        case VarObjectCollisionLeft:
        case VarObjectCollisionTop:
        case VarObjectCollisionRight:
        case VarObjectCollisionBottom:
            return entity ? HitboxEdge(objectScriptList[entity->type].animFile, entity->animation, entity->frame,
                                       variable - VarObjectCollisionLeft)
                          : 0;
        case VarObjectOutOfBounds: return EntityOutOfBounds(index);
        case VarObjectSpriteSheet: return entity ? objectScriptList[entity->type].spriteSheetID : 0;
        case VarStageActiveList: return sceneInfo.activeCategory;
        case VarStageListPos: return ReadStageListPos();
        case VarStageListSize: return ReadStageListSize();
        case VarStageCurXBoundary1: return curXBoundary1;
        case VarStageCurXBoundary2: return curXBoundary2;
        case VarStageCurYBoundary1: return curYBoundary1;
        case VarStageCurYBoundary2: return curYBoundary2;
        case VarStageEntityPos: return objectEntityPos;
        case VarScreenCameraEnabled: return currentCamera ? currentCamera->enabled : 0;
        case VarScreenCameraStyle: return currentCamera ? currentCamera->style : 0;
        case VarScreenCameraTarget:
        case VarScreenCameraX:
        case VarScreenCameraY:
        case VarScreenAdjustCameraY: {
            const int32_t *value = CameraValue(variable);
            return value ? *value : 0;
        }
        case VarScreenXcenter: return screenCenterX;
        case VarScreenYcenter: return SCREEN_LINES / 2;
        case VarScreenXsize: return screenWidth;
        case VarScreenYsize: return SCREEN_LINES;
        case VarScreenXoffset: return xScrollOffset;
        case VarScreenYoffset: return yScrollOffset;
        case VarTouchscreenDown: return ReadTouch(0, index);
        case VarTouchscreenXpos: return ReadTouch(1, index);
        case VarTouchscreenYpos: return ReadTouch(2, index);
        case VarMusicVolume: return musicVolume;
        case VarMusicCurrentTrack: return currentMusicTrack;
        case VarTileLayerAngle: {
            const TileLayer *layer = GetTileLayer(index);
            return layer ? layer->Angle : 0;
        }
        case VarEngineDeviceType: return deviceType;
        case VarScreenCurrentID: {
            const ptrdiff_t screen = currentScreen ? currentScreen - screens : 0;
            return screen >= 0 && screen < SCREEN_COUNT ? (int32_t)screen : 0;
        }
        default: return 0; // music.position and the reserved slot
    }
}

void WriteSpecialVariable(int32_t variable, int32_t index, int32_t value)
{
    Entity *entity = GetEntity(index);
    switch (variable) {
        case VarLocal:
            if (int32_t *word = LocalWord(index); word && *word != value) {
                *word = value;
                NoteScriptCodeWrite(4, index);
            }
            break;
        case VarObjectIxpos:
            if (entity)
                entity->xpos = PositionFromInteger(value);
            break;
        case VarObjectIypos:
            if (entity)
                entity->ypos = PositionFromInteger(value);
            break;
        case VarObjectSpriteSheet:
            if (entity)
                objectScriptList[entity->type].spriteSheetID = value;
            break;
        case VarStageActiveList:
            // Lists are taken by number; a number outside the lists changes nothing.
            if (value >= 0 && (size_t)value < sceneCategories.size())
                MoveToStageList(value);
            break;
        case VarStageListPos: WriteStageListPos(value); break;
        case VarStageCurXBoundary1: WriteBoundary(curXBoundary1, newXBoundary1, value); break;
        case VarStageCurXBoundary2: WriteBoundary(curXBoundary2, newXBoundary2, value); break;
        case VarStageCurYBoundary1: WriteBoundary(curYBoundary1, newYBoundary1, value); break;
        case VarStageCurYBoundary2: WriteBoundary(curYBoundary2, newYBoundary2, value); break;
        case VarStageEntityPos:
            if (GetEntity(value))
                objectEntityPos = value;
            break;
        case VarScreenCameraEnabled:
            if (currentCamera)
                currentCamera->enabled = (uint8_t)value;
            break;
        case VarScreenCameraStyle:
            if (currentCamera)
                currentCamera->style = (uint8_t)value;
            break;
        case VarScreenCameraTarget:
        case VarScreenCameraX:
        case VarScreenCameraY:
        case VarScreenAdjustCameraY:
            if (int32_t *field = CameraValue(variable))
                *field = value;
            break;
        case VarScreenXoffset: xScrollOffset = value; break;
        case VarScreenYoffset: yScrollOffset = value; break;
        case VarMusicVolume: SetMusicVolume(value); break;
        case VarTileLayerAngle:
            if (TileLayer *layer = GetTileLayer(index))
                layer->Angle = (value < 0 ? value + 512 : value) & 511;
            break;
        default: break; // read-only values and the reserved slot
    }
}

int32_t ReadScriptVariable(int32_t variable, int32_t index)
{
    if ((uint32_t)variable >= (uint32_t)VariableCount)
        return 0;
    const VariableInfo &info = VariableTable()[variable];
    if (info.family != FamilyRecord)
        return ReadSpecialVariable(variable, index);
    const uint8_t *field = RecordField(info, index);
    return field ? LoadField(info, field) : 0;
}

void WriteScriptVariable(int32_t variable, int32_t index, int32_t value)
{
    if ((uint32_t)variable >= (uint32_t)VariableCount)
        return;
    const VariableInfo &info = VariableTable()[variable];
    if (info.family != FamilyRecord) {
        WriteSpecialVariable(variable, index, value);
        return;
    }
    if (uint8_t *field = RecordField(info, index))
        StoreField(info, field, value);
}

void ClassifyVariable(DecodedOperand &operand)
{
    // `local` at a fixed number is the code word itself.
    if (operand.variable == VarLocal && operand.mode == IndexValue && !operand.fromArray &&
        LocalWord(operand.value)) {
        operand.kind = OperandCodeWord;
        operand.cell = LocalWord(operand.value);
        return;
    }
    ClassifyByTable(VariableTable(), VariableCount, operand);
}

} // namespace Legacy::v4
