#pragma once
// The object classes the scene-facing fuzz targets register, and the names their seeds use.

#include <cstddef>
#include <cstdint>

#include "KOBU/Entity.hpp"
#include "KOBU/Types.hpp"

// Registered in this order after the two built-in classes: scene classes 2, 3 and 4.
inline constexpr const char *FuzzClassNames[] = {"FuzzMover", "FuzzStatic", "FuzzPlain"};
// Static block size of each class.
inline constexpr int32_t FuzzStaticSizes[] = {64, 200, 4};

struct FuzzAttribute {
    const char *name;
    uint8_t type;   // scene file value type
    int32_t offset; // in the instance record
};

// FuzzMover's editable attributes: one of every value type at its own place after the Entity
// record, two texts, and two at the very end of the slot, where a value of another size than the
// declared one would not fit.
constexpr int32_t FuzzFieldStart = ((int32_t)sizeof(Entity) + 7) & ~7;
inline constexpr FuzzAttribute FuzzMoverAttributes[] = {
    {"u8", 0, FuzzFieldStart + 0},         {"u16", 1, FuzzFieldStart + 2},
    {"u32", 2, FuzzFieldStart + 4},        {"s8", 3, FuzzFieldStart + 8},
    {"s16", 4, FuzzFieldStart + 10},       {"s32", 5, FuzzFieldStart + 12},
    {"enum", 6, FuzzFieldStart + 16},      {"bool", 7, FuzzFieldStart + 20},
    {"text", 8, FuzzFieldStart + 24},      {"vector", 9, FuzzFieldStart + 40},
    {"float", 10, FuzzFieldStart + 48},    {"color", 11, FuzzFieldStart + 52},
    {"label", 8, FuzzFieldStart + 56},     {"edge", 5, ENTITY_SLOT_SIZE - 2},
    {"lateText", 8, ENTITY_SLOT_SIZE - 16},
};
