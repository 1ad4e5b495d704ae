// The mod list: building it from "modconfig.ini" and the mods folder, ordering it, the flags of
// the active mods, saving it, and the mod callback lists.

#include "Mods/ModLoader.hpp"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <vector>

#include "Audio/AudioDevice.hpp"
#include "Audio/SoundEffects.hpp"
#include "Core/DataFile.hpp"
#include "Core/EngineCore.hpp"
#include "Core/WholeFile.hpp"
#include "Core/FormattedText.hpp"
#include "Core/Ini.hpp"
#include "Core/Log.hpp"
#include "Core/Settings.hpp"
#include "Mods/ModFunctionTable.hpp"
#include "Mods/ModObjects.hpp"
#include "Mods/ModPaths.hpp"
#include "Mods/ModServices.hpp"
#include "Mods/ModSettings.hpp"
#include "Mods/ModStatus.hpp"

namespace {

ModEntry *FindModByFolder(const std::string &folder)
{
    for (ModEntry &mod : modList) {
        if (mod.folder == folder)
            return &mod;
    }
    return nullptr;
}

void AppendMod(ModEntry &&entry)
{
    std::unique_lock lock(modLookupLock);
    modList.push_back(std::move(entry));
}

// The keys of section "Mods" of "modconfig.ini" in file order, with their values.
struct ListedMod {
    std::string folder;
    bool32 active;
};

// Entries of "modconfig.ini" that name a mod folder the engine cannot load under its name (a "\"
// in it): they are no mods of the list, but SaveMods writes them back as the player listed them.
std::vector<ListedMod> keptListEntries;

bool IsKeptListEntry(const std::string &folder)
{
    for (const ListedMod &kept : keptListEntries) {
        if (kept.folder == folder)
            return true;
    }
    return false;
}

// A name that only a "\" keeps from being a plain folder name of the mods folder.
bool HoldsBackslash(const std::string &name)
{
    return name.find('\\') != std::string::npos && name.find('/') == std::string::npos;
}

bool FolderHoldsModIni(const std::string &modsFolder, const std::string &name)
{
    return IsFolder(modsFolder + "/" + name) && !FindFileNoCase(modsFolder + "/" + name + "/mod.ini").empty();
}

// "\" is a folder separator in the paths the engine reads: such a name cannot be a mod's.
void LogSkippedFolder(const std::string &name)
{
    PrintLog(LogNormal, "[MOD] Mod folder %s is skipped: a \"\\\" in a folder name reads as a folder separator",
             name.c_str());
}

std::vector<ListedMod> ReadModConfigList(const std::string &modsFolder)
{
    std::vector<ListedMod> listed;
    const std::string path = FindFileNoCase(modsFolder + "/modconfig.ini");
    if (path.empty())
        return listed;
    IniDictionary *ini = IniLoad(path.c_str());
    if (!ini)
        return listed;
    ModValueStore sections;
    ReadIniIntoStore(ini, &sections, false, false);
    IniForEachEntry(
        ini,
        [](const char *key, const char *value, void *context) {
            // Only keys of the section named exactly "Mods" (the store above tells which keys
            // belong to it when section names hold colons).
            if (!value || strncmp(key, "Mods:", 5) != 0)
                return;
            auto &list = *(std::vector<ListedMod> *)context;
            list.push_back({key + 5, 0});
            // The key's boolean value, default false.
            switch (value[0]) {
                case '1': case 't': case 'T': case 'y': case 'Y': list.back().active = 1; break;
                default: break;
            }
        },
        &listed);
    // A key "Mods:x:y" may belong to a section "Mods:x": keep only what section "Mods" holds.
    const auto mods = sections.find("Mods");
    std::erase_if(listed, [&](const ListedMod &entry) {
        return mods == sections.end() || mods->second.find(entry.folder) == mods->second.end();
    });
    IniFreeDictionary(ini);
    return listed;
}

void LoadListedMods(const std::string &modsFolder, bool32 rescan, bool32 configOnly)
{
    for (const ListedMod &listed : ReadModConfigList(modsFolder)) {
        if (rescan && (FindModByFolder(listed.folder) || IsKeptListEntry(listed.folder)))
            continue;
        // The player's entry stays in the list file; the folder pass says nothing more of it.
        if (HoldsBackslash(listed.folder) && FolderHoldsModIni(modsFolder, listed.folder)) {
            if (!IsKeptListEntry(listed.folder)) {
                LogSkippedFolder(listed.folder);
                keptListEntries.push_back(listed);
            }
            continue;
        }
        ModEntry entry;
        // Folder names from the list stay inside the mods folder.
        const bool loaded = IsPlainComponent(listed.folder) &&
                            LoadMod(&entry, modsFolder, listed.folder, listed.active, configOnly);
        if (entry.id.empty()) {
            PrintLog(LogNormal, "[MOD] Mod %s doesn't exist!", listed.folder.c_str());
            continue;
        }
        if (loaded) {
            PrintLog(LogNormal, "[MOD] Loaded mod %s! Active: %s", entry.id.c_str(), listed.active ? "Y" : "N");
        }
        else {
            PrintLog(LogNormal, "[MOD] Failed to load mod %s.", entry.id.c_str());
            entry.active = 0;
        }
        AppendMod(std::move(entry));
    }
}

// Folders of the mods folder that the list did not name join it, inactive.
void LoadUnlistedMods(const std::string &modsFolder, bool32 configOnly)
{
    DIR *dir = opendir(modsFolder.c_str());
    if (!dir) {
        PrintLog(LogError, "Mods folder scanning error: %s: %s", modsFolder.c_str(), strerror(errno));
        return;
    }
    errno = 0;
    while (struct dirent *entry = readdir(dir)) {
        const std::string name = entry->d_name;
        bool folder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info;
            folder = fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
        }
        const bool holdsMod = folder && name != "." && name != ".." && !FindModByFolder(name) &&
                         !FindFileNoCase(modsFolder + "/" + name + "/mod.ini").empty();
        if (holdsMod && !IsPlainComponent(name)) {
            if (!IsKeptListEntry(name))
                LogSkippedFolder(name);
        }
        else if (holdsMod) {
            ModEntry mod;
            LoadMod(&mod, modsFolder, name, 0, configOnly);
            // A mod without an id counts as missing here too.
            if (!mod.id.empty())
                AppendMod(std::move(mod));
        }
        errno = 0;
    }
    if (errno != 0)
        PrintLog(LogError, "Mods folder scanning error: %s", strerror(errno));
    closedir(dir);
}

} // namespace

