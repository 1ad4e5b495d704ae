#pragma once
// The generation 4 statements of its own drawing entries (StatementsV4Drawing.cpp: palette banks
// and entries, the matrix inverse) and of its additions (StatementsV4Added.cpp: tables, natives,
// object values and copies, Print, cameras, screens and input devices). Its other own entries are in
// StatementsV4World.cpp; its record, and the statements both generations share, in
// WorldStatements.hpp. Each reads its operands from scriptEng.operands.

#include <cstdint>

namespace Legacy::v4 {

// Palette rotation and fades within a bank, palette entries, colour copies and the matrix inverse;
// false for other opcodes.
bool RunOwnDrawingStatement(int32_t opcode, int32_t *op);
// Runs a statement of the generation 4 additions; false for other opcodes.
bool RunAddedStatement(int32_t opcode);

} // namespace Legacy::v4
