#include "Mods/ModSettings.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "Core/FileReplace.hpp"
#include "Core/FormattedText.hpp"
#include "Core/Ini.hpp"
#include "Core/Log.hpp"
#include "Mods/ModLoader.hpp"
#include "Mods/ModPaths.hpp"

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
    if (IniDictionary *ini = IniLoad(path.c_str())) {
        ReadIniIntoStore(ini, &mod->settings, true, true);
        IniFreeDictionary(ini);
    }
    return true;
}

void SaveSettings()
{
    ModEntry *mod = currentMod;
    if (!mod || !mod->active || mod->settings.empty())
        return;

    // Into the mod's own folder: two mods with one id keep a file each.
    FileReplacement output;
    if (!BeginFileReplacement(&output, FileToWrite(mod->path + "/modSettings.ini"))) {
        PrintLog(LogNormal, "[MOD] Could not write mod settings for mod %s", mod->id.c_str());
        return;
    }
    const auto unnamed = mod->settings.find("");
    if (unnamed != mod->settings.end()) {
        for (const auto &[key, value] : unnamed->second)
            WriteFormattedText(output.file, "%s = %s\r\n", key.c_str(), value.c_str());
    }
    for (const auto &[category, keys] : mod->settings) {
        if (category.empty())
            continue;
        WriteFormattedText(output.file, "\r\n[%s]\r\n", category.c_str());
        for (const auto &[key, value] : keys)
            WriteFormattedText(output.file, "%s = %s\r\n", key.c_str(), value.c_str());
    }
    if (!FinishFileReplacement(&output)) {
        PrintLog(LogNormal, "[MOD] Could not write mod settings for mod %s", mod->id.c_str());
        return;
    }
    PrintLog(LogNormal, "[MOD] Saved mod settings for mod %s", mod->id.c_str());
}
