// Legacy stage drawing and object passes.
//
//   BM_LegacyHLayer/Ours    a full 424 x 240 horizontal layer (tiles of 16 x 16 pixels, a
//                           fifth of the pixels transparent, every eighth tile mirrored) scrolled by
//                           a non-multiple of 16
//   BM_LegacyHLayer/Peer    SDL's colour-keyed 8-bit to RGB565 blit of a 424 x 240 picture with the
//                           same share of transparent pixels
//   BM_LegacyBusyFrame/Ours four layers (two horizontal, one of them deformed, a vertical and a 3D
//                           floor) and 300 32 x 32 sprites in turn plain, blended, alpha, additive and
//                           subtractive; reports milliseconds per frame (goal: under 1 ms)
//   BM_LegacyObjectPass/Ours the generation 4 running pass over 1184 typed slots whose update events
//                           are empty (reported, no peer)
// The layer pair reports bytes of screen covered per second.

#include <SDL2/SDL.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "Graphics/Palette.hpp"
#include "Graphics/Screens.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/LayerDraw.hpp"
#include "Legacy/World/ObjectPasses.hpp"
#include "Legacy/World/Parallax.hpp"
#include "Legacy/World/ScreenValues.hpp"
#include "Legacy/World/SpriteDraw.hpp"
#include "Legacy/World/Sprites.hpp"
#include "Legacy/World/StageGlobals.hpp"
#include "Legacy/World/StageLayers.hpp"
#include "Legacy/World/TrigTables.hpp"

namespace {

using namespace Legacy;

constexpr int32_t kWidth = 424;
constexpr int64_t kBytes = (int64_t)kWidth * 240 * 2;

// Advances seed by one linear congruential step and draws a pixel from it: index 0 (the peer's
// colour key) when the top four bits are below 3, which is 3 of 16 states, otherwise a value from
// 1 to 255. From seed 7 the new seed is 1025555898, whose top four bits are 3, so the pixel is 1 +
// 61 % 255 = 62.
uint8_t TilePixel(uint32_t &seed)
{
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 28) < 3 ? 0 : (uint8_t)(1 + (seed >> 24) % 255);
}

// Tiles, chunks and four layers: 0 and 1 horizontal, 2 vertical, 3 a 3D floor.
void PrepareStage()
{
    BuildTrigTables();
    GenerateBlendTables();
    SetScreenValues(kWidth);
    currentScreen = &screens[0];
    memset(palettes.lines, 0, sizeof(palettes.lines));
    for (int32_t b = 0; b < 8; ++b) {
        for (int32_t i = 0; i < 256; ++i)
            palettes.banks[b][i] = (uint16_t)(i * 2654435761u >> 16);
    }
    palettes.active = palettes.banks[0];
    uint32_t seed = 7;
    // 64 tiles of 16 x 16 = 256 pixels each, filled from the same pixel stream as the peer's
    // picture, since both start at seed 7.
    for (int32_t i = 0; i < 64 * 256; ++i)
        tilesetPixels[i] = TilePixel(seed);
    // Chunk tile t uses tile t % 64, whose pixels start at tile * 256; direction is 1 on t = 0, 8,
    // 16 and so on, the mirrored share named in the header.
    for (int32_t t = 0; t < CHUNK_TILE_COUNT; ++t) {
        const int32_t tile = t % 64;
        chunkTiles.gfxDataPos[t] = tile * 256;
        chunkTiles.tileIndex[t] = (uint16_t)tile;
        chunkTiles.direction[t] = (uint8_t)(t % 8 == 0 ? 1 : 0);
        chunkTiles.visualPlane[t] = 0;
    }
    memset(tileLayers, 0, sizeof(tileLayers));
    for (int32_t id = 0; id < 4; ++id) {
        TileLayer &layer = tileLayers[id];
        layer.XSize = 8;
        layer.YSize = 4;
        layer.ParallaxFactor = 256;
        layer.Type = id < 2 ? LAYER_HSCROLL : id == 2 ? LAYER_VSCROLL : LAYER_3DFLOOR;
        for (int32_t cell = 0; cell < LAYOUT_SIZE * 4; ++cell)
            layer.layout[cell] = (uint16_t)(cell * 7 % 37);
        layer.YPos = 0x40000;
    }
    memset(&hParallax, 0, sizeof(hParallax));
    hParallax.entryCount = 2;
    hParallax.parallaxFactor[0] = hParallax.parallaxFactor[1] = 128;
    hParallax.deform[1] = 1;
    for (int32_t line = 0; line < 512; ++line)
        tileLayers[1].lineScroll[line] = (uint8_t)(line / 64 % 2);
    SetLayerDeformation(2, 64, 6, 0, 0, 0);
    Build3DFloorTileMap(3);
    for (int32_t i = 0; i < 4; ++i)
        activeTileLayers[i] = (uint8_t)i;
    stageMidPoint = 4;
    // Scroll offsets 37 and 21 are not multiples of 16, so tile edges do not line up with the
    // screen edges.
    xScrollOffset = 37;
    yScrollOffset = 21;
    waterLevel = 1 << 20;
}

