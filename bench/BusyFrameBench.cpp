// A busy 424 x 240 frame against SDL2 doing the same pixel work with surface blits.
//
//   BM_BusyFrame/Ours   eight tile layers (horizontal ones, one of them deformed, a vertical, two
//                       basic and a rotozoom layer; all but the first with a share of empty
//                       cells), 300 sprites of 32 x 32 in turn with no ink, blend, alpha, add and
//                       subtract (three times the screen's area), a half-transparent wash over
//                       the whole screen and twelve lines of developer text
//   BM_BusyFrame/Peer   the same: each layer's picture as a colour-keyed 8-bit screen-sized blit,
//                       the sprites as colour-keyed 8-bit blits (no ink) or ARGB blits with alpha
//                       modulation (blend, alpha), additive (add) or modulating (subtract, which
//                       SDL lacks) blending, the wash as an alpha-modulated blit and the text as
//                       one colour-keyed 8 x 8 blit per glyph
// Both report frames per second; ours also reports its milliseconds of processor time per frame
// and whether that is under 1 ms on this one core. Goal: at least as fast as SDL.

#include <SDL2/SDL.h>

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "Graphics/Blitters.hpp"
#include "Graphics/DevText.hpp"
#include "Graphics/Ink.hpp"
#include "Graphics/Rectangles.hpp"
#include "LayerBenchSupport.hpp"
#include "Scene/LayerDraw.hpp"

namespace {

using namespace layerbench;

constexpr int32_t kSheet = 2;
constexpr int32_t kSheetSide = 64;
constexpr int32_t kSpriteSide = 32;
constexpr int32_t kSprites = 300;
constexpr int32_t kInks[] = {InkNone, InkBlend, InkAlpha, InkAdd, InkSubtract};
constexpr int32_t kInkCount = 5;
constexpr int32_t kAlpha = 160;

struct Frame {
    BenchLayer layers[LAYER_COUNT];
    std::vector<uint8_t> sheet;
    struct Sprite {
        int32_t x, y, sheetX, sheetY, ink;
    } sprites[kSprites];
    std::string text;

