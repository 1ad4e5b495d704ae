// Generation 3 statements of the world apart from drawing: objects and players, collision, the
// stage, tiles and draw lists, touch, audio, video, save data, achievements and engine callbacks.

#include <cstring>

#include "Audio/AudioDevice.hpp"
#include "Input/Controllers.hpp"
#include "Legacy/Script/InterpreterSeams.hpp"
#include "Legacy/Script/InterpreterV3.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "Legacy/Script/ScriptText.hpp"
#include "Legacy/Script/StatementsShared.hpp"
#include "Legacy/Script/StatementsV3.hpp"
#include "Legacy/World/LegacyAchievements.hpp"
#include "Legacy/World/LegacyGameConfig.hpp"
#include "Legacy/World/LegacyWorld.hpp"
#include "Legacy/World/NotifyCallbacks.hpp"
#include "Legacy/World/Parallax.hpp"
#include "Legacy/World/SaveRAM.hpp"
#include "Legacy/World/ScreenValues.hpp"
#include "Legacy/World/StageLayers.hpp"

namespace Legacy::v3 {

namespace {

void ResetObject(Object &object, const int32_t *op)
{
    object.Type = (uint8_t)op[1];
    object.PropertyValue = (uint8_t)op[2];
    object.XPos = op[3];
    object.YPos = op[4];
    object.State = 0;
    object.Priority = 0;
    object.DrawOrder = 3;
    object.Direction = 0;
    object.Frame = 0;
    object.Scale = 512;
    object.Rotation = 0;
    object.InkEffect = 0;
    object.Value0 = object.Value1 = object.Value2 = object.Value3 = 0;
    object.Value4 = object.Value5 = object.Value6 = object.Value7 = 0;
}

void CreateTempObject(const int32_t *op)
{
    int32_t &position = scriptEng.arrayPos[2];
    const Object *there = GetObject(position);
    if (there && there->Type) {
        if (++position >= OBJECT_COUNT)
            position = TEMPENTITY_START;
    }
    Object *object = GetObject(position);
    if (!object)
        return;
    const int32_t fields[5] = {0, op[0], op[1], op[2], op[3]};
    ResetObject(*object, fields);
    object->Priority = 1;
    object->PrevAnimation = 0;
    object->Animation = 0;
    object->Alpha = 0;
    object->AnimationTimer = 0;
    object->AnimationSpeed = 0;
}

void PlayerObjectCollision(const Object &object, const int32_t *op)
{
    if (!GetPlayer(activePlayer))
        return;
    const int32_t x = IntegerPosition(object.XPos);
    const int32_t y = IntegerPosition(object.YPos);
    // The fixed-point box: the object's position plus the edges in whole pixels.
    const int32_t left = (int32_t)((uint32_t)object.XPos + ((uint32_t)op[1] << 16));
    const int32_t top = (int32_t)((uint32_t)object.YPos + ((uint32_t)op[2] << 16));
    const int32_t right = (int32_t)((uint32_t)object.XPos + ((uint32_t)op[3] << 16));
    const int32_t bottom = (int32_t)((uint32_t)object.YPos + ((uint32_t)op[4] << 16));
    switch (op[0]) {
        case 0: TouchCollision(x + op[1], y + op[2], x + op[3], y + op[4]); break;
        case 1: BoxCollision(left, top, right, bottom); break;
        case 2: BoxCollision2(left, top, right, bottom); break;
        case 3: PlatformCollision(left, top, right, bottom); break;
        case 4: ContactBoxCollision(left, top, right, bottom); break;
        case 5: TouchCollision2(x + op[1], y + op[2], x + op[3], y + op[4]); break;
        default: break;
    }
}

void ObjectTileCollision(const int32_t *op)
{
    switch (op[0]) {
        case 0: ObjectFloorCollision(op[1], op[2], op[3]); break;
        case 1: ObjectLeftWallCollision(op[1], op[2], op[3]); break;
        case 2: ObjectRightWallCollision(op[1], op[2], op[3]); break;
        case 3: ObjectRoofCollision(op[1], op[2], op[3]); break;
        default: break;
    }
}

void ObjectTileGrip(const int32_t *op)
{
    switch (op[0]) {
        case 0: ObjectFloorGrip(op[1], op[2], op[3]); break;
        case 1: ObjectLeftWallGrip(op[1], op[2], op[3]); break;
        case 2: ObjectRightWallGrip(op[1], op[2], op[3]); break;
        case 3: ObjectRoofGrip(op[1], op[2], op[3]); break;
        case 4: ObjectContactGrip(op[1], op[2], op[3]); break;
        default: break;
    }
}

void LoadScriptVideo()
{
    char name[ScriptTextSize + 8];
    snprintf(name, sizeof(name), "%s.ogv", scriptText);
    LoadVideo(name, 0.0, CheckVideoSkip);
}

// Statements that need no current object; false for the others.
bool RunStageStatement(int32_t opcode, int32_t *op)
{
    DrawList *list = ScriptDrawList(op[0]);
    switch (opcode) {
        case OpResetObjectEntity:
            if (Object *object = GetObject(op[0]))
                ResetObject(*object, op);
            break;
        case OpCreateTempObject: CreateTempObject(op); break;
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
        case OpPlaySfx: ::PlaySfx((uint16_t)op[0], (uint32_t)op[1], 255); break;
        case OpStopSfx: ::StopSfx((uint16_t)op[0]); break;
        case OpSetSfxAttributes: {
            const int32_t channel = ::PlaySfx((uint16_t)op[0], 0, 255);
            SetSfxAttributes(channel, op[1], (int8_t)op[2]);
            break;
        }
        case OpPlayStageSfx: ::PlaySfx((uint16_t)(op[0] + globalSfxCount), (uint32_t)op[1], 255); break;
        case OpStopStageSfx: ::StopSfx((uint16_t)(op[0] + globalSfxCount)); break;
        case OpLoadVideo: LoadScriptVideo(); break;
        case OpNextVideoFrame:
        case OpLoadOnlineMenu:
        case OpHapticEffect: break;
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
            if (list)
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
        case OpSetAchievement: SetAchievement(op[0], op[1]); break;
        case OpSetLeaderboard: SetLeaderboard(op[0], op[1]); break;
        case OpEngineCallback: EngineCallback(op[0]); break;
        case OpPlayerTileCollision:
            if (Player *player = GetPlayer(activePlayer)) {
                if (player->TileCollisions) {
                    ProcessPlayerTileCollision(player);
                }
                else {
                    player->XPos = (int32_t)((uint32_t)player->XPos + (uint32_t)player->XVelocity);
                    player->YPos = (int32_t)((uint32_t)player->YPos + (uint32_t)player->YVelocity);
                }
            }
            break;
        case OpProcessPlayerControl:
            if (Player *player = GetPlayer(activePlayer))
                ProcessPlayerControl(player);
            break;
        case OpObjectTileCollision: ObjectTileCollision(op); break;
        case OpObjectTileGrip: ObjectTileGrip(op); break;
        default: return false;
    }
    return true;
}

} // namespace

void RunWorldStatement(int32_t opcode, uint8_t scriptSub)
{
    int32_t *op = scriptEng.operands;
    if (RunStageStatement(opcode, op))
        return;
    Object *object = CurrentObject();
    switch (opcode) {
        case OpPlayerObjectCollision:
            if (object)
                PlayerObjectCollision(*object, op);
            return;
        case OpBindPlayerToObject: {
            Player *player = GetPlayer(op[0]);
            Object *bound = GetObject(op[1]);
            if (player && bound && object) {
                player->animationFile = objectScriptList[object->Type].animFile;
                player->objectPtr = bound;
                player->EntityNo = op[1];
            }
            return;
        }
        case OpGetAnimationByName:
            if (object)
                op[0] = AnimationByName(objectScriptList[object->Type].animFile, scriptText);
            return;
        default: RunDrawingStatement(opcode, scriptSub); return;
    }
}

} // namespace Legacy::v3
