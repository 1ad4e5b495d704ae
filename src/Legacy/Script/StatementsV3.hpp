#pragma once
// The generation 3 statements of its own drawing entries (StatementsV3Drawing.cpp: palettes, the text
// font and DrawText, the player's animation). Its other own entries are in StatementsV3World.cpp;
// its record, and the statements both generations share, in WorldStatements.hpp. Each reads its
// operands from scriptEng.operands and works on the current object.

#include <cstdint>

#include "Legacy/World/Objects.hpp"

namespace Legacy::v3 {

// Palette rotation, fades and copies of whole banks, the text font; false for other opcodes.
bool RunOwnDrawingStatement(int32_t opcode, int32_t *op);
// DrawText and DrawPlayerAnimation with the object's sheet and animations; false for other opcodes.
bool RunOwnObjectDrawingStatement(int32_t opcode, int32_t *op, Object &object);

} // namespace Legacy::v3
