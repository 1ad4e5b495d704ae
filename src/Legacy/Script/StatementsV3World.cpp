// The world statements only generation 3 has, or has with other operands or another object record:
// object resets, player-object collision and binding, player tile collision and control, object tile
// tests and grips (the world's tile test, the mode naming the surface), sound effect attributes and stage sound
// effects, video, achievements and engine callbacks. With its drawing entries
// (StatementsV3Drawing.cpp) they run before the statements both generations share
// (WorldStatements.hpp), through its record at the end of that file.

#include "Audio/AudioDevice.hpp"
#include "Legacy/Script/InterpreterV3.hpp"
#include "Legacy/Script/ScriptText.hpp"
#include "Legacy/Script/StatementsV3.hpp"
#include "Legacy/Script/WorldStatements.hpp"
#include "Legacy/World/LegacyAchievements.hpp"
#include "Legacy/World/LegacyGameConfig.hpp"
#include "Legacy/World/NotifyCallbacks.hpp"

namespace Legacy::v3 {

namespace {

// Each routine sets the check result to 0 first, also when the active player is none of the
// players (and then tests nothing).
void PlayerObjectCollision(const Object &object, const int32_t *op)
{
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

// ObjectTileCollision (mode, x offset, y offset, plane) and ObjectTileGrip (mode, ...): modes 0-3 are
// the world's tile test of the current object with the mode as the surface searched for, the
// operands as they stand; grip mode 4 follows the contacts. Other modes do nothing.
void ObjectTileTest(bool grip, const int32_t *op)
{
    if ((uint32_t)op[0] <= SearchRoof)
        (grip ? ObjectTileGrip : ObjectTileCollision)(Statements::Current(), (SurfaceSearch)op[0], op[1], op[2], op[3]);
    else if (grip && op[0] == 4)
        ObjectContactGrip(op[1], op[2], op[3]);
}

void LoadScriptVideo()
{
    char name[ScriptTextSize + 8];
    snprintf(name, sizeof(name), "%s.ogv", scriptText);
    LoadVideo(name, 0.0, CheckVideoSkip);
}

} // namespace

bool Statements::RunOwn(int32_t opcode, int32_t *op, uint8_t)
{
    switch (opcode) {
        case OpSetSfxAttributes: {
            const int32_t channel = ::PlaySfx((uint16_t)op[0], 0, 255);
            SetSfxAttributes(channel, op[1], (int8_t)op[2]);
            return true;
        }
        case OpPlayStageSfx: ::PlaySfx((uint16_t)(op[0] + globalSfxCount), (uint32_t)op[1], 255); return true;
        case OpStopStageSfx: ::StopSfx((uint16_t)(op[0] + globalSfxCount)); return true;
        case OpLoadVideo: LoadScriptVideo(); return true;
        case OpNextVideoFrame:
        case OpLoadOnlineMenu:
        case OpHapticEffect: return true;
        case OpSetAchievement: SetAchievement(op[0], op[1]); return true;
        case OpSetLeaderboard: SetLeaderboard(op[0], op[1]); return true;
        case OpEngineCallback: EngineCallback(op[0]); return true;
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
            return true;
        case OpProcessPlayerControl:
            if (Player *player = GetPlayer(activePlayer))
                ProcessPlayerControl(player);
            return true;
        case OpObjectTileCollision: ObjectTileTest(false, op); return true;
        case OpObjectTileGrip: ObjectTileTest(true, op); return true;
        default: return RunOwnDrawingStatement(opcode, op);
    }
}

bool Statements::RunOwnWithRecord(int32_t opcode, int32_t *op, Object &object)
{
    switch (opcode) {
        case OpPlayerObjectCollision: PlayerObjectCollision(object, op); return true;
        case OpBindPlayerToObject: {
            Player *player = GetPlayer(op[0]);
            Object *bound = GetObject(op[1]);
            if (player && bound) {
                player->animationFile = objectScriptList[object.Type].animFile;
                player->objectPtr = bound;
                player->EntityNo = op[1];
            }
            return true;
        }
        default: return RunOwnObjectDrawingStatement(opcode, op, object);
    }
}

void RunWorldStatement(int32_t opcode, uint8_t scriptSub) { RunWorldStatementOf<Statements>(opcode, scriptSub); }

} // namespace Legacy::v3
