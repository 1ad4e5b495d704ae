// Sprite blits against SDL2 and pixman on the same sizes.
//
//   BM_SpriteBlit/Ours|Peer/<size>     8-bit sheet, index 0 transparent, into RGB565; the peer is
//                                      SDL's colour-keyed 8-bit to RGB565 blit
//   BM_SpriteAlpha|Add|Subtract/...    the alpha, add and subtract inks at alpha 160; the peer is
//                                      pixman compositing the same sprite (expanded to a8r8g8b8,
//                                      transparent where the index is 0) through a solid alpha
//                                      mask into r5g6b5 with OVER, ADD and DIFFERENCE (pixman has
//                                      no subtract; DIFFERENCE is its nearest per-channel operator)
// <size> 64 is a 64 x 64 sprite, 240 a full 424 x 240 screen. Both sides report bytes of screen
// written per second. Goals: the keyed blit 1.5 times SDL's at full screen and at least as fast at
// 64 x 64, the additive sprite twice pixman's ADD.

#include <SDL2/SDL.h>
#include <pixman.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Graphics/BlendTables.hpp"
#include "Graphics/Blitters.hpp"
#include "Graphics/Ink.hpp"
#include "Graphics/Palette.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/Surfaces.hpp"

namespace {

constexpr int32_t kScreenWidth = 424;
constexpr int32_t kScreenHeight = 240;
constexpr int32_t kSheet = 2;

struct Scene {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> indices;  // the sheet
    std::vector<uint32_t> colours; // the palette as 0x00RRGGBB
};

// A sprite with transparent runs and scattered holes (about a fifth of its pixels), the shape of
// typical character sheets.
Scene MakeScene(int64_t size)
{
    Scene scene;
    scene.width = size == 64 ? 64 : kScreenWidth;
    scene.height = size == 64 ? 64 : kScreenHeight;
    scene.indices.resize((size_t)scene.width * scene.height);
    uint32_t seed = 12345;
    for (int32_t y = 0; y < scene.height; ++y) {
        for (int32_t x = 0; x < scene.width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const bool edge = x < scene.width / 10 || x >= scene.width - scene.width / 10;
            scene.indices[(size_t)y * scene.width + x] = edge || (seed >> 28) == 0 ? 0 : (uint8_t)(1 + (seed >> 24) % 255);
        }
    }
    scene.colours.resize(256);
    for (uint32_t i = 0; i < 256; ++i)
        scene.colours[i] = (i * 0x9E3779B1u) & 0xFFFFFF;
    return scene;
}

void PrepareEngine(Scene &scene)
{
    GenerateBlendTables();
    SetScreenDimensions(&screens[0], kScreenWidth, kScreenHeight);
    currentScreen = &screens[0];
    memset(activePaletteLines, 0, sizeof(activePaletteLines));
    for (int32_t i = 0; i < 256; ++i)
        paletteBanks[0][i] = ColourToRGB565(scene.colours[i]);
    surfaces[kSheet] = SurfaceEntry{};
    surfaces[kSheet].pixels = scene.indices.data();
    surfaces[kSheet].width = scene.width;
    surfaces[kSheet].height = scene.height;
    surfaces[kSheet].lineSize = scene.width == 64 ? 6 : 8;
    surfaces[kSheet].scope = SCOPE_STAGE;
    for (int32_t i = 0; i < SCREEN_PIXEL_CAPACITY; ++i)
        screens[0].pixels[i] = (uint16_t)(i * 2654435761u >> 16);
}

void InkOurs(benchmark::State &state, int32_t ink, double goal = 0)
{
    Scene scene = MakeScene(state.range(0));
    PrepareEngine(scene);
    for (auto _ : state) {
        DrawSpriteFlipped(0, 0, scene.width, scene.height, 0, 0, 0, ink, 160, kSheet);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * scene.width * scene.height * 2);
    if (goal > 0)
        state.counters["goal"] = goal;
}

void SpriteBlitOurs(benchmark::State &state) { InkOurs(state, InkNone, state.range(0) == 64 ? 1.0 : 1.5); }
void SpriteAlphaOurs(benchmark::State &state) { InkOurs(state, InkAlpha); }
void SpriteAddOurs(benchmark::State &state) { InkOurs(state, InkAdd, 2.0); }
void SpriteSubtractOurs(benchmark::State &state) { InkOurs(state, InkSubtract); }

void SpriteBlitPeer(benchmark::State &state)
{
    Scene scene = MakeScene(state.range(0));
    SDL_Surface *source = SDL_CreateRGBSurfaceWithFormatFrom(scene.indices.data(), scene.width, scene.height, 8,
                                                             scene.width, SDL_PIXELFORMAT_INDEX8);
    SDL_Color colours[256];
    for (int32_t i = 0; i < 256; ++i)
        colours[i] = SDL_Color{(uint8_t)(scene.colours[i] >> 16), (uint8_t)(scene.colours[i] >> 8),
                               (uint8_t)scene.colours[i], 255};
    SDL_SetPaletteColors(source->format->palette, colours, 0, 256);
    SDL_SetColorKey(source, SDL_TRUE, 0);
    SDL_Surface *screen = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 16, SDL_PIXELFORMAT_RGB565);
    SDL_Rect area{0, 0, scene.width, scene.height};
    SDL_BlitSurface(source, &area, screen, nullptr); // builds the blit map once
    for (auto _ : state) {
        SDL_Rect target{0, 0, scene.width, scene.height};
        SDL_BlitSurface(source, &area, screen, &target);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * scene.width * scene.height * 2);
    SDL_FreeSurface(screen);
    SDL_FreeSurface(source);
}

