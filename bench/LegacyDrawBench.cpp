// Legacy 8-bit drawing against SDL2 and pixman on the same sizes.
//
//   BM_LegacyKeyedBlit/Ours|Peer/<size>   sheet indices (0 transparent) into RGB565 through the bank
//                                         of each line (the lines cycle through all eight banks);
//                                         the peer is SDL's colour-keyed 8-bit to RGB565 blit
//   BM_LegacyAdd|Subtract/Ours|Peer/<size> the additive and subtractive inks at alpha 160; the peer
//                                         is pixman compositing the same sprite (a8r8g8b8,
//                                         transparent where the index is 0) through a solid alpha
//                                         mask into r5g6b5 with ADD
//   BM_LegacyFlatQuad/Ours|Peer/<size>    a flat quad blended at alpha 128; the peer is pixman
//                                         compositing the same square as two triangles of a solid
//                                         colour OVER r5g6b5
//   BM_Legacy3DScene                      a 3D scene of 4096 vertices and 1024 faces (transform,
//                                         sort, draw), in milliseconds per frame
// <size> 64 is a 64 x 64 sprite or square, 240 a full 424 x 240 screen. The pairs report bytes of
// screen written per second.

#include <SDL2/SDL.h>
#include <pixman.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Core/MathTables.hpp"
#include "Graphics/Palette.hpp"
#include "Graphics/Screens.hpp"
#include "Legacy/World/Scene3D.hpp"
#include "Legacy/World/ScreenValues.hpp"
#include "Legacy/World/Shapes.hpp"
#include "Legacy/World/SpriteDraw.hpp"
#include "Legacy/World/Sprites.hpp"

namespace {

constexpr int32_t kWidth = 424;
constexpr int32_t kHeight = 240;
constexpr int32_t kSheet = 3;

struct Sprite {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> indices;
    std::vector<uint32_t> colours; // 0x00RRGGBB
};

// A character-like sprite: transparent side bands and about one pixel in sixteen transparent.
Sprite MakeSprite(int64_t size)
{
    Sprite sprite;
    sprite.width = size == 64 ? 64 : kWidth;
    sprite.height = size == 64 ? 64 : kHeight;
    sprite.indices.resize((size_t)sprite.width * sprite.height);
    uint32_t seed = 777;
    for (int32_t y = 0; y < sprite.height; ++y) {
        for (int32_t x = 0; x < sprite.width; ++x) {
            seed = seed * 1103515245u + 12345u;
            const bool band = x < sprite.width / 10 || x >= sprite.width - sprite.width / 10;
            sprite.indices[(size_t)y * sprite.width + x] = band || (seed >> 28) == 3 ? 0 : (uint8_t)(1 + (seed >> 20) % 255);
        }
    }
    sprite.colours.resize(256);
    for (uint32_t i = 0; i < 256; ++i)
        sprite.colours[i] = (i * 0x6F4A7C15u) & 0xFFFFFF;
    return sprite;
}

uint16_t ToRGB565(uint32_t c) { return (uint16_t)(((c >> 8) & 0xF800) | ((c >> 5) & 0x07E0) | ((c >> 3) & 0x1F)); }

void FillScreen(uint16_t *pixels, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        pixels[i] = (uint16_t)(i * 40503u >> 3);
}

// The legacy frame, banks (bank b is the sprite's palette rotated by b), line banks cycling through
// all eight, the ink tables and the sprite as sheet kSheet.
void PrepareLegacy(const Sprite &sprite)
{
    BuildTrigTables();
    Legacy::GenerateBlendTables();
    Legacy::SetScreenValues(kWidth);
    currentScreen = &screens[0];
    FillScreen(screens[0].pixels, SCREEN_PIXEL_CAPACITY);
    for (int32_t b = 0; b < PALETTE_BANK_COUNT; ++b) {
        for (int32_t i = 0; i < PALETTE_BANK_SIZE; ++i)
            Legacy::palettes.banks[b][i] = ToRGB565(sprite.colours.empty() ? 0 : sprite.colours[(i + b) & 255]);
    }
    for (int32_t y = 0; y < PALETTE_LINE_COUNT; ++y)
        Legacy::palettes.lines[y] = (uint8_t)(y & 7);
    Legacy::ClearSpriteSheets();
    Legacy::surfaces[kSheet] = {"Data/Sprites/Bench.gif", sprite.height, sprite.width, 0, 0};
    memcpy(Legacy::graphicData, sprite.indices.data(), sprite.indices.size());
    Legacy::gfxDataPosition = (int32_t)sprite.indices.size();
}

template <typename Draw>
void RunOurs(benchmark::State &state, Draw draw, double goal)
{
    const Sprite sprite = MakeSprite(state.range(0));
    PrepareLegacy(sprite);
    for (auto _ : state) {
        draw(sprite);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * sprite.width * sprite.height * 2);
    state.counters["goal"] = goal;
}

void KeyedBlitOurs(benchmark::State &state)
{
    RunOurs(state, [](const Sprite &s) { Legacy::DrawSprite(0, 0, s.width, s.height, 0, 0, kSheet); }, 1.0);
}

void AddOurs(benchmark::State &state)
{
    RunOurs(state, [](const Sprite &s) { Legacy::DrawAdditiveBlendedSprite(0, 0, s.width, s.height, 0, 0, 160, kSheet); },
            2.0);
}

void SubtractOurs(benchmark::State &state)
{
    RunOurs(state,
            [](const Sprite &s) { Legacy::DrawSubtractiveBlendedSprite(0, 0, s.width, s.height, 0, 0, 160, kSheet); },
            2.0);
}

void KeyedBlitPeer(benchmark::State &state)
{
    const Sprite sprite = MakeSprite(state.range(0));
    SDL_Surface *source = SDL_CreateRGBSurfaceWithFormatFrom((void *)sprite.indices.data(), sprite.width,
                                                             sprite.height, 8, sprite.width, SDL_PIXELFORMAT_INDEX8);
    std::vector<SDL_Color> colours(256);
    for (int32_t i = 0; i < 256; ++i)
        colours[i] = {(uint8_t)(sprite.colours[i] >> 16), (uint8_t)(sprite.colours[i] >> 8), (uint8_t)sprite.colours[i], 255};
    SDL_SetPaletteColors(source->format->palette, colours.data(), 0, 256);
    SDL_SetColorKey(source, SDL_TRUE, 0);
    SDL_Surface *screen = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 16, SDL_PIXELFORMAT_RGB565);
    FillScreen((uint16_t *)screen->pixels, (size_t)kWidth * kHeight);
    SDL_Rect area{0, 0, sprite.width, sprite.height};
    SDL_BlitSurface(source, &area, screen, nullptr);
    for (auto _ : state) {
        SDL_Rect target{0, 0, sprite.width, sprite.height};
        SDL_BlitSurface(source, &area, screen, &target);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * sprite.width * sprite.height * 2);
    SDL_FreeSurface(screen);
    SDL_FreeSurface(source);
}

