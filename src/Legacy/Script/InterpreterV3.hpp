#pragma once
// The generation 3 interpreter: runs one object sub, or through CallFunction a script function,
// from a code position until End. The object passes and draw lists call it for the current object
// (Legacy::v3::objectLoop).

#include <cstdint>

namespace Legacy::v3 {

// Sub types: 0 main, 1 player interaction, 2 draw, 3 start-up (SpriteFrame adds frames only then).
void ProcessScript(int32_t scriptCodeStart, int32_t jumpTableStart, uint8_t scriptSub);

// Test hook: when 0 or more, the statements left to run, counted over all runs until it is set
// again; a run that finds it at 0 ends there. -1 (the default): no limit.
extern int64_t scriptStatementBudget;

// The statements of world operations (drawing, collision, objects, palettes, menus, audio, video,
// 3D, tiles, save data), each reading its operands from scriptEng.operands; the current object and
// sub type as the run loop has them. Opcodes outside this family do nothing here.
void RunWorldStatement(int32_t opcode, uint8_t scriptSub);

} // namespace Legacy::v3