void InitModAPI(bool32 configOnly)
{
    FillModFunctionTable();
    ResetSuperDepths();
    LoadMods(0, configOnly);
}

void LoadMods(bool32 rescan, bool32 configOnly)
{
    if (!rescan) {
        UnloadMods();
        keptListEntries.clear();
        // Every channel stops but one a music loader still owns.
        for (ChannelInfo &channel : channels)
            ChangeChannelState(channel, 0xFF, 0);
        ClearGlobalSfx();
    }

    char modsFolder[0x100];
    const int32_t length = snprintf(modsFolder, sizeof(modsFolder), "%smods", basePath);
    if (length > 0 && (size_t)length < sizeof(modsFolder) && IsFolder(modsFolder)) {
        LoadListedMods(modsFolder, rescan, configOnly);
        LoadUnlistedMods(modsFolder, configOnly);
    }

    const Vector2 center = ModScreenCenter();
    DrawModRect(center, -128, -32, 256, 72, MOD_PANEL_COLOUR);
    DrawModText(center, "Mod loading done!", -4);
    PresentModScreen();

    SortMods();
    ApplyActiveModFlags();
}

void SetModActive(ModEntry *mod, bool active)
{
    if (!mod)
        return;
    std::unique_lock lock(modLookupLock);
    mod->active = active ? 1 : 0;
}

void SortMods()
{
    const int32_t generation = ModCheckGeneration();
    if (generation != 0) {
        for (ModEntry &mod : modList) {
            if (!mod.active)
                continue;
            const int32_t target = mod.forceVersion ? mod.forceVersion : mod.targetVersion;
            if (target != -1 && target != generation) {
                SetModActive(&mod, false);
                PrintLog(LogNormal, "[MOD] Mod %s disabled due to target version mismatch", mod.id.c_str());
            }
        }
    }
    std::unique_lock lock(modLookupLock);
    modList.StableSortActiveFirst();
}

void ApplyActiveModFlags()
{
    modSaveFolder[0] = 0;
    activeModFlags = ActiveModFlags{};
#if KOBU_LEGACY
    activeModFlags.txtScripts = settingsValues.txtScripts;
#endif

    // From the last active mod back to the first, so the first one wins.
    for (int32_t m = ActiveModCount() - 1; m >= 0; --m) {
        const ModEntry &mod = modList[(size_t)m];
        if (mod.redirectSaveRAM) {
            char folder[0x100];
            const int32_t length = snprintf(folder, sizeof(folder), "%smods/%s/", basePath, mod.folder.c_str());
            // A folder that does not fit is never cut: the saves would land elsewhere.
            if (length > 0 && (size_t)length < sizeof(folder))
                memcpy(modSaveFolder, folder, (size_t)length + 1);
            else
                PrintLog(LogNormal, "[MOD] Save folder of mod %s is too long", mod.id.c_str());
            activeModFlags.redirectSaveRAM = 1;
        }
        activeModFlags.disableGameLogic |= mod.disableGameLogic;
#if KOBU_LEGACY
        activeModFlags.txtScripts |= mod.txtScripts;
        if (mod.forceVersion)
            activeModFlags.forceVersion = mod.forceVersion;
#endif
    }
}

void SaveMods()
{
    ModEntry *remembered = currentMod;
    SortMods();
    PrintLog(LogNormal, "[MOD] Saving mods...");

    char folder[0x100];
    const int32_t length = snprintf(folder, sizeof(folder), "%smods/", basePath);
    FileReplacement output;
    if (length > 0 && (size_t)length < sizeof(folder) && IsFolder(folder) &&
        BeginFileReplacement(&output, FileToWrite(std::string(folder) + "modconfig.ini"))) {
        WriteFormattedText(output.file, "[Mods]\r\n");
        for (ModEntry &mod : modList) {
            currentMod = &mod;
            SaveSettings();
            // A line the reader would not take back would cost the whole list; such a folder is
            // left out and found again, switched off, by the folder pass.
            const std::string active = mod.active ? "y" : "n";
            if (!IniLineCarries(mod.folder + "=" + active, mod.folder, active)) {
                PrintLog(LogNormal, "[MOD] Mod folder %s cannot be listed", mod.folder.c_str());
                continue;
            }
            WriteFormattedText(output.file, "%s=%c\r\n", mod.folder.c_str(), mod.active ? 'y' : 'n');
        }
        for (const ListedMod &kept : keptListEntries) {
            const std::string active = kept.active ? "y" : "n";
            if (IniLineCarries(kept.folder + "=" + active, kept.folder, active))
                WriteFormattedText(output.file, "%s=%c\r\n", kept.folder.c_str(), kept.active ? 'y' : 'n');
        }
        if (!FinishFileReplacement(&output))
            PrintLog(LogNormal, "[MOD] Could not write the mod list");
    }
    currentMod = remembered;
}
