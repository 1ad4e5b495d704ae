#pragma once
// The generation 3 world statements as the interpreter calls them, and its own drawing entries
// (StatementsV3Drawing.cpp: palettes, the text font and DrawText, the player's animation). Where
// generation 3 differs lives in its own entries (those and StatementsV3World.cpp) and in its
// record at the end of WorldStatements.hpp, with the statements both generations share. Each reads
// its operands from scriptEng.operands and works on the current object.

#include <cstdint>

#include "Legacy/World/Objects.hpp"

namespace Legacy::v3 {

// The statements of world operations (drawing, collision, objects, palettes, menus, audio, video,
// 3D, tiles, save data), each reading its operands from scriptEng.operands; the current object and
// sub type as the run loop has them. Opcodes outside this family do nothing here.
void RunWorldStatement(int32_t opcode, uint8_t scriptSub);

// Palette rotation, fades and copies of whole banks, the text font; false for other opcodes.
bool RunOwnDrawingStatement(int32_t opcode, int32_t *op);
// DrawText and DrawPlayerAnimation with the object's sheet and animations; false for other opcodes.
bool RunOwnObjectDrawingStatement(int32_t opcode, int32_t *op, Object &object);

} // namespace Legacy::v3
