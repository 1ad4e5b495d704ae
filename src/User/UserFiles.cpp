/*
 * Turns a player's file name into a path under the mod save folder or the base path, and loads,
 * saves or deletes that file synchronously. Each public access follows the same order: the
 * optional before hook, then BuildUserFilePath, then the file operation, then the after hook on
 * every exit path. BuildUserFilePath is the one gate for names and paths. It reads the shared
 * basePath, modSaveFolder and activeModFlags, and leaves path empty whenever it refuses.
 */
#include "User/UserFiles.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "Core/DataFile.hpp"
#include "Core/Log.hpp"
#include "Core/PathResolve.hpp"
#include "Core/WholeFile.hpp"
#include "Mods/ModServices.hpp"

void (*userFileBeforeHook)() = nullptr;
void (*userFileAfterHook)() = nullptr;

namespace {

void BeforeAccess()
{
    if (userFileBeforeHook)
        userFileBeforeHook();
}

void AfterAccess()
{
    if (userFileAfterHook)
        userFileAfterHook();
}

// Whether the name's last part can only name a folder: empty (a name ending in a separator), "."
// or "..".
bool NamesAFolder(const char *name)
{
    // last starts at name, so a name with no separator is tested whole; both "/" and "\" count,
    // e.g. "Saves\.." leaves last at ".." and is refused.
    const char *last = name;
    for (const char *c = name; *c; ++c) {
        if (*c == '/' || *c == '\\')
            last = c + 1;
    }
    return !*last || !strcmp(last, ".") || !strcmp(last, "..");
}

bool IsFolder(const char *path)
{
    // stat fails for a path that does not exist yet, so a file about to be created is never taken
    // for a folder.
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

void ResetUserFileHooks()
{
    userFileBeforeHook = nullptr;
    userFileAfterHook = nullptr;
    // With basePath empty and no mod folder, BuildUserFilePath prefixes nothing and the name alone
    // becomes the path.
    basePath[0] = 0;
}

bool BuildUserFilePath(const char *name, char (&path)[USER_FILE_PATH_SIZE])
{
    path[0] = 0;
    // strnlen stops at USER_FILE_NAME_SIZE, so a 64-character name gives 64 and is refused without
    // reading past it.
    if (!name || !*name || strnlen(name, USER_FILE_NAME_SIZE) >= (size_t)USER_FILE_NAME_SIZE ||
        !IsContainedDataPath(name) || NamesAFolder(name)) {
        // %.* caps the logged name at 64 characters, and a null name is logged as empty.
        PrintLog(LogNormal, "WARNING: Refused user file name: %.*s", USER_FILE_NAME_SIZE, name ? name : "");
        return false;
    }
    // An active mod keeps the saves in its folder, but that folder's path did not fit: they must
    // not land among the game's own.
    if (activeModFlags.redirectSaveRAM && !modSaveFolder[0]) {
        PrintLog(LogNormal, "WARNING: Refused user file %s: the mod save folder is unusable", name);
        return false;
    }
    // A non-empty modSaveFolder wins even when the redirect flag is off.
    const char *folder = modSaveFolder[0] ? modSaveFolder : basePath;
    // snprintf returns the length it wanted, not what fit: a 1000-character folder plus a
    // 30-character name gives 1030, which is at least 1024, so the path is refused.
    const int written = snprintf(path, sizeof(path), "%.*s%s", (int)strnlen(folder, 0x100), folder, name);
    if (written < 0 || written >= (int)sizeof(path)) {
        PrintLog(LogNormal, "WARNING: User file path too long: %s", name);
        path[0] = 0;
        return false;
    }
    // Separators are normalised after joining, so IsFolder tests the final path.
    NormalizeSeparators(path);
    if (IsFolder(path)) {
        PrintLog(LogNormal, "WARNING: User file %s is a folder", path);
        path[0] = 0;
        return false;
    }
    return true;
}

bool32 LoadUserFile(const char *name, void *buffer, uint32_t size)
{
    // The count is discarded; only the success result is passed on.
    uint32_t readSize = 0;
    return LoadUserFileCounted(name, buffer, size, &readSize);
}

bool32 LoadUserFileCounted(const char *name, void *buffer, uint32_t size, uint32_t *readSize)
{
    *readSize = 0;
    BeforeAccess();
    char path[USER_FILE_PATH_SIZE];
    if (!BuildUserFilePath(name, path)) {
        AfterAccess();
        return 0;
    }
    PrintLog(LogNormal, "Attempting to load user file: %s", path);
    FILE *file = fopen(path, "rb");
    if (!file) {
        AfterAccess();
        PrintLog(LogNormal, "Nope!");
        return 0;
    }
    fseek(file, 0, SEEK_END);
    const long length = ftell(file);
    fseek(file, 0, SEEK_SET);
    // A negative ftell reads nothing, and otherwise the smaller size wins: a 100-byte file with
    // size 64 reads 64 bytes, and with size 200 reads 100.
    const uint32_t count = length < 0 ? 0 : (uint32_t)length < size ? (uint32_t)length : size;
    // An empty file or a null buffer reads nothing, yet the load still returns 1 because the file
    // opened.
    if (count && buffer)
        *readSize = (uint32_t)fread(buffer, 1, count, file);
    fclose(file);
    AfterAccess();
    return 1;
}

bool32 SaveUserFile(const char *name, void *buffer, uint32_t size)
{
    BeforeAccess();
    char path[USER_FILE_PATH_SIZE];
    if (!BuildUserFilePath(name, path)) {
        AfterAccess();
        return 0;
    }
    PrintLog(LogNormal, "Attempting to save user file: %s", path);
    // A null buffer writes an empty file instead of reading size bytes from null.
    if (!WriteFileWhole(path, buffer, buffer ? size : 0)) {
        AfterAccess();
        PrintLog(LogNormal, "Nope!");
        return 0;
    }
    AfterAccess();
    return 1;
}

bool32 DeleteUserFile(const char *name)
{
    BeforeAccess();
    char path[USER_FILE_PATH_SIZE];
    if (!BuildUserFilePath(name, path)) {
        AfterAccess();
        return 0;
    }
    PrintLog(LogNormal, "Attempting to delete user file: %s", path);
    // removed is read before the after hook runs, so the hook cannot change the result.
    const bool removed = unlink(path) == 0; // files only, never a folder
    AfterAccess();
    return removed;
}
