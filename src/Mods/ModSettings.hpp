#pragma once
// Each mod's two stores: its settings ("modSettings.ini", read at load and written back by
// SaveSettings) and its read-only config (the files "ConfigFile" names, INI or binary, cached
// as the binary "modConfig.cfg").

#include <cstdint>
#include <string>

#include "Mods/ModServices.hpp"

struct IniDictionary;

// Reads "modSettings.ini" of the mod's folder into its settings; false when there is no such file.
// With status the load status "Reading settings..." is shown first.
bool ReadModSettings(ModEntry *mod, bool status);

// Writes the current mod's "modSettings.ini" into its own folder: only for an active current mod
// with settings. Mod table slot 24.
void SaveSettings();

// Adds a binary config file to the mod's config. The path is used as given, straight from the file
// system: the file is the mod's own, never one another mod supplies for that path. A file that does
// not open adds nothing.
void LoadModConfigFile(ModEntry *mod, const char *path);

// The load-time config steps: the cache, then each file "ConfigFile" names (active mods only),
// then, when an INI file was read, the cache is written again.
void LoadModConfig(ModEntry *mod, const std::string &configFiles);

// Writes the mod's config as "modConfig.cfg" in its folder.
void WriteModConfigCache(const ModEntry &mod);

// The stored entries of a parsed INI file: keys before the first section into the unnamed
// category when unnamed is set; a section header alone makes an empty category when
// emptySections is set.
void ReadIniIntoStore(const IniDictionary *ini, ModValueStore *store, bool unnamed, bool emptySections);

// True when the INI reader takes the line, written with a line break after it, back as the pair
// key = value, outside any section.
bool IniLineCarries(const std::string &line, const std::string &key, const std::string &value);

// The C runtime's integer reading with automatic base (0x for hexadecimal, a leading 0 for
// octal); false when there is no digit or the value is outside 32 bits.
bool ReadModInteger(const std::string &text, int32_t *value);
