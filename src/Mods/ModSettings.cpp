#include "Mods/ModSettings.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Core/FormattedText.hpp"
#include "Core/Ini.hpp"
#include "Core/KeepBeside.hpp"
#include "Core/Log.hpp"
#include "Core/WholeFile.hpp"
#include "Mods/ModPaths.hpp"
#include "Mods/ModStatus.hpp"

namespace {

struct IniStoreWalk {
    ModValueStore *store;
    bool unnamed;
    bool emptySections;
    std::vector<std::string> sections; // every section name, longest first once sorted
};

void CollectSection(const char *key, const char *value, void *context)
{
    if (!value)
        ((IniStoreWalk *)context)->sections.push_back(key);
}

void StoreEntry(const char *key, const char *value, void *context)
{
    IniStoreWalk &walk = *(IniStoreWalk *)context;
    if (!value) {
        if (walk.emptySections)
            (*walk.store)[key];
        return;
    }
    // The entry's section is the longest section name that prefixes "section:" onto the key.
    const size_t keyLength = strlen(key);
    for (const std::string &section : walk.sections) {
        if (keyLength > section.size() && key[section.size()] == ':' && strncmp(key, section.c_str(), section.size()) == 0) {
            (*walk.store)[section][key + section.size() + 1] = value;
            return;
        }
    }
    if (key[0] == ':' && walk.unnamed)
        (*walk.store)[""][key + 1] = value;
}

} // namespace

void ReadIniIntoStore(const IniDictionary *ini, ModValueStore *store, bool unnamed, bool emptySections)
{
    IniStoreWalk walk{store, unnamed, emptySections, {}};
    IniForEachEntry(ini, CollectSection, &walk);
    std::stable_sort(walk.sections.begin(), walk.sections.end(),
                     [](const std::string &a, const std::string &b) { return a.size() > b.size(); });
    IniForEachEntry(ini, StoreEntry, &walk);
}

bool ReadModInteger(const std::string &text, int32_t *value)
{
    const char *start = text.c_str();
    char *end = nullptr;
    errno = 0;
    const long long number = strtoll(start, &end, 0);
    if (end == start || errno == ERANGE || number < INT32_MIN || number > INT32_MAX)
        return false;
    *value = (int32_t)number;
    return true;
}

bool ReadModSettings(ModEntry *mod, bool status)
{
    const std::string path = FindFileNoCase(mod->path + "/modSettings.ini");
    if (path.empty())
        return false;
    if (status)
        DrawModLoadStatus("Reading settings...");
    mod->settingsUnread = false;
    mod->settingsRefusal.clear();
    IniRefusal refusal;
    if (IniDictionary *ini = IniLoadReporting(path.c_str(), &refusal)) {
        ReadIniIntoStore(ini, &mod->settings, true, true);
        IniFreeDictionary(ini);
    }
    else {
        char reason[IniLineSize + 64];
        IniDescribeRefusal(refusal, reason, sizeof(reason));
        mod->settingsUnread = true;
        mod->settingsRefusal = reason;
        PrintLog(LogNormal, "[MOD] Could not read mod settings for mod %s (%s)", mod->id.c_str(), reason);
    }
    return true;
}

