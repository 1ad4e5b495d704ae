// The fuzz targets' base folder, data files and engine reset (see FuzzSupport.hpp).

#include "FuzzSupport.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "Audio/AudioDevice.hpp"
#include "Audio/MusicStream.hpp"
#include "Audio/SoundEffects.hpp"
#include "Core/DataFile.hpp"
#include "Core/DataPack.hpp"
#include "Core/EngineCore.hpp"
#include "Core/GameConfig.hpp"
#include "Core/GameLink.hpp"
#include "Core/Storage.hpp"
#include "FuzzClasses.hpp"
#include "Graphics/Palette.hpp"
#include "Graphics/Scene3D.hpp"
#include "Graphics/SpriteAnimation.hpp"
#include "Mods/ModServices.hpp"
#include "Scene/Object.hpp"
#include "Scene/SceneInfo.hpp"
#include "Scene/TileLayer.hpp"

namespace {

std::string baseFolder;                // with the trailing "/"
Object *fuzzClassStatics[3];
std::vector<std::string> writtenFiles; // loose files of the current run

void RemoveBaseFolder()
{
    if (baseFolder.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(baseFolder, ignored);
}

void CreateBaseFolder()
{
    const char *tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kobu-fuzz-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    if (!mkdtemp(name.data())) {
        perror("fuzz: cannot create the base folder");
        abort();
    }
    baseFolder = std::string(name.data()) + "/";
    // The log appends to "log.txt" in the base path; as a folder it cannot be opened.
    std::filesystem::create_directory(baseFolder + "log.txt");
    atexit(RemoveBaseFolder);
}

void WriteFile(const std::string &path, const uint8_t *data, size_t size)
{
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    FILE *file = fopen(path.c_str(), "wb");
    if (!file) {
        perror(path.c_str());
        abort();
    }
    if (size)
        fwrite(data, 1, size, file);
    fclose(file);
    writtenFiles.push_back(path);
}

} // namespace

const char *FuzzBaseFolder()
{
    return baseFolder.c_str();
}

void FuzzCheck(bool condition, const char *what)
{
    if (condition)
        return;
    fprintf(stderr, "fuzz: invariant failed: %s\n", what);
    abort();
}

void FuzzResetEngine()
{
    if (baseFolder.empty())
        CreateBaseFolder();
    if (!storagePools[PoolStage].data && !InitStorage()) {
        fprintf(stderr, "fuzz: the memory pools cannot be created\n");
        abort();
    }
    for (const std::string &path : writtenFiles)
        remove(path.c_str());
    writtenFiles.clear();

    // The data-file layer: no pack, no mods, the base folder as base path.
    UnloadDataPacks();
    modList.clear();
    activeModFlags = {};
    modSaveFolder[0] = 0;
    engineCore.modFileIndex = -1;
    engineCore.console = 1;
    snprintf(basePath, sizeof(basePath), "%s", baseFolder.c_str());

    // Whatever holds pool blocks lets go of them before the pools are emptied. The entity slots
    // (5 MB) are left alone: the scene file reader, the one reader that fills them, clears them first.
    ClearTileLayers();
    ReleaseAllSpriteResources();
    ReleaseAll3DResources();
    for (int32_t r = 0; r < objectClassCount && r < OBJECT_CLASS_COUNT; ++r) {
        if (objectClassList[r].staticVars)
            *objectClassList[r].staticVars = nullptr;
    }
    CloseMusicDecoder(); // it reads the file image in the music pool
    memset(sfxList, 0, sizeof(sfxList));
    for (int32_t pool = 0; pool < STORAGE_POOL_COUNT; ++pool)
        ResetStorage(pool);
    InitAudioChannels(); // free channels, and the stream buffer in the emptied music pool

    // Scene lists and the records the configuration readers fill.
    sceneInfo = SceneInfo{};
    sceneList.clear();
    sceneCategories.clear();
    PointSceneInfoAtLists();
    globalObjectNames.clear();
    globalSfxRecords.clear();
    if (globalObjectCount > 2)
        globalObjectCount = 2;
    gameTitle = {};
    commandLineFolder[0] = 0;
    commandLineScene[0] = 0;
    memset(globalPaletteRows, 0, sizeof(globalPaletteRows));
    memset(stagePaletteRows, 0, sizeof(stagePaletteRows));
}

std::string FuzzLooseFile(const char *relativePath, const uint8_t *data, size_t size)
{
    const std::string path = baseFolder + relativePath;
    WriteFile(path, data, size);
    return path;
}

void FuzzDataFile(const char *dataPath, const uint8_t *data, size_t size)
{
    // Loose files are read value by value with seeks; they get one input in eight, so the targets
    // keep their speed while both paths are fuzzed.
    if (size % 8 == 7) {
        FuzzLooseFile(dataPath, data, size);
        return;
    }

    // One pack holding one entry, read from memory: the tables as LoadDataPack leaves them.
    UnloadDataPacks();
    DataPack &pack = dataPacks[0];
    snprintf(pack.path, sizeof(pack.path), "%sFuzz.kobu", baseFolder.c_str());
    pack.fileBuffer = (uint8_t *)malloc(size ? size : 1);
    if (size)
        memcpy(pack.fileBuffer, data, size);
    pack.fileCount = 1;

    DataPackEntry &entry = dataPackEntries[0];
    if (!HashDataPath(dataPath, &entry.hash)) {
        fprintf(stderr, "fuzz: data path too long: %s\n", dataPath);
        abort();
    }
    entry.size = (int32_t)size;
    entry.offset = 0;
    entry.scrambled = 0;
    entry.inMemory = 1;
    entry.packIndex = 0;
    dataPackCount = 1;
    dataFileCount = 1;
    dataPackLoaded = 1;
}

void FuzzRegisterClasses(void (*moverSerialize)())
{
    if (objectClassCount > 0)
        return;
    ResetObjectClasses();
    ResetClassRegistry();
    RegisterBuiltInClasses();
    for (int32_t c = 0; c < 3; ++c) {
        std::function<void()> serialize;
        if (c == 0 && moverSerialize)
            serialize = moverSerialize;
        RegisterObjectFunctions((void **)&fuzzClassStatics[c], FuzzClassNames[c], ENTITY_SLOT_SIZE, FuzzStaticSizes[c],
                                {}, {}, {}, {}, {}, {}, {}, {}, serialize
#if KOBU_LEGACY
                                ,
                                {}
#endif
        );
    }
}

void FuzzUseClasses()
{
    for (int32_t c = 0; c < OBJECT_CLASS_COUNT; ++c)
        stageObjectIDs[c] = c;
    sceneInfo.classCount = (uint16_t)objectClassCount;
}

void FuzzCheckSceneList()
{
    if (sceneList.empty())
        return;
    FuzzCheck(sceneInfo.listData == sceneList.data(), "the scene info does not point at the scene list");
    FuzzCheck(sceneInfo.listCategory == sceneCategories.data(), "the scene info does not point at the categories");
    FuzzCheck(sceneList.size() <= (size_t)SCENELIST_MAX_ENTRIES + 1, "the scene list outgrew its positions");
    FuzzCheck(sceneInfo.categoryCount <= sceneCategories.size() || (sceneInfo.categoryCount == 0),
              "more categories counted than held");
    FuzzCheck(sceneInfo.listPos < sceneList.size(), "the current scene lies outside the scene list");
    for (int32_t c = 0; c < sceneInfo.categoryCount; ++c) {
        const SceneListCategory &category = sceneCategories[(size_t)c];
        FuzzCheck((size_t)category.sceneOffsetStart + category.sceneCount <= sceneList.size(),
                  "a category's scenes run past the scene list");
    }
}
