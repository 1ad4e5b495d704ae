#pragma once
// The collision course the tile collision tests run on: tile shapes built through the tile
// configuration's own builder, and one 128 x 32-tile layer (layer 0) holding, from left to right:
//
//   x    0-207  flat floor, surface y 320 (tile rows 20-21); tiles 3-5 and 6-8 of row 20 are the
//               angle pads (kPadTile, kTiePadTile); a wall of blocks in tile column 12, rows 12-19
//               (left face x 192, right face x 207)
//   x  208-415  flat floor up to the ledge at x 416; tile columns 26-29 are a pit without floor
//   x  480-..   floor again; a 45 degree slope rising to the right (tiles 36-39, rows 19-16) onto a
//               plateau (columns 40-43, top y 256), and the same slope mirrored in x going down
//               again (columns 44-47)
//   x  832-959  a ceiling: blocks in tile row 15 (bottom face y 255), columns 52-59
//   x 1024-1087 a quarter pipe of radius 64 (tile columns 64-67, rows 16-19) curving from the floor
//               into the left face of a wall (column 68, rows 12-19)
//   x 1152-1167 a floating block (column 72, rows 12-15, bottom y 255)
// Every cell is solid on both planes from every side unless a test changes it.

#include <cmath>
#include <cstring>
#include <vector>

#include "Core/MathTables.hpp"
#include "KOBU/Collision.hpp"
#include "Scene/CollisionSensors.hpp"
#include "Scene/CollisionTables.hpp"
#include "Scene/EntityMovement.hpp"
#include "Scene/TileLayer.hpp"
#include "fixtures/TileConfigWriter.hpp"

constexpr uint16_t kBlockTile = 1;
constexpr uint16_t kSlopeTile = 2;   // rises to the right, floor angle 0xE0
constexpr uint16_t kCeilingTile = 3; // hangs 8 pixels from the top of its cell
constexpr uint16_t kPadTile = 5;     // a block whose angles tests change
constexpr uint16_t kTiePadTile = 6;  // a block of floor angle 0x10
constexpr uint16_t kPipeTile = 16;   // 16 tiles of the quarter pipe, row by row
constexpr uint16_t kSolidBits = TileSolidTopA | TileSolidSidesA | TileSolidTopB | TileSolidSidesB;

constexpr int32_t kCourseWidth = 128;
constexpr int32_t kCourseHeight = 32;
constexpr int32_t kGroundY = 320;
constexpr int32_t kWallX = 192;
constexpr int32_t kLedgeX = 416;
constexpr int32_t kCeilingY = 255;

inline int32_t Px(int32_t pixels) { return pixels << 16; }

// The quarter pipe: column x (0-63) of the 64 x 64 region is solid from y = round(sqrt(64^2 - x^2)).
inline int32_t PipeSurface(int32_t x)
{
    const double cx = x + 0.5;
    return (int32_t)std::lround(std::sqrt(64.0 * 64.0 - cx * cx));
}

inline uint8_t PipeAngle(int32_t x)
{
    const double cx = x + 0.5;
    const double slope = std::atan2(cx, std::sqrt(64.0 * 64.0 - cx * cx)); // rising to the right
    return (uint8_t)(256 - std::lround(slope * 128.0 / M_PI));
}

inline TileConfigData CourseTileConfig()
{
    TileConfigData data;
    TileCollisionRecord block = SolidTileRecord();
    TileCollisionRecord slope = SolidTileRecord();
    for (int32_t c = 0; c < 16; ++c)
        slope.heights[c] = (uint8_t)(15 - c);
    slope.floorAngle = 0xE0;
    TileCollisionRecord ceiling = SolidTileRecord(7);
    ceiling.isCeiling = 1;
    TileCollisionRecord tie = SolidTileRecord();
    tie.floorAngle = 0x10;

    for (int32_t plane = 0; plane < 2; ++plane) {
        TileCollisionRecord *tiles = &data.tiles[plane * 1024];
        tiles[kBlockTile] = block;
        tiles[kSlopeTile] = slope;
        tiles[kCeilingTile] = ceiling;
        tiles[kPadTile] = block;
        tiles[kTiePadTile] = tie;
        for (int32_t ty = 0; ty < 4; ++ty) {
            for (int32_t tx = 0; tx < 4; ++tx) {
                TileCollisionRecord pipe = SolidTileRecord();
                int32_t surfaceColumn = -1;
                for (int32_t c = 0; c < 16; ++c) {
                    const int32_t top = PipeSurface(tx * 16 + c) - ty * 16;
                    pipe.hasCollision[c] = top < 16;
                    pipe.heights[c] = (uint8_t)(top < 0 ? 0 : top > 15 ? 15 : top);
                    if (top >= 0 && top < 16)
                        surfaceColumn = c;
                }
                const uint8_t angle = surfaceColumn < 0 ? 0 : PipeAngle(tx * 16 + surfaceColumn);
                pipe.floorAngle = angle;
                pipe.leftWallAngle = surfaceColumn < 0 ? 0xC0 : angle;
                tiles[kPipeTile + ty * 4 + tx] = pipe;
            }
        }
    }
    return data;
}

