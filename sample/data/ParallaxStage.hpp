#pragma once
// The sample stage's tiles and tile layers: a sky, mountains and water background whose bands
// drift at their own speeds, under a foreground of ground and a floating platform.

#include <string>
#include <vector>

#include "fixtures/SceneWriters.hpp"

// "16x16Tiles.gif" of the stage: the tiles the layers use, with their colours.
std::string ParallaxTiles();

// The background (draw group 0) and foreground (draw group 1) layers.
std::vector<SceneLayer> ParallaxLayers();
