/*
 * Keeps input values set by name in eight fixed entries, with names of up to 31 characters; an
 * entry whose name is empty is free. Setting a value finds or adds an entry, while getting one
 * only finds.
 */
#include "Legacy/LegacyInputStandIns.hpp"

#include <cstring>
#include <strings.h>

namespace Legacy {

namespace {

struct StandInVariable {
    char name[32];
    int32_t value;
};

StandInVariable standInVariables[8];

StandInVariable *FindStandIn(const char *name, bool add)
{
    for (StandInVariable &variable : standInVariables) {
        if (variable.name[0] && strcasecmp(variable.name, name) == 0)
            return &variable;
    }
    // A full table or a name that is too long drops the value, and a later get answers 0 for it.
    if (!add || strlen(name) >= sizeof(StandInVariable::name))
        return nullptr;
    for (StandInVariable &variable : standInVariables) {
        if (!variable.name[0]) {
            strcpy(variable.name, name);
            return &variable;
        }
    }
    return nullptr;
}

} // namespace

void StandInSetGlobalVariableByName(const char *name, int32_t value)
{
    if (StandInVariable *variable = FindStandIn(name, true))
        variable->value = value;
}

int32_t StandInGetGlobalVariableByName(const char *name)
{
    const StandInVariable *variable = FindStandIn(name, false);
    return variable ? variable->value : 0;
}

} // namespace Legacy
