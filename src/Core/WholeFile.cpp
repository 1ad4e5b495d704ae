#include "Core/WholeFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <string>

namespace {

// The folder a path's file sits in ("." for a bare name).
std::string FolderOf(const std::string &path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates "<path>.<unique>.tmp" beside the file, never reusing a file that exists: the process,
// a count of the process's temporary files and the clock make the name, and an existing file of
// that name makes the next one be tried.
int CreateTemporary(const std::string &path, std::string *temporary)
{
    static std::atomic<uint32_t> counter{0};
    for (int attempt = 0; attempt < 64; ++attempt) {
        timespec now = {};
        clock_gettime(CLOCK_REALTIME, &now);
        char unique[64];
        snprintf(unique, sizeof(unique), ".%ld-%" PRIu32 "-%lx.tmp", (long)getpid(), counter.fetch_add(1),
                 (unsigned long)now.tv_nsec);
        *temporary = path + unique;
        const int descriptor = open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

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
    const int descriptor = CreateTemporary(path, &replacement->temporary);
    if (descriptor < 0)
        return false;
    replacement->file = fdopen(descriptor, "wb");
    if (!replacement->file) {
        close(descriptor);
        unlink(replacement->temporary.c_str());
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
    bool ok = fflush(file) == 0 && ferror(file) == 0;
    ok = fsync(fileno(file)) == 0 && ok;
    ok = fclose(file) == 0 && ok;
    if (!ok || rename(replacement->temporary.c_str(), replacement->path.c_str()) != 0) {
        unlink(replacement->temporary.c_str());
        return false;
    }
    SyncFolder(replacement->path);
    return true;
}

void AbandonFileReplacement(FileReplacement *replacement)
{
    if (!replacement->file)
        return;
    fclose(replacement->file);
    replacement->file = nullptr;
    unlink(replacement->temporary.c_str());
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
