// Loading one mod: its description, version checks, files, logic libraries, settings and config.

#include <cstring>
#include <strings.h>

#include "Core/EngineCore.hpp"
#include "Core/Ini.hpp"
#include "Core/Log.hpp"
#include "Core/LogicLibrary.hpp"
#include "KOBU/ModLogic.hpp"
#include "Mods/ModLoader.hpp"
#include "Mods/ModPaths.hpp"
#include "Mods/ModScan.hpp"
#include "Mods/ModServices.hpp"
#include "Mods/ModSettings.hpp"
#include "Mods/ModStatus.hpp"

namespace {

// What mod.ini names beyond the record: the logic and config file lists, kept only until LoadMod
// has loaded them.
struct ModDescription {
    std::string logicFiles;
    std::string configFiles;
};

// Reads "mod.ini" into the record; false when the file cannot be read.
bool ReadModIni(ModEntry *mod, const std::string &iniPath, bool32 active, ModDescription *description)
{
    IniDictionary *ini = IniLoad(iniPath.c_str());
    if (!ini)
        return false;
    // A missing ModID falls back to the folder name.
    mod->id = IniGetString(ini, ":ModID", mod->folder.c_str());
    mod->name = IniGetString(ini, ":Name", "Unnamed Mod");
    mod->description = IniGetString(ini, ":Description", "");
    mod->author = IniGetString(ini, ":Author", "Unknown Author");
    mod->version = IniGetString(ini, ":Version", "1.0.0");
    mod->redirectSaveRAM = IniGetBoolean(ini, ":RedirectSaveRAM", 0) ? 1 : 0;
    mod->disableGameLogic = IniGetBoolean(ini, ":DisableGameLogic", 0) ? 1 : 0;
    mod->forceVersion = IniGetInt(ini, ":ForceVersion", 0);
    mod->active = active ? 1 : 0;
    // Default target 5; -1 stands for any generation, which CheckVersions never rejects.
    const int32_t targetVersion = IniGetInt(ini, ":TargetVersion", 5);
    const int32_t txtScripts = IniGetBoolean(ini, ":TxtScripts", 0);
    description->logicFiles = IniGetString(ini, ":LogicFile", "");
    description->configFiles = IniGetString(ini, ":ConfigFile", "");
    IniFreeDictionary(ini);

    // Kept for the version check below.
    mod->targetVersion = targetVersion;
    mod->txtScripts = txtScripts ? 1 : 0;
    return true;
}

// A forced generation is the target too; otherwise a target other than "any" must be a
// generation and, once the running generation is known, that one.
bool CheckVersions(ModEntry *mod)
{
    // ForceVersion wins outright: it replaces the target and skips every check, so ForceVersion 4
    // with TargetVersion 5 loads as a generation-4 mod.
    if (mod->forceVersion) {
        mod->targetVersion = mod->forceVersion;
        return true;
    }
    const int32_t generation = ModCheckGeneration();
    // With generation 0 even the range test is skipped, so TargetVersion 7 passes here and
    // SortMods switches the mod off later once the generation is nonzero and differs from 7.
    if (mod->targetVersion != -1 && generation != 0) {
        if (mod->targetVersion < 3 || mod->targetVersion > 5) {
            PrintLog(LogNormal, "[MOD] Invalid target version. Should be 3, 4, or 5");
            return false;
        }
        if (mod->targetVersion != generation) {
            PrintLog(LogNormal, "[MOD] Target version does not match current engine version.");
            return false;
        }
    }
    return true;
}

// Logs the library path and gives false, so callers can return it directly.
bool FailLink(const std::string &libraryPath)
{
    PrintLog(LogNormal, "[MOD] ERROR: Failed to link logic '%s'", libraryPath.c_str());
    return false;
}

// Loads one logic library; false when the mod fails with it. A library that opened stays in
// modLogicHandles whatever else fails, so the next UnloadMods releases it.
bool LoadLogicLibrary(ModEntry *mod, const std::string &name)
{
    DrawModLoadStatus(("Starting logic " + name + "...").c_str());
    const std::string libraryPath = mod->path + "/" + name;

    Platform::LibraryHandle library = nullptr;
    // Such a name opens nothing; the error text is set so the log line below tells why.
    if (!IsPlainComponent(name)) {
        // Library names from mod data stay inside the mod folder.
        Platform::SetLibraryError("a logic file name must be a plain file name");
    }
    else {
        // Platform library file name, then a case-insensitive search for it; when none is found
        // the exact name is tried.
        const std::string file = LibraryFileName(libraryPath.c_str());
        const std::string found = FindFileNoCase(file);
        library = LoadLibraryByName(found.empty() ? file.c_str() : found.c_str());
    }
    if (!library) {
        PrintLog(LogError, "[MOD] ERROR: Failed to open mod logic file -> %s", GetLastErrorText());
        return FailLink(libraryPath);
    }

    const ModVersionInfo *info = (const ModVersionInfo *)Platform::FindLibrarySymbol(library, "modInfo");
    if (!info) {
        mod->modLogicHandles.push_back(library);
        PrintLog(LogNormal, "[MOD] ERROR: Failed to find modInfo");
        return false;
    }
    // engineVer must match or the mod fails, while a mismatched modLoaderVer below is only logged
    // and loading goes on.
    if (info->engineVer != KOBU_MOD_ENGINE_VERSION) {
        mod->modLogicHandles.push_back(library);
        PrintLog(LogNormal, "[MOD] ERROR: Logic file '%s' engineVer %d does not match expected engineVer of %d",
                 libraryPath.c_str(), (int)info->engineVer, (int)KOBU_MOD_ENGINE_VERSION);
        return false;
    }
    if (info->modLoaderVer != KOBU_MOD_LOADER_VERSION)
        PrintLog(LogNormal, "[MOD] ERROR: Logic file '%s' modLoaderVer  %d does not match expected modLoaderVer of %d",
                 libraryPath.c_str(), (int)info->modLoaderVer, (int)KOBU_MOD_LOADER_VERSION);

    auto link = (LinkModLogicFunction)Platform::FindLibrarySymbol(library, "LinkModLogic");
    if (link) {
        // Every LinkModLogic found is kept in order; mod->code takes the first one's address and
        // later libraries leave it unchanged.
        mod->linkModLogic.push_back(link);
        if (!mod->code)
            mod->code = (const void *)link;
    }
    else
        PrintLog(LogError, "[MOD] ERROR: Failed to find 'LinkModLogic' -> %s", GetLastErrorText());

    // Looked up in each library: a later library's result, null included, replaces an earlier
    // one's.
    mod->unloadMod = (UnloadModFunction)Platform::FindLibrarySymbol(library, "UnloadMod");
    mod->modLogicHandles.push_back(library);
    // Without LinkModLogic the mod fails, though this library's UnloadMod, if any, is already set.
    if (!link)
        return FailLink(libraryPath);
    return true;
}

} // namespace

