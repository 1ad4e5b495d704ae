/*
 * Holds the 16 draw group records and the operations that fill, sort, read and reorder their
 * entity lists. Each operation that takes a group number checks it against 16 first, and list
 * reads go through ListLength, so a negative or oversized entityCount acts as an empty or full
 * list instead of reading past entityRefs. AddDrawListRef adds log lines around
 * ListEntityForDrawing, and the draw pass calls SortDrawGroup for groups whose sorted flag is set.
 */
#include "Scene/DrawGroups.hpp"

#include "Core/Log.hpp"
#include "Scene/Entity.hpp"

DrawGroup drawGroups[DRAWGROUP_COUNT];

namespace {

// Used entries of a list, whatever game logic or a stale record left in the count.
int32_t ListLength(const DrawGroup &group)
{
    // A negative count reads as an empty list, and a count of 5000 reads as 2368, the size of
    // entityRefs.
    if (group.entityCount < 0)
        return 0;
    return group.entityCount < ENTITY_SLOT_COUNT ? group.entityCount : ENTITY_SLOT_COUNT;
}

} // namespace

bool ListEntityForDrawing(uint32_t group, uint16_t slot)
{
    if (group >= (uint32_t)DRAWGROUP_COUNT || slot >= ENTITY_COUNT)
        return false;
    DrawGroup &drawGroup = drawGroups[group];
    // A negative count is repaired before appending, so the first entry lands at index 0 and not
    // before the array.
    if (drawGroup.entityCount < 0)
        drawGroup.entityCount = 0;
    // A full list is left untouched; the caller decides whether to report it.
    if (drawGroup.entityCount >= ENTITY_SLOT_COUNT)
        return false;
    drawGroup.entityRefs[drawGroup.entityCount++] = slot;
    return true;
}

void SortDrawGroup(DrawGroup &group)
{
    // Bubbles the deepest entry of the rest to the front each round; only a strictly greater depth
    // moves, so equal depths keep their order.
    const int32_t count = ListLength(group);
    uint16_t *refs = group.entityRefs;
    for (int32_t i = 0; i < count; ++i) {
        for (int32_t j = count - 1; j > i; --j) {
            // A pair holding a slot of 2368 or more is never compared or swapped, so such an entry
            // stays where it is in that round.
            if (refs[j] >= ENTITY_COUNT || refs[j - 1] >= ENTITY_COUNT)
                continue;
            // Depths [1,5,3]: in round 0, 3 is not above 5, then 5 passes 1, giving [5,1,3]; in
            // round 1, 3 passes 1, giving [5,3,1].
            if (EntityAt(refs[j])->zdepth > EntityAt(refs[j - 1])->zdepth) {
                const uint16_t slot = refs[j - 1];
                refs[j - 1] = refs[j];
                refs[j] = slot;
            }
        }
    }
}

uint16_t GetDrawListRefSlot(uint8_t drawGroup, uint16_t index)
{
    if (drawGroup >= DRAWGROUP_COUNT)
        return 0;
    const DrawGroup &group = drawGroups[drawGroup];
    // The index is checked against the clamped length, so entries past a corrupted count are never
    // returned.
    if (index >= ListLength(group))
        return 0;
    return group.entityRefs[index];
}

Entity *GetDrawListRef(uint8_t drawGroup, uint16_t index)
{
    if (drawGroup >= DRAWGROUP_COUNT)
        return nullptr;
    const DrawGroup &group = drawGroups[drawGroup];
    if (index >= ListLength(group) || group.entityRefs[index] >= ENTITY_COUNT)
        return nullptr;
    return EntityAt(group.entityRefs[index]);
}

void AddDrawListRef(uint8_t drawGroup, uint16_t slot)
{
    if (drawGroup >= DRAWGROUP_COUNT)
        return;
    if (slot >= ENTITY_COUNT) {
        PrintLog(LogNormal, "AddDrawListRef: slot %u is not an entity slot (draw group %u)", (uint32_t)slot,
                 (uint32_t)drawGroup);
        return;
    }
    if (!ListEntityForDrawing(drawGroup, slot))
        PrintLog(LogNormal, "AddDrawListRef: draw group %u is full, slot %u not listed", (uint32_t)drawGroup,
                 (uint32_t)slot);
}

void SwapDrawListEntries(uint8_t drawGroup, uint16_t slotA, uint16_t slotB, uint16_t count)
{
    if (drawGroup >= DRAWGROUP_COUNT)
        return;
    DrawGroup &group = drawGroups[drawGroup];
    const int32_t length = ListLength(group);
    // A count of 0 or one beyond the list searches all used entries; a smaller count limits the
    // search to a prefix.
    const int32_t searched = count == 0 || count > length ? length : count;

    int32_t positionA = -1;
    int32_t positionB = -1;
    // The loop never stops early, so when a slot appears twice, the later position is kept.
    for (int32_t i = 0; i < searched; ++i) {
        if (group.entityRefs[i] == slotA)
            positionA = i;
        if (group.entityRefs[i] == slotB)
            positionB = i;
    }
    // Nothing is swapped when either slot is missing, when slotA equals slotB, or when B already
    // comes first. For example, [7,9,4] with A=9 and B=4 gives positions 1 and 2, and the list
    // becomes [7,4,9].
    if (positionA < 0 || positionB < 0 || positionA >= positionB)
        return;
    group.entityRefs[positionA] = slotB;
    group.entityRefs[positionB] = slotA;
}

void SetDrawGroupProperties(uint8_t drawGroup, bool32 sorted, DrawGroupHook hook)
{
    if (drawGroup >= DRAWGROUP_COUNT)
        return;
    drawGroups[drawGroup].sorted = sorted;
    drawGroups[drawGroup].hook = hook;
}
