/*
 * Decodes 128x128Tiles.bin into chunkTiles, three bytes per chunk tile.
 */
#include <vector>

#include "Legacy/World/LegacyReader.hpp"
#include "Legacy/World/StageFiles.hpp"
#include "Legacy/World/StageLayers.hpp"

namespace Legacy {

void LoadStageChunks()
{
    char path[0x100];
    OpenFileState file{};
    if (!GetStageFilePath(path, sizeof(path), "128x128Tiles.bin") || !OpenFile(&file, path, FileModeRead))
        return;
    std::vector<uint8_t> bytes((size_t)CHUNK_TILE_COUNT * 3);
    ReadBlock(&file, bytes.data(), (int32_t)bytes.size());
    CloseFile(&file);

    for (int32_t t = 0; t < CHUNK_TILE_COUNT; ++t) {
        const uint8_t b0 = bytes[(size_t)t * 3], b1 = bytes[(size_t)t * 3 + 1], b2 = bytes[(size_t)t * 3 + 2];
        // Take the bytes 0x26 0x10 as an example. They give tile (2 << 8) | 0x10 = 528 with pixels
        // at 528 * 256 = 135168, direction 1 and plane 2. The third byte's high nibble is plane
        // 0's solidity and its low nibble is plane 1's.
        const uint16_t tile = (uint16_t)(((b0 & 3) << 8) | b1);
        chunkTiles.tileIndex[t] = tile;
        chunkTiles.gfxDataPos[t] = tile << 8;
        chunkTiles.direction[t] = (b0 >> 2) & 3;
        chunkTiles.visualPlane[t] = (b0 >> 4) & 3;
        chunkTiles.collisionFlags[0][t] = b2 >> 4;
        chunkTiles.collisionFlags[1][t] = b2 & 15;
    }
}

} // namespace Legacy
