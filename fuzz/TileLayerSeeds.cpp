// Starting inputs of the tile layer target: each layer type on a full screen, a deformed layer
// with a water line on screen, records from the input, and raw screen fields.

#include "FuzzSeeds.hpp"
#include "fixtures/ByteWriter.hpp"

namespace {

struct TileLayerSeed {
    uint8_t type = 0;
    uint8_t flags = 0;
    uint16_t xsize = 32, ysize = 16;
    int32_t parallaxFactor = 256, scrollSpeed = 0x8000, scrollPos = 0;
    int32_t deformationOffset = 3, deformationOffsetW = 509;
    uint16_t bandCount = 4;
    uint8_t bandDeform = 0x05;
    uint16_t screenWidth = 424, screenHeight = 240;
    int32_t screenX = -5, screenY = 100, waterLine = 120;
    int32_t clipX1 = 0, clipY1 = 0, clipX2 = 424, clipY2 = 240;
    int32_t cellX = 3, cellY = 2, copyWidth = 4, copyHeight = 4;
};

// The header in the target's reading order, then a tail of varied bytes (band values, tables,
// tile words with flips and empty cells, line map entries, records).
std::string WriteTileLayerInput(const TileLayerSeed &seed, uint32_t tail)
{
    std::string out;
    PutU8(out, seed.type);
    PutU8(out, seed.flags);
    PutU16(out, seed.xsize);
    PutU16(out, seed.ysize);
    for (int32_t value : {seed.parallaxFactor, seed.scrollSpeed, seed.scrollPos, seed.deformationOffset,
                          seed.deformationOffsetW})
        PutU32(out, (uint32_t)value);
    PutU16(out, seed.bandCount);
    PutU8(out, seed.bandDeform);
    PutU16(out, seed.screenWidth);
    PutU16(out, seed.screenHeight);
    for (int32_t value : {seed.screenX, seed.screenY, seed.waterLine, seed.clipX1, seed.clipY1, seed.clipX2,
                          seed.clipY2, seed.cellX, seed.cellY, seed.copyWidth, seed.copyHeight})
        PutU32(out, (uint32_t)value);
    for (uint32_t i = 0; i < 512; ++i) {
        tail = tail * 1664525u + 1013904223u;
        PutU8(out, i % 16 == 15 ? 0xFF : (tail >> 24) & (i % 3 ? 0x03 : 0xFF));
    }
    return out;
}

} // namespace

KOBU_FUZZ_SEEDS(tilelayer)
{
    for (uint8_t type = 0; type < 4; ++type) {
        TileLayerSeed seed;
        seed.type = type;
        seeds.push_back(WriteTileLayerInput(seed, type));
    }
    TileLayerSeed records;
    records.flags = 1 | 4;
    records.type = 2;
    seeds.push_back(WriteTileLayerInput(records, 11));

    TileLayerSeed raw;
    raw.flags = 2;
    raw.screenWidth = 2000;
    raw.screenHeight = 900;
    raw.clipX1 = -40;
    raw.clipY2 = 5000;
    raw.waterLine = -5;
    seeds.push_back(WriteTileLayerInput(raw, 12));

    TileLayerSeed wide;
    wide.xsize = 3000;
    wide.ysize = 3;
    wide.screenX = 40000;
    wide.waterLine = 600;
    wide.clipX1 = 13;
    wide.clipY1 = 235;
    seeds.push_back(WriteTileLayerInput(wide, 13));
}
