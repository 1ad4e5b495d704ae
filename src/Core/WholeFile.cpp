#include "Core/WholeFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "Core/TemporaryFiles.hpp"

namespace {

// Flushes the folder's entries, so that the rename survives a crash. Folders that cannot be
// flushed (some file systems refuse) leave the rename as it is.
void SyncFolder(const std::string &path)
{
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    fsync(folder);
    close(folder);
}

} // namespace

bool BeginFileReplacement(FileReplacement *replacement, const std::string &path)
{
    replacement->path = path;
    replacement->file = nullptr;
    if (path.empty())
        return false;
    RemoveStaleTemporaries(path);
    const int descriptor = CreateTemporary(path, &replacement->temporary);
    if (descriptor < 0)
        return false;
    replacement->file = fdopen(descriptor, "wb");
    if (!replacement->file) {
        unlink(replacement->temporary.c_str()); // while the lock still marks it as this writer's
        close(descriptor);
        return false;
    }
    return true;
}

bool FinishFileReplacement(FileReplacement *replacement)
{
    if (!replacement->file)
        return false;
    FILE *file = replacement->file;
    replacement->file = nullptr;
    // The temporary is renamed or removed before it is closed: closing lets go of its lock, and an
    // unlocked temporary is one that other writers remove.
    bool ok = fflush(file) == 0 && ferror(file) == 0;
    ok = fsync(fileno(file)) == 0 && ok;
    ok = ok && rename(replacement->temporary.c_str(), replacement->path.c_str()) == 0;
    if (!ok)
        unlink(replacement->temporary.c_str());
    // The data is on disk already: a failed close after the rename loses nothing.
    fclose(file);
    if (ok)
        SyncFolder(replacement->path);
    return ok;
}

void AbandonFileReplacement(FileReplacement *replacement)
{
    if (!replacement->file)
        return;
    unlink(replacement->temporary.c_str());
    fclose(replacement->file);
    replacement->file = nullptr;
}

bool WriteFileWhole(const char *path, const std::function<bool(FILE *file)> &write)
{
    FileReplacement replacement;
    if (!path || !BeginFileReplacement(&replacement, path))
        return false;
    if (!write(replacement.file)) {
        AbandonFileReplacement(&replacement);
        return false;
    }
    return FinishFileReplacement(&replacement);
}

bool WriteFileWhole(const char *path, const void *data, size_t size)
{
    return WriteFileWhole(path, [&](FILE *file) { return size == 0 || fwrite(data, 1, size, file) == size; });
}
