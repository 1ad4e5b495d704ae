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

#if KOBU_LEGACY
static_assert(sizeof(Entity) == 96 && offsetof(Entity, position) == 8);
static_assert(offsetof(Entity, group) == 60 && offsetof(Entity, active) == 84 && offsetof(Entity, onScreen) == 94);
#else
static_assert(sizeof(Entity) == 88 && offsetof(Entity, position) == 0);
static_assert(offsetof(Entity, group) == 52 && offsetof(Entity, active) == 76 && offsetof(Entity, onScreen) == 86);
#endif
static_assert(sizeof(Object) == 4);
