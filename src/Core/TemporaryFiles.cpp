#include "Core/TemporaryFiles.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "Core/Log.hpp"

namespace {

std::string NameOf(const std::string &path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads a number written as "%d"-style decimal (base 10) or "%x" (base 16, lower case): at least
// one digit, no leading zero but for 0 itself, at most max. Advances text past the digits.
bool ReadNumber(const char *&text, int base, uint64_t max, uint64_t *value)
{
    auto digit = [base](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (base == 16 && c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    const char *start = text;
    uint64_t number = 0;
    for (int d; (d = digit(*text)) >= 0; ++text) {
        if (number > (max - (uint64_t)d) / (uint64_t)base)
            return false;
        number = number * (uint64_t)base + (uint64_t)d;
    }
    if (text == start || (*start == '0' && text - start > 1))
        return false;
    *value = number;
    return true;
}

// Whether a name is "<file name>.<pid>-<count>-<clock><ending>" with every number as
// CreateTemporary writes it.
bool IsWriterName(const char *name, const std::string &fileName, const char *ending)
{
    if (strncmp(name, fileName.c_str(), fileName.size()) != 0 || name[fileName.size()] != '.')
        return false;
    const char *text = name + fileName.size() + 1;
    uint64_t pid = 0, count = 0, clock = 0;
    return ReadNumber(text, 10, INT32_MAX, &pid) && pid != 0 && *text++ == '-' &&
           ReadNumber(text, 10, UINT32_MAX, &count) && *text++ == '-' && ReadNumber(text, 16, 999999999, &clock) &&
           strcmp(text, ending) == 0;
}

constexpr const char *TemporaryEnding = ".tmp";
constexpr const char *PreNameEnding = ".new";

// How old a file under a pre-name must be before a remover takes it for a leftover. A writer locks
// its pre-named file a moment after making it; until then the file has the time it was made. (That
// time is the file system's: a network server whose clock runs a minute behind makes new files
// look old, and then a writer whose file was taken before its lock starts over.)
constexpr time_t PreNameLeftoverSeconds = 60;

bool IsRegularFile(DIR *dir, const dirent *entry)
{
    if (entry->d_type != DT_UNKNOWN)
        return entry->d_type == DT_REG;
    struct stat info;
    return fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
}

bool SameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the name in the folder still leads to the open file.
bool NameLeadsTo(int folder, const char *name, int descriptor)
{
    struct stat named, opened;
    return fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && fstat(descriptor, &opened) == 0 &&
           SameFile(named, opened);
}

// A file system without locks: nobody can take a temporary's lock there, so no remover removes
// one, and writers go on without theirs.
bool LocksUnsupported(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP || error == EINVAL;
}

// Takes the lock of a new temporary; waits for a remover that is looking at the file.
bool LockWriter(int descriptor)
{
    int result;
    while ((result = flock(descriptor, LOCK_EX)) != 0 && errno == EINTR) {
    }
    return result == 0 || LocksUnsupported(errno);
}

// Takes the lock of a new temporary; when it cannot be had, closes the descriptor, keeping errno.
bool LockOrClose(int descriptor)
{
    if (LockWriter(descriptor))
        return true;
    const int error = errno;
    close(descriptor);
    errno = error;
    return false;
}

// Whether the file was last modified more than seconds ago by the wall clock. A time ahead of the
// clock is recent.
bool ModifiedLongAgo(const struct stat &info, time_t seconds)
{
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    return info.st_mtim.tv_sec < now.tv_sec - seconds;
}

// Removes one temporary when nobody holds its lock and it was last modified more than
// minimumSeconds ago. The file is opened, locked without waiting, and removed only while the name
// still leads to the locked file: a file put under the same name since (by a writer that then
// holds its own lock) is never touched. True when it was removed.
bool RemoveWhenUnlocked(int folder, const char *name, time_t minimumSeconds)
{
    const int descriptor = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat opened;
    bool removed = false;
    if (fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
        (minimumSeconds == 0 || ModifiedLongAgo(opened, minimumSeconds)) &&
        flock(descriptor, LOCK_EX | LOCK_NB) == 0 && NameLeadsTo(folder, name, descriptor))
        removed = unlinkat(folder, name, 0) == 0;
    close(descriptor); // lets go of the lock
    return removed;
}

// The errno of CreateLockedUnnamed when the system cannot make unnamed files in the folder or link
// them under a name: the caller makes the file under its name.
constexpr int UnnamedUnavailable = EOPNOTSUPP;

// An unnamed file in the folder (O_TMPFILE), locked, then linked under the name. The descriptor,
// or -1 with errno EEXIST (the name is taken), UnnamedUnavailable, or the error of the creation.
int CreateLockedUnnamed(const std::string &folder, const std::string &name)
{
    const int descriptor = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        // Kernels and file systems without unnamed files answer with one of these.
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL || errno == ENOENT)
            errno = UnnamedUnavailable;
        return -1;
    }
    if (!LockOrClose(descriptor))
        return -1;
    // The descriptor's own entry in /proc gives the unnamed file a name without privileges.
    char self[64];
    snprintf(self, sizeof(self), "/proc/self/fd/%d", descriptor);
    if (linkat(AT_FDCWD, self, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return descriptor;
    const int error = errno;
    close(descriptor);
    errno = error == EEXIST ? EEXIST : UnnamedUnavailable;
    return -1;
}

// A file made under the pre-name (which no remover takes for a leftover while it is new), locked,
// and only then renamed to the temporary's name without replacing any file there: no remover ever
// sees it unlocked under a temporary's name. Where the file system cannot rename without
// replacing, the file gets the name as a second link and loses the pre-name; where it cannot make
// that link either, the file stays under its pre-name, locked, as the temporary. The descriptor
// with *temporary set to the file's name, or -1 with errno EEXIST (a name is taken, or the file
// was taken from under the pre-name before it was locked) or the error of the creation.
int CreateLockedPreNamed(const std::string &preName, const std::string &name, std::string *temporary)
{
    const int descriptor = open(preName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return -1;
    if (!LockWriter(descriptor)) {
        const int error = errno;
        if (NameLeadsTo(AT_FDCWD, preName.c_str(), descriptor))
            unlink(preName.c_str());
        close(descriptor);
        errno = error;
        return -1;
    }
    // Removers take a pre-named file only once it is a minute old, so only a writer stopped for that
    // long between the creation and the lock ever finds its file gone (or another in its place).
    if (!NameLeadsTo(AT_FDCWD, preName.c_str(), descriptor)) {
        close(descriptor);
        errno = EEXIST;
        return -1;
    }
    int error = renameat2(AT_FDCWD, preName.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
    if (error != 0 && error != EEXIST) {
        // The file system refuses the flag (or the rename): a second name never replaces a file.
        error = link(preName.c_str(), name.c_str()) == 0 ? 0 : errno;
        if (error == 0)
            unlink(preName.c_str());
    }
    if (error == 0) {
        *temporary = name;
        return descriptor;
    }
    if (error != EEXIST) {
        // Neither works here: the locked pre-named file is as good a temporary, and a leftover of
        // it still goes, only later.
        *temporary = preName;
        return descriptor;
    }
    // The name is another file's. The pre-name still leads to this locked file.
    unlink(preName.c_str());
    close(descriptor);
    errno = EEXIST;
    return -1;
}

} // namespace

std::string FolderOf(const std::string &path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

int CreateTemporary(const std::string &path, std::string *temporary)
{
    static std::atomic<uint32_t> counter{0};
    const std::string folder = FolderOf(path);
    bool unnamedFirst = true;
    for (int attempt = 0; attempt < 64; ++attempt) {
        timespec now = {};
        clock_gettime(CLOCK_REALTIME, &now);
        char unique[64];
        snprintf(unique, sizeof(unique), ".%ld-%" PRIu32 "-%lx", (long)getpid(), counter.fetch_add(1),
                 (unsigned long)now.tv_nsec);
        const std::string name = path + unique + TemporaryEnding;

        // Where the file system can, the file is made without a name, locked, and only then given
        // its name: no remover ever sees it unlocked.
        if (unnamedFirst) {
            const int descriptor = CreateLockedUnnamed(folder, name);
            if (descriptor >= 0) {
                *temporary = name;
                return descriptor;
            }
            if (errno == EEXIST)
                continue;
            if (errno != UnnamedUnavailable)
                return -1;
            unnamedFirst = false;
        }

        const int descriptor = CreateLockedPreNamed(path + unique + PreNameEnding, name, temporary);
        if (descriptor >= 0)
            return descriptor;
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

void RemoveStaleTemporaries(const std::string &path)
{
    const std::string fileName = NameOf(path);
    if (fileName.empty())
        return;
    const std::string folder = FolderOf(path);
    DIR *dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent *entry = readdir(dir)) {
        time_t minimumSeconds;
        if (IsWriterName(entry->d_name, fileName, TemporaryEnding))
            minimumSeconds = 0;
        else if (IsWriterName(entry->d_name, fileName, PreNameEnding))
            minimumSeconds = PreNameLeftoverSeconds;
        else
            continue;
        if (IsRegularFile(dir, entry) && RemoveWhenUnlocked(dirfd(dir), entry->d_name, minimumSeconds))
            PrintLog(LogNormal, "Removed the temporary file %s/%s that an earlier write left", folder.c_str(),
                     entry->d_name);
    }
    closedir(dir);
}
