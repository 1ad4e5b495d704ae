#include "PlayerStage.hpp"

#include "fixtures/TileConfigWriter.hpp"

namespace {

constexpr uint16_t Block = 1;
constexpr uint16_t SlopeUp = 2;
constexpr uint16_t FlipX = 0x0400;
constexpr uint16_t Solid = 0xF000; // solid from every side on both planes
constexpr int32_t Width = 32;
constexpr int32_t Height = 16;
constexpr int32_t GroundRow = 13; // floor surface at y 208

} // namespace

std::string PlayerTileConfig()
{
    TileConfigData data;
    TileCollisionRecord slope = SolidTileRecord();
    for (int32_t c = 0; c < 16; ++c)
        slope.heights[c] = (uint8_t)(15 - c);
    slope.floorAngle = 0xE0;
    for (int32_t plane = 0; plane < 2; ++plane) {
        data.tiles[plane * 1024 + Block] = SolidTileRecord();
        data.tiles[plane * 1024 + SlopeUp] = slope;
    }
    return WriteTileConfig(data);
}

void AddPlayerStage(SceneFileData &scene)
{
    // Floor across the stage, walls 48 pixels high at x 0 and x 400, and a hill in between: two
    // slope tiles up, a plateau 32 pixels higher and two slope tiles down.
    SceneLayer ground;
    ground.name = "Ground";
    ground.type = 0;
    ground.drawGroup = 1;
    ground.width = Width;
    ground.height = Height;
    ground.scrollInfo = {{256, 0, 0, 0}};
    ground.tiles.assign((size_t)Width * Height, 0xFFFF);
    auto set = [&](int32_t x, int32_t y, uint16_t word) { ground.tiles[(size_t)y * Width + x] = word; };
    for (int32_t y = GroundRow; y < Height; ++y)
        for (int32_t x = 0; x < Width; ++x)
            set(x, y, Block | Solid);
    for (int32_t y = GroundRow - 3; y < GroundRow; ++y) {
        set(0, y, Block | Solid);
        set(25, y, Block | Solid);
    }
    for (int32_t i = 0; i < 2; ++i) {
        set(8 + i, GroundRow - 1 - i, SlopeUp | Solid);
        set(14 - i, GroundRow - 1 - i, SlopeUp | FlipX | Solid);
    }
    set(9, GroundRow - 1, Block | Solid);
    set(13, GroundRow - 1, Block | Solid);
    for (int32_t x = 10; x <= 12; ++x)
        for (int32_t y = GroundRow - 2; y < GroundRow; ++y)
            set(x, y, Block | Solid);
    scene.layers.push_back(ground);

    SceneClass player;
    player.name = "Player";
    player.entities = {{6, 40 << 16, (16 * GroundRow - 14) << 16, {}}};
    scene.classes.push_back(player);
}
