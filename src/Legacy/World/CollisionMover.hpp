#pragma once
// The shared core of the legacy collision: one view of a mover (a generation 3 player, half of
// whose fields live in its bound object, a generation 4 entity, or the object of a tile test) and of
// its generation's collision state, so each routine is written once for both generations; the
// builders in CollisionMover.cpp hold the differences. Internal to the legacy collision files.

#include <cstdint>

#include "Legacy/World/Animations.hpp"
#include "Legacy/World/LegacyCollision.hpp"

namespace Legacy {

// 16.16 arithmetic that wraps like the stored 32-bit fields instead of overflowing.
inline int32_t Wrap(int64_t value) { return (int32_t)(uint32_t)(uint64_t)value; }
inline int32_t Pixels(int64_t pixels) { return Wrap(pixels * 65536); }
inline int32_t WholePixels(int32_t position) { return position >> 16; }
inline int64_t Magnitude(int32_t value) { return value < 0 ? -(int64_t)value : value; }

// Which checks a tile's collisionFlags value counts for.
enum SolidityRule : uint8_t {
    SolidAllButTwoAndThree = 0, // the floor in every routine
    SolidBelowThree = 1,        // walls and roof of the ground searches and grips
    SolidZeroOrTwo = 2,         // walls and roof of the penetration checks and object collisions
};

// One generation's collision state.
struct CollisionState {
    int32_t *left, *top, *right, *bottom;
    CollisionSensor *sensors;
    int32_t sensorCount;
};

struct Mover {
    uint8_t generation; // 3 or 4
    bool farWallKeepsFlagOne; // a wall grip out of reach still reports a tile of flags 1 (generation 3)
    int32_t *x, *y, *xv, *yv, *speed, *angle, *rotation;
    uint8_t *mode, *gravity, *pushing, *controlLock, *direction;
    uint8_t *floorSensors[5]; // generation 3: Flailing 0-2; generation 4: L, C, R, LC, RC
    int32_t floorSensorCount;
    uint8_t left, right, down;
    uint8_t plane;             // 0 or 1
    const AnimationFile *animFile;
    int32_t animation, frame;
    int32_t *checkResult;
    CollisionState state;
};

Mover PlayerMover(v3::Player &player);
Mover EntityMover(v4::Entity &entity);
// Whether the owner names a mover; OwnerMover gives its view.
inline bool HasMover(SensorOwner owner) { return owner.player || owner.entity; }
Mover OwnerMover(SensorOwner owner);
// The view a tile test needs of its object: position, check result and far-wall flag (the other
// fields null); a null object gives a throwaway record of the generation.
Mover TileMover(TileOwner owner);
CollisionState StateV3();
CollisionState StateV4();

// Box 0-7 of the mover's current hitbox (all zero outside the tables).
HitboxBox MoverBox(const Mover &mover, int32_t box);
// Box 0 of an entity's current frame in its type's animation file.
HitboxBox EntityBox(const v4::Entity &entity);

// 0 for plane 0, 1 for anything else.
inline uint8_t CollisionPlaneIndex(int32_t plane) { return plane == 0 ? 0 : 1; }

// The surface a search direction finds in the tile under (px, py) of layer 0 for the plane: its
// coordinate along the search axis (world pixels), its angle (0-255) and the tile's collisionFlags
// value. False for a negative or out-of-layout probe, a flags value the rule does not count, or a
// mask entry meaning no surface.
struct TileSurface {
    int32_t coordinate;
    int32_t angle;
    int32_t flags;
    int32_t mask; // the raw mask entry read
    uint8_t direction;
};
bool FindTileSurface(SurfaceSearch search, SolidityRule rule, int32_t px, int32_t py, uint8_t plane,
                     TileSurface &surface);

void PlaceGroundSensors(const Mover &mover);
void GroundSearch(const Mover &mover, SurfaceSearch search, CollisionSensor &sensor, int32_t startPixel,
                  int32_t tolerance);
void PenetrationCheck(const Mover &mover, SurfaceSearch search, CollisionSensor &sensor);
// Generation 3's fixed snap distances, or generation 4's collisionTolerance.
int32_t SearchTolerance(const Mover &mover, SurfaceSearch search);

void PathGrip(const Mover &mover);
void AirCollision(const Mover &mover);

// True while the debug hitbox list records collisions.
bool RecordingHitboxes();

} // namespace Legacy
