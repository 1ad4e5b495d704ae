// The world statements only generation 4 has, or has with other operands or another object record:
// entity resets, BoxCollisionTest and the object tile tests and grips (the world's routines, which
// take the statement's operands as they stand), entity movement and control, music swaps and sound
// effect attributes. With its drawing entries (StatementsV4Drawing.cpp) and its additions
// (StatementsV4Added.cpp) they run before the statements both generations share
// (WorldStatements.hpp), through its record at the end of that file.

#include "Input/Controllers.hpp"
#include "Legacy/Script/InterpreterV4.hpp"
#include "Legacy/Script/StatementsV4.hpp"
#include "Legacy/Script/WorldStatements.hpp"

namespace Legacy::v4 {

namespace {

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

} // namespace

bool Statements::RunOwn(int32_t opcode, int32_t *op, uint8_t)
{
    switch (opcode) {
        case OpBoxCollisionTest:
            BoxCollisionTest(op[0], op[1], op[2], op[3], op[4], op[5], op[6], op[7], op[8], op[9], op[10]);
            return true;
        case OpSwapMusicTrack:
            SwapMusicTrack(scriptText, (uint8_t)op[1], op[2] > 1 ? (uint32_t)op[2] : 0, (uint32_t)op[3]);
            return true;
        case OpSetSfxAttributes: SetSfxAttributes((uint16_t)op[0], op[1], (int8_t)op[2]); return true;
        case OpObjectTileCollision: ObjectTileCollision(op[0], op[1], op[2], op[3]); return true;
        case OpObjectTileGrip: ObjectTileGrip(op[0], op[1], op[2], op[3]); return true;
        default: return RunAddedStatement(opcode) || RunOwnDrawingStatement(opcode, op);
    }
}

bool Statements::RunOwnWithRecord(int32_t opcode, int32_t *, Entity &entity)
{
    switch (opcode) {
        case OpProcessObjectMovement:
            if (entity.tileCollisions) {
                ProcessTileCollision(&entity);
            }
            else {
                entity.xpos = (int32_t)((uint32_t)entity.xpos + (uint32_t)entity.xvel);
                entity.ypos = (int32_t)((uint32_t)entity.ypos + (uint32_t)entity.yvel);
            }
            return true;
        case OpProcessObjectControl: ProcessObjectControl(entity); return true;
        default: return false;
    }
}

void RunWorldStatement(int32_t opcode, uint8_t event) { RunWorldStatementOf<Statements>(opcode, event); }

} // namespace Legacy::v4
