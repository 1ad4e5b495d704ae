/*
 * Holds the plane-by-variant collision masks and tile infos, the legacy tunables, and the
 * accessors that read or patch single tiles. Every accessor reduces the plane to plane & 1 before
 * indexing.
 */
#include "Scene/CollisionTables.hpp"

#include <cstring>

CollisionMask collisionMasks[COLLISION_PLANE_COUNT][TILE_VARIANT_COUNT];
TileInfo tileInfos[COLLISION_PLANE_COUNT][TILE_VARIANT_COUNT];

#if KOBU_LEGACY
CollisionConfig collisionConfig = DEFAULT_COLLISION_CONFIG;
#endif

// Hands out the first element of each table, so callers walk all planes and variants as one flat
// array; a null output pointer is skipped.
void GetCollisionInfo(CollisionMask **masks, TileInfo **infos)
{
    if (masks)
        *masks = &collisionMasks[0][0];
    if (infos)
        *infos = &tileInfos[0][0];
}

uint8_t GetTileAngle(uint16_t tile, uint8_t plane, uint8_t side)
{
    const uint8_t *angle = SideAngle(tileInfos[plane & 1][tile & 0xFFF], side);
    // Sides above the right wall have no angle and read as 0.
    return angle ? *angle : 0;
}

void SetTileAngle(uint16_t tile, uint8_t plane, uint8_t side, uint8_t angle)
{
    if (uint8_t *target = SideAngle(tileInfos[plane & 1][tile & TileIndexMask], side))
        *target = angle;
}

uint8_t GetTileFlags(uint16_t tile, uint8_t plane)
{
    return tileInfos[plane & 1][tile & TileIndexMask].flags;
}

void SetTileFlags(uint16_t tile, uint8_t plane, uint8_t flags)
{
    tileInfos[plane & 1][tile & TileIndexMask].flags = flags;
}

void CopyCollisionMask(uint16_t dstTile, uint16_t srcTile, uint8_t plane, uint8_t side)
{
    // Checked first because SideMask and SideAngle give null for such sides.
    if (side > CSIDE_RWALL)
        return;
    for (int32_t flip = 0; flip < 4; ++flip) {
        // Flip variants sit COLLISION_TILE_COUNT apart, so tile 5 at flip 2 is variant 5 + 2 *
        // 1024 = 2053.
        const int32_t src = (srcTile & TileIndexMask) + COLLISION_TILE_COUNT * flip;
        const int32_t dst = (dstTile & TileIndexMask) + COLLISION_TILE_COUNT * flip;
        memcpy(SideMask(collisionMasks[plane & 1][dst], side), SideMask(collisionMasks[plane & 1][src], side), 16);
        *SideAngle(tileInfos[plane & 1][dst], side) = *SideAngle(tileInfos[plane & 1][src], side);
    }
}

#if KOBU_LEGACY
void SetCollisionConfig(int32_t minDistancePixels, uint8_t lowTolerance, uint8_t highTolerance,
                        uint8_t floorAngleTolerance, uint8_t wallAngleTolerance, uint8_t roofAngleTolerance)
{
    // Pixels become 16.16 through an unsigned shift, so 14 gives 0xE0000, the default.
    collisionConfig.minDistance = (int32_t)((uint32_t)minDistancePixels << 16);
    collisionConfig.lowTolerance = lowTolerance;
    collisionConfig.highTolerance = highTolerance;
    collisionConfig.floorAngleTolerance = floorAngleTolerance;
    collisionConfig.wallAngleTolerance = wallAngleTolerance;
    collisionConfig.roofAngleTolerance = roofAngleTolerance;
}
#endif
