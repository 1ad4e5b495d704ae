/*
 * Reads the binary game configuration into the engine's shared state: title texts, global class
 * names, the global palette, global sound effects and the scene list with its categories.
 * LoadGameConfig reads the file in order, then lets the mods' Game.xml files add to the lists, and
 * only then picks the start scene, so scenes the mods insert have already shifted the command-line
 * entry. The scene list is sized from the file's total count, and the command-line scene is
 * appended past that count. Categories fill only the counted part. PointSceneInfoAtLists aims
 * SceneInfo at both vectors once they are built and again after Game.xml categories change them.
 */
#include "Core/GameConfig.hpp"

#include <algorithm>
#include <cstring>

#include "Audio/SoundEffects.hpp"
#include "Core/DataFile.hpp"
#include "Core/GameLink.hpp"
#include "Core/GameXml.hpp"
#include "Core/LogicLibrary.hpp"
#include "Core/Log.hpp"
#include "Graphics/Palette.hpp"
#include "Scene/Object.hpp"
#include "Scene/SceneInfo.hpp"
#include "User/RequestOrigin.hpp"

// Holds every category's scenes back to back; a category's entries run from its sceneOffsetStart
// for sceneCount records.
std::vector<SceneListEntry> sceneList;
std::vector<SceneListCategory> sceneCategories;
char commandLineFolder[16];
char commandLineScene[16];
std::vector<HashMD5> globalObjectNames;
std::vector<GlobalSfxRecord> globalSfxRecords;

// -1 means there is no command-line entry; SizeSceneList sets it and SelectStartScene uses it up.
int32_t commandLineEntry = -1;

