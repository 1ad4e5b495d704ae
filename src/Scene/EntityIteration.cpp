/*
 * Keeps the stack shared by the entity loops, where each open loop owns one entry holding the
 * index of its last match. A loop is driven by calling ForEachActiveEntity or ForEachEntity with a
 * variable that starts out null. The null call pushes a fresh entry, each later call advances that
 * entry by one and searches from there, and the call that finds nothing pops it. BreakForEach pops
 * the entry of a loop that is left early.
 */
#include "Scene/Entity.hpp"

#include "Scene/Object.hpp"
#include "Scene/ObjectPasses.hpp"

int32_t foreachStack[FOREACH_STACK_SIZE];
int32_t foreachStackTop = 0;

void ResetForeachStack()
{
    foreachStackTop = 0;
    foreachStack[0] = 0;
}

bool ForeachStackPush()
{
    // Entry 0 is never handed out, so at most 1023 loops can be open at once.
    if (foreachStackTop < 0 || foreachStackTop >= FOREACH_STACK_SIZE - 1)
        return false;
    foreachStack[++foreachStackTop] = 0;
    return true;
}

void ForeachStackPop()
{
    if (foreachStackTop > 0)
        --foreachStackTop;
}

void BreakForEach() { ForeachStackPop(); }

namespace {

// Opens a loop for a null variable, else steps the innermost loop on. False when no loop can be
// opened (stack full) or there is none to continue.
bool StepLoop(Entity **entity)
{
    if (!*entity)
        return ForeachStackPush();
    if (foreachStackTop <= 0 || foreachStackTop >= FOREACH_STACK_SIZE)
        return false;
    // The index is advanced before searching, so the entity returned last time is not found again.
    ++foreachStack[foreachStackTop];
    return true;
}

} // namespace

bool32 ForEachActiveEntity(uint16_t classID, Entity **entity)
{
    if (classID >= TYPEGROUP_COUNT || !entity)
        return 0;
    if (!StepLoop(entity))
        return 0;

    const TypeGroup &group = typeGroups[classID];
    int32_t index = foreachStack[foreachStackTop];
    if (index < 0)
        index = 0;
    for (; index < group.entryCount && index < ENTITY_COUNT; ++index) {
        const uint16_t slot = group.entries[index];
        if (slot >= ENTITY_COUNT)
            continue;
        Entity *candidate = EntityAt(slot);
        // The slot's classID is checked again, so an entry whose slot now holds another class is
        // skipped.
        if (candidate->classID == classID) {
            foreachStack[foreachStackTop] = index;
            *entity = candidate;
            return 1;
        }
    }
    // Running out of matches closes the loop, so the caller need not break it.
    ForeachStackPop();
    return 0;
}

bool32 ForEachEntity(uint16_t classID, Entity **entity)
{
    if (classID >= OBJECT_CLASS_COUNT || !entity)
        return 0;
    if (!StepLoop(entity))
        return 0;

    int32_t index = foreachStack[foreachStackTop];
    if (index < 0)
        index = 0;
    for (; index < ENTITY_COUNT; ++index) {
        Entity *candidate = EntityAt(index);
        if (candidate->classID == classID) {
            foreachStack[foreachStackTop] = index;
            *entity = candidate;
            return 1;
        }
    }
    ForeachStackPop();
    return 0;
}
