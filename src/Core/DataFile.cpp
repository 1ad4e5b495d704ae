#include "Core/DataFile.hpp"

#include <cctype>
#include <cstring>
#include <mutex>
#include <string>
#include <sys/stat.h>

#include "Core/EngineCore.hpp"
#include "Core/Log.hpp"
#include "Core/PathResolve.hpp"
#include "Mods/ModServices.hpp"

char basePath[0x100];
int32_t dataPackLoaded = 0;

namespace {

// Working size of every path buffer here; longer paths are refused, never cut.
constexpr size_t PathSize = 0x400;

bool CopyPath(char *destination, const char *source)
{
    size_t length = strnlen(source, PathSize);
    if (length >= PathSize)
        return false;
    memcpy(destination, source, length + 1);
    return true;
}

// The first active mod, from the pinned one on, whose redirection map holds the lower-cased path
// and does not exclude it gives its file's full path; false when no mod supplies the path.
bool FindModFile(const char *lowerPath, const char *path, std::string *found)
{
    if (modList.empty())
        return false;
    const int32_t first = engineCore.modFileIndex;
    const bool pinned = first != -1;
    const std::string key = lowerPath;
    // A music loader thread opens files too: the list holds still while it is searched.
    std::shared_lock lock(modLookupLock);

    for (size_t m = pinned ? (size_t)(first < 0 ? 0 : first) : 0; m < modList.size(); ++m) {
        const ModEntry &mod = modList[m];
        if (mod.active) {
            auto entry = mod.fileMap.find(key);
            if (entry != mod.fileMap.end()) {
                if (!ModExcludesFile(mod, key)) {
                    *found = entry->second;
                    return true;
                }
                PrintLog(LogNormal, "[MOD] Excluded File: %s", path);
            }
        }
        if (pinned)
            PrintLog(LogNormal, "[MOD] Failed to find file %s in active mod %s", path, mod.id.c_str());
    }
    return false;
}

#if KOBU_LEGACY
bool IsLegacyTextScript(const char *path)
{
    const size_t length = strlen(path);
    return strncmp(path, "Data/Scripts/", 13) == 0 && length >= 3 && strcmp(path + length - 3, "txt") == 0;
}
#endif

// fopen in the file mode, then, when the exact name misses, the name as the file system spells it.
// Only regular files count. The path opened is left in opened, the file's length in length.
FILE *OpenLooseFile(const char *path, uint8_t mode, char *opened, size_t openedSize, int64_t *length)
{
    if (mode < FileModeRead || mode > FileModeReadWrite)
        return nullptr;
    const char *modeText = engineCore.fileModes[mode - 1];
    if (!modeText)
        return nullptr;

    FILE *handle = fopen(path, modeText);
    if (handle) {
        snprintf(opened, openedSize, "%s", path);
    }
    else {
        char resolved[PathSize];
        if (!ResolvePathNoCase(path, resolved, sizeof(resolved), mode == FileModeWrite) || strcmp(resolved, path) == 0)
            return nullptr;
        handle = fopen(resolved, modeText);
        if (!handle)
            return nullptr;
        snprintf(opened, openedSize, "%s", resolved);
    }

    struct stat info;
    if (fstat(fileno(handle), &info) != 0 || !S_ISREG(info.st_mode)) {
        fclose(handle);
        return nullptr;
    }
    *length = (int64_t)info.st_size;
    return handle;
}

} // namespace

bool32 OpenFileGetPath(OpenFileState *file, const char *path, uint8_t mode, char *openedPath, int32_t openedSize)
{
    if (openedPath && openedSize > 0)
        openedPath[0] = 0;
    if (!file || file->handle)
        return 0;
    if (!path) {
        PrintLog(LogNormal, "File not found: %s", "(null)");
        return 0;
    }

    char requested[PathSize];
    if (!CopyPath(requested, path)) {
        PrintLog(LogNormal, "File not found (path too long): %s", path);
        return 0;
    }

    // Names that come from game data never leave the data folder.
    if (!file->external) {
        NormalizeSeparators(requested);
        if (!IsContainedDataPath(requested)) {
            PrintLog(LogNormal, "File not found: %s", requested);
            return 0;
        }
    }

    char lowerPath[PathSize];
    for (size_t i = 0;; ++i) {
        lowerPath[i] = (char)tolower((unsigned char)requested[i]);
        if (!requested[i])
            break;
    }

    char finalPath[PathSize];
    bool haveFinal = false;
    std::string modFile;
    if (FindModFile(lowerPath, requested, &modFile)) {
        if (!CopyPath(finalPath, modFile.c_str())) {
            PrintLog(LogNormal, "File not found (path too long): %s", modFile.c_str());
            return 0;
        }
        file->external = 1;
        haveFinal = true;
    }

#if KOBU_LEGACY
    // Legacy text scripts are loose files relative to the working directory, never pack entries.
    if (activeModFlags.txtScripts && !file->external && IsLegacyTextScript(requested)) {
        memmove(finalPath, requested + 5, strlen(requested + 5) + 1);
        file->external = 1;
        haveFinal = true;
    }
#endif

    if (!file->external) {
        if (mode == FileModeRead && dataPackLoaded)
            return OpenPackedFile(file, requested);

        int32_t length = snprintf(finalPath, sizeof(finalPath), "%s%s", basePath, requested);
        if (length < 0 || (size_t)length >= sizeof(finalPath)) {
            PrintLog(LogNormal, "File not found (path too long): %s", requested);
            return 0;
        }
    }
    else if (!haveFinal) {
        memcpy(finalPath, requested, sizeof(finalPath));
    }

    char opened[PathSize];
    int64_t length = 0;
    FILE *handle = OpenLooseFile(finalPath, mode, opened, sizeof(opened), &length);
    if (!handle) {
        PrintLog(LogNormal, "File not found: %s", finalPath);
        return 0;
    }

    // The length the open file has (a file opened for writing starts empty).
    int64_t size = 0;
    if (mode != FileModeWrite) {
        size = length;
        if (size < 0 || size > INT32_MAX) {
            fclose(handle);
            PrintLog(LogNormal, "File not found (too large): %s", opened);
            return 0;
        }
    }

    if (openedPath && openedSize > 0) {
        int32_t length = snprintf(openedPath, (size_t)openedSize, "%s", opened);
        if (length < 0 || length >= openedSize) {
            fclose(handle);
            openedPath[0] = 0;
            PrintLog(LogNormal, "File not found (path too long): %s", opened);
            return 0;
        }
    }

    file->handle = handle;
    file->readPointer = nullptr;
    file->size = (int32_t)size;
    file->readPos = 0;
    file->fileOffset = 0;
    file->inMemory = 0;
    file->scrambled = 0;
    file->packed = 0;
    file->descrambler = {};
    PrintLog(LogNormal, "Loaded file %s", opened);
    return 1;
}

bool32 OpenFile(OpenFileState *file, const char *path, uint8_t mode)
{
    return OpenFileGetPath(file, path, mode, nullptr, 0);
}

void CloseFile(OpenFileState *file)
{
    if (!file)
        return;
    if (!file->inMemory && file->handle)
        fclose((FILE *)file->handle);
    file->handle = nullptr;
    file->readPointer = nullptr;
}
