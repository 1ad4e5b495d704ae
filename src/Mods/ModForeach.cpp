/*
 * Drives the mod table's loops on the shared foreachStack: a loop's first call pushes a frame at
 * position 0, each later call increments the top frame, and running past count pops it.
 */
#include "Mods/ModForeach.hpp"

#include "Scene/Entity.hpp"

int32_t StepForeach(const EngineString *out, int32_t count)
{
    if (!out)
        return -1;
    if (!out->chars) {
        if (!ForeachStackPush())
            return -1;
    }
    else {
        if (foreachStackTop <= 0 || foreachStackTop >= FOREACH_STACK_SIZE)
            return -1;
        ++foreachStack[foreachStackTop];
    }

    const int32_t position = foreachStack[foreachStackTop];
    if (position < 0 || position >= count) {
        ForeachStackPop();
        return -1;
    }
    return position;
}
