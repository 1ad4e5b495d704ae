#pragma once
// The generation 4 interpreter: runs one event of an entity's type, or through CallFunction a
// script function, from a code position until End or a `return` outside any call. The object
// passes and draw lists call it for the current entity (Legacy::v4::objectEntityPos).
// Where it differs from generation 3 is its record for the shared run loop (InterpreterV4.cpp);
// what both have alike is in InterpreterShared.hpp, its world statements in StatementsV4.hpp.

#include <cstdint>

namespace Legacy::v4 {

// Events: 0 update, 1 draw, 2 start-up (SpriteFrame adds frames only then, and ForEachAll leaves
// out the temporary slots).
void ProcessScript(int32_t scriptCodeStart, int32_t jumpTableStart, uint8_t event);

// Test hook: when 0 or more, the statements left to run, counted over all runs until it is set
// again; a run that finds it at 0 ends there. -1 (the default): no limit.
extern int64_t scriptStatementBudget;

} // namespace Legacy::v4
