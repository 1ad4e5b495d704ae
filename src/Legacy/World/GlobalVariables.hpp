#pragma once
// The named 32-bit script globals of generations 3 and 4. Scripts reach them by index (the order in
// which the game configuration and then the mods' Game.xml files declared them); the engine reads and
// writes a few by name.

#include <cstdint>

namespace Legacy {

constexpr int32_t GLOBAL_VARIABLE_MAX = 256;
constexpr int32_t GLOBAL_VARIABLE_NAME_SIZE = 32;

struct GlobalVariable {
    char name[GLOBAL_VARIABLE_NAME_SIZE]; // at most 31 characters, zero-terminated
    int32_t value;
};
static_assert(sizeof(GlobalVariable) == 36);

extern GlobalVariable globalVariables[GLOBAL_VARIABLE_MAX];
extern int32_t globalVariableCount;

// Appends a variable (the name cut to 31 characters). A full table refuses it with a "WARNING: "
// line; false then.
bool AddGlobalVariable(const char *name, int32_t value);

// The first entry whose name matches: every character of the asked name, its terminator included,
// equals the stored one or differs from it by exactly 32 (as signed bytes), within the 32-byte field.
// Null when none matches.
GlobalVariable *FindGlobalVariable(const char *name);

// The value of the first match, or 0.
int32_t GetGlobalVariableByName(const char *name);
// Sets the value of the first match; nothing (no entry is made) when none matches.
void SetGlobalVariableByName(const char *name, int32_t value);

} // namespace Legacy