namespace {

// Bytes not yet read; SkipGlobalVariables checks each declared size against this before skipping.
int32_t BytesLeft(const OpenFileState *file) { return file->size - file->readPos; }

// Reads a string whole and stores it cut to its field.
void ReadConfigString(OpenFileState *file, char *field, int32_t fieldSize, const char *what)
{
    char text[256];
    int32_t length = ReadInt8(file);
    // The whole string is read before it is cut, so the file position lands past it; the clamp
    // keeps the terminator inside the 256-byte buffer.
    int32_t got = std::clamp(ReadBytes(file, text, length), 0, 255);
    text[got] = 0;
    if (!CopyToField(field, fieldSize, text))
        PrintLog(LogNormal, "GameConfig: %s \"%s\" cut to %d characters", what, text, fieldSize - 1);
}

// Sizes the scene list for totalCount scenes, plus the command line's scene when it names one.
// Returns the number of entries the categories may fill.
int32_t SizeSceneList(int32_t totalCount)
{
    // A zero count still gets one placeholder record, so index 0 and sceneList.data() stay usable.
    int32_t count = totalCount ? totalCount : 1;
    commandLineEntry = -1;
    sceneList.assign(count, SceneListEntry{});
    if (commandLineFolder[0] && commandLineScene[0]) {
        SceneListEntry entry{};
        if (strlen(commandLineScene) >= sizeof(entry.id))
            PrintLog(LogNormal, "GameConfig: command-line scene \"%s\" cut to %d characters", commandLineScene,
                     (int32_t)sizeof(entry.id) - 1);
        // A zero filter is stored as 0xFF, the same as for scenes read from the file.
        FillSceneListEntry(&entry, "_KOBU_SCENE", commandLineFolder, commandLineScene,
                           sceneInfo.filter ? sceneInfo.filter : 0xFF);
        sceneList.push_back(entry);
        // The entry sits just past the counted scenes, e.g. at 12 when the file counts 12, so the
        // categories never overwrite it.
        commandLineEntry = count;
        // Emptying the buffers stops a later configuration read from adding the entry again.
        commandLineFolder[0] = 0;
        commandLineScene[0] = 0;
    }
    return count;
}

void ReadCategories(OpenFileState *file, int32_t sceneCapacity)
{
    int32_t categoryCount = ReadInt8(file);
    sceneInfo.categoryCount = (uint8_t)categoryCount;
    sceneInfo.listPos = 0;
    // There is at least one record, so sceneCategories[0] exists even with no categories.
    sceneCategories.assign(std::max(categoryCount, 1), SceneListCategory{});

    int32_t placed = 0;
    for (int32_t c = 0; c < categoryCount; ++c) {
        SceneListCategory &category = sceneCategories[c];
        ReadConfigString(file, category.name, sizeof(category.name), "category name");
        HashMD5 hash = HashName(category.name);
        memcpy(category.hash, hash.bytes, sizeof(category.hash));

        int32_t declared = ReadInt8(file);
        // Scenes past the total count are dropped: with a total of 5, a first category of 3 keeps
        // 3 and a second declaring 4 keeps 2, at positions 3 and 4.
        int32_t kept = std::min(declared, sceneCapacity - placed);
        if (kept < declared)
            PrintLog(LogNormal, "GameConfig: category \"%s\" has %d scenes beyond the scene count of %d; they are skipped",
                     category.name, declared - kept, sceneCapacity);
        category.sceneOffsetStart = (uint16_t)placed;
        category.sceneCount = (uint8_t)kept;

        // All declared scenes are read even when skipped, so the file position reaches the next
        // category.
        for (int32_t k = 0; k < declared; ++k) {
            SceneListEntry entry{};
            ReadConfigString(file, entry.name, sizeof(entry.name), "scene name");
            ReadConfigString(file, entry.folder, sizeof(entry.folder), "scene folder");
            ReadConfigString(file, entry.id, sizeof(entry.id), "scene id");
            uint8_t filter = (uint8_t)ReadInt8(file);
            if (k >= kept)
                continue;
            HashMD5 sceneHash = HashName(entry.name);
            memcpy(entry.hash, sceneHash.bytes, sizeof(entry.hash));
            entry.filter = filter ? filter : 0xFF;
            sceneList[placed + k] = entry;
        }
        // An empty category stores 0 as its end rather than start - 1.
        category.sceneOffsetEnd = (uint16_t)(kept ? placed + kept - 1 : 0);
        placed += kept;
    }
}

void SkipGlobalVariables(OpenFileState *file)
{
    int32_t count = ReadInt8(file);
    for (int32_t v = 0; v < count; ++v) {
        ReadInt32(file, false);
        int32_t values = ReadInt32(file, false);
        // The 64-bit product keeps a huge count from overflowing; reading stops at the first count
        // the file cannot hold.
        if (values < 0 || (int64_t)values * 4 > BytesLeft(file)) {
            PrintLog(LogNormal, "GameConfig: global variable %d declares %d values, more than the file holds", v, values);
            return;
        }
        Skip(file, values * 4);
    }
}

void SelectStartScene(int32_t startScene)
{
    // The command-line scene overrides the file's start position and is used only once.
    if (commandLineEntry >= 0) {
        sceneInfo.activeCategory = 0;
        sceneInfo.listPos = (uint16_t)commandLineEntry;
        commandLineEntry = -1;
        return;
    }
    int32_t categories = std::max<int32_t>(sceneInfo.categoryCount, 1);
    if (sceneInfo.activeCategory >= categories) {
        PrintLog(LogNormal, "GameConfig: start category %d is out of range; starting at category 0",
                 sceneInfo.activeCategory);
        sceneInfo.activeCategory = 0;
    }
    const SceneListCategory &category = sceneCategories[sceneInfo.activeCategory];
    // The start scene counts from the category's first record; a negative value wraps through the
    // 16-bit cast to a large position, which the check below compares against the list's size.
    uint16_t position = (uint16_t)(startScene + category.sceneOffsetStart);
    if (position >= sceneList.size()) {
        PrintLog(LogNormal, "GameConfig: start scene %d is out of range; starting at the category's first scene",
                 startScene);
        // Falls back to the category's first scene, or to 0 when even that lies outside the list.
        position = category.sceneOffsetStart < sceneList.size() ? category.sceneOffsetStart : 0;
    }
    sceneInfo.listPos = position;
}

} // namespace

bool CopyToField(char *field, int32_t fieldSize, const char *text)
{
    size_t length = strlen(text);
    // One byte is left for the terminator, e.g. a 16-byte field keeps the first 15 characters;
    // memmove copes with text that overlaps the field.
    size_t kept = std::min(length, (size_t)fieldSize - 1);
    memmove(field, text, kept);
    field[kept] = 0;
    return kept == length;
}

void FillSceneListEntry(SceneListEntry *entry, const char *name, const char *folder, const char *id, uint8_t filter)
{
    CopyToField(entry->name, sizeof(entry->name), name);
    // The hash is taken from the cut name so that it matches the stored text.
    HashMD5 hash = HashName(entry->name);
    memcpy(entry->hash, hash.bytes, sizeof(entry->hash));
    CopyToField(entry->folder, sizeof(entry->folder), folder);
    CopyToField(entry->id, sizeof(entry->id), id);
    entry->filter = filter;
}

void PointSceneInfoAtLists()
{
    // A pointer is null when its list is empty.
    sceneInfo.listData = sceneList.empty() ? nullptr : sceneList.data();
    sceneInfo.listCategory = sceneCategories.empty() ? nullptr : sceneCategories.data();
}

