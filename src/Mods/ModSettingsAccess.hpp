#pragma once
// How mods read and change their settings and read their config (mod table slots 16 to 23, 25
// to 30, 40 and 41). An entry is named "category:key" (split at the first colon) or "key" for
// the unnamed category. A settings id names the mod; the empty id stands for the current mod.

#include <cstdint>
#include <string>

#include "KOBU/Types.hpp"

// A copy of the setting of the first active mod with this id; empty when there is none.
std::string GetModSettingValue(const char *id, const char *keyPath);
// The current (active) mod's config value; empty when there is none.
std::string GetConfigValue(const char *keyPath);
// Sets a setting of the current mod in memory; nothing without a current mod.
void SetSettingValue(const char *keyPath, const std::string &value);

// Getters: a missing or unreadable value gives the fallback, which is then stored for the current
// mod's own settings (never for another mod's). Every non-zero integer counts as true.
bool GetSettingsBool(const char *id, const char *key, bool fallback);
int32_t GetSettingsInteger(const char *id, const char *key, int32_t fallback);
float GetSettingsFloat(const char *id, const char *key, float fallback);
void GetSettingsString(const char *id, const char *key, EngineString *out, const char *fallback);

// Setters of the current mod's settings, in memory ("Y"/"N", decimal, "%f", the low byte of
// each character).
void SetSettingsBool(const char *key, bool value);
void SetSettingsInteger(const char *key, int32_t value);
void SetSettingsFloat(const char *key, float value);
void SetSettingsString(const char *key, const EngineString *value);

// The current mod's config, read the same way as the settings, never written.
bool GetConfigBool(const char *key, bool fallback);
int32_t GetConfigInteger(const char *key, int32_t fallback);
float GetConfigFloat(const char *key, float fallback);
void GetConfigString(const char *key, EngineString *out, const char *fallback);

// Iterations (start with a string whose characters are null; end a loop left early with
// BreakForEach): every "category:key" of a mod's settings or of the current mod's config, and
// every category that holds a key.
bool ForeachSetting(const char *id, EngineString *out);
bool ForeachSettingCategory(const char *id, EngineString *out);
bool ForeachConfig(EngineString *out);
bool ForeachConfigCategory(EngineString *out);
