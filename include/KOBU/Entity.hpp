#pragma once
// The records every game class builds on: the base of an entity slot and the header of a
// class's static-variable block.

#include "KOBU/Types.hpp"

// The base record at the start of every entity slot; a class's own fields follow it.
struct Entity {
#if KOBU_LEGACY
    uint8_t reserved[8];      // never read or written by the engine apart from clearing
#endif
    Vector2 position;         // 16.16 world position
    Vector2 scale;            // 512 = 1.0
    Vector2 velocity;         // 16.16 per frame
    Vector2 updateRange;      // 16.16 half extents of the range tests
    int32_t angle;            // surface angle, 0-255
    int32_t alpha;
    int32_t rotation;         // 0-511
    int32_t groundVel;        // 16.16 speed along the surface
    int32_t zdepth;           // sort key of a sorted draw group
    uint16_t group;           // 256-259 also list the entity in that custom group
    uint16_t classID;         // scene class number; 0 marks a free slot
    bool32 inRange;
    bool32 isPermanent;
    int32_t tileCollisions;   // 0 none, 1 gravity down, 2 gravity up (an on/off flag in KOBUv5)
    bool32 interaction;
    bool32 onGround;
    uint8_t active;
    uint8_t filter;
    uint8_t direction;        // bit 0 mirror in x, bit 1 mirror in y
    uint8_t drawGroup;        // 0-15; 16 and above are never drawn
    uint8_t collisionLayers;  // bit k selects tile layer k
    uint8_t collisionPlane;
    uint8_t collisionMode;    // 0 floor, 1 left wall, 2 roof, 3 right wall
    uint8_t drawFX;           // 1 flip, 2 rotate, 4 scale
    uint8_t inkEffect;
    uint8_t visible;
    uint8_t onScreen;         // bit s: drew on screen s this frame
};

// Bytes of one entity slot: the base record and the largest class record must fit in it.
#if KOBU_LEGACY
constexpr int32_t ENTITY_SLOT_SIZE = 2152;
#else
constexpr int32_t ENTITY_SLOT_SIZE = 2136;
#endif
constexpr int32_t ENTITY_SLOT_COUNT = 2368;

// The header of every class's static-variable block; the class's own statics follow it.
struct Object {
    uint16_t classID; // the class's number in the current scene
    uint8_t active;   // gates the class's StaticUpdate
    uint8_t unused;
};

// Game logic reaches every field at its offset: the layout below is fixed. KOBUv5's record is the
// same without the leading 8 bytes.
#if KOBU_LEGACY
constexpr size_t ENTITY_BASE_SHIFT = 8;
#else
constexpr size_t ENTITY_BASE_SHIFT = 0;
#endif
static_assert(offsetof(Entity, scale) == ENTITY_BASE_SHIFT + 8);
static_assert(offsetof(Entity, velocity) == ENTITY_BASE_SHIFT + 16);
static_assert(offsetof(Entity, updateRange) == ENTITY_BASE_SHIFT + 24);
static_assert(offsetof(Entity, angle) == ENTITY_BASE_SHIFT + 32);
static_assert(offsetof(Entity, alpha) == ENTITY_BASE_SHIFT + 36);
static_assert(offsetof(Entity, rotation) == ENTITY_BASE_SHIFT + 40);
static_assert(offsetof(Entity, groundVel) == ENTITY_BASE_SHIFT + 44);
static_assert(offsetof(Entity, zdepth) == ENTITY_BASE_SHIFT + 48);
static_assert(offsetof(Entity, classID) == ENTITY_BASE_SHIFT + 54);
static_assert(offsetof(Entity, inRange) == ENTITY_BASE_SHIFT + 56);
static_assert(offsetof(Entity, isPermanent) == ENTITY_BASE_SHIFT + 60);
static_assert(offsetof(Entity, tileCollisions) == ENTITY_BASE_SHIFT + 64);
static_assert(offsetof(Entity, interaction) == ENTITY_BASE_SHIFT + 68);
static_assert(offsetof(Entity, onGround) == ENTITY_BASE_SHIFT + 72);
static_assert(offsetof(Entity, filter) == ENTITY_BASE_SHIFT + 77);
static_assert(offsetof(Entity, drawGroup) == ENTITY_BASE_SHIFT + 79);
static_assert(offsetof(Entity, collisionMode) == ENTITY_BASE_SHIFT + 82);
static_assert(offsetof(Entity, inkEffect) == ENTITY_BASE_SHIFT + 84);
static_assert(offsetof(Entity, visible) == ENTITY_BASE_SHIFT + 85);
static_assert(sizeof(Entity) <= (size_t)ENTITY_SLOT_SIZE && ENTITY_SLOT_SIZE % 8 == 0);

#if KOBU_LEGACY
static_assert(sizeof(Entity) == 96 && offsetof(Entity, position) == 8);
static_assert(offsetof(Entity, group) == 60 && offsetof(Entity, active) == 84 && offsetof(Entity, onScreen) == 94);
#else
static_assert(sizeof(Entity) == 88 && offsetof(Entity, position) == 0);
static_assert(offsetof(Entity, group) == 52 && offsetof(Entity, active) == 76 && offsetof(Entity, onScreen) == 86);
#endif
static_assert(sizeof(Object) == 4 && offsetof(Object, active) == 2);
