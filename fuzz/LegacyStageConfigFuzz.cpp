// Fuzz target: any bytes as a generation 3 or 4 "StageConfig.bin", read the way the stage loader
// reads it (palette entries, sound effects, type names, script paths going to recording hooks), then
// the layer renderers drawing a layer whose scroll, deformation, angle and position come from the
// input. The first byte picks the generation (bit 0), the first stage type (bits 1-7 times 2) and
// the global sound-effect count.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Core/GameConfig.hpp"
#include "FuzzSupport.hpp"
#include "Graphics/Palette.hpp"
#include "Graphics/Screens.hpp"
#include "Legacy/World/LayerDraw.hpp"
#include "Legacy/World/LegacyGameConfig.hpp"
#include "Legacy/World/Parallax.hpp"
#include "Legacy/World/ScreenValues.hpp"
#include "Legacy/World/StageConfig.hpp"
#include "Legacy/World/StageGlobals.hpp"
#include "Legacy/World/StageLayers.hpp"
#include "Legacy/World/StageLoop.hpp"
#include "Legacy/World/TrigTables.hpp"
#include "Scene/SceneInfo.hpp"

namespace {

// Highest type that NoteCompile has seen during this input; reset to 0 before each read.
int32_t highestType = 0;

void NoClear() {}
// Recording hook in place of script compilation. It checks that every path is non-null and every
// type lies in 1 to OBJECT_TYPE_LIMIT - 1, and keeps the highest type seen.
void NoteCompile(const char *path, int32_t type)
{
    FuzzCheck(path != nullptr && type >= 1 && type < Legacy::OBJECT_TYPE_LIMIT, "a compiled type outside 1-255");
    if (type > highestType)
        highestType = type;
}
void NoBytecode(int32_t, bool32) {}

// Registers one scene list entry in one category holding one scene, with list position 0 selecting
// it. PointSceneInfoAtLists comes after the assigns, since assigning the vectors may move their
// storage.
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

// Reads a little-endian 32-bit value at byte offset at, with bytes past the end read as 0, so any
// input size gives values. For example, with size = at + 2 and bytes 0x01, 0x02, the result is
// 0x0201.
int32_t Word(const uint8_t *data, size_t size, size_t at)
{
    int32_t value = 0;
    for (size_t b = 0; b < 4; ++b)
        value |= (int32_t)((at + b < size ? data[at + b] : 0) << (8 * b));
    return value;
}

// One layer with input-chosen values through every renderer.
void DrawFuzzLayer(const uint8_t *data, size_t size)
{
    Legacy::TileLayer &layer = Legacy::tileLayers[1];
    // The layer fields read overlapping words from offset 1 on, the same bytes the stage config is
    // read from. XSize comes out as 0-3 and YSize as 1-4.
    layer.XSize = (uint8_t)(Word(data, size, 1) & 3);
    layer.YSize = (uint8_t)((Word(data, size, 2) & 3) + 1);
    layer.ParallaxFactor = Word(data, size, 3);
    layer.ScrollSpeed = Word(data, size, 7);
    layer.ScrollPos = Word(data, size, 11);
    layer.Angle = Word(data, size, 15);
    layer.XPos = Word(data, size, 19);
    layer.YPos = Word(data, size, 23);
    layer.ZPos = Word(data, size, 27);
    layer.DeformationOffset = Word(data, size, 31);
    layer.DeformationOffsetW = Word(data, size, 35);
    Legacy::xScrollOffset = Word(data, size, 39);
    Legacy::yScrollOffset = Word(data, size, 43);
    Legacy::waterLevel = Word(data, size, 47);
    // Both parallax lists take the low byte of this word as their entry count.
    Legacy::hParallax.entryCount = (uint8_t)Word(data, size, 51);
    Legacy::vParallax.entryCount = Legacy::hParallax.entryCount;
    for (int32_t i = 0; i < 4; ++i) {
        Legacy::hParallax.scrollPos[i] = Word(data, size, 55 + 4 * i);
        Legacy::hParallax.parallaxFactor[i] = Word(data, size, 71 + 4 * i);
        Legacy::vParallax.scrollPos[i] = Legacy::hParallax.scrollPos[i];
        Legacy::vParallax.deform[i] = Legacy::hParallax.deform[i] = 1;
        // All four deformation tables are written at the same index, masked to 0-511.
        Legacy::deformationData[i][Word(data, size, 87) & 511] = Word(data, size, 91 + 4 * i);
    }
    memset(Legacy::activeTileLayers, 9, sizeof(Legacy::activeTileLayers));
    // Only slot 0 names the fuzzed layer 1.
    Legacy::activeTileLayers[0] = 1;
    Legacy::Build3DFloorTileMap(1);
    // Draws the same layer once as each type from LAYER_HSCROLL through LAYER_3DSKY. lastXSize and
    // lastYSize are reset before every pass, so each type starts from the same values.
    for (uint8_t type = Legacy::LAYER_HSCROLL; type <= Legacy::LAYER_3DSKY; ++type) {
        layer.Type = type;
        Legacy::lastXSize = Legacy::lastYSize = -1;
        Legacy::v4::DrawStage();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    if (size < 1)
        return 0;
    // The trig tables are built once per process and do not depend on the input.
    static bool once = false;
    if (!once) {
        Legacy::BuildTrigTables();
        once = true;
    }
    // Palettes, layers, parallax and deformation are cleared for every input, so no input depends
    // on the one before. The active palette is then pointed back at bank 0, since the memset
    // cleared that pointer.
    memset(&Legacy::palettes, 0, sizeof(Legacy::palettes));
    Legacy::palettes.active = Legacy::palettes.banks[0];
    memset(Legacy::tileLayers, 0, sizeof(Legacy::tileLayers));
    memset(&Legacy::hParallax, 0, sizeof(Legacy::hParallax));
    memset(&Legacy::vParallax, 0, sizeof(Legacy::vParallax));
    memset(Legacy::deformationData, 0, sizeof(Legacy::deformationData));
    SetFuzzStage();
    const bool v3 = data[0] & 1;
    Legacy::v3::scriptHooks = Legacy::v4::scriptHooks = {NoClear, NoteCompile, NoBytecode};
    // The whole first byte, 0-255, becomes the global sound-effect count.
    Legacy::globalSfxCount = data[0];
    highestType = 0;
    FuzzDataFile("Data/Stages/Fuzz/StageConfig.bin", data + 1, size - 1);

    int32_t typeCount = 0;
    // The first stage type is 1 + (data[0] >> 1) * 2. For example, 0x07 selects generation 3 and
    // type 7, and 0xFF gives type 255.
    Legacy::ReadStageConfig(v3, 1 + (data[0] >> 1) * 2, &typeCount);
    FuzzCheck(typeCount >= 0 && typeCount < Legacy::OBJECT_TYPE_LIMIT, "stage type count");
    // Global and stage sound effects together must fit in 255.
    FuzzCheck(Legacy::stageSfxCount >= 0 && Legacy::globalSfxCount + Legacy::stageSfxCount <= 255, "stage sounds");

    Legacy::SetScreenValues(424);
    currentScreen = &screens[0];
    DrawFuzzLayer(data, size);
    return 0;
}