bool InsertSceneListEntry(uint32_t position, const SceneListEntry &entry)
{
    // The size limit keeps every position within 16 bits.
    if (sceneList.size() >= (size_t)SCENELIST_MAX_ENTRIES || position > sceneList.size())
        return false;
    sceneList.insert(sceneList.begin() + position, entry);
    // An insertion at or before the command-line entry moves it one place on: inserting at 10
    // while it sits at 10 moves it to 11.
    if (commandLineEntry >= 0 && (int32_t)position <= commandLineEntry)
        ++commandLineEntry;
    return true;
}

void AddGlobalObject(const char *name)
{
    HashMD5 hash = HashName(name);
    globalObjectNames.push_back(hash);
    AppendGlobalClasses(hash);
}

void AddGlobalSfx(const char *name, uint8_t maxConcurrentPlays)
{
    globalSfxRecords.push_back({name, maxConcurrentPlays});
    LoadSfx(name, maxConcurrentPlays, SCOPE_GLOBAL);
}

void LoadGameConfig()
{
    OpenFileState file{};
    if (!OpenFile(&file, "Data/Game/GameConfig.bin", FileModeRead))
        return;
    uint8_t signature[4] = {};
    // The four bytes compared include the literal's terminating zero, so the file must start with
    // "CFG" followed by a zero byte.
    if (ReadBytes(&file, signature, 4) != 4 || memcmp(signature, "CFG", 4) != 0) {
        PrintLog(LogNormal, "GameConfig: \"Data/Game/GameConfig.bin\" lacks the CFG signature");
        CloseFile(&file);
        return;
    }

    ReadConfigString(&file, gameTitle.title, sizeof(gameTitle.title), "title");
    ReadConfigString(&file, gameTitle.subtitle, sizeof(gameTitle.subtitle), "subtitle");
    ReadConfigString(&file, gameTitle.version, sizeof(gameTitle.version), "version");
    // Marks the title when the game runs from loose files instead of a loaded data pack.
    if (!dataPackLoaded)
        AppendToField(gameTitle.title, sizeof(gameTitle.title), " (Data Folder)");

    sceneInfo.activeCategory = (uint8_t)ReadInt8(&file);
    // The int16 is sign-extended and counts from the start of the start category.
    int32_t startScene = (int16_t)ReadInt16(&file);

    globalObjectNames.clear();
    globalSfxRecords.clear();
    // The global classes follow the two built-in ones; a second reading (the mod loader's short
    // reload) replaces the first one's list instead of appending to it.
    if (globalObjectCount > 2)
        globalObjectCount = 2;
    int32_t objectCount = ReadInt8(&file);
    for (int32_t o = 0; o < objectCount; ++o) {
        char name[256];
        ReadConfigString(&file, name, sizeof(name), "object name");
        AddGlobalObject(name);
    }

    ReadPaletteStore(&file, globalPalette, globalPaletteRows);

    int32_t sfxCount = ReadInt8(&file);
    for (int32_t s = 0; s < sfxCount; ++s) {
        char name[256];
        ReadConfigString(&file, name, sizeof(name), "sound effect name");
        AddGlobalSfx(name, (uint8_t)ReadInt8(&file));
    }

    // The returned capacity leaves out the command-line entry appended after it.
    int32_t sceneCapacity = SizeSceneList(ReadInt16(&file));
    ReadCategories(&file, sceneCapacity);
    // This must follow the building of both vectors, since assign may move their storage.
    PointSceneInfoAtLists();

    // The global variables are only stepped over here.
    SkipGlobalVariables(&file);
    CloseFile(&file);

    // The mods' Game.xml files may add classes, sounds, categories and scenes; their inserts move
    // commandLineEntry, which is why the start scene is chosen after them.
    LoadGameXML(false);
    // The initialiser runs only when both the variable block and the function are set.
    if (globalVariables && globalVariablesInit)
        CallHandedCode(globalVariablesInit, globalVariables);
    SelectStartScene(startScene);
}

bool AppendToField(char *field, int32_t fieldSize, const char *suffix)
{
    // The length is capped at fieldSize - 1 and the field re-terminated, so a field with no
    // terminator counts as full; e.g. an 8-byte field holding "Title" leaves the suffix 3 bytes,
    // room for 2 characters.
    size_t used = strnlen(field, fieldSize - 1);
    field[used] = 0;
    return CopyToField(field + used, fieldSize - (int32_t)used, suffix);
}
