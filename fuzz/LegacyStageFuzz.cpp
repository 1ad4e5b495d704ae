// Fuzz target: any bytes as one file of a generation 3 or 4 stage folder. The first byte picks the
// reader (its low three bits, modulo 7: 16x16Tiles.gif, CollisionMasks.bin, Backgrounds.bin of generation 3,
// of generation 4, 128x128Tiles.bin, the act layout of generation 3, of generation 4); its bit 3
// turns on the act layouts' type remapping (global scripts loaded, force-loaded mod objects).
// The rest is the file. After the read the layers are walked (and after an act layout the 3D floor
// map is built).

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Core/GameConfig.hpp"
#include "FuzzSupport.hpp"
#include "Legacy/World/LegacyGameXml.hpp"
#include "Legacy/World/Objects.hpp"
#include "Legacy/World/Parallax.hpp"
#include "Legacy/World/StageFiles.hpp"
#include "Legacy/World/StageGlobals.hpp"
#include "Legacy/World/StageLayers.hpp"
#include "Scene/SceneInfo.hpp"

namespace {

struct StageReader {
    const char *file;
    void (*read)();
};

const StageReader readers[] = {
    {"16x16Tiles.gif", Legacy::LoadStageTiles},
    {"CollisionMasks.bin", Legacy::LoadStageCollisionMasks},
    {"Backgrounds.bin", Legacy::v3::LoadStageBackgrounds},
    {"Backgrounds.bin", Legacy::v4::LoadStageBackgrounds},
    {"128x128Tiles.bin", Legacy::LoadStageChunks},
    {"Act1.bin", Legacy::v3::LoadActLayout},
    {"Act1.bin", Legacy::v4::LoadActLayout},
};
constexpr size_t ReaderCount = sizeof(readers) / sizeof(readers[0]);

void SetFuzzStage()
{
    SceneListEntry entry{};
    FillSceneListEntry(&entry, "FUZZ", "Fuzz", "1", 0xFF);
    sceneList.assign(1, entry);
    sceneCategories.assign(1, SceneListCategory{});
    sceneCategories[0].sceneCount = 1;
    sceneInfo.categoryCount = 1;
    sceneInfo.listPos = 0;
    PointSceneInfoAtLists();
}

// What the stage readers fill only in part starts empty in every run, so a finding replays alike.
void ResetStageRecords()
{
    memset(Legacy::tileLayers, 0, sizeof(Legacy::tileLayers));
    memset(&Legacy::hParallax, 0, sizeof(Legacy::hParallax));
    memset(&Legacy::vParallax, 0, sizeof(Legacy::vParallax));
    Legacy::v3::ClearObjects();
    Legacy::v4::ClearEntities();
}

void SetRemapping(bool on)
{
    Legacy::v3::loadGlobalScripts = Legacy::v4::loadGlobalScripts = on;
    Legacy::v3::globalObjectCount = Legacy::v4::globalObjectCount = 3;
    Legacy::modObjectCount = on ? 2 : 0;
    Legacy::modObjectForceLoad[0] = Legacy::modObjectForceLoad[1] = 1;
}

// Every cell of every layer through the lookups the collision and drawing code use.
void WalkLayers(bool floorMap)
{
    volatile int32_t sum = 0;
    for (const Legacy::TileLayer &layer : Legacy::tileLayers) {
        for (int32_t y = 0; y < layer.YSize; ++y) {
            for (int32_t x = 0; x < layer.XSize; ++x) {
                const int32_t tile = Legacy::LayerTileAt(layer, x * 128 + 64, y * 128 + 64);
                FuzzCheck(tile >= -1 && tile < Legacy::CHUNK_TILE_COUNT, "layer tile");
                if (tile >= 0)
                    sum = sum + Legacy::chunkTiles.gfxDataPos[tile];
            }
        }
    }
    for (int32_t i = 0; floorMap && i < Legacy::FLOOR_MAP_SIZE * Legacy::FLOOR_MAP_SIZE; i += 7) {
        const int16_t entry = Legacy::floorTileMap3D[i];
        FuzzCheck(entry == Legacy::FLOOR_TILE_EMPTY || (entry >= 0 && entry < Legacy::CHUNK_TILE_COUNT), "floor map");
    }
    for (int32_t t = 0; t < Legacy::CHUNK_TILE_COUNT; t += 97)
        FuzzCheck(Legacy::chunkTiles.gfxDataPos[t] + 256 <= Legacy::TILESET_SIZE, "tile pixels");
    for (const Legacy::CollisionMaskSet &set : Legacy::collisionMasks) {
        for (int32_t i = 0; i < Legacy::TILESET_TILE_COUNT * 16; i += 13)
            FuzzCheck(set.lWallMasks[i] == 64 || (set.lWallMasks[i] >= 0 && set.lWallMasks[i] < 16), "left wall");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    if (size < 1)
        return 0;
    const StageReader &reader = readers[(data[0] & 7) % ReaderCount];
    ResetStageRecords();
    SetRemapping(data[0] & 8);
    SetFuzzStage();
    char path[64];
    snprintf(path, sizeof(path), "Data/Stages/Fuzz/%s", reader.file);
    FuzzDataFile(path, data + 1, size - 1);

    reader.read();
    const bool act = reader.read == Legacy::v3::LoadActLayout || reader.read == Legacy::v4::LoadActLayout;
    if (act) {
        FuzzCheck(Legacy::tileLayers[0].Type == Legacy::LAYER_HSCROLL, "act layer type");
        Legacy::Build3DFloorTileMap(0);
    }
    WalkLayers(act);
    Legacy::UpdateParallaxScroll();
    return 0;
}
