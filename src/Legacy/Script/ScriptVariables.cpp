// The script variables both legacy generations give the same meaning: the shared accessors (their
// descriptors and the ones with behaviour of their own), hitbox edges, touch points, the stage
// list. Which slot of a generation uses which accessor lives in its list (VariableListV3.inc,
// VariableListV4.inc); a generation's own slots live in VariablesV3.cpp and VariablesV4.cpp.

#include "Legacy/Script/ScriptVariables.hpp"

#include <algorithm>
#include <cstddef>

#include "Core/EngineCore.hpp"
#include "Core/GameConfig.hpp"
#include "Input/Controllers.hpp"
#include "KOBU/SceneList.hpp"
#include "Legacy/Script/InterpreterSeams.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/World/Cameras.hpp"
#include "Legacy/World/GlobalVariables.hpp"
#include "Legacy/World/LegacyWorld.hpp"
#include "Legacy/World/Objects.hpp"
#include "Legacy/World/Parallax.hpp"
#include "Legacy/World/SaveRAM.hpp"
#include "Legacy/World/Scene3D.hpp"
#include "Legacy/World/ScreenValues.hpp"
#include "Legacy/World/StageGlobals.hpp"
#include "Legacy/World/StageLayers.hpp"
#include "Scene/SceneInfo.hpp"

