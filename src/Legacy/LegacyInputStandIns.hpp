#pragma once
// Stand-in for the legacy global script variables, which the legacy world owns: until they are
// there, the input step's values set by name are kept here so they can be read back. The legacy
// world's SetGlobalVariableByName replaces this file.

#include <cstdint>

namespace Legacy {

// Sets the value kept under name (letters compared without regard to case); a small fixed table,
// a name that does not fit is dropped.
void StandInSetGlobalVariableByName(const char *name, int32_t value);

// The value kept under name; 0 when none was set.
int32_t StandInGetGlobalVariableByName(const char *name);

} // namespace Legacy
