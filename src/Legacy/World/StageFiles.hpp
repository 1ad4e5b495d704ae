#pragma once
// Readers of a legacy stage folder ("Data/Stages/<folder>/", the folder of the current stage
// record). A file that does not open is skipped and leaves what it would fill as it was.
//
// 16x16Tiles.gif: a 16-pixel-wide GIF of at most 16384 rows (1024 tiles of 16 x 16 pixels); colours
//   128-255 of its palette become the active palette's.
// CollisionMasks.bin: for tile 0-1023, for plane 0 then 1, 15 bytes: flags (low nibble; a non-zero
//   high nibble marks a roof-type tile), floor, left-wall, right-wall and roof angles, 16 heights of 4
//   bits (high nibble first), the solidity bits of columns 8-15, then of columns 0-7.
// Backgrounds.bin: u8 layer count L; u8 H, H horizontal parallax entries; u8 V, V vertical ones (each
//   a 16-bit factor, u8 speed, u8 deform flag); layers 1 to L: sizes, type, 16-bit factor, u8 speed
//   (generation 4 has a padding byte after each size), a run-length line-scroll stream ending in
//   FF FF, then YSize rows of XSize 16-bit chunk numbers. 16-bit values are big-endian in generation
//   3, little-endian in generation 4.
// 128x128Tiles.bin: 32768 chunk tiles of 3 bytes (tile and flip, plane, collision solidity).
// Act<id>.bin: the title, the four active layers, the midpoint, layer 0's size and layout, (generation
//   3: type names,) then the objects placed into slots 32 and up.

#include <cstdint>

#include "Core/DataFile.hpp"

namespace Legacy {

// "Data/Stages/" + the current stage's folder + "/" + fileName into dest (size bytes). False, with an
// empty dest, when there is no current stage or the path does not fit.
bool GetStageFilePath(char *dest, int32_t size, const char *fileName);

// Opens "Act" + act id + extension in the stage folder for reading, after reading the act id as a
// number into actNumber. True when it opened.
bool OpenActFile(const char *extension, OpenFileState *file);

void LoadStageTiles();
void LoadStageCollisionMasks();
void LoadStageChunks();

namespace v3 {
void LoadStageBackgrounds();
void LoadActLayout();
} // namespace v3

namespace v4 {
void LoadStageBackgrounds();
void LoadActLayout();
} // namespace v4

} // namespace Legacy
