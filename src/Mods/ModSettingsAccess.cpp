/*
 * Mod settings and config are looked up as "category:key" paths in a two-level store and read as
 * integer, float, boolean or text. The settings getters first resolve the id, where the empty id
 * means the current mod. When a value is missing or unreadable they return the fallback, and for
 * the current mod's own settings they also store that fallback through the setters. The config
 * getters read the current mod's config only while that mod is active, and never write to it. The
 * Foreach functions walk a store by position through StepForeach and recount the items on every
 * step.
 */
#include "Mods/ModSettingsAccess.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "Core/EngineStrings.hpp"
#include "Mods/ModFiles.hpp"
#include "Mods/ModForeach.hpp"
#include "Mods/ModServices.hpp"
#include "Mods/ModSettings.hpp"

namespace {

// The two halves of a key path; the category is empty when the path has no colon.
struct KeyPath {
    std::string category;
    std::string key;
};

// Splits at the first colon only, so "a:b:c" gives category "a" and key "b:c", and "key" gives the
// empty category with key "key". A null path reads as the empty text.
KeyPath SplitKeyPath(const char *keyPath)
{
    const std::string text = keyPath ? keyPath : "";
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        return {std::string(), text};
    return {text.substr(0, colon), text.substr(colon + 1)};
}

// The lookup returns a copy. A missing category and a missing key both give the empty string, so
// callers cannot tell a stored empty value from a missing one.
std::string StoreValue(const ModValueStore &store, const char *keyPath)
{
    const KeyPath path = SplitKeyPath(keyPath);
    const auto category = store.find(path.category);
    if (category == store.end())
        return std::string();
    const auto value = category->second.find(path.key);
    return value == category->second.end() ? std::string() : value->second;
}

// The id a settings operation means: the empty id is the current mod's; null without one.
const char *SettingsID(const char *id)
{
    if (!id)
        return nullptr;
    if (*id)
        return id;
    // With no current mod the empty id resolves to null, and every getter answers null with its
    // fallback.
    return currentMod ? currentMod->id.c_str() : nullptr;
}

// The getters store their fallback only into the current mod's own settings.
bool MayWriteBack(const char *id) { return currentMod && currentMod->id == id; }

// Accepts any text from which strtof reads a leading number, so trailing characters are ignored:
// "1.5x" gives 1.5. It fails when nothing is read or when the value overflows to infinity. An
// underflow sets ERANGE with a finite result and is still accepted.
bool ReadFloat(const std::string &text, float *value)
{
    const char *start = text.c_str();
    char *end = nullptr;
    // errno is cleared first because strtof only sets it on a range error and never resets it.
    errno = 0;
    const float number = strtof(start, &end);
    if (end == start || (errno == ERANGE && std::isinf(number)))
        return false;
    *value = number;
    return true;
}

// Texts starting with y or t (either case) are true; others are read as integers.
bool StartsTrue(const std::string &text)
{
    // Only the first character is checked, so "yes", "True" and "t0" are all true. The empty text
    // maps to 0 and is not true.
    switch (text.empty() ? 0 : text[0]) {
        case 'y': case 'Y': case 't': case 'T': return true;
        default: return false;
    }
}

// The items of an iteration over a store: keys ("category:key") or categories with keys.
int32_t CountKeys(const ModValueStore &store)
{
    int32_t count = 0;
    for (const auto &entry : store)
        count += (int32_t)entry.second.size();
    return count;
}

// Walks the categories in the store's order and subtracts each category's size until the position
// falls inside one. For example, with category A holding 2 keys and B holding 3, position 3
// becomes 1 after A and gives B's second key. Keys of the unnamed category come out as ":key",
// which SplitKeyPath maps back to the same entry. A position past the end gives the empty string.
std::string KeyAt(const ModValueStore &store, int32_t position)
{
    for (const auto &[category, keys] : store) {
        if (position < (int32_t)keys.size()) {
            auto key = keys.begin();
            std::advance(key, position);
            return category + ":" + key->first;
        }
        position -= (int32_t)keys.size();
    }
    return std::string();
}

// Skips empty categories so that the count agrees with the positions CategoryAt hands out.
int32_t CountCategories(const ModValueStore &store)
{
    int32_t count = 0;
    for (const auto &entry : store)
        count += entry.second.empty() ? 0 : 1;
    return count;
}

// Position n names the n-th category that holds at least one key; a position past the end gives
// the empty string.
std::string CategoryAt(const ModValueStore &store, int32_t position)
{
    for (const auto &entry : store) {
        if (entry.second.empty())
            continue;
        if (position-- == 0)
            return entry.first;
    }
    return std::string();
}

// Recounts the items on every step and passes the count to StepForeach, which yields the next
// position or a negative value once the iteration is over. The item at that position is then
// written into out, so positions index the store as it is at each step.
bool StepStore(const ModValueStore &store, EngineString *out, bool categories)
{
    const int32_t count = categories ? CountCategories(store) : CountKeys(store);
    const int32_t position = StepForeach(out, count);
    if (position < 0)
        return 0;
    InitString(out, (categories ? CategoryAt(store, position) : KeyAt(store, position)).c_str(), 0);
    return 1;
}

// Gives null when the id resolves to no active mod, or when that mod has no categories at all, so
// the iteration ends at once.
const ModValueStore *SettingsOf(const char *id)
{
    id = SettingsID(id);
    ModEntry *mod = id ? FindActiveModByID(id) : nullptr;
    return mod && !mod->settings.empty() ? &mod->settings : nullptr;
}

const ModValueStore *CurrentConfig()
{
    return currentMod && !currentMod->config.empty() ? &currentMod->config : nullptr;
}

} // namespace

