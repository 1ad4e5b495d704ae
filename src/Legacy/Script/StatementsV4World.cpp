// Generation 4 statements of the world apart from drawing and the generation 4 additions: entities,
// collision, the stage, tiles and draw lists, touch, audio and save data.

#include <cstring>

#include "Audio/AudioDevice.hpp"
#include "Input/Controllers.hpp"
#include "Legacy/Script/InterpreterSeams.hpp"
#include "Legacy/Script/InterpreterV4.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "Legacy/Script/StatementsV4.hpp"
#include "Legacy/World/LegacyWorld.hpp"
#include "Legacy/World/Parallax.hpp"
#include "Legacy/World/SaveRAM.hpp"

namespace Legacy::v4 {

namespace {

// The record cleared, then the fields every reset entity starts with.
void ResetEntity(Entity &entity, const int32_t *op)
{
    memset(&entity, 0, sizeof(entity));
    entity.type = (uint8_t)op[0];
    entity.propertyValue = (uint8_t)op[1];
    entity.xpos = op[2];
    entity.ypos = op[3];
    entity.drawOrder = 3;
    entity.scale = 512;
    entity.tileCollisions = 1;
    entity.interaction = 1;
    entity.visible = 1;
}

void CreateTempObject(const int32_t *op)
{
    int32_t &position = scriptEng.arrayPos[8];
    const Entity *there = GetEntity(position);
    if (there && there->type) {
        if (++position >= OBJECT_COUNT)
            position = TEMPENTITY_START;
    }
    if (Entity *entity = GetEntity(position)) {
        ResetEntity(*entity, op);
        entity->priority = 1;
    }
}

void ProcessObjectControl(Entity &entity)
{
    if (entity.controlMode < 0 || entity.controlMode > 3)
        return;
    const int32_t c = entity.controlMode + 1;
    const ControllerState &pad = controllers[c];
    const AnalogStickState &stick = stickL[c];
    entity.up = pad.keyUp.down || stick.keyUp.down;
    entity.down = pad.keyDown.down || stick.keyDown.down;
    entity.left = pad.keyLeft.down || stick.keyLeft.down;
    entity.right = pad.keyRight.down || stick.keyRight.down;
    if (entity.left && entity.right) {
        entity.left = 0;
        entity.right = 0;
    }
    entity.jumpPress = pad.keyA.press || pad.keyB.press || pad.keyC.press;
    entity.jumpHold = pad.keyA.down || pad.keyB.down || pad.keyC.down;
}

// Statements that need no current entity; false for the others.
bool RunStageStatement(int32_t opcode, int32_t *op)
{
    switch (opcode) {
        case OpResetObjectEntity:
            if (Entity *entity = GetEntity(op[0]))
                ResetEntity(*entity, op + 1);
            break;
        case OpCreateTempObject: CreateTempObject(op); break;
        case OpBoxCollisionTest:
            BoxCollisionTest(op[0], op[1], op[2], op[3], op[4], op[5], op[6], op[7], op[8], op[9], op[10]);
            break;
        case OpLoadStage: stageState = 0; break;
        case OpSetMusicTrack:
            if (op[2] < 2)
                SetMusicTrack(scriptText, (uint8_t)op[1], (uint8_t)op[2], 0);
            else
                SetMusicTrack(scriptText, (uint8_t)op[1], 1, (uint32_t)op[2]);
            break;
        case OpPlayMusic: PlayMusic(op[0]); break;
        case OpStopMusic: ChangeMusicChannel(0xFF, ChannelFree); break;
        case OpPauseMusic: ChangeMusicChannel(0, ChannelPausedBit); break;
        case OpResumeMusic: ChangeMusicChannel(ChannelPausedBit, 0); break;
        case OpSwapMusicTrack:
            SwapMusicTrack(scriptText, (uint8_t)op[1], op[2] > 1 ? (uint32_t)op[2] : 0, (uint32_t)op[3]);
            break;
        case OpPlaySfx: ::PlaySfx((uint16_t)op[0], (uint32_t)op[1], 255); break;
        case OpStopSfx: ::StopSfx((uint16_t)op[0]); break;
        case OpSetSfxAttributes: SetSfxAttributes((uint16_t)op[0], op[1], (int8_t)op[2]); break;
        case OpObjectTileCollision: ObjectTileCollision(op[0], op[1], op[2], op[3]); break;
        case OpObjectTileGrip: ObjectTileGrip(op[0], op[1], op[2], op[3]); break;
        case OpSetLayerDeformation: SetLayerDeformation(op[0], op[1], op[2], op[3], op[4], op[5]); break;
        case OpCheckTouchRect: scriptEng.checkResult = TouchRectHit(op); break;
        case OpGetTileLayerEntry:
            if (const uint16_t *cell = LayoutCell(op[1], op[2], op[3]))
                op[0] = *cell;
            break;
        case OpSetTileLayerEntry:
            if (uint16_t *cell = LayoutCell(op[1], op[2], op[3]))
                *cell = (uint16_t)op[0];
            break;
        case OpClearDrawList:
            if (DrawList *list = ScriptDrawList(op[0]))
                list->listSize = 0;
            break;
        case OpAddDrawListEntityRef: AddDrawListEntityRef(op); break;
        case OpGetDrawListEntityRef: GetDrawListEntityRef(op); break;
        case OpSetDrawListEntityRef: SetDrawListEntityRef(op); break;
        case OpGet16x16TileInfo: Get16x16TileInfo(op); break;
        case OpSet16x16TileInfo: Set16x16TileInfo(op); break;
        case OpCopy16x16Tile: Copy16x16Tile(op); break;
        case OpReadSaveRAM: scriptEng.checkResult = ReadSaveRAM(); break;
        case OpWriteSaveRAM: scriptEng.checkResult = WriteSaveRAM(); break;
        default: return false;
    }
    return true;
}

} // namespace

void RunWorldStatement(int32_t opcode, uint8_t event)
{
    int32_t *op = scriptEng.operands;
    if (RunStageStatement(opcode, op) || RunAddedStatement(opcode))
        return;
    Entity *entity = CurrentEntity();
    switch (opcode) {
        case OpProcessObjectMovement:
            if (!entity)
                return;
            if (entity->tileCollisions) {
                ProcessTileCollision(entity);
            }
            else {
                entity->xpos = (int32_t)((uint32_t)entity->xpos + (uint32_t)entity->xvel);
                entity->ypos = (int32_t)((uint32_t)entity->ypos + (uint32_t)entity->yvel);
            }
            return;
        case OpProcessObjectControl:
            if (entity)
                ProcessObjectControl(*entity);
            return;
        case OpGetAnimationByName:
            if (entity)
                op[0] = AnimationByName(objectScriptList[entity->type].animFile, scriptText);
            return;
        default: RunDrawingStatement(opcode, event); return;
    }
}

} // namespace Legacy::v4
