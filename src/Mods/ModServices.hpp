#pragma once
// The mod records the engine reads: the mod list with each mod's description, file redirections,
// logic libraries, settings and config, and the flags the active mods set. The mod loader
// (Mods/ModLoader.hpp) fills them.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

#include "KOBU/Types.hpp"
#include "Platform/Library.hpp"

struct EngineInfo;
struct ObjectClass;

// A function a mod published by name.
struct PublicFunction {
    std::string name;
    void *function = nullptr;
};

// An extra static block a mod keeps for a class it overrides: "<mod id>_<class name>", the
// address of the mod's pointer variable for the block, and the block's size.
struct ModObjectStatics {
    std::string name;
    void **staticVars = nullptr;
    int32_t size = 0;
};

// Category -> (key -> value), both in byte order; the unnamed category is the empty text.
using ModValueStore = std::map<std::string, std::map<std::string, std::string>>;

// One mod. A value type: copies share nothing.
struct ModEntry {
    std::string path;        // the mod folder: the mods folder path, "/" and the folder name
    std::string id;          // "ModID"; every lookup of a mod by id compares with this
    std::string name;        // "Name"
    std::string description; // "Description"
    std::string author;      // "Author"
    std::string version;     // "Version"
    std::string folder;      // the folder's own name; its key in "modconfig.ini"
    uint8_t active = 0;
    uint8_t redirectSaveRAM = 0;  // user files go into this mod's folder
    uint8_t disableGameLogic = 0; // the game-logic library is not linked while this mod is active
    uint8_t txtScripts = 0;       // the mod brings legacy text scripts
    int32_t targetVersion = 5;    // generation the mod is made for; -1 any
    int32_t forceVersion = 0;     // generation the mod forces; 0 none
    // Redirection map: path relative to the mod folder, lower-cased with "/" separators -> full
    // path of the file in the mod folder.
    std::map<std::string, std::string> fileMap;
    // Lower-cased relative paths this mod does not serve, in the order they were excluded.
    std::vector<std::string> excludedFiles;
    std::vector<PublicFunction> functionList;
    // The mod's logic libraries in "LogicFile" order, failed ones included.
    std::vector<Platform::LibraryHandle> modLogicHandles;
    // One link function per logic library that exports LinkModLogic: takes the EngineInfo
    // address and the mod's id, false when the library could not link.
    std::vector<std::function<bool(EngineInfo *info, const char *modID)>> linkModLogic;
    void (*unloadMod)() = nullptr; // UnloadMod of the mod's last logic library
    // An address in the mod's logic (its first LinkModLogic): whose code the engine runs when it
    // calls the mod (User/RequestOrigin.hpp).
    const void *code = nullptr;
    ModValueStore settings;        // "modSettings.ini"
    // "modSettings.ini" was there but the reader refused it: the file is kept aside before the
    // mod's first save replaces it. settingsRefusal says which line the reader refused.
    bool settingsUnread = false;
    std::string settingsRefusal;
    ModValueStore config;          // the config files and their "modConfig.cfg" cache
    std::map<ObjectClass *, ModObjectStatics> objectStatics;
};

// The mod list: ModEntry records in priority order. Each record keeps its address while it is
// in the list, however the list is sorted, grown or reordered, so pointers to records (the
// current mod, class callbacks of mods) stay valid until the record is removed.
class ModList {
    using Slots = std::vector<std::unique_ptr<ModEntry>>;

public:
    template <typename Slot, typename Entry>
    struct Iterator {
        Slot slot;
        Entry &operator*() const { return **slot; }
        Entry *operator->() const { return slot->get(); }
        Iterator &operator++()
        {
            ++slot;
            return *this;
        }
        bool operator==(const Iterator &other) const { return slot == other.slot; }
        bool operator!=(const Iterator &other) const { return slot != other.slot; }
    };
    using iterator = Iterator<Slots::iterator, ModEntry>;
    using const_iterator = Iterator<Slots::const_iterator, const ModEntry>;

    size_t size() const { return slots.size(); }
    bool empty() const { return slots.empty(); }
    ModEntry &operator[](size_t index) { return *slots[index]; }
    const ModEntry &operator[](size_t index) const { return *slots[index]; }
    iterator begin() { return {slots.begin()}; }
    iterator end() { return {slots.end()}; }
    const_iterator begin() const { return {slots.begin()}; }
    const_iterator end() const { return {slots.end()}; }

    // The new record's address stays fixed from here on.
    ModEntry &push_back(ModEntry entry)
    {
        slots.push_back(std::make_unique<ModEntry>(std::move(entry)));
        return *slots.back();
    }
    ModEntry &insert(iterator position, ModEntry entry)
    {
        auto slot = slots.insert(position.slot, std::make_unique<ModEntry>(std::move(entry)));
        return **slot;
    }
    void resize(size_t count)
    {
        while (slots.size() > count)
            slots.pop_back();
        while (slots.size() < count)
            slots.push_back(std::make_unique<ModEntry>());
    }
    void clear() { slots.clear(); }
    // Removes the records for which remove(record) is true; the others keep their order.
    template <typename Predicate>
    void erase_if(Predicate remove)
    {
        std::erase_if(slots, [&](const std::unique_ptr<ModEntry> &slot) { return remove(*slot); });
    }

    // Reordering moves the records' places in the list, never the records.
    void Swap(size_t a, size_t b) { slots[a].swap(slots[b]); }
    // Active records first, each group in its previous order.
    void StableSortActiveFirst();
    // Position of a record of this list, or -1.
    int32_t IndexOf(const ModEntry *entry) const;

private:
    Slots slots;
};

// Flags derived from the active mods.
struct ActiveModFlags {
    int32_t redirectSaveRAM;  // some active mod keeps the user files in its folder
    int32_t disableGameLogic; // some active mod runs the game without its logic library
#if KOBU_LEGACY
    int32_t forceVersion;     // generation forced by the first active mod that forces one, else 0
    int32_t txtScripts;       // legacy text scripts: the game's setting or any active mod's
#endif
};

// Mods in priority order, active mods first.
extern ModList modList;
extern ActiveModFlags activeModFlags;
// The mod whose code runs now, or null.
extern ModEntry *currentMod;
// Folder of the user files of a save-redirecting mod ("mods/<folder>/", base path in front), or empty.
extern char modSaveFolder[0x100];

// Number of mods from the start of the mod list up to the first inactive one.
int32_t ActiveModCount();

// The key a path relative to a mod folder has in the redirection map and the exclusion list: the
// path lower-cased, with "\" read as "/".
std::string ModFileKey(std::string path);

// True when the mod's exclusion list holds the lower-cased path.
bool ModExcludesFile(const ModEntry &mod, const std::string &lowerPath);

// The mod list and the redirection maps are read by the data-file lookup, which also runs on a
// music loader thread. The lookup holds this lock shared; every change to the list's order or
// length, to a mod's `active` flag, `fileMap` or `excludedFiles` holds it exclusively, and only
// for the change itself (never across a file open, which would take it shared again).
extern std::shared_mutex modLookupLock;
