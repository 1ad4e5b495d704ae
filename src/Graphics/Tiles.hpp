#pragma once
// The stage tiles: "16x16Tiles.gif" of a stage folder into the tile buffer (surface 0).

#include <cstdint>

#include "KOBU/Types.hpp"

// Reads the tile image at path (a data path such as "Data/Stages/<folder>/16x16Tiles.gif"): image
// row y becomes row y of the first tile plane, the palette rows 16r to 16r + 15 of bank 0 that
// neither the stage nor the game configuration marks take the image's colours, and the three
// mirrored planes are rebuilt for all 1024 tiles. An image that does not open, is not 16 pixels
// wide or is taller than 16384 rows changes nothing (false).
bool32 LoadStageTiles(const char *path);
