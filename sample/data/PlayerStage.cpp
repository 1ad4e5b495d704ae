/*
 * Gives every tile a solid-block collision record. It then ORs solidity flags into each filled
 * cell of the Foreground layer and appends the Player class, with one entity standing on the
 * grass.
 */
#include "PlayerStage.hpp"

#include "fixtures/TileConfigWriter.hpp"

namespace {

constexpr uint16_t Empty = 0xFFFF;
constexpr uint16_t SolidTop = 0x1000 | 0x4000;   // solid from above on both planes
constexpr uint16_t SolidSides = 0x2000 | 0x8000; // and from the sides and below

} // namespace

std::string PlayerTileConfig()
{
    TileConfigData data;
    for (TileCollisionRecord &tile : data.tiles)
        tile = SolidTileRecord();
    return WriteTileConfig(data);
}

void AddPlayerStage(SceneFileData &scene)
{
    for (SceneLayer &layer : scene.layers) {
        if (layer.name != "Foreground")
            continue;
        for (size_t i = 0; i < layer.tiles.size(); ++i) {
            if (layer.tiles[i] == Empty)
                continue;
            // This is the cell one row down. On the bottom row it falls past the end, so those
            // tiles get full solidity.
            const size_t below = i + layer.width;
            const bool floating = below < layer.tiles.size() && layer.tiles[below] == Empty;
            layer.tiles[i] |= floating ? SolidTop : (uint16_t)(SolidTop | SolidSides);
        }
    }

    SceneClass player;
    player.name = "Player";
    // The grass row is tile row 12, whose top is 12 × 16 = 192 px; the entity starts 14 px above
    // it.
    player.entities = {{6, 40 << 16, (192 - 14) << 16, {}}};
    scene.classes.push_back(player);
}
