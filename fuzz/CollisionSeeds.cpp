// Seeds of the collision target: a flat floor with a wall and a slope, with a runner on the ground,
// a faller, a wall-runner and an upside-down runner, in the target's input layout.

#include <cstdint>
#include <string>

#include "FuzzSeeds.hpp"
#include "fixtures/ByteWriter.hpp"
#include "fixtures/TileConfigWriter.hpp"

namespace {

void PutShape(std::string &out, const TileCollisionRecord &record)
{
    out.append((const char *)record.heights, 16);
    out.append((const char *)record.hasCollision, 16);
    for (uint8_t value : {record.isCeiling, record.floorAngle, record.leftWallAngle, record.rightWallAngle,
                          record.roofAngle, record.flags})
        PutU8(out, value);
}

// A value the target reads as a 16.16 position or speed: pixels / 16 << 16.
void PutFixed(std::string &out, int32_t sixteenths)
{
    PutU8(out, 0);
    PutU16(out, (uint32_t)(int16_t)sixteenths);
}

std::string Course(int32_t x, int32_t y, int32_t vx, int32_t vy, int32_t groundVel, uint8_t angle, uint8_t gravity,
                   uint8_t onGround, uint8_t mode)
{
    std::string out;
    PutU8(out, 2); // two shapes: a block and a slope
    PutShape(out, SolidTileRecord());
    TileCollisionRecord slope = SolidTileRecord();
    for (int32_t c = 0; c < 16; ++c)
        slope.heights[c] = (uint8_t)(15 - c);
    slope.floorAngle = 0xE0;
    PutShape(out, slope);

    PutU8(out, 1); // one layer: layer 0, 16 x 16 tiles at (0, 0)
    PutU8(out, 0);
    PutU8(out, 16);
    PutU8(out, 16);
    PutU16(out, 0);
    PutU16(out, 0);
    for (int32_t ty = 0; ty < 16; ++ty) {
        for (int32_t tx = 0; tx < 16; ++tx) {
            uint16_t word = 0xFFFF;
            if (ty >= 12 || (tx == 3 && ty >= 8))
                word = 0xF001;
            else if (ty == 11 && tx >= 10)
                word = tx == 10 ? 0xF002 : 0xF001;
            PutU16(out, word);
        }
    }
    PutU8(out, 0); // default tunables

    PutFixed(out, x * 16);
    PutFixed(out, y * 16);
    PutFixed(out, vx);
    PutFixed(out, vy);
    PutFixed(out, groundVel);
    PutU8(out, 0);
    PutU8(out, angle);
    PutU8(out, gravity);
    PutU8(out, onGround);
    PutU8(out, mode);
    PutU8(out, 1); // layer 0
    PutU8(out, 0); // plane 0
    PutU8(out, 0); // direction
    for (int16_t edge : {-10, -20, 10, 20, -8, 0, 8, 0})
        PutU16(out, (uint16_t)edge);
    PutU8(out, 3); // four frames
    return out;
}

} // namespace

KOBU_FUZZ_SEEDS(collision)
{
    seeds.push_back(Course(100, 172, 0, 0, 96, 0, 1, 1, 0));    // running right on the floor
    seeds.push_back(Course(30, 172, 0, 0, -96, 0, 1, 1, 0));    // running left into the wall
    seeds.push_back(Course(120, 100, 32, 128, 0, 0, 1, 0, 0));  // falling onto the floor
    seeds.push_back(Course(150, 150, 0, 0, 128, 0, 1, 1, 0));   // running up the slope
    seeds.push_back(Course(40, 150, 0, 0, 64, 0xC0, 1, 1, 1));  // on the wall
    seeds.push_back(Course(100, 213, -16, -64, 0, 0x80, 2, 0, 2)); // upside down under the floor
}