// Zeroes the tables and the sensor context and restores the default tunables.
inline void ResetTileCollision()
{
    memset(collisionMasks, 0, sizeof(collisionMasks));
    memset(tileInfos, 0, sizeof(tileInfos));
#if KOBU_LEGACY
    collisionConfig = DEFAULT_COLLISION_CONFIG;
#endif
    collisionEntity = nullptr;
    collisionTolerance = 0;
    memset(collisionSensors, 0, sizeof(collisionSensors));
}

// A layer whose layout lives in a vector of the caller (all cells empty at first).
inline void MakeLayer(TileLayer &layer, std::vector<uint16_t> &cells, int32_t width, int32_t height,
                      Vector2 position = {0, 0})
{
    layer.xsize = (uint16_t)width;
    layer.ysize = (uint16_t)height;
    layer.widthShift = LayerSizeShift((uint32_t)width);
    layer.heightShift = LayerSizeShift((uint32_t)height);
    cells.assign((size_t)1 << (layer.widthShift + layer.heightShift), LAYER_EMPTY_TILE);
    layer.layout = cells.data();
    layer.position = position;
}

inline void FillCells(TileLayer &layer, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t word)
{
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x)
            if (uint16_t *cell = LayerCell(layer, x, y))
                *cell = word;
}

// Builds the whole course into tileLayers[0] with its layout in cells.
inline void BuildCourse(std::vector<uint16_t> &cells)
{
    BuildTrigTables();
    ResetTileCollision();
    ClearTileLayers();
    const std::vector<uint8_t> body = TileConfigBody(CourseTileConfig());
    BuildTileCollision(body.data());

    TileLayer &layer = tileLayers[0];
    MakeLayer(layer, cells, kCourseWidth, kCourseHeight);
    const uint16_t block = kBlockTile | kSolidBits;
    FillCells(layer, 0, 20, kCourseWidth - 1, 21, block);
    FillCells(layer, 26, 20, 29, 21, LAYER_EMPTY_TILE); // the pit after the ledge
    FillCells(layer, 3, 20, 5, 20, kPadTile | kSolidBits);
    FillCells(layer, 6, 20, 6, 20, kTiePadTile | kSolidBits);
    FillCells(layer, 8, 20, 8, 20, kTiePadTile | kSolidBits);
    FillCells(layer, 12, 12, 12, 19, block); // the wall

    // The slope up onto the plateau and the mirrored slope down from it.
    for (int32_t i = 0; i < 4; ++i) {
        FillCells(layer, 36 + i, 19 - i, 36 + i, 19 - i, kSlopeTile | kSolidBits);
        FillCells(layer, 36 + i, 20 - i, 36 + i, 19, block);
        FillCells(layer, 47 - i, 19 - i, 47 - i, 19 - i, kSlopeTile | TileFlipX | kSolidBits);
        FillCells(layer, 47 - i, 20 - i, 47 - i, 19, block);
    }
    FillCells(layer, 40, 16, 43, 19, block);

    FillCells(layer, 52, 15, 59, 15, block); // the ceiling

    for (int32_t ty = 0; ty < 4; ++ty) {
        for (int32_t tx = 0; tx < 4; ++tx) {
            const bool solidSomewhere = PipeSurface(tx * 16) - ty * 16 < 16 || PipeSurface(tx * 16 + 15) - ty * 16 < 16;
            if (solidSomewhere)
                FillCells(layer, 64 + tx, 16 + ty, 64 + tx, 16 + ty, (uint16_t)((kPipeTile + ty * 4 + tx) | kSolidBits));
        }
    }
    FillCells(layer, 68, 12, 68, 19, block);
    FillCells(layer, 72, 12, 72, 15, block); // the floating block
}

// A mover with the course's usual boxes: 20 pixels from the position to the feet, 10 to either
// side, ground sensors 8 pixels out.
struct Mover {
    Entity entity{};
    Hitbox outer = {-10, -20, 10, 20};
    Hitbox inner = {-8, 0, 8, 0};

    Mover(int32_t x, int32_t y, bool onGround = true)
    {
        entity.position = {x, y};
        entity.tileCollisions = 1;
        entity.collisionLayers = 1;
        entity.onGround = onGround;
    }
    void Move() { ProcessEntityMovement(&entity, &outer, &inner); }
};

// Points the sensor context at an entity without moving it, as a movement call would.
inline void UseContext(Entity &entity, int32_t tolerance = 14)
{
    collisionEntity = &entity;
    collisionTolerance = tolerance;
}
