#pragma once
// The generation 3 interpreter: runs one object sub, or through CallFunction a script function,
// from a code position until End. The object passes and draw lists call it for the current object
// (Legacy::v3::objectLoop).
// Where it differs from generation 4 is its record for the shared run loop (InterpreterV3.cpp);
// what both have alike is in InterpreterShared.hpp, its world statements in StatementsV3.hpp.

#include <cstdint>

namespace Legacy::v3 {

// Sub types: 0 main, 1 player interaction, 2 draw, 3 start-up (SpriteFrame adds frames only then).
void ProcessScript(int32_t scriptCodeStart, int32_t jumpTableStart, uint8_t scriptSub);

// Test hook: when 0 or more, the statements left to run, counted over all runs until it is set
// again; a run that finds it at 0 ends there. -1 (the default): no limit.
extern int64_t scriptStatementBudget;

} // namespace Legacy::v3