// The id goes to FindActiveModByID unchanged; mapping the empty id to the current mod is done by
// callers through SettingsID.
std::string GetModSettingValue(const char *id, const char *keyPath)
{
    const ModEntry *mod = FindActiveModByID(id);
    return mod ? StoreValue(mod->settings, keyPath) : std::string();
}

// An inactive current mod reads as having no config at all.
std::string GetConfigValue(const char *keyPath)
{
    if (!currentMod || !currentMod->active)
        return std::string();
    return StoreValue(currentMod->config, keyPath);
}

// Creates the category and key when they are missing and overwrites them otherwise. No id is
// taken, so only the current mod's settings ever change.
void SetSettingValue(const char *keyPath, const std::string &value)
{
    if (!currentMod)
        return;
    const KeyPath path = SplitKeyPath(keyPath);
    currentMod->settings[path.category][path.key] = value;
}

void SetSettingsBool(const char *key, bool value) { SetSettingValue(key, value ? "Y" : "N"); }

void SetSettingsInteger(const char *key, int32_t value) { SetSettingValue(key, std::to_string(value)); }

// %f writes six decimals, so 0.5 is stored as "0.500000", which ReadFloat reads back. 512 bytes
// hold even the largest float written this way.
void SetSettingsFloat(const char *key, float value)
{
    char text[512];
    snprintf(text, sizeof(text), "%f", (double)value);
    SetSettingValue(key, text);
}

// Each character is narrowed to its low byte. A null string or null characters store the empty
// value, which the getters then treat as missing.
void SetSettingsString(const char *key, const EngineString *value)
{
    std::string text;
    if (value && value->chars) {
        for (uint16_t i = 0; i < value->length; ++i)
            text += (char)(uint8_t)value->chars[i];
    }
    SetSettingValue(key, text);
}

// Any value ReadModInteger rejects, the empty missing value included, counts as unreadable. The
// fallback is returned and, for the current mod, written over whatever text was there.
int32_t GetSettingsInteger(const char *id, const char *key, int32_t fallback)
{
    id = SettingsID(id);
    if (!id)
        return fallback;
    int32_t value = 0;
    if (ReadModInteger(GetModSettingValue(id, key), &value))
        return value;
    if (MayWriteBack(id))
        SetSettingsInteger(key, fallback);
    return fallback;
}

bool GetSettingsBool(const char *id, const char *key, bool fallback)
{
    id = SettingsID(id);
    if (!id)
        return fallback;
    // Only the empty text is treated as missing and written back here.
    const std::string text = GetModSettingValue(id, key);
    if (text.empty()) {
        if (MayWriteBack(id))
            SetSettingsBool(key, fallback);
        return fallback;
    }
    if (StartsTrue(text))
        return 1;
    // Non-empty text not starting with y or t goes through GetSettingsInteger with fallback 0. For
    // the current mod, text that ReadModInteger rejects is therefore replaced there by "0", and
    // the result is false.
    return GetSettingsInteger(id, key, 0) != 0;
}

float GetSettingsFloat(const char *id, const char *key, float fallback)
{
    id = SettingsID(id);
    if (!id)
        return fallback;
    float value = 0;
    // Unreadable text, including text that overflows to infinity, is replaced by the fallback for
    // the current mod.
    if (ReadFloat(GetModSettingValue(id, key), &value))
        return value;
    if (MayWriteBack(id))
        SetSettingsFloat(key, fallback);
    return fallback;
}

// Only the empty value counts as missing. The fallback, with null read as empty, is stored for the
// current mod, and out always receives a string, even when the id resolves to null.
void GetSettingsString(const char *id, const char *key, EngineString *out, const char *fallback)
{
    id = SettingsID(id);
    std::string text = id ? GetModSettingValue(id, key) : std::string();
    if (text.empty()) {
        text = fallback ? fallback : "";
        // MayWriteBack compares the id as a C string, so a null id must not reach it.
        if (id && MayWriteBack(id))
            SetSettingValue(key, text);
    }
    InitString(out, text.c_str(), 0);
}

// Same reading rules as GetSettingsBool, but a fallback is never stored.
bool GetConfigBool(const char *key, bool fallback)
{
    const std::string text = GetConfigValue(key);
    if (text.empty())
        return fallback;
    if (StartsTrue(text))
        return 1;
    return GetConfigInteger(key, 0) != 0;
}

int32_t GetConfigInteger(const char *key, int32_t fallback)
{
    int32_t value = 0;
    return ReadModInteger(GetConfigValue(key), &value) ? value : fallback;
}

float GetConfigFloat(const char *key, float fallback)
{
    float value = 0;
    return ReadFloat(GetConfigValue(key), &value) ? value : fallback;
}

void GetConfigString(const char *key, EngineString *out, const char *fallback)
{
    std::string text = GetConfigValue(key);
    if (text.empty())
        text = fallback ? fallback : "";
    InitString(out, text.c_str(), 0);
}

// Returns false when out is null or the mod has no settings; otherwise it returns the result of
// one StepStore step.
bool ForeachSetting(const char *id, EngineString *out)
{
    const ModValueStore *settings = SettingsOf(id);
    return out && settings ? StepStore(*settings, out, false) : 0;
}

bool ForeachSettingCategory(const char *id, EngineString *out)
{
    const ModValueStore *settings = SettingsOf(id);
    return out && settings ? StepStore(*settings, out, true) : 0;
}

// Uses the current mod's config whether or not that mod is active.
bool ForeachConfig(EngineString *out)
{
    const ModValueStore *config = CurrentConfig();
    return out && config ? StepStore(*config, out, false) : 0;
}

bool ForeachConfigCategory(EngineString *out)
{
    const ModValueStore *config = CurrentConfig();
    return out && config ? StepStore(*config, out, true) : 0;
}
