#pragma once
// The stage files read when a scene load changes the stage: "StageConfig.bin" (the stage's classes,
// palette rows and sound effects) and "16x16Tiles.gif" (the stage's tiles).
//
// StageConfig.bin (little-endian; a string is a length byte and that many bytes):
//   "CFG" and a zero byte
//   u8 useGlobalObjects; u8 object count, that many class-name strings
//   palette: 8 banks of { u16 row mask; for each set bit r, bit 0 first: 16 colours of r, g, b bytes }
//   u8 sound-effect count, that many { string name, u8 maximum concurrent plays }

#include <cstdint>

enum StageConfigResult : int32_t {
    StageConfigMissing = 0,      // the file did not open
    StageConfigBadSignature = 1, // it opened without the "CFG" signature
    StageConfigLoaded = 2,
};

// Reads "Data/Stages/<folder>/StageConfig.bin": builds the scene's class list, gives every listed
// class without one a static block, and reads the stage palette and the stage sound effects. On a
// missing file or a wrong signature nothing is changed.
StageConfigResult LoadStageConfig(const char *folder);

// The class list of a stage without a usable configuration: the two built-in classes alone.
void UseBuiltInClassList();

// Gives every class of the scene's class list whose static pointer is null a fresh, cleared block,
// filled by its StaticLoad callback or its static-variable file; the block takes the class number.
// A class whose block does not fit in the stage pool is left out of the scene (LeaveClassOutOfScene).
void AllocateStaticBlocks();

// The stage tiles, "Data/Stages/<folder>/16x16Tiles.gif", into the tile planes and palette
// (LoadStageTiles).
void LoadStageGIF(const char *path);
