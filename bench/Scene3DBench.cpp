// 3D scene drawing against the plain reference drawing (an insertion sort and the faces drawn one
// by one, as the tests' differential reference does it), and the video frame upload against
// SDL_ConvertPixels from I420 to ARGB8888 of the same frame.
//
// Scenes of 500 and 5000 small lit faces on a 424 x 240 screen, added far to near (the sort has
// nothing to move) or near to far (every face moves).

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "Core/Storage.hpp"
#include "Graphics/BlendTables.hpp"
#include "Graphics/Scene3D.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/Video.hpp"
#include "KOBU/Entity.hpp"
#include "Scene/SceneInfo.hpp"
#include "support/Scene3DReference.hpp"

namespace {

Entity drawingEntity;

// Fills the scene with `faces` triangles scattered over the screen, depths falling (sorted) or
// rising (reverse-sorted) in the order added.
uint16_t PrepareScene(int32_t faces, bool sorted)
{
    static bool ready = false;
    if (!ready) {
        InitStorage();
        GenerateBlendTables();
        SetScreenDimensions(&screens[0], 424, 240);
        ready = true;
    }
    currentScreen = &screens[0];
    drawingEntity.alpha = 255;
    drawingEntity.inkEffect = 0;
    sceneInfo.entity = &drawingEntity;

    const uint16_t scene = Create3DScene("Bench", 16384, SCOPE_GLOBAL);
    Clear3DScene(scene);
    Scene3D &s = scenes3D[scene];
    Set3DSceneColorA(scene, 160, 160, 160);
    Set3DSceneColorB(scene, 8, 8, 8);
    Set3DSceneColorC(scene, 18, 18, 18);
    uint32_t seed = 12345;
    auto next = [&seed](int32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (int32_t)((seed >> 8) % (uint32_t)range);
    };
    for (int32_t f = 0; f < faces; ++f) {
        const int32_t x = next(416), y = next(232);
        const int32_t depth = sorted ? 100000 - f * 7 : 1000 + f * 7;
        const int32_t corners[3][2] = {{x, y}, {x + 8, y + 2}, {x + 3, y + 8}};
        s.faceSizes[s.faceCount++] = 3;
        for (const auto &corner : corners) {
            SceneVertex &v = s.vertices[s.vertexCount++];
            v = SceneVertex{};
            v.x = corner[0] << 8;
            v.y = corner[1] << 8;
            v.z = depth;
            v.ny = next(131072) - 65536;
            v.color = 0x204080u + (uint32_t)next(0x40) * 0x010101u;
        }
    }
    s.drawMode = S3D_LitFaces;
    return scene;
}

template <void (*Draw)(uint16_t)>
void DrawScene(benchmark::State &state, bool sorted, double goal)
{
    const int32_t faces = (int32_t)state.range(0);
    const uint16_t scene = PrepareScene(faces, sorted);
    Scene3D &s = scenes3D[scene];
    const std::vector<SceneVertex> added(s.vertices, s.vertices + s.vertexCount);
    double seconds = 0.0;
    for (auto _ : state) {
        // Both drawings read the scene as it was added; the reference sorts in place.
        state.PauseTiming();
        std::copy(added.begin(), added.end(), s.vertices);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        Draw(scene);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * faces);
    state.counters["ms_per_frame"] = seconds * 1000.0 / (double)state.iterations();
    if (goal > 0.0)
        state.counters["goal"] = goal;
}

void SortedOurs(benchmark::State &state)
{
    DrawScene<Draw3DScene>(state, true, 1.0);
}
void SortedPeer(benchmark::State &state)
{
    DrawScene<ReferenceDraw3DScene>(state, true, 0.0);
}
void ReversedOurs(benchmark::State &state)
{
    DrawScene<Draw3DScene>(state, false, state.range(0) >= 5000 ? 5.0 : 1.0);
}
void ReversedPeer(benchmark::State &state)
{
    DrawScene<ReferenceDraw3DScene>(state, false, 0.0);
}

// A 1024 x 512 4:2:0 frame with some texture to it.
struct I420Frame {
    std::vector<uint8_t> bytes;
    const uint8_t *y;
    const uint8_t *cb;
    const uint8_t *cr;
};

const I420Frame &Frame()
{
    static I420Frame frame;
    if (frame.bytes.empty()) {
        frame.bytes.resize(1024 * 512 * 3 / 2);
        for (size_t i = 0; i < frame.bytes.size(); ++i)
            frame.bytes[i] = (uint8_t)(16 + (i * 2654435761u >> 24) % 220);
        frame.y = frame.bytes.data();
        frame.cb = frame.y + 1024 * 512;
        frame.cr = frame.cb + 512 * 256;
    }
    return frame;
}

constexpr int64_t FrameBytes = 1024 * 512 * 3 / 2;

void VideoUploadOurs(benchmark::State &state)
{
    const I420Frame &frame = Frame();
    std::vector<uint32_t> texels(1024 * 512);
    const VideoPlanes planes{frame.y, frame.cb, frame.cr, 1024, 512, 512};
    for (auto _ : state) {
        WriteVideoTexels(texels.data(), 1024, 1024, 512, VideoFormat420, 1024, 512, planes, true);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * FrameBytes);
    state.counters["goal"] = 1.0;
}

void VideoUploadPeer(benchmark::State &state)
{
    const I420Frame &frame = Frame();
    std::vector<uint32_t> texels(1024 * 512);
    for (auto _ : state) {
        SDL_ConvertPixels(1024, 512, SDL_PIXELFORMAT_IYUV, frame.bytes.data(), 1024, SDL_PIXELFORMAT_ARGB8888,
                          texels.data(), 1024 * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * FrameBytes);
}

} // namespace

// Each face count's Ours right before its Peer, so bench/ratios measures them back to back.
BENCHMARK(SortedOurs)->Name("BM_Draw3DSceneSorted/Ours")->Arg(500);
BENCHMARK(SortedPeer)->Name("BM_Draw3DSceneSorted/Peer")->Arg(500);
BENCHMARK(SortedOurs)->Name("BM_Draw3DSceneSorted/Ours")->Arg(5000);
BENCHMARK(SortedPeer)->Name("BM_Draw3DSceneSorted/Peer")->Arg(5000);
BENCHMARK(ReversedOurs)->Name("BM_Draw3DSceneReversed/Ours")->Arg(500);
BENCHMARK(ReversedPeer)->Name("BM_Draw3DSceneReversed/Peer")->Arg(500);
BENCHMARK(ReversedOurs)->Name("BM_Draw3DSceneReversed/Ours")->Arg(5000);
BENCHMARK(ReversedPeer)->Name("BM_Draw3DSceneReversed/Peer")->Arg(5000);
BENCHMARK(VideoUploadOurs)->Name("BM_VideoUpload420/Ours");
BENCHMARK(VideoUploadPeer)->Name("BM_VideoUpload420/Peer");
