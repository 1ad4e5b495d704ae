// Indexing a mod folder into its redirection map.

#include "Mods/ModScan.hpp"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "Core/Log.hpp"
#include "Core/PathResolve.hpp"
#include "Graphics/Screens.hpp"
#include "Mods/ModPaths.hpp"
#include "Mods/ModServices.hpp"
#include "Mods/ModStatus.hpp"

namespace {

struct WalkState {
    std::vector<std::string> *entries;
    std::string *error;
    void (*onEntry)(size_t, void *);
    void *context;
    std::string path; // the folder being read, grown and cut back as the walk goes
};

bool WalkFolder(WalkState &walk, int folderHandle)
{
    // On success fdopendir takes over the handle, so closedir below closes it; on failure it is
    // closed by hand.
    DIR *dir = fdopendir(folderHandle);
    if (!dir) {
        *walk.error = walk.path + ": " + strerror(errno);
        close(folderHandle);
        return false;
    }

    bool ok = true;
    // errno is reset before each readdir so a null return can be told apart: the end of the folder
    // leaves it 0, a read error sets it.
    errno = 0;
    while (struct dirent *entry = readdir(dir)) {
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;

        bool folder = entry->d_type == DT_DIR;
        // When the file system reports no type, fstatat without following links decides; a failed
        // stat counts as a file.
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info;
            folder = fstatat(dirfd(dir), name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
        }

        // The length is kept so the appended name is cut off again on every path, e.g. "mods/A"
        // grows to "mods/A/x.bin" and returns to "mods/A".
        const size_t length = walk.path.size();
        walk.path += '/';
        walk.path += name;
        if (folder) {
            // O_NOFOLLOW refuses a link in the folder's place; the recursive call owns child and
            // closes it.
            const int child = openat(dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child < 0) {
                *walk.error = walk.path + ": " + strerror(errno);
                ok = false;
            }
            else {
                ok = WalkFolder(walk, child);
            }
        }
        else {
            walk.entries->push_back(walk.path);
            if (walk.onEntry)
                walk.onEntry(walk.entries->size(), walk.context);
        }
        walk.path.resize(length);
        if (!ok)
            break;
        errno = 0;
    }
    if (ok && errno != 0) {
        *walk.error = walk.path + ": " + strerror(errno);
        ok = false;
    }
    closedir(dir);
    return ok;
}

// The progress bar of a whole scan: a black bar under the loading panel with one line of text.
void DrawScanBar(Vector2 center, const char *text)
{
    DrawModRect(center, -112, 16, 224, 16, 0x000000);
    DrawModText(center, text, 20);
}

void CountProgress(size_t count, void *context)
{
    // Only every 200th entry redraws, e.g. counts 200, 400, 600.
    if (count % 200 != 0)
        return;
    char text[32];
    snprintf(text, sizeof(text), "%zu files", count);
    DrawScanBar(*(const Vector2 *)context, text);
    PresentModScreen();
}

// The redirection key of a full path: the part after the mod folder, lower-cased, with "/"
// separators.
std::string FileKey(const std::string &fullPath, size_t prefixLength)
{
    return ModFileKey(fullPath.size() > prefixLength ? fullPath.substr(prefixLength) : std::string());
}

bool ScanOneFile(ModEntry &mod, const char *file)
{
    // Names from mod logic stay inside the mod folder.
    if (!IsContainedDataPath(file))
        return false;
    const std::string key = ModFileKey(file);

    // The key is found case-insensitively under the mod folder; a missing file, a failed stat or a
    // folder adds nothing.
    const std::string found = FindFileNoCase(mod.path + "/" + key);
    struct stat info;
    if (found.empty() || stat(found.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return false;

    std::unique_lock lock(modLookupLock);
    mod.fileMap.emplace(key, found);
    return true;
}

} // namespace

bool WalkModFolder(const std::string &folder, std::vector<std::string> *entries, std::string *error,
                   void (*onEntry)(size_t, void *), void *context)
{
    // path starts as the folder itself, so entries come out as folder, "/" and the relative path.
    WalkState walk{entries, error, onEntry, context, folder};
    const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) {
        *error = folder + ": " + strerror(errno);
        return false;
    }
    return WalkFolder(walk, handle);
}

bool32 ScanModFolder(ModEntry *mod, const char *onlyFile, bool32 countFlag, bool32 drawProgress)
{
    if (!mod)
        return 0;
    if (onlyFile)
        return ScanOneFile(*mod, onlyFile);

    {
        std::unique_lock lock(modLookupLock);
        mod->fileMap.clear();
    }
    // A mod without a folder keeps an empty map and still returns 1.
    if (!IsFolder(mod->path))
        return 1;

    // The progress is drawn on screen 0 around the centre of the screen that was current.
    Vector2 center = {};
    if (drawProgress) {
        center = ModScreenCenter();
        currentScreen = &screens[0];
        DrawScanBar(center, countFlag ? "Getting count..." : ("Scanning " + mod->id + "...").c_str());
        PresentModScreen();
    }

    std::vector<std::string> entries;
    std::string error;
    // On a walk error the map stays empty, as it was cleared above, and the result is still 1.
    if (!WalkModFolder(mod->path, &entries, &error, drawProgress ? CountProgress : nullptr, &center)) {
        PrintLog(LogError, "Mod File Scanning Error: %s", error.c_str());
    }
    else {
        std::map<std::string, std::string> fileMap;
        // Example: path "mods/A" (6 characters) gives prefix 7, so "mods/A/Data/X.bin" is keyed
        // "data/x.bin".
        const size_t prefixLength = mod->path.size() + 1;
        const size_t total = entries.size();
        // step is the next whole percent to pass: with total 250, k=3 exceeds 2.5 and draws, then
        // step rises to 2, so k=6 draws next.
        double step = 1;
        for (size_t k = 1; k <= total; ++k) {
            std::string &fullPath = entries[k - 1];
            // emplace keeps the first path when two files differ only in case; the moved-from
            // entries are not used again.
            fileMap.emplace(FileKey(fullPath, prefixLength), std::move(fullPath));

            if (drawProgress && (double)k > step * (double)total / 100.0) {
                DrawScanBar(center, "");
                // Width maps k/total onto 220 pixels, reaching 220 when k equals total.
                DrawModRect(center, -110, 18, (int32_t)((double)k / (double)total * 220.0), 12, 0x00FF00);
                while ((double)k > step * (double)total / 100.0)
                    ++step;
                char text[48];
                snprintf(text, sizeof(text), "%zu/%zu", k, total);
                DrawModText(center, text, 20);
                PresentModScreen();
            }
        }
        std::unique_lock lock(modLookupLock);
        // The map is built without the lock and swapped in under it, so lookups wait only for the
        // swap.
        mod->fileMap.swap(fileMap);
    }

    if (drawProgress && countFlag) {
        DrawModRect(center, -112, 16, 224, 16, MOD_PANEL_COLOUR);
        PresentModScreen();
    }
    return 1;
}