void AddPeer(benchmark::State &state)
{
    const Sprite sprite = MakeSprite(state.range(0));
    std::vector<uint32_t> argb(sprite.indices.size());
    for (size_t i = 0; i < argb.size(); ++i)
        argb[i] = sprite.indices[i] ? 0xFF000000u | sprite.colours[sprite.indices[i]] : 0;
    std::vector<uint16_t> frame((size_t)kWidth * kHeight);
    FillScreen(frame.data(), frame.size());
    pixman_image_t *source =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, sprite.width, sprite.height, argb.data(), sprite.width * 4);
    pixman_image_t *screen =
        pixman_image_create_bits(PIXMAN_r5g6b5, kWidth, kHeight, (uint32_t *)frame.data(), kWidth * 2);
    const pixman_color_t alpha{0, 0, 0, 160 * 257};
    pixman_image_t *mask = pixman_image_create_solid_fill(&alpha);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_ADD, source, mask, screen, 0, 0, 0, 0, 0, 0, sprite.width, sprite.height);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * sprite.width * sprite.height * 2);
    pixman_image_unref(mask);
    pixman_image_unref(screen);
    pixman_image_unref(source);
}

// The square of the flat-quad pair: 64 x 64 from (100, 100), or the whole screen.
struct Square {
    int32_t x, y, width, height;
};
Square SquareFor(int64_t size) { return size == 64 ? Square{100, 100, 64, 64} : Square{0, 0, kWidth, kHeight}; }

void FlatQuadOurs(benchmark::State &state)
{
    const Square sq = SquareFor(state.range(0));
    PrepareLegacy(Sprite{});
    // The quad's last line is not drawn and its spans take both ends: cover the square exactly.
    const Legacy::SceneVertex quad[4] = {{sq.x, sq.y, 0, 0, 0},
                                         {sq.x + sq.width - 1, sq.y, 0, 0, 0},
                                         {sq.x + sq.width - 1, sq.y + sq.height, 0, 0, 0},
                                         {sq.x, sq.y + sq.height, 0, 0, 0}};
    for (auto _ : state) {
        Legacy::DrawQuad(quad, 0x40C08040);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * sq.width * sq.height * 2);
    state.counters["goal"] = 1.0;
}

