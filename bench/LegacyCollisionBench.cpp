// Legacy tile collision: the cost of one frame of 200 movers (no peer library does this work, so
// only our side is measured; items are mover-frames).
//
//   BM_LegacyMovement/Ours/3   200 generation 3 players (one player record loaded with each mover's
//                              state in turn) through PlayerTileCollision
//   BM_LegacyMovement/Ours/4   200 generation 4 entities through ProcessObjectMovement
//
// The track is 512 x 256 pixels of tile layer 0: a floor at y 192, a 45-degree ramp up to a plateau
// 64 pixels higher and a ramp down, with walls at both ends; the movers run at 6 pixels a frame,
// turn round at the walls and fall back under gravity when they leave the ground. The "grounded"
// counter tells how many movers end on the track's surfaces (all 200 when the run is sound).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Core/MathTables.hpp"
#include "Legacy/World/Animations.hpp"
#include "Legacy/World/LegacyCollision.hpp"
#include "Legacy/World/StageLayers.hpp"

namespace {

constexpr int32_t kMovers = 200;
constexpr int32_t kSpeed = 0x60000;
constexpr uint16_t kBlock = 1, kSlope = 2;

void SetMasks()
{
    for (Legacy::CollisionMaskSet &set : Legacy::collisionMasks) {
        memset(&set, 0, sizeof(set));
        for (int32_t i = 0; i < 16; ++i) {
            set.floorMasks[i] = set.lWallMasks[i] = 64;
            set.rWallMasks[i] = set.roofMasks[i] = -64;
            set.floorMasks[kBlock * 16 + i] = 0;
            set.lWallMasks[kBlock * 16 + i] = 0;
            set.rWallMasks[kBlock * 16 + i] = 15;
            set.roofMasks[kBlock * 16 + i] = 15;
            set.floorMasks[kSlope * 16 + i] = (int8_t)(15 - i);
            set.lWallMasks[kSlope * 16 + i] = (int8_t)(15 - i);
            set.rWallMasks[kSlope * 16 + i] = 15;
            set.roofMasks[kSlope * 16 + i] = 15;
        }
        set.angles[kBlock] = 0 | 192u << 8 | 64u << 16 | 128u << 24;
        set.angles[kSlope] = 224 | 192u << 8 | 64u << 16 | 128u << 24;
    }
}

// Tile (column, row) of the 32 x 16 tile track: chunk 1 + cell.
void SetTile(int32_t column, int32_t row, uint16_t tile, uint8_t direction = 0)
{
    const int32_t chunk = 1 + (row / 8) * 4 + column / 8;
    const int32_t entry = chunk * 64 + (row % 8) * 8 + column % 8;
    Legacy::chunkTiles.tileIndex[entry] = tile;
    Legacy::chunkTiles.direction[entry] = direction;
}

void BuildTrack()
{
    BuildTrigTables();
    SetMasks();
    memset(&Legacy::chunkTiles, 0, sizeof(Legacy::chunkTiles));
    Legacy::TileLayer &layer = Legacy::tileLayers[0];
    memset(layer.layout, 0, sizeof(layer.layout));
    for (int32_t cy = 0; cy < 2; ++cy)
        for (int32_t cx = 0; cx < 4; ++cx)
            layer.layout[cy * 256 + cx] = (uint16_t)(1 + cy * 4 + cx);
    layer.XSize = 4;
    layer.YSize = 2;
    for (int32_t c = 0; c < 32; ++c) {
        int32_t top = 12;
        if (c >= 8 && c <= 11)
            top = 11 - (c - 8); // ramp up: slope tiles on rows 11-8
        else if (c >= 12 && c <= 19)
            top = 8;
        else if (c >= 20 && c <= 23)
            top = 8 + (c - 20); // ramp down: mirrored slopes on rows 8-11
        for (int32_t r = top; r < 16; ++r)
            SetTile(c, r, kBlock);
        if (c >= 8 && c <= 11)
            SetTile(c, top, kSlope);
        if (c >= 20 && c <= 23)
            SetTile(c, top, kSlope, 1);
        if (c == 0 || c == 31)
            for (int32_t r = 0; r < 16; ++r)
                SetTile(c, r, kBlock);
    }

    Legacy::ClearAnimationData();
    strcpy(Legacy::animationFileList[0].name, "Bench.ani");
    Legacy::animationFileList[0].animationCount = 1;
    Legacy::animationList[0].frameCount = 1;
    const int8_t boxes[8][4] = {{-10, -20, 10, 20}, {-8, -18, 8, 18}, {-20, -10, 20, 10}, {-18, -8, 18, 8},
                                {-10, -20, 10, 20}, {-8, -18, 8, 18}, {-20, -10, 20, 10}, {-18, -8, 18, 8}};
    for (int32_t k = 0; k < 8; ++k) {
        Legacy::hitboxList[0].left[k] = boxes[k][0];
        Legacy::hitboxList[0].top[k] = boxes[k][1];
        Legacy::hitboxList[0].right[k] = boxes[k][2];
        Legacy::hitboxList[0].bottom[k] = boxes[k][3];
    }
    Legacy::animFileCount = Legacy::animationCount = Legacy::animFrameCount = Legacy::hitboxCount = 1;
}

// The shared control of both generations: gravity in the air, a turn at a wall.
template <typename Mover>
void Control(Mover &m, int32_t &speed, int32_t &yv, uint8_t gravity, int32_t &heading)
{
    if (gravity) {
        yv += 0x3800;
        return;
    }
    if (speed == 0)
        heading = -heading;
    speed = heading * kSpeed;
    (void)m;
}

void LegacyMovementV3(benchmark::State &state)
{
    BuildTrack();
    Legacy::v3::ClearObjects();
    Legacy::v3::ResetPlayerBindings();
    std::vector<Legacy::v3::Player> movers(kMovers);
    std::vector<int32_t> headings(kMovers);
    Legacy::v3::Player &player = Legacy::v3::playerList3[0];
    for (int32_t i = 0; i < kMovers; ++i) {
        movers[i] = player;
        movers[i].XPos = (32 + (i * 448) / kMovers) << 16;
        movers[i].YPos = 100 << 16;
        movers[i].Gravity = 1;
        movers[i].TileCollisions = 1;
        headings[i] = i & 1 ? -1 : 1;
    }
    for (auto _ : state) {
        for (int32_t i = 0; i < kMovers; ++i) {
            Legacy::v3::Player &m = movers[i];
            Control(m, m.Speed, m.YVelocity, m.Gravity, headings[i]);
            player = m;
            Legacy::v3::ProcessPlayerTileCollision(&player);
            m = player;
        }
        benchmark::DoNotOptimize(movers.data());
    }
    state.SetItemsProcessed(state.iterations() * kMovers);
    int32_t grounded = 0;
    for (const Legacy::v3::Player &m : movers)
        grounded += m.Gravity == 0 && m.YPos >= (64 << 16) && m.YPos < (200 << 16);
    state.counters["grounded"] = grounded;
}

void LegacyMovementV4(benchmark::State &state)
{
    BuildTrack();
    Legacy::v4::ClearEntities();
    Legacy::v4::objectScriptList[1].animFile = &Legacy::animationFileList[0];
    std::vector<int32_t> headings(kMovers);
    for (int32_t i = 0; i < kMovers; ++i) {
        Legacy::v4::Entity &e = Legacy::v4::entityList4[i];
        e.type = 1;
        e.xpos = (32 + (i * 448) / kMovers) << 16;
        e.ypos = 100 << 16;
        e.gravity = 1;
        e.tileCollisions = 1;
        headings[i] = i & 1 ? -1 : 1;
    }
    for (auto _ : state) {
        for (int32_t i = 0; i < kMovers; ++i) {
            Legacy::v4::Entity &e = Legacy::v4::entityList4[i];
            Control(e, e.speed, e.yvel, e.gravity, headings[i]);
            Legacy::v4::ProcessTileCollision(&e);
        }
        benchmark::DoNotOptimize(Legacy::v4::entityList4);
    }
    state.SetItemsProcessed(state.iterations() * kMovers);
    int32_t grounded = 0;
    for (int32_t i = 0; i < kMovers; ++i) {
        const Legacy::v4::Entity &e = Legacy::v4::entityList4[i];
        grounded += e.gravity == 0 && e.ypos >= (64 << 16) && e.ypos < (200 << 16);
    }
    state.counters["grounded"] = grounded;
}

} // namespace

BENCHMARK(LegacyMovementV3)->Name("BM_LegacyMovement/Ours/3");
BENCHMARK(LegacyMovementV4)->Name("BM_LegacyMovement/Ours/4");
