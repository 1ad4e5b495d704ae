/*
 * Keeps a fixed table of named 32-bit values, appended in call order by AddGlobalVariable and
 * never removed. Every lookup scans from the first entry, so with duplicate names the earliest
 * wins. The getter returns 0 and the setter does nothing when FindGlobalVariable finds no match.
 */
#include "Legacy/World/GlobalVariables.hpp"

#include <cstring>

#include "Core/GameConfig.hpp"
#include "Core/Log.hpp"

namespace Legacy {

GlobalVariable globalVariables[GLOBAL_VARIABLE_MAX];
int32_t globalVariableCount = 0;

namespace {

bool NameMatches(const char *asked, const char *stored)
{
    // Compares byte by byte across the whole field. "a" (97) matches "A" (65) because they differ
    // by 32, and asked "ab" against stored "abc" fails at index 2, where 0 meets 'c'.
    for (int32_t i = 0; i < GLOBAL_VARIABLE_NAME_SIZE; ++i) {
        const int32_t a = (int8_t)asked[i];
        const int32_t s = (int8_t)stored[i];
        if (a != s && a - s != 32 && s - a != 32)
            return false;
        // Reached only after this byte matched, so a terminator here means the stored name ended
        // in the same place.
        if (!asked[i])
            return true;
    }
    // The asked name is longer than any stored name can be.
    return false;
}

} // namespace

bool AddGlobalVariable(const char *name, int32_t value)
{
    // A full table keeps globalVariableCount at GLOBAL_VARIABLE_MAX, so later adds fail too.
    if (globalVariableCount >= GLOBAL_VARIABLE_MAX) {
        PrintLog(LogNormal, "WARNING: global variable \"%s\" dropped: all %d are in use", name, GLOBAL_VARIABLE_MAX);
        return false;
    }
    GlobalVariable &variable = globalVariables[globalVariableCount++];
    // Name matching may look past the terminator of a stored name: no stale bytes there.
    memset(variable.name, 0, sizeof(variable.name));
    CopyToField(variable.name, sizeof(variable.name), name);
    variable.value = value;
    return true;
}

GlobalVariable *FindGlobalVariable(const char *name)
{
    if (!name)
        return nullptr;
    for (int32_t i = 0; i < globalVariableCount; ++i) {
        if (NameMatches(name, globalVariables[i].name))
            return &globalVariables[i];
    }
    return nullptr;
}

int32_t GetGlobalVariableByName(const char *name)
{
    const GlobalVariable *variable = FindGlobalVariable(name);
    return variable ? variable->value : 0;
}

void SetGlobalVariableByName(const char *name, int32_t value)
{
    if (GlobalVariable *variable = FindGlobalVariable(name))
        variable->value = value;
}

} // namespace Legacy
