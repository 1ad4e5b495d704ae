#pragma once
// The 16 draw groups: the entity lists the object passes fill and the draw pass draws, and the
// operations game logic reads and reorders them with.

#include <cstdint>

#include "KOBU/Entity.hpp"
#include "KOBU/FunctionTables.hpp"

constexpr int32_t DRAWGROUP_COUNT = 16;
constexpr int32_t DRAWGROUP_LAYER_COUNT = 8;

struct DrawGroup {
    uint16_t entityRefs[ENTITY_SLOT_COUNT];     // slots to draw, in drawing order
    uint16_t layerIDs[DRAWGROUP_LAYER_COUNT];   // tile layers drawn after the entities
    DrawGroupHook hook;                         // called before the group is drawn; may be null
    bool32 sorted;                              // nonzero: entities sorted by zdepth before drawing
    int32_t entityCount;
    int32_t layerCount;
};

extern DrawGroup drawGroups[DRAWGROUP_COUNT];

// Appends a slot to a group's entity list. Groups of 16 or more, a full list and slot numbers of
// 2368 or more take nothing; false then.
bool ListEntityForDrawing(uint32_t group, uint16_t slot);

// Sorts a group's entity list by descending zdepth (deeper entities drawn first); entries of equal
// depth keep their order. The list stays sorted.
void SortDrawGroup(DrawGroup &group);

// Engine table operations.
// Slot at a list position; 0 for a group of 16 or more or a position past the list.
uint16_t GetDrawListRefSlot(uint8_t drawGroup, uint16_t index);
// Entity of that slot; null in the same cases.
Entity *GetDrawListRef(uint8_t drawGroup, uint16_t index);
// Appends a slot; a full list or a slot of 2368 or more is refused with a log line.
void AddDrawListRef(uint8_t drawGroup, uint16_t slot);
// Exchanges the last entries holding slotA and slotB among the first count entries (count 0 or past
// the list: the whole list), only when A's entry comes before B's: B is brought in front of A,
// never moved behind it.
void SwapDrawListEntries(uint8_t drawGroup, uint16_t slotA, uint16_t slotB, uint16_t count);
// Sets the group's sort flag and hook.
void SetDrawGroupProperties(uint8_t drawGroup, bool32 sorted, DrawGroupHook hook);
