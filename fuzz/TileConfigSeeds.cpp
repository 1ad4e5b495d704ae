// Seeds of the tile configuration target: whole files of floors, slopes and ceilings, and the
// damaged shapes the loader refuses.

#include "FuzzSeeds.hpp"
#include "fixtures/TileConfigWriter.hpp"

KOBU_FUZZ_SEEDS(tileconfig)
{
    TileConfigData data;
    for (int32_t t = 0; t < 16; ++t) {
        TileCollisionRecord record = SolidTileRecord((uint8_t)t);
        record.isCeiling = (uint8_t)(t & 1);
        record.floorAngle = (uint8_t)(t * 16);
        record.flags = (uint8_t)t;
        for (int32_t c = 0; c < 16; c += 1 + t % 3)
            record.hasCollision[c] = 0;
        data.tiles[t] = record;
        data.tiles[1024 + 1023 - t] = record;
    }
    seeds.push_back(WriteTileConfig(data));

    TileConfigData shortBody = data;
    shortBody.bodySize = 4000;
    seeds.push_back(WriteTileConfig(shortBody));

    TileConfigData cut = data;
    cut.packedKeep = 64;
    cut.shape.length = 68;
    seeds.push_back(WriteTileConfig(cut));

    TileConfigData huge = data;
    huge.shape.rawSize = 0x7FFFFFFF;
    seeds.push_back(WriteTileConfig(huge));
}
