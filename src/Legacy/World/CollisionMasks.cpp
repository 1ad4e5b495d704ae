/*
 * Loads the stage's collision masks. For each tile, one 15-byte record is read for every collision
 * plane in turn, and each record is expanded into per-column floor and roof heights and per-row
 * left and right wall extents in collisionMasks[plane]. The loops must read tile by tile, plane
 * within tile, to match the file's order. If the path or the file cannot be opened, the masks keep
 * whatever they held.
 */
#include "Legacy/World/LegacyReader.hpp"
#include "Legacy/World/StageFiles.hpp"
#include "Legacy/World/StageLayers.hpp"

namespace Legacy {

namespace {

// These sentinels lie outside the 0-15 range of a tile, so the comparisons in the wall pass never
// match them.
constexpr int8_t FloorNone = 64;
constexpr int8_t RoofNone = -64;
constexpr int8_t LeftWallNone = 64;
constexpr int8_t RightWallNone = -64;

// One 15-byte record of a tile in one plane.
void ReadMaskRecord(OpenFileState *file, CollisionMaskSet &set, int32_t tile)
{
    uint8_t record[15];
    ReadBlock(file, record, sizeof(record));
    // A non-zero top nibble marks a roof-type tile; the low nibble holds the collision flags.
    const bool roofType = (record[0] >> 4) != 0;
    set.flags[tile] = record[0] & 0x0F;
    // Bytes 1-4 hold the angles, little-endian.
    set.angles[tile] = (uint32_t)record[1] | ((uint32_t)record[2] << 8) | ((uint32_t)record[3] << 16) |
                       ((uint32_t)record[4] << 24);
    const uint32_t solid = ((uint32_t)record[13] << 8) | record[14]; // bit c: column c

    int8_t *floor = &set.floorMasks[tile * 16];
    int8_t *roof = &set.roofMasks[tile * 16];
    for (int32_t c = 0; c < 16; ++c) {
        // Heights are packed two to a byte in bytes 5-12, with the even column in the high nibble:
        // column 3 is the low nibble of record[6].
        const uint8_t pair = record[5 + c / 2];
        const int8_t height = (int8_t)((c & 1) ? (pair & 0x0F) : (pair >> 4));
        if (!(solid & (1u << c))) {
            floor[c] = FloorNone;
            roof[c] = RoofNone;
        }
        else if (roofType) {
            roof[c] = height;
            floor[c] = 0;
        }
        else {
            floor[c] = height;
            roof[c] = 15;
        }
    }

    int8_t *left = &set.lWallMasks[tile * 16];
    int8_t *right = &set.rWallMasks[tile * 16];
    for (int32_t y = 0; y < 16; ++y) {
        left[y] = LeftWallNone;
        right[y] = RightWallNone;
        for (int32_t x = 0; x < 16; ++x) {
            // A row's left wall is the first column from the left whose surface covers row y: a
            // floor height at or above it, or a roof height at or below it. The right wall is
            // found the same way from the right. A row with no such column keeps its sentinel.
            if (roofType ? roof[x] >= y : floor[x] <= y) {
                left[y] = (int8_t)x;
                break;
            }
        }
        for (int32_t x = 15; x >= 0; --x) {
            if (roofType ? roof[x] >= y : floor[x] <= y) {
                right[y] = (int8_t)x;
                break;
            }
        }
    }
}

} // namespace

void LoadStageCollisionMasks()
{
    char path[0x100];
    OpenFileState file{};
    if (!GetStageFilePath(path, sizeof(path), "CollisionMasks.bin") || !OpenFile(&file, path, FileModeRead))
        return;
    for (int32_t tile = 0; tile < TILESET_TILE_COUNT; ++tile) {
        for (int32_t plane = 0; plane < COLLISION_PLANE_COUNT; ++plane)
            ReadMaskRecord(&file, collisionMasks[plane], tile);
    }
    CloseFile(&file);
}

} // namespace Legacy
