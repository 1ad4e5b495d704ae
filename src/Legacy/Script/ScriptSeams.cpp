// Stand-in definitions; see ScriptSeams.hpp.

#include "Legacy/Script/ScriptSeams.hpp"

#include <cstring>

#include "Core/Log.hpp"
#include "Legacy/Script/ScriptStorage.hpp"

namespace Legacy {

// The stage's sound-effect count shared by the legacy code; it starts at 0.
int32_t stageSfxCount = 0;

namespace {

// Copies name into row `type` of a 256-by-64 table and drops every space, keeping at most 63
// characters plus the terminator. For example, "Ring Box" is stored as "RingBox". A type outside
// 0–255 or a null name leaves the table untouched. The log line prints the name as given, spaces
// included.
void StoreTypeName(char (*table)[64], const char *name, int32_t type)
{
    if (type < 0 || type >= 256 || !name)
        return;
    char *stored = table[type];
    int32_t length = 0;
    for (const char *c = name; *c && length < 63; ++c) {
        if (*c != ' ')
            stored[length++] = *c;
    }
    stored[length] = 0;
    PrintLog(LogNormal, "Set Object (%d) name to: %s", type, name);
}

} // namespace

namespace v3 {
char typeNames[256][64];
// Each generation fills its own table by the same rules.
void SetObjectTypeName(const char *name, int32_t type) { StoreTypeName(typeNames, name, type); }
} // namespace v3

namespace v4 {
char typeNames[256][64];
void SetObjectTypeName(const char *name, int32_t type) { StoreTypeName(typeNames, name, type); }
} // namespace v4

} // namespace Legacy