    Frame()
    {
        PrepareEngine();
        const uint8_t types[LAYER_COUNT] = {LAYER_HSCROLL, LAYER_HSCROLL, LAYER_VSCROLL, LAYER_BASIC,
                                            LAYER_HSCROLL, LAYER_ROTOZOOM, LAYER_BASIC, LAYER_HSCROLL};
        const int32_t empty[LAYER_COUNT] = {0, 96, 160, 128, 192, 200, 208, 224};
        for (int32_t l = 0; l < LAYER_COUNT; ++l)
            layers[l].Make(l, types[l], empty[l], 11u + (uint32_t)l);
        TileLayer &water = tileLayers[1];
        water.scrollInfo[0].deform = water.scrollInfo[2].deform = 1;
        for (int32_t i = 0; i < LAYER_DEFORMATION_SIZE; ++i) {
            water.deformationData[i] = (int32_t)(4 * std::sin(i * 0.2));
            water.deformationDataW[i] = (int32_t)(8 * std::sin(i * 0.1));
        }
        screens[0].waterLine = 150;
        tileLayers[5].scanlineCallback = TurnedRows;

        sheet.resize(kSheetSide * kSheetSide);
        uint32_t seed = 5;
        for (size_t i = 0; i < sheet.size(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            sheet[i] = (seed >> 28) < 3 ? 0 : (uint8_t)(1 + (seed >> 20) % 255);
        }
        surfaces[kSheet] = SurfaceEntry{};
        surfaces[kSheet].pixels = sheet.data();
        surfaces[kSheet].width = surfaces[kSheet].height = kSheetSide;
        surfaces[kSheet].lineSize = 6;
        surfaces[kSheet].scope = SCOPE_STAGE;
        for (int32_t i = 0; i < kSprites; ++i) {
            seed = seed * 1664525u + 1013904223u;
            sprites[i] = {(int32_t)((seed >> 8) % (kScreenWidth - kSpriteSide)),
                          (int32_t)((seed >> 20) % (kScreenHeight - kSpriteSide)), (i % 2) * kSpriteSide,
                          (i / 2 % 2) * kSpriteSide, kInks[i % kInkCount]};
        }
        for (int32_t line = 0; line < 12; ++line)
            text += "Entity 0123 x: 1234.5 y: -678.25 state: 7\n";
    }
    ~Frame()
    {
        ClearTileLayers();
        surfaces[kSheet] = SurfaceEntry{};
    }
};

void DrawOurFrame(const Frame &frame)
{
    for (TileLayer &layer : tileLayers)
        DrawTileLayer(&layer);
    for (const Frame::Sprite &s : frame.sprites)
        DrawSpriteFlipped(s.x, s.y, kSpriteSide, kSpriteSide, s.sheetX, s.sheetY, 0, s.ink, kAlpha, kSheet);
    DrawRect(0, 0, kScreenWidth, kScreenHeight, 0x102040, 128, InkAlpha, true);
    DrawDevText(frame.text.c_str(), 8, 16, DevTextLeft, 0xF0F0F0);
}

// Processor time this thread has used, in seconds: what a frame costs on its core, whatever else
// shares the machine.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

void BusyFrameOurs(benchmark::State &state)
{
    Frame frame;
    const double start = ThreadSeconds();
    for (auto _ : state) {
        DrawOurFrame(frame);
        benchmark::ClobberMemory();
    }
    const double seconds = ThreadSeconds() - start;
    const double milliseconds = state.iterations() ? seconds * 1000.0 / (double)state.iterations() : 0.0;
    state.SetItemsProcessed(state.iterations());
    state.counters["goal"] = 1.0;
    state.counters["ms_per_frame"] = milliseconds;
    state.counters["under_1ms"] = milliseconds < 1.0 ? 1 : 0;
}

void SetPalette(SDL_Surface *surface)
{
    SDL_Color colours[256];
    for (int32_t i = 0; i < 256; ++i) {
        const uint32_t c = Colour(i);
        colours[i] = SDL_Color{(uint8_t)(c >> 16), (uint8_t)(c >> 8), (uint8_t)c, 255};
    }
    SDL_SetPaletteColors(surface->format->palette, colours, 0, 256);
}

void BusyFramePeer(benchmark::State &state)
{
    std::vector<std::vector<uint8_t>> pictures;
    std::vector<SDL_Surface *> layerSurfaces, spriteSurfaces;
    std::string text;
    std::vector<uint8_t> font(8 * DEV_FONT_GLYPHS * 8);
    Frame::Sprite sprites[kSprites];
    {
        Frame frame;
        for (TileLayer &layer : tileLayers)
            pictures.push_back(LayerPicture(layer));
        for (std::vector<uint8_t> &picture : pictures) {
            SDL_Surface *s = SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), kScreenWidth, kScreenHeight, 8,
                                                                kScreenWidth, SDL_PIXELFORMAT_INDEX8);
            SetPalette(s);
            SDL_SetColorKey(s, SDL_TRUE, 0);
            layerSurfaces.push_back(s);
        }
        // One 32 x 32 surface per sprite: 8-bit for the plain ink, ARGB (transparent where the
        // index is 0) with the ink's blending for the others.
        for (int32_t i = 0; i < kSprites; ++i) {
            const Frame::Sprite &sprite = frame.sprites[i];
            sprites[i] = sprite;
            SDL_Surface *s = nullptr;
            if (sprite.ink == InkNone) {
                s = SDL_CreateRGBSurfaceWithFormat(0, kSpriteSide, kSpriteSide, 8, SDL_PIXELFORMAT_INDEX8);
                SetPalette(s);
                SDL_SetColorKey(s, SDL_TRUE, 0);
            }
            else {
                s = SDL_CreateRGBSurfaceWithFormat(0, kSpriteSide, kSpriteSide, 32, SDL_PIXELFORMAT_ARGB8888);
                SDL_SetSurfaceAlphaMod(s, sprite.ink == InkBlend ? 128 : kAlpha);
                SDL_SetSurfaceBlendMode(s, sprite.ink == InkAdd        ? SDL_BLENDMODE_ADD
                                           : sprite.ink == InkSubtract ? SDL_BLENDMODE_MOD
                                                                       : SDL_BLENDMODE_BLEND);
            }
            for (int32_t y = 0; y < kSpriteSide; ++y) {
                for (int32_t x = 0; x < kSpriteSide; ++x) {
                    const uint8_t index = frame.sheet[(sprite.sheetY + y) * kSheetSide + sprite.sheetX + x];
                    uint8_t *row = (uint8_t *)s->pixels + y * s->pitch;
                    if (sprite.ink == InkNone)
                        row[x] = index;
                    else
                        ((uint32_t *)row)[x] = index ? 0xFF000000u | Colour(index) : 0;
                }
            }
            spriteSurfaces.push_back(s);
        }
        text = frame.text;
    }
    for (int32_t i = 0; i < DEV_FONT_SIZE; ++i)
        font[i] = devFont[i];
    SDL_Surface *glyphs =
        SDL_CreateRGBSurfaceWithFormatFrom(font.data(), 8, 8 * DEV_FONT_GLYPHS, 8, 8, SDL_PIXELFORMAT_INDEX8);
    SDL_Color ink[2] = {{0, 0, 0, 255}, {0xF0, 0xF0, 0xF0, 255}};
    SDL_SetPaletteColors(glyphs->format->palette, ink, 0, 2);
    SDL_SetColorKey(glyphs, SDL_TRUE, 0);
    SDL_Surface *wash = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(wash, nullptr, 0xFF102040);
    SDL_SetSurfaceAlphaMod(wash, 128);
    SDL_SetSurfaceBlendMode(wash, SDL_BLENDMODE_BLEND);
    SDL_Surface *screen = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 16, SDL_PIXELFORMAT_RGB565);

    for (auto _ : state) {
        for (SDL_Surface *s : layerSurfaces)
            SDL_BlitSurface(s, nullptr, screen, nullptr);
        for (int32_t i = 0; i < kSprites; ++i) {
            SDL_Rect at{sprites[i].x, sprites[i].y, kSpriteSide, kSpriteSide};
            SDL_BlitSurface(spriteSurfaces[i], nullptr, screen, &at);
        }
        SDL_BlitSurface(wash, nullptr, screen, nullptr);
        int32_t x = 8, y = 16;
        for (const char c : text) {
            if (c == '\n') {
                x = 8;
                y += 8;
                continue;
            }
            if (c != ' ') {
                SDL_Rect glyph{0, 8 * (c & 0x7F), 8, 8}, at{x, y, 8, 8};
                SDL_BlitSurface(glyphs, &glyph, screen, &at);
            }
            x += 8;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());

    SDL_FreeSurface(screen);
    SDL_FreeSurface(wash);
    SDL_FreeSurface(glyphs);
    for (SDL_Surface *s : layerSurfaces)
        SDL_FreeSurface(s);
    for (SDL_Surface *s : spriteSurfaces)
        SDL_FreeSurface(s);
}

} // namespace

BENCHMARK(BusyFrameOurs)->Name("BM_BusyFrame/Ours");
BENCHMARK(BusyFramePeer)->Name("BM_BusyFrame/Peer");
