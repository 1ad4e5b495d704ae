// The generation 4 script variables of its own (the slots VariableListV4.inc marks Own): the entity
// and camera fields, `local` and the variables with behaviour of their own. The slots both
// generations share are served by ScriptVariables.cpp.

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

// Starts at 0. The table's Value entry for VarEngineOnlineActive points here, so a script write to
// that variable lands in this integer directly.
int32_t engineOnlineActive = 0;
// Both volumes start at full scale (100). The Shared list in the table constructor passes their
// addresses, so the shared slots read and write these integers.
int32_t engineSfxVolume = 100;
int32_t engineBgmVolume = 100;
int32_t hapticsEnabled = 0;

namespace {

// When stageState equals this value, EntityOutOfBounds tests distance from entities 0 and 1
// instead of the scroll window.
constexpr int32_t TwoPlayerStageState = 4;

// A builder with one entry per variable number. It is constructed once, inside TheTable.
struct Table : VariableTableBuilder<VariableCount> {
    Table();
};

// Binds Var<var> to one field of each of the OBJECT_COUNT entities in entityList4. decltype of the
// field gives the width and sign. For ObjectXpos and index 5, the field is at base + 5 *
// sizeof(Entity) + offsetof(Entity, xpos).
#define ENTITY_FIELD(var, field)                                                                                   \
    Array<decltype(Entity::field)>(Var##var, entityList4, OBJECT_COUNT, sizeof(Entity), offsetof(Entity, field))
// The same binding over the two Camera records. An index of 2 or more is outside the record count.
#define CAMERA_FIELD(var, field)                                                                                   \
    Array<decltype(Camera::field)>(Var##var, cameras, 2, sizeof(Camera), offsetof(Camera, field))

Table::Table()
{
    // Binds the slots both generations share to this generation's storage: the script engine's
    // temp values, check result and array positions, the sound and haptics integers above, the
    // player list position, and the vertex and face buffers.
    Shared(variableAccess, {scriptEng.tempValue, &scriptEng.checkResult, scriptEng.arrayPos, 8, &engineSfxVolume,
                            &engineBgmVolume, &hapticsEnabled, &playerListPos, vertexBuffer, faceBuffer});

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
    // The 48 value words sit side by side in Entity::values. Variable VarObjectValue0 + v reads
    // word v, so v = 3 sits at offsetof(values) + 12. The loop relies on these 48 variable numbers
    // being consecutive.
    for (int32_t v = 0; v < 48; ++v)
        Array<int32_t>(VarObjectValue0 + v, entityList4, OBJECT_COUNT, sizeof(Entity),
                       (int32_t)(offsetof(Entity, values) + v * sizeof(int32_t)));

    // Single values with no record array, bound by address.
    Value(VarScene3DFogColor, &fogColor);
    Value(VarScene3DFogStrength, &fogStrength);
    Value(VarEngineOnlineActive, &engineOnlineActive);

    CAMERA_FIELD(CameraEnabled, enabled);
    CAMERA_FIELD(CameraTarget, target);
    CAMERA_FIELD(CameraStyle, style);
    CAMERA_FIELD(CameraXpos, xpos);
    CAMERA_FIELD(CameraYpos, ypos);
    CAMERA_FIELD(CameraAdjustY, adjustY);
}

#undef ENTITY_FIELD
#undef CAMERA_FIELD

// The function-local static is built on the first call and reused afterwards. C++11 makes that
// first construction happen once even when calls race.
const Table &TheTable()
{
    static const Table table;
    return table;
}

// True when the entity lies strictly within (rangeX, rangeY) pixels of entity `slot` on both axes.
bool NearEntity(const Entity &entity, int32_t slot, int64_t rangeX, int64_t rangeY)
{
    // No slot check is made here; the callers in this file pass only slots 0 and 1.
    const Entity &other = entityList4[slot];
    const int64_t dx = (int64_t)entity.xpos - other.xpos;
    const int64_t dy = (int64_t)entity.ypos - other.ypos;
    // Positions are 16.16 fixed point, so the pixel ranges are shifted left by 16 before
    // comparing. The 64-bit widening keeps the difference and the shift from overflowing. For
    // example, rangeX 384 becomes 25165824, so an entity 400 pixels away (26214400) is not near.
    return (dx < 0 ? -dx : dx) < (rangeX << 16) && (dy < 0 ? -dy : dy) < (rangeY << 16);
}

// The camera position a screen variable names, or null without a current camera.
int32_t *CameraValue(int32_t variable)
{
    // Any variable other than VarScreenCameraX selects ypos.
    if (!currentCamera)
        return nullptr;
    return variable == VarScreenCameraX ? &currentCamera->xpos : &currentCamera->ypos;
}

// The code word `local` names, or null outside the code.
int32_t *LocalWord(int32_t index) { return (uint32_t)index < (uint32_t)ScriptCodeSize ? &scriptCode[index] : nullptr; }

} // namespace

const VariableInfo *VariableTable() { return TheTable().entries; }

// A slot with no entity reads 0, meaning in bounds. Priorities 6 and 7 use the smaller window. In
// the two-player state, an entity is out only when it is far from both entity 0 and entity 1.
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
    // The comparisons are strict, so a position exactly on an edge counts as out. For example,
    // with yScrollOffset 500 and a normal priority, top is 244 and bottom is 996, so y = 244 is
    // out.
    const int64_t x = IntegerPosition(entity->xpos);
    const int64_t y = IntegerPosition(entity->ypos);
    const int64_t left = (int64_t)xScrollOffset - (small ? objectBorderX3 : objectBorderX1);
    const int64_t right = (int64_t)xScrollOffset + (small ? objectBorderX4 : objectBorderX2);
    const int64_t top = (int64_t)yScrollOffset - (small ? 128 : 256);
    const int64_t bottom = (int64_t)yScrollOffset + (small ? 368 : 496);
    return !(x > left && x < right && y > top && y < bottom);
}

// The entity is looked up once from the index. An index that names no entity makes every entity
// variable read 0. For `local`, the index names a code word instead.
int32_t ReadSpecialVariable(int32_t variable, int32_t index)
{
    const Entity *entity = GetEntity(index);
    switch (variable) {
        case VarLocal: {
            const int32_t *word = LocalWord(index);
            return word ? *word : 0;
        }
        // The index itself is the value, so a script can learn which slot it addressed.
        case VarObjectEntityPos: return index;
        case VarObjectIxpos: return entity ? IntegerPosition(entity->xpos) : 0;
        case VarObjectIypos: return entity ? IntegerPosition(entity->ypos) : 0;
        case VarObjectCollisionLeft:
        case VarObjectCollisionTop:
        case VarObjectCollisionRight:
        case VarObjectCollisionBottom:
            // The offset from VarObjectCollisionLeft selects edge 0 to 3. This needs Left, Top,
            // Right and Bottom numbered consecutively in that order.
            return entity ? HitboxEdge(objectScriptList[entity->type].animFile, entity->animation, entity->frame,
                                       variable - VarObjectCollisionLeft)
                          : 0;
        case VarObjectOutOfBounds: return EntityOutOfBounds(index);
        case VarObjectSpriteSheet: return entity ? objectScriptList[entity->type].spriteSheetID : 0;
        case VarStageActiveList: return sceneInfo.activeCategory;
        case VarStageEntityPos: return objectEntityPos;
        case VarScreenCameraX:
        case VarScreenCameraY: {
            const int32_t *value = CameraValue(variable);
            return value ? *value : 0;
        }
        case VarScreenXoffset: return xScrollOffset;
        case VarScreenYoffset: return yScrollOffset;
        case VarEngineDeviceType: return deviceType;
        case VarScreenCurrentID: {
            // The screen number is the pointer's distance from the start of screens. Having no
            // current screen, or a result outside SCREEN_COUNT, reads 0.
            const ptrdiff_t screen = currentScreen ? currentScreen - screens : 0;
            return screen >= 0 && screen < SCREEN_COUNT ? (int32_t)screen : 0;
        }
        default: // music.position and the reserved slot read 0
            // Every other number goes to the shared slot that SlotAccess finds for it in
            // variableAccess.
            return ReadSharedVariable(SlotAccess(variableAccess, VariableCount, variable), index);
    }
}

void WriteSpecialVariable(int32_t variable, int32_t index, int32_t value)
{
    Entity *entity = GetEntity(index);
    switch (variable) {
        case VarLocal:
            // The word is stored only when the value changes, so NoteScriptCodeWrite hears of real
            // changes only. An index outside the code is ignored.
            if (int32_t *word = LocalWord(index); word && *word != value) {
                *word = value;
                NoteScriptCodeWrite(4, index);
            }
            break;
        // PositionFromInteger is the reverse of the read's IntegerPosition, turning a whole pixel
        // back into the stored position.
        case VarObjectIxpos:
            if (entity)
                entity->xpos = PositionFromInteger(value);
            break;
        case VarObjectIypos:
            if (entity)
                entity->ypos = PositionFromInteger(value);
            break;
        case VarObjectSpriteSheet:
            // The sheet belongs to the object script of the entity's type, so the write affects
            // every entity of that type.
            if (entity)
                objectScriptList[entity->type].spriteSheetID = value;
            break;
        case VarStageActiveList:
            // Lists are taken by number; a number outside the lists changes nothing.
            if (value >= 0 && (size_t)value < sceneCategories.size())
                MoveToStageList(value);
            break;
        case VarStageEntityPos:
            // objectEntityPos only ever takes a slot that GetEntity accepts; any other value
            // leaves it unchanged.
            if (GetEntity(value))
                objectEntityPos = value;
            break;
        case VarScreenCameraX:
        case VarScreenCameraY:
            if (int32_t *field = CameraValue(variable))
                *field = value;
            break;
        // The scroll offsets are stored as given, with no range check.
        case VarScreenXoffset: xScrollOffset = value; break;
        case VarScreenYoffset: yScrollOffset = value; break;
        default: WriteSharedVariable(SlotAccess(variableAccess, VariableCount, variable), index, value); break;
    }
}

// Table variables resolve through RecordField; the numbers the table leaves to special handling go
// to ReadSpecialVariable.
int32_t ReadScriptVariable(int32_t variable, int32_t index)
{
    return ReadByTable<RecordField, ReadSpecialVariable>(VariableTable(), VariableCount, variable, index);
}

// Writes take the same route: RecordField for table fields, otherwise WriteSpecialVariable.
void WriteScriptVariable(int32_t variable, int32_t index, int32_t value)
{
    WriteByTable<RecordField, WriteSpecialVariable>(VariableTable(), VariableCount, variable, index, value);
}

// A `local` with a constant, in-range index becomes a direct cell on the code word, so the
// translation reaches the word without a lookup at run time. Every other operand is classified by
// the table.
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
