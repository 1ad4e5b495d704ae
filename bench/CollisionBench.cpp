// Tile and object collision against Box2D.
//
//   BM_EntityMovement/Ours|Peer   200 movers at 12 pixels a frame over a course of floors, 45 degree
//                                 slopes and walls (they turn round at the walls), one frame per
//                                 iteration: ProcessEntityMovement on a tile layer against Box2D
//                                 stepping 200 bodies (fixed rotation, colliding with the ground
//                                 only) over the same profile as a static chain, 16 pixels a metre
//                                 at 60 steps a second
//   BM_BoxCollision/Ours|Peer     10,000 box pairs, about half of them overlapping: CheckBoxCollision
//                                 (test only) against Box2D's box-box manifold (b2CollidePolygons)
// Both sides report items: entity-frames and box pairs.

#include <box2d/box2d.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Core/MathTables.hpp"
#include "Scene/CollisionTables.hpp"
#include "Scene/DebugHitboxes.hpp"
#include "Scene/EntityMovement.hpp"
#include "Scene/ObjectCollision.hpp"
#include "Scene/TileLayer.hpp"

namespace {

constexpr int32_t kMovers = 200;
constexpr int32_t kSegments = 16;       // course segments of 512 pixels
constexpr int32_t kSegmentTiles = 32;
constexpr int32_t kGroundRow = 20;      // floor surface at y 320
constexpr int32_t kSpeed = 12 << 16;    // pixels a frame
constexpr float kPixelsPerMetre = 16.0f;

// One segment, left to right (tile columns): floor 0-7, a slope up over 8-11, a plateau 64 pixels
// higher over 12-15, a slope down over 16-19, floor 20-30 and a wall 64 pixels high in column 31.
constexpr uint16_t kBlock = 1, kSlopeUp = 2, kSolid = 0xF000;

std::vector<uint16_t> courseCells;

void BuildTileCourse()
{
    BuildTrigTables();
    std::vector<uint8_t> body((size_t)TILE_CONFIG_RAW_SIZE, 0);
    BuildTileCollision(body.data());
    uint8_t block[TILE_CONFIG_RECORD_SIZE] = {}, slope[TILE_CONFIG_RECORD_SIZE] = {};
    for (int32_t c = 0; c < 16; ++c) {
        block[16 + c] = slope[16 + c] = 1;
        slope[c] = (uint8_t)(15 - c);
    }
    for (uint8_t *record : {block, slope}) {
        record[34] = 0xC0;
        record[35] = 0x40;
        record[36] = 0x80;
    }
    slope[33] = 0xE0;
    for (int32_t plane = 0; plane < 2; ++plane) {
        BuildTileShape(plane, kBlock, block);
        BuildTileShape(plane, kSlopeUp, slope);
    }

    TileLayer &layer = tileLayers[0];
    layer = TileLayer{};
    layer.xsize = kSegments * kSegmentTiles;
    layer.ysize = 32;
    layer.widthShift = LayerSizeShift(layer.xsize);
    layer.heightShift = LayerSizeShift(layer.ysize);
    courseCells.assign((size_t)1 << (layer.widthShift + layer.heightShift), LAYER_EMPTY_TILE);
    layer.layout = courseCells.data();
    auto set = [&](int32_t x, int32_t y, uint16_t word) { *LayerCell(layer, x, y) = word; };
    for (int32_t s = 0; s < kSegments; ++s) {
        const int32_t x0 = s * kSegmentTiles;
        for (int32_t x = 0; x < kSegmentTiles; ++x)
            for (int32_t y = kGroundRow; y < 32; ++y)
                set(x0 + x, y, kBlock | kSolid);
        for (int32_t i = 0; i < 4; ++i) {
            set(x0 + 8 + i, kGroundRow - 1 - i, kSlopeUp | kSolid);
            set(x0 + 19 - i, kGroundRow - 1 - i, kSlopeUp | TileFlipX | kSolid);
            for (int32_t y = kGroundRow - i; y < kGroundRow; ++y) {
                set(x0 + 8 + i, y, kBlock | kSolid);
                set(x0 + 19 - i, y, kBlock | kSolid);
            }
        }
        for (int32_t x = 12; x < 16; ++x)
            for (int32_t y = kGroundRow - 4; y < kGroundRow; ++y)
                set(x0 + x, y, kBlock | kSolid);
        for (int32_t y = kGroundRow - 4; y < kGroundRow; ++y)
            set(x0 + 31, y, kBlock | kSolid);
    }
    for (int32_t y = kGroundRow - 4; y < kGroundRow; ++y)
        set(0, y, kBlock | kSolid); // the left end is walled too
}

// The same profile in pixels, as a chain of points.
std::vector<b2Vec2> CourseProfile()
{
    std::vector<b2Vec2> points;
    auto add = [&](float x, float y) { points.push_back({x / kPixelsPerMetre, y / kPixelsPerMetre}); };
    const float ground = kGroundRow * 16.0f;
    for (int32_t s = 0; s < kSegments; ++s) {
        const float x0 = s * 512.0f;
        if (s == 0) {
            add(x0, ground - 64);
            add(x0 + 16, ground - 64);
            add(x0 + 16, ground);
        }
        add(x0 + 128, ground);
        add(x0 + 192, ground - 64);
        add(x0 + 256, ground - 64);
        add(x0 + 320, ground);
        add(x0 + 496, ground);
        add(x0 + 496, ground - 64);
        add(x0 + 512, ground - 64);
        add(x0 + 512, ground);
    }
    return points;
}

// Movers start on the floor parts of the segments, half of them heading left.
Vector2 StartPoint(int32_t i) { return {(i % kSegments) * 512 + 40 + (i / kSegments) * 6, kGroundRow * 16 - 20}; }
int32_t StartDirection(int32_t i) { return i & 1 ? -1 : 1; }

void EntityMovementOurs(benchmark::State &state)
{
    BuildTileCourse();
    std::vector<Entity> movers(kMovers);
    for (int32_t i = 0; i < kMovers; ++i) {
        Entity &e = movers[i];
        e = Entity{};
        const Vector2 at = StartPoint(i);
        e.position = {at.x << 16, at.y << 16};
        e.tileCollisions = 1;
        e.onGround = 1;
        e.collisionLayers = 1;
        e.groundVel = StartDirection(i) * kSpeed;
    }
    Hitbox outer = {-10, -20, 10, 20}, inner = {-8, 0, 8, 0};
    for (auto _ : state) {
        for (Entity &e : movers) {
            // Stopped by a wall: the right end of a segment sends it left, the left end right.
            if (e.onGround && e.groundVel == 0)
                e.groundVel = (e.position.x >> 16) % 512 > 256 ? -kSpeed : kSpeed;
            if (!e.onGround)
                e.velocity.y += 0x3800;
            ProcessEntityMovement(&e, &outer, &inner);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMovers);
    state.counters["goal"] = 2.0;
    tileLayers[0].layout = nullptr;
}

void EntityMovementPeer(benchmark::State &state)
{
    b2World world(b2Vec2(0.0f, 0.21875f * 60 * 60 / kPixelsPerMetre));
    b2BodyDef groundDef;
    b2Body *ground = world.CreateBody(&groundDef);
    const std::vector<b2Vec2> profile = CourseProfile();
    b2ChainShape chain;
    chain.CreateChain(profile.data(), (int32)profile.size(), profile.front(), profile.back());
    b2FixtureDef groundFixture;
    groundFixture.shape = &chain;
    groundFixture.friction = 0.0f;
    groundFixture.filter.categoryBits = 1;
    groundFixture.filter.maskBits = 2;
    ground->CreateFixture(&groundFixture);

    const float speed = 12.0f * 60 / kPixelsPerMetre;
    std::vector<b2Body *> bodies;
    std::vector<float> directions;
    b2PolygonShape box;
    box.SetAsBox(10 / kPixelsPerMetre, 20 / kPixelsPerMetre);
    for (int32_t i = 0; i < kMovers; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        const Vector2 at = StartPoint(i);
        def.position.Set(at.x / kPixelsPerMetre, at.y / kPixelsPerMetre);
        b2Body *body = world.CreateBody(&def);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 1.0f;
        fixture.friction = 0.0f;
        fixture.filter.categoryBits = 2;
        fixture.filter.maskBits = 1;
        body->CreateFixture(&fixture);
        bodies.push_back(body);
        directions.push_back((float)StartDirection(i));
    }
    std::vector<float> lastX(bodies.size());
    for (size_t i = 0; i < bodies.size(); ++i) {
        bodies[i]->SetLinearVelocity(b2Vec2(directions[i] * speed, 0.0f));
        lastX[i] = bodies[i]->GetPosition().x - directions[i] * speed / 60;
    }
    for (auto _ : state) {
        for (size_t i = 0; i < bodies.size(); ++i) {
            // Stopped by a wall (less than a quarter of a frame's run): turn round. The body keeps
            // to the ground: no upward speed is carried off the top of a slope.
            const float x = bodies[i]->GetPosition().x;
            if ((x - lastX[i]) * directions[i] < 0.25f * speed / 60)
                directions[i] = -directions[i];
            lastX[i] = x;
            const b2Vec2 v = bodies[i]->GetLinearVelocity();
            bodies[i]->SetLinearVelocity(b2Vec2(directions[i] * speed, v.y > 0 ? v.y : 0.0f));
        }
        world.Step(1.0f / 60, 8, 3);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMovers);
}

constexpr int32_t kPairs = 10000;

struct BoxPair {
    Entity a, b;
    Hitbox boxA, boxB;
};

std::vector<BoxPair> MakePairs()
{
    std::vector<BoxPair> pairs(kPairs);
    uint32_t seed = 2463534242u;
    auto next = [&](int32_t range) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return (int32_t)(seed % (uint32_t)range);
    };
    for (BoxPair &p : pairs) {
        p.a = Entity{};
        p.b = Entity{};
        p.a.position = {(100 + next(200)) << 16, (100 + next(200)) << 16};
        p.b.position = {p.a.position.x + ((next(64) - 32) << 16), p.a.position.y + ((next(64) - 32) << 16)};
        const int16_t aw = (int16_t)(4 + next(20)), ah = (int16_t)(4 + next(20));
        const int16_t bw = (int16_t)(4 + next(12)), bh = (int16_t)(4 + next(12));
        p.boxA = {(int16_t)-aw, (int16_t)-ah, aw, ah};
        p.boxB = {(int16_t)-bw, (int16_t)-bh, bw, bh};
        p.a.direction = (uint8_t)next(4);
    }
    return pairs;
}

void BoxCollisionOurs(benchmark::State &state)
{
    std::vector<BoxPair> pairs = MakePairs();
    showHitboxes = 0;
    for (auto _ : state) {
        int32_t sides = 0;
        for (BoxPair &p : pairs)
            sides += CheckBoxCollision(&p.a, &p.boxA, &p.b, &p.boxB, false);
        benchmark::DoNotOptimize(sides);
    }
    state.SetItemsProcessed(state.iterations() * kPairs);
    state.counters["goal"] = 1.0;
}

void BoxCollisionPeer(benchmark::State &state)
{
    const std::vector<BoxPair> pairs = MakePairs();
    struct PeerPair {
        b2PolygonShape a, b;
        b2Transform xa, xb;
    };
    std::vector<PeerPair> peers(pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
        const BoxPair &p = pairs[i];
        peers[i].a.SetAsBox(p.boxA.right, p.boxA.bottom);
        peers[i].b.SetAsBox(p.boxB.right, p.boxB.bottom);
        peers[i].xa.Set(b2Vec2((float)(p.a.position.x >> 16), (float)(p.a.position.y >> 16)), 0.0f);
        peers[i].xb.Set(b2Vec2((float)(p.b.position.x >> 16), (float)(p.b.position.y >> 16)), 0.0f);
    }
    for (auto _ : state) {
        int32_t points = 0;
        for (PeerPair &p : peers) {
            b2Manifold manifold;
            b2CollidePolygons(&manifold, &p.a, p.xa, &p.b, p.xb);
            points += manifold.pointCount;
        }
        benchmark::DoNotOptimize(points);
    }
    state.SetItemsProcessed(state.iterations() * kPairs);
}

const int registered = [] {
    benchmark::RegisterBenchmark("BM_EntityMovement/Ours", EntityMovementOurs);
    benchmark::RegisterBenchmark("BM_EntityMovement/Peer", EntityMovementPeer);
    benchmark::RegisterBenchmark("BM_BoxCollision/Ours", BoxCollisionOurs);
    benchmark::RegisterBenchmark("BM_BoxCollision/Peer", BoxCollisionPeer);
    return 0;
}();

} // namespace