// Legacy builds read the running generation from engineCore; other builds always report 5.
int32_t ModCheckGeneration()
{
#if KOBU_LEGACY
    return engineCore.generation;
#else
    return 5;
#endif
}

bool LoadMod(ModEntry *mod, const std::string &modsFolder, const std::string &folder, bool32 active, bool32 configOnly)
{
    if (!mod)
        return false;
    PrintLog(LogNormal, "[MOD] Trying to load mod %s...", folder.c_str());
    // These fields are reset first so a load that fails leaves no id, name or flags from an
    // earlier use of the record; callers tell a missing mod by its empty id.
    mod->fileMap.clear();
    mod->excludedFiles.clear();
    mod->modLogicHandles.clear();
    mod->id.clear();
    mod->name.clear();
    mod->description.clear();
    mod->author.clear();
    mod->version.clear();
    mod->active = 0;
    mod->redirectSaveRAM = 0;
    mod->disableGameLogic = 0;

    const std::string modPath = modsFolder + "/" + folder;
    const std::string iniPath = FindFileNoCase(modPath + "/mod.ini");
    // No mod.ini: the id stays empty, so the caller reports the folder as missing.
    if (iniPath.empty())
        return false;

    // The panel is drawn before parsing, so it shows even for a mod that then fails.
    const Vector2 center = ModScreenCenter();
    DrawModRect(center, -128, -32, 256, 72, MOD_PANEL_COLOUR);
    DrawModText(center, "Loading mod", -16);
    DrawModText(center, (folder + "...").c_str(), -4);
    DrawModLoadStatus("Parsing INI...");

    mod->path = modPath;
    mod->folder = folder;
    ModDescription description;
    if (!ReadModIni(mod, iniPath, active, &description))
        return false;
    // An empty id counts as a missing mod: nothing of it is loaded.
    if (mod->id.empty())
        return false;
    if (!CheckVersions(mod))
        return false;
    // An inactive mod keeps its description and flags but ends here: no files, logic, settings or
    // config.
    if (!mod->active)
        return true;

    DrawModLoadStatus("Scanning mod folder...");
    // configOnly indexes just the game config file and skips logic, settings and config.
    if (configOnly) {
        ScanModFolder(mod, "Data/Game/GameConfig.bin", 1, 1);
        return true;
    }
    ScanModFolder(mod, nullptr, 1, 1);

    // Libraries load in listed order and empty names are passed over; the first failure ends the
    // load with false, keeping earlier handles in modLogicHandles and skipping settings and
    // config.
    for (const std::string &name : SplitModNameList(description.logicFiles)) {
        if (!name.empty() && !LoadLogicLibrary(mod, name))
            return false;
    }

    // Settings, then config; both only for an active mod whose every library loaded.
    ReadModSettings(mod, true);
    LoadModConfig(mod, description.configFiles);
    return true;
}
