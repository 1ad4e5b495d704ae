// Rectangle fills and screen washes against memset and pixman on the same RGB565 bytes.
//
// One 432 x 240 screen (pitch 432, so a full-screen rectangle covers one contiguous run of
// bytes, the same bytes memset writes). Pairs follow the bench/ratios naming convention.

#include <pixman.h>

#include <benchmark/benchmark.h>

#include <cstring>

#include "Graphics/BlendTables.hpp"
#include "Graphics/Ink.hpp"
#include "Graphics/Rectangles.hpp"
#include "Graphics/Screens.hpp"

namespace {

constexpr int32_t kWidth = 432;
constexpr int32_t kHeight = 240;
// Bytes per full-screen pass, two per RGB565 pixel: 432 × 240 × 2 = 207,360, the count every
// benchmark here reports per iteration, so each Ours and Peer pair is credited with the same work.
constexpr int64_t kBytes = (int64_t)kWidth * kHeight * 2;

ScreenBuffer *PrepareScreen()
{
    // Setup runs only once per process, so every benchmark after the first gets the same screen
    // back with whatever pixels the previous one left, not a fresh pattern.
    static bool ready = false;
    if (!ready) {
        GenerateBlendTables();
        SetScreenDimensions(&screens[0], kWidth, kHeight);
        currentScreen = &screens[0];
        // Seeds each pixel from its index, so the blending benchmarks start from a varied screen
        // rather than a single colour.
        for (int32_t i = 0; i < kWidth * kHeight; ++i)
            screens[0].pixels[i] = (uint16_t)(i * 2654435761u >> 16);
        ready = true;
    }
    return &screens[0];
}

pixman_image_t *ScreenImage(ScreenBuffer *screen)
{
    // Wraps the screen's own pixels in place, so pixman draws into the same bytes the engine's
    // code uses; the stride is in bytes, pitch × 2, e.g. 864 for a 432-pixel row. The caller must
    // unref the image.
    return pixman_image_create_bits(PIXMAN_r5g6b5, screen->size.x, screen->size.y, (uint32_t *)screen->pixels,
                                    screen->pitch * 2);
}

void RectFillOurs(benchmark::State &state)
{
    PrepareScreen();
    for (auto _ : state) {
        DrawRect(0, 0, kWidth, kHeight, 0x3366CC, 0, InkNone, true);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void RectFillPeer(benchmark::State &state)
{
    ScreenBuffer *screen = PrepareScreen();
    for (auto _ : state) {
        memset(screen->pixels, 0x5A, (size_t)kBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void ScreenClearOurs(benchmark::State &state)
{
    PrepareScreen();
    for (auto _ : state) {
        FillScreen(0x000000, 255, 255, 255);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void ScreenClearPeer(benchmark::State &state)
{
    ScreenBuffer *screen = PrepareScreen();
    for (auto _ : state) {
        memset(screen->pixels, 0, (size_t)kBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void AlphaRectOurs(benchmark::State &state)
{
    PrepareScreen();
    for (auto _ : state) {
        DrawRect(0, 0, kWidth, kHeight, 0x3366CC, 128, InkAlpha, true);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void AlphaRectPeer(benchmark::State &state)
{
    ScreenBuffer *screen = PrepareScreen();
    pixman_image_t *image = ScreenImage(screen);
    // Premultiplied 0x3366CC at alpha 128.
    const pixman_color_t colour = {0x3333 / 2, 0x6666 / 2, 0xCCCC / 2, 0x8080};
    const pixman_rectangle16_t rect = {0, 0, (uint16_t)kWidth, (uint16_t)kHeight};
    for (auto _ : state) {
        // OVER blends the premultiplied colour onto each pixel as colour + destination × (1 −
        // alpha), the counterpart of the InkAlpha rectangle at alpha 128.
        pixman_image_fill_rectangles(PIXMAN_OP_OVER, image, &colour, 1, &rect);
        benchmark::ClobberMemory();
    }
    // Released after the timed loop, so creating and freeing the image stays outside the
    // measurement.
    pixman_image_unref(image);
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void AddRectOurs(benchmark::State &state)
{
    PrepareScreen();
    for (auto _ : state) {
        DrawRect(0, 0, kWidth, kHeight, 0x030303, 128, InkAdd, true);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void AddRectPeer(benchmark::State &state)
{
    ScreenBuffer *screen = PrepareScreen();
    pixman_image_t *image = ScreenImage(screen);
    // Premultiplied as for the alpha rectangle: each 0x0303 channel is halved to 0x0181 at alpha
    // 0x8080, about 128 of 255.
    const pixman_color_t colour = {0x0303 / 2, 0x0303 / 2, 0x0303 / 2, 0x8080};
    const pixman_rectangle16_t rect = {0, 0, (uint16_t)kWidth, (uint16_t)kHeight};
    for (auto _ : state) {
        // ADD sums the colour into each pixel, saturating at full intensity, as the counterpart of
        // InkAdd.
        pixman_image_fill_rectangles(PIXMAN_OP_ADD, image, &colour, 1, &rect);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(image);
    state.SetBytesProcessed(state.iterations() * kBytes);
}

} // namespace

BENCHMARK(RectFillOurs)->Name("BM_RectFill/Ours");
BENCHMARK(RectFillPeer)->Name("BM_RectFill/Peer");
BENCHMARK(ScreenClearOurs)->Name("BM_ScreenClear/Ours");
BENCHMARK(ScreenClearPeer)->Name("BM_ScreenClear/Peer");
BENCHMARK(AlphaRectOurs)->Name("BM_AlphaRect/Ours");
BENCHMARK(AlphaRectPeer)->Name("BM_AlphaRect/Peer");
BENCHMARK(AddRectOurs)->Name("BM_AddRect/Ours");
BENCHMARK(AddRectPeer)->Name("BM_AddRect/Peer");