namespace {

// What the reader gives back for one line.
struct IniLineRead {
    char section[IniLineSize + 1];
    char key[IniLineSize + 1];
    char value[IniLineSize + 1];
};

bool HoldsNul(const std::string &text) { return text.find('\0') != std::string::npos; }

// "[category]" when the reader takes it back as that section; empty otherwise.
std::string CategoryLine(const std::string &category)
{
    const std::string line = "[" + category + "]";
    IniLineRead read;
    if (HoldsNul(category) || IniReadLine(line.c_str(), read.section, read.key, read.value) != IniLineSection ||
        category != read.section)
        return std::string();
    return line;
}

// "key = value" when the reader takes it back as that pair, else the value in double or single
// quotes (the reader keeps a quoted value as written: comment marks, outer spaces, a leading
// quote); empty when no line carries the pair.
std::string SettingLine(const std::string &key, const std::string &value)
{
    for (const char *quote : {"", "\"", "'"}) {
        const std::string line = key + " = " + quote + value + quote;
        if (IniLineCarries(line, key, value))
            return line;
    }
    return std::string();
}

// The reader files the line of a key as "category:key" and gives it to the longest section name
// followed by a colon that starts that text; a section with the same name as the whole text would
// take its place. Both only happen when a category name holds a colon.
bool KeyStaysInCategory(const ModValueStore &settings, const std::string &category, const std::string &key)
{
    if (category.empty())
        return true;
    const std::string full = category + ":" + key;
    if (settings.count(full))
        return false;
    for (size_t colon = full.find(':', category.size() + 1); colon != std::string::npos;
         colon = full.find(':', colon + 1)) {
        if (settings.count(full.substr(0, colon)))
            return false;
    }
    return true;
}

void WriteSettingLines(FILE *file, const ModEntry &mod, const std::string &category,
                       const std::map<std::string, std::string> &keys)
{
    for (const auto &[key, value] : keys) {
        const std::string line = SettingLine(key, value);
        if (line.empty() || !KeyStaysInCategory(mod.settings, category, key)) {
            PrintLog(LogNormal, "[MOD] Setting %s%s%s of mod %s cannot be saved", category.c_str(),
                     category.empty() ? "" : ":", key.c_str(), mod.id.c_str());
            continue;
        }
        WriteFormattedText(file, "%s\r\n", line.c_str());
    }
}

// The player's settings file that the reader refused is copied beside it (Core/KeepBeside.hpp)
// before the mod's first save replaces it. False when it could not be kept: then nothing may
// replace it.
bool KeepUnreadSettings(ModEntry *mod, const std::string &path)
{
    std::string copy;
    switch (KeepFileBeside(path, &copy)) {
        case NothingToKeep: mod->settingsUnread = false; return true; // gone since: nothing left to keep
        case KeptBeside:
            mod->settingsUnread = false;
            PrintLog(LogNormal, "[MOD] Mod settings of mod %s could not be read; the file is kept as %s (%s)",
                     mod->id.c_str(), copy.c_str(), mod->settingsRefusal.c_str());
            return true;
        case NotKept: break;
    }
    PrintLog(LogNormal, "[MOD] Could not keep the unreadable mod settings file %s of mod %s; settings not saved",
             path.c_str(), mod->id.c_str());
    return false;
}

} // namespace

bool IniLineCarries(const std::string &line, const std::string &key, const std::string &value)
{
    IniLineRead read;
    return !HoldsNul(line) && IniReadLine(line.c_str(), read.section, read.key, read.value) == IniLineValue &&
           key == read.key && value == read.value;
}

void SaveSettings()
{
    ModEntry *mod = currentMod;
    if (!mod || !mod->active || mod->settings.empty())
        return;

    // Into the mod's own folder: two mods with one id keep a file each.
    const std::string path = FileToWrite(mod->path + "/modSettings.ini");
    if (mod->settingsUnread && !KeepUnreadSettings(mod, path))
        return;
    FileReplacement output;
    if (!BeginFileReplacement(&output, path)) {
        PrintLog(LogNormal, "[MOD] Could not write mod settings for mod %s", mod->id.c_str());
        return;
    }
    // Every line must read back as it was: one the reader refused would cost the whole file, so a
    // key, value or category the format cannot carry is left out with a log line instead.
    const auto unnamed = mod->settings.find("");
    if (unnamed != mod->settings.end())
        WriteSettingLines(output.file, *mod, "", unnamed->second);
    for (const auto &[category, keys] : mod->settings) {
        if (category.empty())
            continue;
        const std::string header = CategoryLine(category);
        if (header.empty()) {
            PrintLog(LogNormal, "[MOD] Settings category %s of mod %s cannot be saved", category.c_str(),
                     mod->id.c_str());
            continue;
        }
        WriteFormattedText(output.file, "\r\n%s\r\n", header.c_str());
        WriteSettingLines(output.file, *mod, category, keys);
    }
    if (!FinishFileReplacement(&output)) {
        PrintLog(LogNormal, "[MOD] Could not write mod settings for mod %s", mod->id.c_str());
        return;
    }
    PrintLog(LogNormal, "[MOD] Saved mod settings for mod %s", mod->id.c_str());
}
