#pragma once
// The "GamePad Map %d" sections of Settings.ini (used by the settings reader and writer only).

#include <cstdint>
#include <cstdio>

#include "Core/Ini.hpp"

// Reads every game-pad map of the dictionary into a new gamePadMappings table (the old one is freed).
void LoadGamePadMappings(const IniDictionary *ini);

// Writes a section for every mapping in the table.
void WriteGamePadMappings(FILE *file);

// Frees the table (the reader's own step: a new reading, or defaults without a file).
void FreeGamePadMappings();

// Writes "key=value\n", quoting the value when the reader would otherwise not read it back intact.
void WriteSettingText(FILE *file, const char *key, const char *value);

// An integer key written in decimal or with the 0x prefix (key codes, device ids). Values up to
// 0xFFFFFFFF are taken as their 32-bit pattern, so a written -1 ("0xffffffff") reads back as -1.
int32_t ReadWordSetting(const IniDictionary *ini, const char *key, int32_t defaultValue);
