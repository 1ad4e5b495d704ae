// Fuzz target: tile collision and object collision on fuzzed ground. The input describes a few tile
// shapes, up to three small tile layers with arbitrary words and positions, the tunables and two
// entities with any modes, planes, layers, directions, boxes and speeds (the most negative int32
// included); every movement routine, sensor, tile test and object test then runs on them. The box
// tests must hand both hitbox records back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Core/MathTables.hpp"
#include "FuzzSupport.hpp"
#include "Scene/CollisionSensors.hpp"
#include "Scene/CollisionTables.hpp"
#include "Scene/DebugHitboxes.hpp"
#include "Scene/EntityMovement.hpp"
#include "Scene/EntityTileTests.hpp"
#include "Scene/ObjectCollision.hpp"
#include "Scene/TileLayer.hpp"

namespace {

// Reads the input front to back; past its end every value is 0.
struct Input {
    const uint8_t *data;
    size_t size;
    size_t at = 0;

    uint8_t U8() { return at < size ? data[at++] : 0; }
    uint16_t U16() { return (uint16_t)(U8() | U8() << 8); }
    int16_t I16() { return (int16_t)U16(); }
    int32_t I32() { return (int32_t)((uint32_t)U16() | (uint32_t)U16() << 16); }
    // A 16.16 value near the layers most of the time, anything at all otherwise.
    int32_t Fixed()
    {
        const uint8_t kind = U8();
        if (kind < 0xF0)
            return (int32_t)((uint32_t)(int32_t)I16() << 12);
        return kind & 1 ? (kind & 2 ? INT32_MIN : INT32_MAX) : I32();
    }
    Hitbox Box() { return {I16(), I16(), I16(), I16()}; }
};

constexpr int32_t kLayers = 3;
std::vector<uint16_t> layouts[kLayers];

constexpr int32_t kShapes = 8;

// Tiles 1-8 of both planes take the input's shapes; every other tile stays empty.
void BuildGround(Input &in)
{
    const uint8_t empty[TILE_CONFIG_RECORD_SIZE] = {};
    for (int32_t s = 0; s < kShapes; ++s) {
        BuildTileShape(0, 1 + s, empty);
        BuildTileShape(1, 1 + s, empty);
    }
    const int32_t shapes = in.U8() % (kShapes + 1);
    for (int32_t s = 0; s < shapes; ++s) {
        uint8_t record[TILE_CONFIG_RECORD_SIZE];
        for (uint8_t &b : record)
            b = in.U8();
        BuildTileShape(0, 1 + s, record);
        BuildTileShape(1, 1 + s, record);
    }

    ClearTileLayers();
    const int32_t count = in.U8() % (kLayers + 1);
    for (int32_t l = 0; l < count; ++l) {
        TileLayer &layer = tileLayers[in.U8() & 7];
        if (layer.layout)
            continue;
        layer.xsize = (uint16_t)(in.U8() % 17);
        layer.ysize = (uint16_t)(in.U8() % 17);
        layer.widthShift = LayerSizeShift(layer.xsize);
        layer.heightShift = LayerSizeShift(layer.ysize);
        layer.position = {in.I16() % 512, in.I16() % 512};
        layouts[l].assign((size_t)1 << (layer.widthShift + layer.heightShift), LAYER_EMPTY_TILE);
        for (int32_t y = 0; y < layer.ysize; ++y) {
            for (int32_t x = 0; x < layer.xsize; ++x) {
                uint16_t word = in.U16();
                // Mostly the shapes above (tiles 1-8), any word now and then.
                if (word != LAYER_EMPTY_TILE && (word & 0x3FF) > 8 && (word & 0x3FF) < 0x3F0)
                    word = (uint16_t)((word & 0xFC00) | (1 + (word & 7)));
                layouts[l][x + ((size_t)y << layer.widthShift)] = word;
            }
        }
        layer.layout = layouts[l].data();
    }
}

void FillEntity(Input &in, Entity &entity)
{
    entity = Entity{};
    entity.position = {in.Fixed(), in.Fixed()};
    entity.velocity = {in.Fixed(), in.Fixed()};
    entity.groundVel = in.Fixed();
    entity.angle = in.U8() < 0xF0 ? in.U8() : in.I32();
    const uint8_t gravity = in.U8();
    entity.tileCollisions = gravity < 0xF0 ? gravity % 3 : in.I32();
    entity.onGround = in.U8() & 1;
    entity.collisionMode = in.U8();
    entity.collisionLayers = in.U8();
    entity.collisionPlane = in.U8();
    entity.direction = in.U8();
}

bool SameBox(const Hitbox &a, const Hitbox &b) { return memcmp(&a, &b, sizeof(Hitbox)) == 0; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    static bool tablesBuilt = false;
    if (!tablesBuilt) {
        BuildTrigTables();
        const std::vector<uint8_t> emptyBody((size_t)TILE_CONFIG_RAW_SIZE, 0);
        BuildTileCollision(emptyBody.data());
        tablesBuilt = true;
    }
    Input in{data, size};
    BuildGround(in);
#if KOBU_LEGACY
    collisionConfig = DEFAULT_COLLISION_CONFIG;
    if (in.U8() & 1) {
        const int32_t reach = in.I16();
        uint8_t bytes[5];
        for (uint8_t &b : bytes)
            b = in.U8();
        SetCollisionConfig(reach, bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]);
    }
#endif

