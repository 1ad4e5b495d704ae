#pragma once
// The sample stage's tile collision: the shapes of "TileConfig.bin", the "Ground" layer the Player
// runs on, and the Player's entity.

#include <string>

#include "fixtures/SceneWriters.hpp"

// "TileConfig.bin": tile 1 a solid block, tile 2 a 45 degree slope rising to the right (placed
// mirrored in x for the way down).
std::string PlayerTileConfig();

// Adds the Ground layer and the Player's class record to the scene.
void AddPlayerStage(SceneFileData &scene);
