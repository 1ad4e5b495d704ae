// Fuzz target: any bytes as "TileConfig.bin" through LoadTileConfig, then the angle and flag
// accessors with arguments taken from the input. A load either leaves the tables exactly as they
// were or fills them whole; either way every flipped variant must agree with its unflipped tile.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzSupport.hpp"
#include "Scene/CollisionTables.hpp"

namespace {

uint8_t Reflect(uint8_t value) { return value == COLLISION_MASK_NONE ? value : (uint8_t)(15 - value); }

// The x-mirrored variant of every tile mirrors the unflipped one; the y-mirrored one reflects it.
void CheckVariants()
{
    for (int32_t plane = 0; plane < COLLISION_PLANE_COUNT; ++plane) {
        for (int32_t t = 0; t < COLLISION_TILE_COUNT; ++t) {
            const CollisionMask &m = collisionMasks[plane][t];
            const CollisionMask &x = collisionMasks[plane][t + COLLISION_TILE_COUNT];
            const CollisionMask &y = collisionMasks[plane][t + 2 * COLLISION_TILE_COUNT];
            for (int32_t i = 0; i < 16; ++i) {
                FuzzCheck(x.floorMask[i] == m.floorMask[15 - i], "x-mirrored floor");
                FuzzCheck(x.leftWallMask[i] == Reflect(m.rightWallMask[i]), "x-mirrored left wall");
                FuzzCheck(y.floorMask[i] == Reflect(m.roofMask[i]), "y-mirrored floor");
                FuzzCheck(y.rightWallMask[i] == m.rightWallMask[15 - i], "y-mirrored right wall");
            }
            const TileInfo &a = tileInfos[plane][t];
            const TileInfo &b = tileInfos[plane][t + 3 * COLLISION_TILE_COUNT];
            FuzzCheck(b.flags == a.flags, "flags of the mirrored variants");
            FuzzCheck(b.floorAngle == (uint8_t)-(uint8_t)(0x80 - a.roofAngle), "angle of the doubly mirrored floor");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    FuzzDataFile("Data/Stages/Fuzz/TileConfig.bin", data, size);
    // Every run starts from the same known tables.
    static std::vector<uint8_t> knownMasks, knownInfos;
    if (knownMasks.empty()) {
        std::vector<uint8_t> body((size_t)TILE_CONFIG_RAW_SIZE);
        for (size_t i = 0; i < body.size(); ++i)
            body[i] = (uint8_t)(i * 37 + (i >> 7));
        BuildTileCollision(body.data());
        knownMasks.assign((uint8_t *)collisionMasks, (uint8_t *)collisionMasks + sizeof(collisionMasks));
        knownInfos.assign((uint8_t *)tileInfos, (uint8_t *)tileInfos + sizeof(tileInfos));
    }
    memcpy(collisionMasks, knownMasks.data(), sizeof(collisionMasks));
    memcpy(tileInfos, knownInfos.data(), sizeof(tileInfos));

    LoadTileConfig("Data/Stages/Fuzz/TileConfig.bin");
    CheckVariants();

    // The accessors with arguments from the input's last bytes: every plane, side and tile word.
    if (size >= 8) {
        const uint8_t *tail = data + size - 8;
        const uint16_t tile = (uint16_t)(tail[0] | tail[1] << 8);
        const uint16_t source = (uint16_t)(tail[2] | tail[3] << 8);
        GetTileAngle(tile, tail[4], tail[5]);
        SetTileAngle(tile, tail[4], tail[5], tail[6]);
        SetTileFlags(tile, tail[5], tail[7]);
        GetTileFlags(source, tail[6]);
        CopyCollisionMask(tile, source, tail[4], tail[5]);
        CopyCollisionMask(tile, source, tail[6], tail[7] & 3);
    }
    return 0;
}
