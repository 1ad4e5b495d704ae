#pragma once
// The developer menu's debug values: named engine or game variables the debug screen can edit.

#include <cstdint>

constexpr int32_t DebugValueCapacity = 2304;

// How the debug screen treats the variable behind a value.
enum DebugValueKind : int32_t {
    DebugValueBool = 0,
    DebugValueUnsigned = 1,
    DebugValueSigned = 2,
};

struct DebugVariable {
    char name[16]; // not zero-terminated when all 16 characters are used
    void *value;
    int32_t kind; // DebugValueKind
    int32_t size; // bytes behind `value`: 1, 2 or 4
    int32_t min;
    int32_t max;
};

extern DebugVariable debugValues[DebugValueCapacity];
extern int32_t debugValueCount;

// Adds a value unless the list is full. type: 1 bool32, 2 uint8, 3 uint16, 4 uint32, 5 int8,
// 6 int16, 7 int32; any other type is kept as a one-byte unsigned value.
void AddDebugValue(const char *name, void *valuePtr, int32_t type, int32_t min, int32_t max);
