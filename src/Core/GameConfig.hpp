#pragma once
// The generation 5 game configuration, "Data/Game/GameConfig.bin": title texts, start scene, global
// classes, game-wide palette, global sound effects and the scene list.
//
// File layout (little-endian; a string is a length byte and that many bytes, no terminator):
//   "CFG" and a zero byte
//   title, subtitle, version: strings
//   u8 start category, int16 start scene (inside the start category)
//   u8 object count, that many class-name strings
//   palette: 8 banks of { u16 row mask; for each set bit r, bit 0 first: 16 colours of r, g, b bytes }
//   u8 sound-effect count, that many { string name, u8 maximum concurrent plays }
//   u16 total scene count
//   u8 category count, that many { string name, u8 scene count,
//                                  that many { string name, string folder, string id, u8 filter } }
//   u8 global-variable count, that many { int32 word, int32 value count n, n int32 values }

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Hash.hpp"
#include "KOBU/SceneList.hpp"

constexpr int32_t SCENELIST_MAX_ENTRIES = 0xFFFF; // positions are 16-bit
constexpr int32_t SCENELIST_MAX_CATEGORIES = 0xFF; // the category count is 8-bit
constexpr int32_t CATEGORY_MAX_SCENES = 0xFF;     // a category's scene count is 8-bit

// The scene list, category after category, and the categories. Both hold at least one record once a
// configuration has been read; SceneInfo's listData and listCategory point at their first records.
extern std::vector<SceneListEntry> sceneList;
extern std::vector<SceneListCategory> sceneCategories;

// The scene the command line asks to start at ("stage=", "scene="). The stage folder has a buffer of
// its own, so the scene load's remembered folder stays empty until a stage is really loaded. Both
// are emptied once the configuration has used them.
extern char commandLineFolder[16];
extern char commandLineScene[16];
// Position in the scene list of the entry made from the command line while Game.xml files insert
// scenes in front of it (InsertSceneListEntry moves it along); -1 without one.
extern int32_t commandLineEntry;

// What the configuration and the Game.xml files named, in the order they named it, kept for the
// class registry and the sound-effect slots.
struct GlobalSfxRecord {
    std::string name;
    uint8_t maxConcurrentPlays;
};
extern std::vector<HashMD5> globalObjectNames;
extern std::vector<GlobalSfxRecord> globalSfxRecords;

// Reads the configuration, applies the active mods' Game.xml files, runs the game's global-variable
// initialiser and selects the start scene. Without the file, or with a wrong signature, nothing changes.
void LoadGameConfig();

// Points SceneInfo's listData and listCategory at the arrays (after every change to them).
void PointSceneInfoAtLists();

// Inserts a scene at position (at most the list's size); false, with nothing changed, when the
// list is full.
bool InsertSceneListEntry(uint32_t position, const SceneListEntry &entry);

// Names a global class: appends the registry position of every registered class with that name.
void AddGlobalObject(const char *name);
// Names a global sound effect and loads it.
void AddGlobalSfx(const char *name, uint8_t maxConcurrentPlays);

// Fills a scene-list entry with the name's hash, cutting each text to its field.
void FillSceneListEntry(SceneListEntry *entry, const char *name, const char *folder, const char *id, uint8_t filter);

// Copies text into a field of fieldSize bytes, cut to fieldSize - 1 characters; false when it was cut.
bool CopyToField(char *field, int32_t fieldSize, const char *text);

// Appends suffix to the text in a field of fieldSize bytes, cut to fit; false when it was cut.
bool AppendToField(char *field, int32_t fieldSize, const char *suffix);

// Converts 8-bit red, green and blue to RGB565.
inline uint16_t PackRGB565(uint8_t red, uint8_t green, uint8_t blue)
{
    return (uint16_t)(((red & 0xF8) << 8) | ((green & 0xFC) << 3) | (blue >> 3));
}
