#pragma once
// The mod records the engine core reads: the mod list with each mod's file redirections, and the
// flags the active mods set. The mod loader fills them.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct ModEntry {
    std::string path;   // the mod folder: the mods folder path, "/" and the folder name
    std::string id;     // every lookup of a mod by id compares with this
    std::string folder; // the folder's own name
    uint8_t active = 0;
    // Redirection map: path relative to the mod folder, lower-cased with "/" separators -> full
    // path of the file in the mod folder.
    std::map<std::string, std::string> fileMap;
    // Lower-cased relative paths this mod does not serve, in the order they were excluded.
    std::vector<std::string> excludedFiles;
    // One link function per logic library the mod loaded: takes the EngineInfo address and the
    // mod's id, false when the library could not link.
    std::vector<std::function<bool(void *engineInfo, const char *modID)>> linkFunctions;
};

// Flags derived from the active mods.
struct ActiveModFlags {
    int32_t redirectSave;     // some active mod keeps the user files in its folder
    int32_t disableGameLogic; // some active mod runs the game without its logic library
    int32_t forcedGeneration; // generation forced by the first active mod that forces one, else 0
    int32_t txtScripts;       // legacy text scripts: the game's setting or any active mod's
};

// Mods in priority order, active mods first.
extern std::vector<ModEntry> modList;
extern ActiveModFlags activeModFlags;
// The mod whose code runs now, or null.
extern ModEntry *currentMod;
// Folder of the user files of a save-redirecting mod ("mods/<folder>/", base path in front), or empty.
extern char modSaveFolder[0x100];

// True when the mod's exclusion list holds the lower-cased path.
bool ModExcludesFile(const ModEntry &mod, const std::string &lowerPath);
