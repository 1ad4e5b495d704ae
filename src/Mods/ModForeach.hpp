#pragma once
// The iterations of the mod function table share the engine's iteration stack (foreachStack)
// with the entity iterations, so loops of either kind nest and BreakForEach ends any of them.

#include <cstdint>

#include "KOBU/Types.hpp"

// One step of an iteration over count items. An output string whose characters are null opens a
// loop at position 0; any other steps the innermost open loop on by one. Returns the position to
// yield; -1 when the position runs past the last item (the loop is closed), when no loop can be
// opened (the stack is full) or when none is open to step.
int32_t StepForeach(const EngineString *out, int32_t count);
