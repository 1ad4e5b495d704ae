#pragma once
// What mods ask about the achievement list (mod table slots 32 to 34).

#include <cstdint>

#include "KOBU/Types.hpp"

// Slot 32: for an index below the count, the entry's name, description and identifier into the
// non-null strings and its achieved value into a non-null achieved; otherwise nothing changes.
void GetAchievementInfo(uint32_t index, EngineString *name, EngineString *description, EngineString *identifier,
                        int32_t *achieved);

// Slot 33: position of the first entry with exactly that identifier; -1 when none has it.
int32_t GetAchievementIndexByID(const char *identifier);

// Slot 34: the number of entries.
int32_t CountAchievements();