    Entity mover, other;
    FillEntity(in, mover);
    Hitbox outer = in.Box(), inner = in.Box();
    const int32_t frames = 1 + in.U8() % 4;
    for (int32_t f = 0; f < frames; ++f) {
        ProcessEntityMovement(&mover, &outer, &inner);
        if (in.U8() & 1)
            mover.velocity.y += 0x3800; // gravity between frames, as game logic adds it
    }

    // Game logic's direct sensor calls work with the context of the last movement call.
    CollisionSensor sensors[COLLISION_SENSOR_COUNT];
    for (CollisionSensor &sensor : sensors)
        sensor = {{in.Fixed(), in.Fixed()}, (bool32)(in.U8() & 1), in.I32()};
    SetGroundSensors(sensors);
    void (*probes[])(CollisionSensor *) = {FloorCollision,   LeftWallCollision,   RoofCollision,
                                           RightWallCollision, FindFloorSurface,  FindLeftWallSurface,
                                           FindRoofSurface,    FindRightWallSurface};
    for (int32_t p = 0; p < 8; ++p)
        probes[p](&sensors[p % COLLISION_SENSOR_COUNT]);

    for (int32_t grip = 0; grip < 2; ++grip) {
        const uint16_t layers = in.U16();
        const uint8_t side = in.U8() % 6, plane = in.U8();
        const int32_t xOffset = in.Fixed(), yOffset = in.Fixed();
        const int32_t last = in.I16();
        if (grip)
            EntityTileGrip(&mover, layers, side, plane, xOffset, yOffset, last);
        else
            EntityTileCollision(&mover, layers, side, plane, xOffset, yOffset, last & 1);
    }

    // Object tests, with the overlay's list filling up.
    FillEntity(in, other);
    showHitboxes = 1;
    debugHitboxCount = in.U8() < 0x10 ? DEBUG_HITBOX_COUNT - 1 : 0;
    const Hitbox thisBox = in.Box(), otherBox = in.Box();
    Hitbox a = thisBox, b = otherBox;
    const bool setValues = in.U8() & 1;
    CheckTouchBox(&mover, &a, &other, &b);
    CheckBoxCollision(&mover, &a, &other, &b, setValues);
    CheckPlatformCollision(&mover, &a, &other, &b, setValues);
    FuzzCheck(SameBox(a, thisBox) && SameBox(b, otherBox), "a box test left a hitbox mirrored");
    CheckBoxCollision(&mover, &a, &other, &a, setValues);
    FuzzCheck(SameBox(a, thisBox), "one record passed for both came back changed");
    const int32_t thisRadius = in.Fixed(), otherRadius = in.Fixed();
    CheckTouchCircle(&mover, thisRadius, &other, otherRadius);
    FuzzCheck(debugHitboxCount <= DEBUG_HITBOX_COUNT, "the hitbox list overflowed");
    showHitboxes = 0;

    for (int32_t l = 0; l < LAYER_COUNT; ++l)
        tileLayers[l].layout = nullptr;
    collisionEntity = nullptr;
    return 0;
}
