// Tile layers against SDL2 on one full 424 x 240 screen.
//
//   BM_TileLayer/Ours/<type>   the layer's scanlines computed (by ProcessParallax, or for the
//                              rotozoom layer by a callback that turns it; RotozoomUnturned keeps
//                              ProcessParallax's records) and the layer drawn;
//                              64 x 32 tiles, an eighth of the cells empty, a fifth of the tile
//                              pixels transparent
//   BM_TileLayer/Peer/<type>   SDL's colour-keyed 8-bit to RGB565 blit of the same picture as a
//                              424 x 240 surface
// Both sides report bytes of screen covered per second. Goals: horizontal and basic layers at
// least as fast as the blit, vertical and rotozoom layers at least half as fast.

#include <SDL2/SDL.h>

#include <benchmark/benchmark.h>

#include "LayerBenchSupport.hpp"
#include "Scene/LayerDraw.hpp"

namespace {

using namespace layerbench;

constexpr int64_t kBytes = (int64_t)kScreenWidth * kScreenHeight * 2;

void TileLayerOurs(benchmark::State &state, uint8_t type, double goal, bool turned = true)
{
    PrepareEngine();
    BenchLayer store;
    TileLayer &layer = store.Make(0, type, 32, 7);
    if (type == LAYER_ROTOZOOM && turned)
        layer.scanlineCallback = TurnedRows;
    for (auto _ : state) {
        DrawTileLayer(&layer);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
    state.counters["goal"] = goal;
    ClearTileLayers();
}

void TileLayerPeer(benchmark::State &state, uint8_t type, bool turned = true)
{
    PrepareEngine();
    BenchLayer store;
    std::vector<uint8_t> picture = LayerPicture(store.Make(0, type, 32, 7), turned);
    ClearTileLayers();

    SDL_Surface *source = SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), kScreenWidth, kScreenHeight, 8,
                                                             kScreenWidth, SDL_PIXELFORMAT_INDEX8);
    SDL_Color colours[256];
    for (int32_t i = 0; i < 256; ++i) {
        const uint32_t c = Colour(i);
        colours[i] = SDL_Color{(uint8_t)(c >> 16), (uint8_t)(c >> 8), (uint8_t)c, 255};
    }
    SDL_SetPaletteColors(source->format->palette, colours, 0, 256);
    SDL_SetColorKey(source, SDL_TRUE, 0);
    SDL_Surface *screen = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 16, SDL_PIXELFORMAT_RGB565);
    SDL_BlitSurface(source, nullptr, screen, nullptr); // builds the blit map once
    for (auto _ : state) {
        SDL_Rect target{0, 0, kScreenWidth, kScreenHeight};
        SDL_BlitSurface(source, nullptr, screen, &target);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
    SDL_FreeSurface(screen);
    SDL_FreeSurface(source);
}

} // namespace

BENCHMARK_CAPTURE(TileLayerOurs, HScroll, LAYER_HSCROLL, 1.0)->Name("BM_TileLayer/Ours/HScroll");
BENCHMARK_CAPTURE(TileLayerPeer, HScroll, LAYER_HSCROLL)->Name("BM_TileLayer/Peer/HScroll");
BENCHMARK_CAPTURE(TileLayerOurs, VScroll, LAYER_VSCROLL, 0.5)->Name("BM_TileLayer/Ours/VScroll");
BENCHMARK_CAPTURE(TileLayerPeer, VScroll, LAYER_VSCROLL)->Name("BM_TileLayer/Peer/VScroll");
BENCHMARK_CAPTURE(TileLayerOurs, Rotozoom, LAYER_ROTOZOOM, 0.5)->Name("BM_TileLayer/Ours/Rotozoom");
BENCHMARK_CAPTURE(TileLayerPeer, Rotozoom, LAYER_ROTOZOOM)->Name("BM_TileLayer/Peer/Rotozoom");
BENCHMARK_CAPTURE(TileLayerOurs, RotozoomUnturned, LAYER_ROTOZOOM, 0.5, false)
    ->Name("BM_TileLayer/Ours/RotozoomUnturned");
BENCHMARK_CAPTURE(TileLayerPeer, RotozoomUnturned, LAYER_ROTOZOOM, false)->Name("BM_TileLayer/Peer/RotozoomUnturned");
BENCHMARK_CAPTURE(TileLayerOurs, Basic, LAYER_BASIC, 1.0)->Name("BM_TileLayer/Ours/Basic");
BENCHMARK_CAPTURE(TileLayerPeer, Basic, LAYER_BASIC)->Name("BM_TileLayer/Peer/Basic");
