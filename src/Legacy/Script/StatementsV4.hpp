#pragma once
// The generation 4 world statements as the interpreter calls them, its own drawing entries
// (StatementsV4Drawing.cpp: palette banks and entries, the matrix inverse) and its additions
// (StatementsV4Added.cpp: tables, natives, object values and copies, Print, cameras, screens and
// input devices). Where generation 4 differs lives in its own entries (those and
// StatementsV4World.cpp) and in its record at the end of WorldStatements.hpp, with the statements
// both generations share. Each reads its operands from scriptEng.operands.

#include <cstdint>

namespace Legacy::v4 {

// The statements of world operations (drawing, collision, entities, palettes, menus, audio, input
// devices, natives, 3D, tiles, save data), each reading and writing scriptEng.operands; the
// current entity and the event as the run loop has them. Opcodes outside this family do nothing.
void RunWorldStatement(int32_t opcode, uint8_t event);

// Palette rotation and fades within a bank, palette entries, colour copies and the matrix inverse;
// false for other opcodes.
bool RunOwnDrawingStatement(int32_t opcode, int32_t *op);
// Runs a statement of the generation 4 additions; false for other opcodes.
bool RunAddedStatement(int32_t opcode);

} // namespace Legacy::v4
