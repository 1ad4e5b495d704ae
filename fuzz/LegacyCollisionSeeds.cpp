// Seeds of the legacy collision target: a mover standing on, running along and falling onto a tile
// floor, and one pushed into a box, each over solid tiles with flat masks.

#include <cstring>

#include "FuzzSeeds.hpp"

namespace {

void Put(std::string &bytes, size_t at, int32_t value)
{
    for (int32_t i = 0; i < 4; ++i)
        bytes[at + i] = (char)((uint32_t)value >> (8 * i));
}

// The words (16), the hitbox set (-10, -20, 10, 20 for every box), chunk tiles 0-31 empty and 32-63
// solid tile 1, tile 1's masks flat and full (floor 0, walls 0 and 15, underside 15) in both planes.
std::string Seed(int32_t x, int32_t y, int32_t xv, int32_t yv, int32_t speed, uint8_t gravity, int32_t op11)
{
    std::string bytes(64 + 32 + 256 + 2 * 16 * 68, '\0');
    Put(bytes, 0, x << 16);
    Put(bytes, 4, y << 16);
    Put(bytes, 8, xv);
    Put(bytes, 12, yv);
    Put(bytes, 16, speed);
    bytes[25] = (char)gravity;
    Put(bytes, 28, x);
    Put(bytes, 32, y);
    Put(bytes, 36, 0);
    Put(bytes, 44, op11);
    Put(bytes, 48, (int32_t)0x14140AF6);
    for (int32_t k = 0; k < 8; ++k) {
        bytes[64 + 4 * k] = (char)-10;
        bytes[65 + 4 * k] = (char)-20;
        bytes[66 + 4 * k] = 10;
        bytes[67 + 4 * k] = 20;
    }
    for (int32_t t = 32; t < 64; ++t)
        bytes[96 + 4 * t] = 1;
    for (int32_t plane = 0; plane < 2; ++plane) {
        const size_t tile1 = 96 + 256 + plane * 16 * 68 + 68;
        for (int32_t i = 0; i < 16; ++i) {
            bytes[tile1 + 4 * i] = 0;
            bytes[tile1 + 4 * i + 1] = 0;
            bytes[tile1 + 4 * i + 2] = 15;
            bytes[tile1 + 4 * i + 3] = 15;
        }
        Put(bytes, tile1 + 64, (int32_t)0x8040C000);
        const size_t tile0 = 96 + 256 + plane * 16 * 68;
        for (int32_t i = 0; i < 16; ++i) {
            bytes[tile0 + 4 * i] = 64;
            bytes[tile0 + 4 * i + 1] = 64;
            bytes[tile0 + 4 * i + 2] = (char)-64;
            bytes[tile0 + 4 * i + 3] = (char)-64;
        }
    }
    return bytes;
}

} // namespace

KOBU_FUZZ_SEEDS(legacycollision)
{
    seeds.push_back(Seed(100, 44, 0, 0, 0, 0, 0));
    seeds.push_back(Seed(100, 44, 0, 0, 0x60000, 0, 0x101));
    seeds.push_back(Seed(100, 20, 0x20000, 0x60000, 0, 1, 0x203));
    seeds.push_back(Seed(100, 44, 0x20000, 0, 0x20000, 0, 0x10104));
}