namespace Legacy {

namespace {

// Null when activeCategory is past the end of sceneCategories; callers then fall back to 0 or to
// the absolute list position.
SceneListCategory *ActiveStageList()
{
    if (sceneInfo.activeCategory >= sceneCategories.size())
        return nullptr;
    return &sceneCategories[sceneInfo.activeCategory];
}

// Builds the descriptor of each shared accessor once per call of SharedVariableTable, from the
// shared engine globals and the generation's own values.
struct SharedTable : VariableTableBuilder<AccessCount> {
    explicit SharedTable(const GenerationValues &values);
};

// One element per tile layer, each reached by the TileLayer stride plus the field offset. The
// field's own type, taken with decltype, sets the width read.
#define LAYER_FIELD(access, field)                                                                                 \
    Array<decltype(TileLayer::field)>(Access##access, tileLayers, TILE_LAYER_COUNT, sizeof(TileLayer),              \
                                      offsetof(TileLayer, field))
// Vertex and face fields come from the buffers that the generation's values supply, and are read
// as int32_t.
#define VERTEX_FIELD(access, field)                                                                                \
    Array<int32_t>(Access##access, values.vertexBuffer, VERTEXBUFFER_SIZE, sizeof(SceneVertex),                   \
                   offsetof(SceneVertex, field))
#define FACE_FIELD(access, field)                                                                                  \
    Array<int32_t>(Access##access, values.faceBuffer, FACEBUFFER_SIZE, sizeof(SceneFace), offsetof(SceneFace, field))

// The down (value: offsetof down) or press values of the buttons, from up to select in accessor
// order; L and R are the bumpers of the trigger records.
void ButtonFields(SharedTable &table, int32_t first, size_t value)
{
    // Entries 10 and 11 are never read; the loop sends L and R to the trigger records instead.
    static const size_t Buttons[14] = {
        offsetof(ControllerState, keyUp),    offsetof(ControllerState, keyDown), offsetof(ControllerState, keyLeft),
        offsetof(ControllerState, keyRight), offsetof(ControllerState, keyA),    offsetof(ControllerState, keyB),
        offsetof(ControllerState, keyC),     offsetof(ControllerState, keyX),    offsetof(ControllerState, keyY),
        offsetof(ControllerState, keyZ),     0,                                  0,
        offsetof(ControllerState, keyStart), offsetof(ControllerState, keySelect),
    };
    for (int32_t b = 0; b < 14; ++b) {
        if (b == 10 || b == 11) {
            // The bumper field offset plus value reaches the down or press part of the bumper's
            // input record.
            const int32_t bumper = (int32_t)(offsetof(TriggerState, keyBumper) + value);
            // Five records each for triggerL, triggerR and controllers, taken stride apart.
            table.Array<int32_t>(first + b, b == 10 ? triggerL : triggerR, 5, sizeof(TriggerState), bumper);
            continue;
        }
        // The button's offset plus value picks down or press. For example, keyA plus
        // offsetof(InputState, press) is the A press value.
        table.Array<int32_t>(first + b, controllers, 5, sizeof(ControllerState), (int32_t)(Buttons[b] + value));
    }
}

SharedTable::SharedTable(const GenerationValues &values)
{
    // Temp and ArrayPos accessors point into the generation's own arrays. Only arrayPosCount of
    // the ArrayPos slots are set, so a generation with fewer positions leaves the later slots as
    // the builder made them.
    for (int32_t t = 0; t < 8; ++t)
        Value(AccessTemp0 + t, &values.tempValue[t]);
    Value(AccessCheckResult, values.checkResult);
    for (int32_t a = 0; a < values.arrayPosCount; ++a)
        Value(AccessArrayPos0 + a, &values.arrayPos[a]);
    // One accessor covers all global variables, read from the value field of each GlobalVariable
    // record.
    Array<int32_t>(AccessGlobal, globalVariables, GLOBAL_VARIABLE_MAX, sizeof(GlobalVariable),
                   offsetof(GlobalVariable, value));

    Value(AccessStageState, &stageState);
    Value(AccessStageTimeEnabled, &timeEnabled);
    Value(AccessStageMilliSeconds, &stageMilliseconds);
    Value(AccessStageSeconds, &stageSeconds);
    Value(AccessStageMinutes, &stageMinutes);
    Value(AccessStageActNum, &actNumber);
    Value(AccessStagePauseEnabled, &pauseEnabled);
    Value(AccessStageNewXBoundary1, &newXBoundary1);
    Value(AccessStageNewXBoundary2, &newXBoundary2);
    Value(AccessStageNewYBoundary1, &newYBoundary1);
    Value(AccessStageNewYBoundary2, &newYBoundary2);
    // The deformation tables take consecutive accessors from AccessStageDeformationData0, so the
    // accessor order must match the table order.
    for (int32_t d = 0; d < DEFORMATION_TABLE_COUNT; ++d)
        Array<int32_t>(AccessStageDeformationData0 + d, deformationData[d], DEFORMATION_SIZE, sizeof(int32_t), 0);
    Value(AccessStageWaterLevel, &waterLevel);
    // Active layer slots are single bytes, one byte apart.
    Array<uint8_t>(AccessStageActiveLayer, activeTileLayers, ACTIVE_LAYER_SLOTS, 1, 0);
    Value(AccessStageMidPoint, &stageMidPoint);
    // The player list position is a location the generation supplies, not a shared global.
    Value(AccessStagePlayerListPos, values.playerListPos);
    Value(AccessStageDebugMode, &debugMode);

    // Each draw list's listSize, one element per draw list.
    Array<int32_t>(AccessScreenDrawListSize, drawLists, DRAW_LIST_COUNT, sizeof(DrawList),
                   offsetof(DrawList, listSize));
    Value(AccessScreenShakeX, &cameraShakeX);
    Value(AccessScreenShakeY, &cameraShakeY);

    // Fills two runs of 14 consecutive accessors: held buttons from AccessKeyDownUp and newly
    // pressed buttons from AccessKeyPressUp.
    ButtonFields(*this, AccessKeyDownUp, offsetof(InputState, down));
    ButtonFields(*this, AccessKeyPressUp, offsetof(InputState, press));
    // Only selection1 of the first two text menus is exposed.
    Value(AccessMenu1Selection, &textMenus[0].selection1);
    Value(AccessMenu2Selection, &textMenus[1].selection1);

    LAYER_FIELD(TileLayerXSize, XSize);
    LAYER_FIELD(TileLayerYSize, YSize);
    LAYER_FIELD(TileLayerType, Type);
    LAYER_FIELD(TileLayerXPos, XPos);
    LAYER_FIELD(TileLayerYPos, YPos);
    LAYER_FIELD(TileLayerZPos, ZPos);
    LAYER_FIELD(TileLayerParallaxFactor, ParallaxFactor);
    LAYER_FIELD(TileLayerScrollSpeed, ScrollSpeed);
    LAYER_FIELD(TileLayerScrollPos, ScrollPos);
    LAYER_FIELD(TileLayerDeformationOffset, DeformationOffset);
    LAYER_FIELD(TileLayerDeformationOffsetW, DeformationOffsetW);
    // The six arrays must stay in the order of the accessors that start at
    // AccessHParallaxParallaxFactor, because p is added to that accessor.
    const int32_t *parallax[6] = {hParallax.parallaxFactor, hParallax.scrollSpeed, hParallax.scrollPos,
                                  vParallax.parallaxFactor, vParallax.scrollSpeed, vParallax.scrollPos};
    for (int32_t p = 0; p < 6; ++p)
        Array<int32_t>(AccessHParallaxParallaxFactor + p, (void *)parallax[p], PARALLAX_COUNT, sizeof(int32_t), 0);

    Value(AccessScene3DVertexCount, &vertexCount);
    Value(AccessScene3DFaceCount, &faceCount);
    Value(AccessScene3DProjectionX, &projectionX);
    Value(AccessScene3DProjectionY, &projectionY);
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

    // Save RAM is exposed as int32_t words, so the element count is the byte size divided by 4.
    Array<int32_t>(AccessSaveRAM, saveRAM, SAVE_RAM_SIZE / 4, sizeof(int32_t), 0);
    Value(AccessEngineState, &engineCore.legacyState);
    Value(AccessEngineLanguage, &language);
    // Volume and haptics locations come from the generation's values.
    Value(AccessEngineSfxVolume, values.sfxVolume);
    Value(AccessEngineBgmVolume, values.bgmVolume);
    Value(AccessEngineHapticsEnabled, values.hapticsEnabled);
}

#undef LAYER_FIELD
#undef VERTEX_FIELD
#undef FACE_FIELD

} // namespace

// Builds a fresh table on each call and copies all AccessCount descriptors. The descriptors array
// must hold at least AccessCount entries.
void SharedVariableTable(const GenerationValues &values, VariableInfo *descriptors)
{
    const SharedTable table(values);
    std::copy(table.entries, table.entries + AccessCount, descriptors);
}

// The camera value an accessor names, or null without a current camera.
static int32_t *CameraValue(VariableAccess access)
{
    if (!currentCamera)
        return nullptr;
    // Any accessor other than the camera target gets adjustY, so callers pass only the two camera
    // accessors.
    return access == AccessScreenCameraTarget ? &currentCamera->target : &currentCamera->adjustY;
}

// Computes the shared variables that are not one plain memory location. An accessor with no case
// here reads 0.
int32_t ReadSharedVariable(VariableAccess access, int32_t index)
{
    switch (access) {
        case AccessStageListPos: return ReadStageListPos();
        case AccessStageListSize: return ReadStageListSize();
        case AccessStageXBoundary1: return curXBoundary1;
        case AccessStageXBoundary2: return curXBoundary2;
        case AccessStageYBoundary1: return curYBoundary1;
        case AccessStageYBoundary2: return curYBoundary2;
        // Without a current camera, the camera values read 0.
        case AccessScreenCameraEnabled: return currentCamera ? currentCamera->enabled : 0;
        case AccessScreenCameraStyle: return currentCamera ? currentCamera->style : 0;
        case AccessScreenCameraTarget:
        case AccessScreenAdjustCameraY: {
            const int32_t *value = CameraValue(access);
            return value ? *value : 0;
        }
        case AccessScreenCenterX: return screenCenterX;
        // Centre Y and Y size are derived from SCREEN_LINES rather than stored.
        case AccessScreenCenterY: return SCREEN_LINES / 2;
        case AccessScreenXSize: return screenWidth;
        case AccessScreenYSize: return SCREEN_LINES;
        // Touch reads check the index in ReadTouch.
        case AccessTouchDown: return ReadTouch(0, index);
        case AccessTouchXPos: return ReadTouch(1, index);
        case AccessTouchYPos: return ReadTouch(2, index);
        case AccessMusicVolume: return musicVolume;
        case AccessMusicCurrentTrack: return currentMusicTrack;
        case AccessTileLayerAngle: {
            // A null layer from GetTileLayer reads as angle 0.
            const TileLayer *layer = GetTileLayer(index);
            return layer ? layer->Angle : 0;
        }
        default: return 0;
    }
}

// Writes to accessors with no case here, such as the list size or the screen sizes, are dropped.
void WriteSharedVariable(VariableAccess access, int32_t index, int32_t value)
{
    switch (access) {
        case AccessStageListPos: WriteStageListPos(value); break;
        // WriteBoundary receives both the current and the new boundary for the same edge.
        case AccessStageXBoundary1: WriteBoundary(curXBoundary1, newXBoundary1, value); break;
        case AccessStageXBoundary2: WriteBoundary(curXBoundary2, newXBoundary2, value); break;
        case AccessStageYBoundary1: WriteBoundary(curYBoundary1, newYBoundary1, value); break;
        case AccessStageYBoundary2: WriteBoundary(curYBoundary2, newYBoundary2, value); break;
        case AccessScreenCameraEnabled:
        case AccessScreenCameraStyle:
            // The value is cast to uint8_t, so 257 is written as 1. Without a camera, the write is
            // dropped.
            if (currentCamera)
                (access == AccessScreenCameraEnabled ? currentCamera->enabled : currentCamera->style) = (uint8_t)value;
            break;
        case AccessScreenCameraTarget:
        case AccessScreenAdjustCameraY:
            if (int32_t *field = CameraValue(access))
                *field = value;
            break;
        case AccessMusicVolume: SetMusicVolume(value); break;
        case AccessTileLayerAngle:
            // Wraps the angle into 0–511: -1 becomes 511 and 600 becomes 88.
            if (TileLayer *layer = GetTileLayer(index))
                layer->Angle = (value < 0 ? value + 512 : value) & 511;
            break;
        default: break; // read-only values
    }
}

// Follows the animation through animationList, the frame through animFrames and the hitbox through
// hitboxList. Each combined offset is range-checked (1024, 4096, 32) before use, and a null file
// or any miss gives 0. edge & 3 selects left, top, right or bottom, and only the first entry of
// that edge is returned.
int32_t HitboxEdge(const AnimationFile *file, int32_t animation, int32_t frame, int32_t edge)
{
    if (!file)
        return 0;
    // 64-bit sums keep offset plus index from overflowing before the range check.
    const int64_t at = (int64_t)file->animListOffset + animation;
    if (at < 0 || at >= 1024)
        return 0;
    const int64_t frameAt = (int64_t)animationList[at].frameListOffset + frame;
    if (frameAt < 0 || frameAt >= 4096)
        return 0;
    const int64_t hitbox = (int64_t)file->hitboxListOffset + animFrames[frameAt].hitbox;
    if (hitbox < 0 || hitbox >= 32)
        return 0;
    const HitboxSet &set = hitboxList[hitbox];
    const int8_t *edges[4] = {set.left, set.top, set.right, set.bottom};
    return edges[edge & 3][0];
}

int32_t ReadTouch(int32_t what, int32_t index)
{
    // The unsigned cast turns negative indexes into large ones, so they read 0 like indexes of 16
    // or more.
    if ((uint32_t)index >= 16)
        return 0;
    // `what` 0 reads down, 1 reads x scaled by screenWidth, and any other value reads y scaled by
    // SCREEN_LINES. Each result is converted to int32_t.
    switch (what) {
        case 0: return touchStates.down[index];
        case 1: return (int32_t)(touchStates.x[index] * screenWidth);
        default: return (int32_t)(touchStates.y[index] * SCREEN_LINES);
    }
}

int32_t ReadStageListPos()
{
    const SceneListCategory *list = ActiveStageList();
    // Relative to the active category's first scene. Without a category, this is the absolute list
    // position.
    return sceneInfo.listPos - (list ? list->sceneOffsetStart : 0);
}

int32_t ReadStageListSize()
{
    const SceneListCategory *list = ActiveStageList();
    return list ? list->sceneCount : 0;
}

void WriteStageListPos(int32_t value)
{
    const SceneListCategory *list = ActiveStageList();
    if (!list)
        return;
    const int64_t position = (int64_t)list->sceneOffsetStart + value;
    // The absolute position is start + value, and it is kept only within 0..sceneOffsetEnd;
    // otherwise listPos is unchanged. With start 10 and end 14, value 3 gives 13, and value 5 (15)
    // is refused.
    if (position <= list->sceneOffsetEnd && position >= 0)
        sceneInfo.listPos = (uint16_t)position;
}

void MoveToStageList(int32_t chosen)
{
    const SceneListCategory *old = ActiveStageList();
    // The old category's first scene is needed to keep the same relative position after the move.
    const int32_t oldFirst = old ? old->sceneOffsetStart : 0;
    // Stored as uint8_t before the range check. The check uses the uncast chosen value, so an
    // out-of-range choice returns here with listPos unchanged.
    sceneInfo.activeCategory = (uint8_t)chosen;
    if ((size_t)chosen >= sceneCategories.size())
        return;
    const SceneListCategory &list = sceneCategories[chosen];
    // Keeps the relative position and clamps it to the new end. For example, old start 10 and
    // listPos 12 give relative 2; a new category from 30 to 31 gives 32, clamped to 31.
    int32_t position = sceneInfo.listPos - oldFirst + list.sceneOffsetStart;
    if (position > list.sceneOffsetEnd)
        position = list.sceneOffsetEnd;
    // A negative result leaves listPos unchanged.
    if (position >= 0)
        sceneInfo.listPos = (uint16_t)position;
}

} // namespace Legacy
