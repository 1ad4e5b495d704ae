#pragma once
// The sample stage's tile collision: "TileConfig.bin", the solidity of the foreground the Player
// runs on, and the Player's entity.

#include <string>

#include "fixtures/SceneWriters.hpp"

// "TileConfig.bin": every tile collides as a full 16 x 16 block where a layer marks it solid.
std::string PlayerTileConfig();

// Marks the "Foreground" layer's tiles solid (rows with nothing below them, like the floating
// platform, from above only) and adds the Player's class record to the scene.
void AddPlayerStage(SceneFileData &scene);
