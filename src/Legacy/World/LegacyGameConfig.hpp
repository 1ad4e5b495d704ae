#pragma once
// The generation 3 and 4 game configuration, "Data/Game/GameConfig.bin": title and description,
// global object types (read again by the stage loader), script globals, global sound effects,
// player names and the four stage lists; generation 4 also carries palette colours 0-95.
//
// Generation 3, in file order (strings are a length byte and that many bytes):
//   title, data folder name ("Data"), description: strings
//   u8 n, n type names, n script paths
//   u8 v, v times { name string, int32 big-endian value }
//   u8 s, s sound-effect paths
//   u8 p, p player names
//   four stage lists: u8 c, c times { folder, act id, name strings, u8 flag }
// Generation 4: title, description, 96 colours of red, green, blue bytes, then as generation 3
// except that the sound effects are u8 s, s names, then s paths.

#include <cstdint>

#include "Core/DataFile.hpp"

namespace Legacy {

constexpr int32_t PLAYER_NAME_MAX = 16;
constexpr int32_t PLAYER_NAME_SIZE = 32;
// Slot 255 holds the music stream: global sound effects use slots 0-254.
constexpr int32_t GLOBAL_SFX_MAX = 255;

extern char playerNames[PLAYER_NAME_MAX][PLAYER_NAME_SIZE];
extern int32_t playerNameCount;
extern int32_t globalSfxCount;

// Appends a player name (cut to 31 characters); refused with a "WARNING: " line once 16 are named.
bool AddPlayerName(const char *name);

namespace v3 {
// Reads the configuration at path, applies the active mods' Game.xml files and sets the engine's own
// script globals. Before the file is opened the title becomes "Tarsk-Engine" and the variables and
// player names are emptied; without the file nothing else changes.
void LoadGameConfig(const char *path);
} // namespace v3

namespace v4 {
// As generation 3, and the native functions are registered afterwards.
void LoadGameConfig(const char *path);
} // namespace v4

} // namespace Legacy