void LegacyHLayerOurs(benchmark::State &state)
{
    PrepareStage();
    // ClobberMemory after each draw keeps the writes to the screen from being dropped as unused.
    for (auto _ : state) {
        DrawHLineScrollLayer(0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
    state.counters["goal"] = 1.0;
}

void LegacyHLayerPeer(benchmark::State &state)
{
    std::vector<uint8_t> picture((size_t)kWidth * 240);
    uint32_t seed = 7;
    for (uint8_t &pixel : picture)
        pixel = TilePixel(seed);
    SDL_Surface *source =
        SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), kWidth, 240, 8, kWidth, SDL_PIXELFORMAT_INDEX8);
    SDL_Color colours[256];
    for (int32_t i = 0; i < 256; ++i) {
        const uint32_t c = i * 2654435761u;
        colours[i] = SDL_Color{(uint8_t)(c >> 16), (uint8_t)(c >> 8), (uint8_t)c, 255};
    }
    SDL_SetPaletteColors(source->format->palette, colours, 0, 256);
    SDL_SetColorKey(source, SDL_TRUE, 0);
    SDL_Surface *screen = SDL_CreateRGBSurfaceWithFormat(0, kWidth, 240, 16, SDL_PIXELFORMAT_RGB565);
    // One blit before the timed loop, so work SDL does on the first blit of a surface pair stays
    // outside the measurement.
    SDL_BlitSurface(source, nullptr, screen, nullptr);
    for (auto _ : state) {
        // Rebuilt each iteration because SDL_BlitSurface writes the clipped rectangle back into
        // it.
        SDL_Rect target{0, 0, kWidth, 240};
        SDL_BlitSurface(source, nullptr, screen, &target);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
    SDL_FreeSurface(screen);
    SDL_FreeSurface(source);
}

void LegacyBusyFrameOurs(benchmark::State &state)
{
    PrepareStage();
    ClearSpriteSheets();
    Surface &sheet = surfaces[0];
    snprintf(sheet.name, sizeof(sheet.name), "Data/Sprites/Bench.gif");
    // A 64 x 64 sheet (widthShift 6, as 1 << 6 = 64) whose pixels start at graphicData[0];
    // gfxDataPosition then points just past its 4096 bytes.
    sheet.width = 64;
    sheet.height = 64;
    sheet.widthShift = 6;
    sheet.dataPosition = 0;
    uint32_t seed = 11;
    for (int32_t i = 0; i < 64 * 64; ++i)
        graphicData[i] = TilePixel(seed);
    gfxDataPosition = 64 * 64;
    // Frame time is also measured by hand with steady_clock and averaged below, to give
    // milliseconds per frame.
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        lastXSize = lastYSize = -1;
        for (int32_t slot = 0; slot < 4; ++slot)
            DrawLayerSlot(slot);
        for (int32_t s = 0; s < 300; ++s) {
            // Positions run from -8 to 399 across and -8 to 223 down, so some sprites hang over
            // the left and top edges; for s = 8, x = 296 - 8 = 288 and y = 424 % 232 - 8 = 184.
            const int32_t x = (s * 37) % (kWidth - 16) - 8;
            const int32_t y = (s * 53) % 232 - 8;
            switch (s % 5) {
                case 0: DrawSprite(x, y, 32, 32, s % 32, 0, 0); break;
                case 1: DrawBlendedSprite(x, y, 32, 32, s % 32, 0, 0); break;
                case 2: DrawAlphaBlendedSprite(x, y, 32, 32, s % 32, 0, 160, 0); break;
                case 3: DrawAdditiveBlendedSprite(x, y, 32, 32, s % 32, 0, 160, 0); break;
                default: DrawSubtractiveBlendedSprite(x, y, 32, 32, s % 32, 0, 160, 0); break;
            }
        }
        benchmark::ClobberMemory();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // Guards the division when no iteration ran; under1ms is 1 only when the mean frame is below
    // one millisecond.
    const double ms = state.iterations() ? total / (double)state.iterations() : 0.0;
    state.counters["ms"] = ms;
    state.counters["under1ms"] = ms < 1.0 ? 1 : 0;
    ClearSpriteSheets();
}

void EmptyScript(int32_t, int32_t, uint8_t) {}

void LegacyObjectPassOurs(benchmark::State &state)
{
    SetScreenValues(kWidth);
    const v4::ScriptRunner saved = v4::runScript;
    // Script calls go to an empty function, so the timing holds only the pass's own per-slot work;
    // the saved runner is put back at the end.
    v4::runScript = EmptyScript;
    v4::ClearEntities();
    v4::scriptCode[8] = 1;
    v4::objectScriptList[1].eventUpdate = {8, 0};
    for (int32_t slot = 0; slot < OBJECT_COUNT; ++slot) {
        v4::Entity &entity = v4::entityList4[slot];
        entity.type = 1;
        // One slot in three (slot % 3 == 0) gets priority 0, the others 1.
        entity.priority = (uint8_t)(slot % 3 == 0 ? 0 : 1);
        // Positions spread over 0..899 by 0..599 before the shift, wider than the 424 x 240 screen
        // at scroll 0: slot 100 lands at 400, 100 (inside), slot 40 at 520, 280 (outside).
        entity.xpos = (slot * 13 % 900) << 16;
        entity.ypos = (slot * 7 % 600) << 16;
    }
    xScrollOffset = yScrollOffset = 0;
    for (auto _ : state) {
        v4::ProcessObjects();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * OBJECT_COUNT);
    v4::runScript = saved;
    v4::ClearEntities();
}

} // namespace

BENCHMARK(LegacyHLayerOurs)->Name("BM_LegacyHLayer/Ours");
BENCHMARK(LegacyHLayerPeer)->Name("BM_LegacyHLayer/Peer");
BENCHMARK(LegacyBusyFrameOurs)->Name("BM_LegacyBusyFrame/Ours");
BENCHMARK(LegacyObjectPassOurs)->Name("BM_LegacyObjectPass/Ours");
