/*
 * Appends entries to a fixed table of debug variables: each call fills the next slot of
 * debugValues and advances debugValueCount, and the type number picks the kind and byte width the
 * debug screen uses when it edits the variable behind the pointer.
 */
#include "Dev/DebugValues.hpp"

#include <cstring>

DebugVariable debugValues[DebugValueCapacity];
int32_t debugValueCount = 0;

void AddDebugValue(const char *name, void *valuePtr, int32_t type, int32_t min, int32_t max)
{
    // A negative or full count adds nothing, so the table never grows past its 2304 slots.
    if (debugValueCount < 0 || debugValueCount >= DebugValueCapacity)
        return;

    DebugVariable *info = &debugValues[debugValueCount++];
    // Clearing first keeps shorter names zero-terminated; a name of 16 or more characters fills
    // every byte with no terminator.
    memset(info->name, 0, sizeof(info->name));
    if (name)
        memcpy(info->name, name, strnlen(name, sizeof(info->name)));
    info->value = valuePtr;

    switch (type) {
        case 1: info->kind = DebugValueBool; info->size = 4; break;
        case 2: info->kind = DebugValueUnsigned; info->size = 1; break;
        case 3: info->kind = DebugValueUnsigned; info->size = 2; break;
        case 4: info->kind = DebugValueUnsigned; info->size = 4; break;
        case 5: info->kind = DebugValueSigned; info->size = 1; break;
        case 6: info->kind = DebugValueSigned; info->size = 2; break;
        case 7: info->kind = DebugValueSigned; info->size = 4; break;
        // Unknown type: the narrowest write, so editing it can never touch bytes past the variable.
        default: info->kind = DebugValueUnsigned; info->size = 1; break;
    }

    info->min = min;
    info->max = max;
}