void InkPeer(benchmark::State &state, pixman_op_t op)
{
    Scene scene = MakeScene(state.range(0));
    std::vector<uint32_t> argb((size_t)scene.width * scene.height);
    for (size_t i = 0; i < argb.size(); ++i)
        argb[i] = scene.indices[i] ? 0xFF000000u | scene.colours[scene.indices[i]] : 0;
    std::vector<uint16_t> target((size_t)kScreenWidth * kScreenHeight);
    for (size_t i = 0; i < target.size(); ++i)
        target[i] = (uint16_t)(i * 2654435761u >> 16);
    pixman_image_t *source =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, scene.width, scene.height, argb.data(), scene.width * 4);
    pixman_image_t *screen =
        pixman_image_create_bits(PIXMAN_r5g6b5, kScreenWidth, kScreenHeight, (uint32_t *)target.data(), kScreenWidth * 2);
    const pixman_color_t alpha{0, 0, 0, 160 * 257};
    pixman_image_t *mask = pixman_image_create_solid_fill(&alpha);
    for (auto _ : state) {
        pixman_image_composite32(op, source, mask, screen, 0, 0, 0, 0, 0, 0, scene.width, scene.height);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * scene.width * scene.height * 2);
    pixman_image_unref(mask);
    pixman_image_unref(screen);
    pixman_image_unref(source);
}

void SpriteAlphaPeer(benchmark::State &state) { InkPeer(state, PIXMAN_OP_OVER); }
void SpriteAddPeer(benchmark::State &state) { InkPeer(state, PIXMAN_OP_ADD); }
void SpriteSubtractPeer(benchmark::State &state) { InkPeer(state, PIXMAN_OP_DIFFERENCE); }

// Each size's Ours right before its Peer, so bench/ratios measures them back to back.
const int registered = [] {
    const struct {
        const char *name;
        void (*ours)(benchmark::State &);
        void (*peer)(benchmark::State &);
    } pairs[] = {{"SpriteBlit", SpriteBlitOurs, SpriteBlitPeer},
                 {"SpriteAlpha", SpriteAlphaOurs, SpriteAlphaPeer},
                 {"SpriteAdd", SpriteAddOurs, SpriteAddPeer},
                 {"SpriteSubtract", SpriteSubtractOurs, SpriteSubtractPeer}};
    for (const auto &p : pairs) {
        for (int64_t size : {64, 240}) {
            benchmark::RegisterBenchmark((std::string("BM_") + p.name + "/Ours").c_str(), p.ours)->Arg(size);
            benchmark::RegisterBenchmark((std::string("BM_") + p.name + "/Peer").c_str(), p.peer)->Arg(size);
        }
    }
    return 0;
}();

} // namespace