void FlatQuadPeer(benchmark::State &state)
{
    const Square sq = SquareFor(state.range(0));
    std::vector<uint16_t> frame((size_t)kWidth * kHeight);
    FillScreen(frame.data(), frame.size());
    pixman_image_t *screen =
        pixman_image_create_bits(PIXMAN_r5g6b5, kWidth, kHeight, (uint32_t *)frame.data(), kWidth * 2);
    const pixman_color_t colour{0xC0C0, 0x8080, 0x4040, 0x8080};
    pixman_image_t *solid = pixman_image_create_solid_fill(&colour);
    const pixman_fixed_t left = pixman_int_to_fixed(sq.x), top = pixman_int_to_fixed(sq.y);
    const pixman_fixed_t right = pixman_int_to_fixed(sq.x + sq.width), bottom = pixman_int_to_fixed(sq.y + sq.height);
    const pixman_triangle_t triangles[2] = {{{left, top}, {right, top}, {right, bottom}},
                                            {{left, top}, {right, bottom}, {left, bottom}}};
    for (auto _ : state) {
        pixman_composite_triangles(PIXMAN_OP_OVER, solid, screen, PIXMAN_a8, 0, 0, 0, 0, 2, triangles);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * sq.width * sq.height * 2);
    pixman_image_unref(solid);
    pixman_image_unref(screen);
}

// 1024 quads, half textured and half flat, spread over a ring of boxes in front of the camera and
// turning a little every frame.
void Scene3D(benchmark::State &state)
{
    PrepareLegacy(MakeSprite(64));
    Legacy::surfaces[kSheet].widthShift = 6;
    Legacy::vertexCount = Legacy::VERTEXBUFFER_SIZE;
    Legacy::faceCount = Legacy::FACEBUFFER_SIZE;
    uint32_t seed = 99;
    for (int32_t f = 0; f < Legacy::FACEBUFFER_SIZE; ++f) {
        seed = seed * 1664525u + 1013904223u;
        const int32_t cx = (int32_t)(seed >> 8 & 2047) - 1024, cy = (int32_t)(seed >> 19 & 1023) - 512;
        const int32_t cz = 600 + (int32_t)(seed & 1023);
        const int32_t size = 40 + (int32_t)(seed >> 27) * 4;
        for (int32_t k = 0; k < 4; ++k) {
            Legacy::SceneVertex &v = Legacy::v4::vertexBuffer[f * 4 + k];
            v.x = cx + ((k == 1 || k == 2) ? size : -size);
            v.y = cy + (k >= 2 ? size : -size);
            v.z = cz;
            v.u = (k == 1 || k == 2) ? 63 : 0;
            v.v = k >= 2 ? 63 : 0;
        }
        Legacy::v4::faceBuffer[f] = {f * 4, f * 4 + 1, f * 4 + 2, f * 4 + 3, (int32_t)(0x60000000u | (seed & 0xFFFFFF)),
                                     f & 1 ? Legacy::FACE_COLOURED_3D : Legacy::FACE_TEXTURED_3D};
    }
    Legacy::MatrixTranslateXYZ(&Legacy::matView, 0, 0, 0);
    int32_t angle = 0;
    for (auto _ : state) {
        Legacy::v4::MatrixRotateY(&Legacy::matWorld, (angle++ & 31) - 16);
        Legacy::v4::TransformSceneVertices();
        Legacy::v4::SortFaces();
        Legacy::v4::Draw3DScene(kSheet);
        benchmark::ClobberMemory();
    }
    Legacy::vertexCount = Legacy::faceCount = 0;
}

} // namespace

// Each size's Ours right before its Peer, so bench/ratios measures them back to back.
BENCHMARK(KeyedBlitOurs)->Name("BM_LegacyKeyedBlit/Ours")->Arg(64);
BENCHMARK(KeyedBlitPeer)->Name("BM_LegacyKeyedBlit/Peer")->Arg(64);
BENCHMARK(KeyedBlitOurs)->Name("BM_LegacyKeyedBlit/Ours")->Arg(240);
BENCHMARK(KeyedBlitPeer)->Name("BM_LegacyKeyedBlit/Peer")->Arg(240);
BENCHMARK(AddOurs)->Name("BM_LegacyAdd/Ours")->Arg(64);
BENCHMARK(AddPeer)->Name("BM_LegacyAdd/Peer")->Arg(64);
BENCHMARK(AddOurs)->Name("BM_LegacyAdd/Ours")->Arg(240);
BENCHMARK(AddPeer)->Name("BM_LegacyAdd/Peer")->Arg(240);
BENCHMARK(SubtractOurs)->Name("BM_LegacySubtract/Ours")->Arg(64);
BENCHMARK(AddPeer)->Name("BM_LegacySubtract/Peer")->Arg(64);
BENCHMARK(SubtractOurs)->Name("BM_LegacySubtract/Ours")->Arg(240);
BENCHMARK(AddPeer)->Name("BM_LegacySubtract/Peer")->Arg(240);
BENCHMARK(FlatQuadOurs)->Name("BM_LegacyFlatQuad/Ours")->Arg(64);
BENCHMARK(FlatQuadPeer)->Name("BM_LegacyFlatQuad/Peer")->Arg(64);
BENCHMARK(FlatQuadOurs)->Name("BM_LegacyFlatQuad/Ours")->Arg(240);
BENCHMARK(FlatQuadPeer)->Name("BM_LegacyFlatQuad/Peer")->Arg(240);
BENCHMARK(Scene3D)->Name("BM_Legacy3DScene")->Unit(benchmark::kMillisecond);
