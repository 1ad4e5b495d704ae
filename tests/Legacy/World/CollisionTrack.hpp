#pragma once
// A test track for the legacy collision: layer 0 drawn as a character map of 16 x 16 tiles (each
// 8 x 8 block of the map becomes a chunk), collision masks for flat, 45-degree, half, roof-type and
// special-solidity tiles in both planes, and one animation whose hitbox set has eight distinct
// boxes. The masks always come through the collision-mask file; the chunks, layout and hitboxes are
// either set in memory or, with throughFiles, written as stage and animation files and loaded.
//
// Map characters: '.' empty; '#' solid block; '/' 45-degree slope rising to the right; '\' the same
// tile mirrored horizontally (direction 1); 'v' mirrored vertically (direction 2); 'x' both (3);
// '=' flat floor 8 pixels down (plane B: 4 pixels); 'R' roof-type tile hanging 7 pixels; '1', '2',
// '3', '4' solid blocks with that collisionFlags value in both planes; 'a', 'b', 'c', 'd', 'e', 'f'
// solid blocks whose floor angle is 240, 250, 130, 20, 60 and 200. The corners of the loop room are
// 45-degree triangles whose angles change by at most 32 from one tile to the next and turn a mover to
// the next collision mode: 'g', 'h', 'i', 'j' solid at the bottom right (floor, then left wall), 'k',
// 'l', 'm', 'n' at the top right (left wall, then roof), 'o', 'p', 'q', 'r' at the top left (roof,
// then right wall), 's', 't', 'u', 'w' at the bottom left (right wall, then floor).

#include <cstdint>
#include <string>
#include <vector>

#include "Legacy/World/Animations.hpp"
#include "Legacy/World/LegacyCollision.hpp"

namespace CollisionTrack {

enum TileKind : uint16_t {
    TileEmpty = 0,
    TileBlock = 1,
    TileSlope = 2,
    TileHalf = 3,
    TileRoof = 4,
    TileFlat240 = 5, // solid blocks with other floor angles
    TileFlat250 = 6,
    TileFlat130 = 7,
    TileFlat20 = 8,
    TileFlat60 = 9,
    TileFlat200 = 10,
    TileCornerFirst = 11, // the sixteen corner tiles, in the order of the letters above
    TileKindCount = 27,
};

// Angles of the tiles (floor, left wall, right wall, roof).
constexpr uint8_t SlopeFloorAngle = 224;
constexpr uint8_t LeftWallAngle = 192;
constexpr uint8_t RightWallAngle = 64;
constexpr uint8_t RoofAngle = 128;

// The hitbox set's eight boxes: {left, top, right, bottom}.
constexpr int8_t Boxes[8][4] = {
    {-10, -20, 10, 20}, {-8, -18, 8, 18}, {-20, -10, 20, 10}, {-18, -9, 18, 9},
    {-11, -21, 11, 21}, {-7, -17, 7, 17}, {-19, -11, 19, 11}, {-17, -8, 17, 8},
};

// Rows of equal length; the map may be at most 2048 characters wide and tall.
void Build(const std::vector<std::string> &rows, bool throughFiles = false);

// Empties layer 0, the chunks, the objects, both players, the entities, the collision state and the
// check results; binds the players to slots 0 and 1 with the track's animation.
void ResetMovers();

// The main track: flat floor, a ramp up, a low ceiling, a ledge down, and a wall.
const std::vector<std::string> &MainTrack();

// A closed room of 16 x 16 tiles (inside pixels 16-239 both ways) with a diagonal of four corner tiles
// in each corner, so a fast mover runs around the floor, the walls and the ceiling.
const std::vector<std::string> &LoopRoom();

// Player 1 / entity slot `slot` standing with its feet (box 0 bottom) on y pixel `feet` at x pixel.
Legacy::v3::Player &PlacePlayer(int32_t x, int32_t feet);
Legacy::v4::Entity &PlaceEntity(int32_t slot, int32_t x, int32_t feet, uint8_t type = 1);

// One view of a generation 3 player (player 1) or a generation 4 entity (slot 0, type 1), so a test
// runs the same case in both generations.
struct TestMover {
    int32_t generation;
    int32_t *x, *y, *xv, *yv, *speed, *angle, *rotation;
    uint8_t *mode, *gravity, *pushing, *controlLock, *left, *right, *down, *direction;
    uint8_t *floorSensors; // three (generation 3) or five consecutive bytes
    int32_t *checkResult;
    Legacy::CollisionSensor *sensors;

    // Places the mover's box 0 bottom on y pixel feet at x pixel, on the ground in floor mode.
    void Place(int32_t pixelX, int32_t feet);
    // The movement statement (PlayerTileCollision or ProcessObjectMovement).
    void Move();
    int32_t PixelX() const { return *x >> 16; }
    int32_t PixelY() const { return *y >> 16; }
};
TestMover MoverOf(int32_t generation);

// A sensor at pixel (x, y) with the given angle.
Legacy::CollisionSensor Sensor(int32_t x, int32_t y, int32_t angle = 0);

} // namespace CollisionTrack
