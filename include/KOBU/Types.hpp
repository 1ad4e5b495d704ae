#pragma once
// Plain records shared between the engine and the game-logic and mod libraries.
// Their layouts are part of the interface: never reorder or resize a field.

#include <cstdint>
#include <cstddef>

#include "KOBU/Revision.hpp"

// Logic libraries are built with the same compiler and ABI as the engine; bool32 is a 32-bit truth value.
typedef int32_t bool32;

// Integer vector; 16.16 fixed point when it is a position.
struct Vector2 {
    int32_t x;
    int32_t y;
};

// A box in whole pixels relative to an entity's position.
struct Hitbox {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
};

// 16-bit text held in the strings pool. `chars` is the pool owner of its block.
struct EngineString {
    uint16_t *chars;
    uint16_t length;
    uint16_t capacity;
};

// How a log line is treated besides being written out.
enum LogMode : int32_t {
    LogNormal = 0,
    LogPopup = 1,
    LogError = 2,
    LogFatal = 3,
#if KOBU_LEGACY
    LogScriptError = 4,
#endif
};

static_assert(sizeof(Vector2) == 8);
static_assert(sizeof(Hitbox) == 8);
static_assert(sizeof(EngineString) == 16);
static_assert(offsetof(EngineString, length) == 8 && offsetof(EngineString, capacity) == 10);

// Lifetime of a named resource slot (surfaces, animations, sound effects, models, 3D scenes).
enum ResourceScope : uint8_t {
    SCOPE_NONE = 0,   // free slot
    SCOPE_GLOBAL = 1, // kept until shutdown
    SCOPE_STAGE = 2,  // released when the stage changes or a full reset runs
};
