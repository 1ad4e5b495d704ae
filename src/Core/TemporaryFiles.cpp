#include "Core/TemporaryFiles.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>

#include "Core/Log.hpp"

namespace {

// The names (without their folder) of the temporaries this process is writing. A name is added
// before its file is created, so a folder read that sees the file also sees the name here.
std::mutex writingLock;
std::set<std::string> writing;

std::string NameOf(const std::string &path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void MarkWriting(const std::string &temporary, bool on)
{
    std::lock_guard lock(writingLock);
    if (on)
        writing.insert(NameOf(temporary));
    else
        writing.erase(NameOf(temporary));
}

bool IsWriting(const char *name)
{
    std::lock_guard lock(writingLock);
    return writing.count(name) != 0;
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

// The process that wrote a temporary of this name: the name is "<file name>.<pid>-<count>-
// <clock>.tmp" with every number as CreateTemporary writes it. 0 for any other name.
pid_t WriterOf(const char *name, const std::string &fileName)
{
    if (strncmp(name, fileName.c_str(), fileName.size()) != 0 || name[fileName.size()] != '.')
        return 0;
    const char *text = name + fileName.size() + 1;
    uint64_t pid = 0, count = 0, clock = 0;
    if (!ReadNumber(text, 10, INT32_MAX, &pid) || pid == 0 || *text++ != '-' ||
        !ReadNumber(text, 10, UINT32_MAX, &count) || *text++ != '-' || !ReadNumber(text, 16, 999999999, &clock) ||
        strcmp(text, ".tmp") != 0)
        return 0;
    return (pid_t)pid;
}

bool WriterGone(pid_t pid, const char *name)
{
    // The same number may have been another process's before this one's: what this process is
    // not writing is a leftover.
    if (pid == getpid())
        return !IsWriting(name);
    return kill(pid, 0) != 0 && errno == ESRCH;
}

bool IsRegularFile(DIR *dir, const dirent *entry)
{
    if (entry->d_type != DT_UNKNOWN)
        return entry->d_type == DT_REG;
    struct stat info;
    return fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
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
    for (int attempt = 0; attempt < 64; ++attempt) {
        timespec now = {};
        clock_gettime(CLOCK_REALTIME, &now);
        char unique[64];
        snprintf(unique, sizeof(unique), ".%ld-%" PRIu32 "-%lx.tmp", (long)getpid(), counter.fetch_add(1),
                 (unsigned long)now.tv_nsec);
        *temporary = path + unique;
        MarkWriting(*temporary, true);
        const int descriptor = open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0)
            return descriptor;
        const int error = errno;
        MarkWriting(*temporary, false);
        if (error != EEXIST) {
            errno = error;
            return -1;
        }
    }
    return -1;
}

void ReleaseTemporary(const std::string &temporary)
{
    MarkWriting(temporary, false);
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
        const pid_t pid = WriterOf(entry->d_name, fileName);
        if (pid == 0 || !IsRegularFile(dir, entry) || !WriterGone(pid, entry->d_name))
            continue;
        if (unlinkat(dirfd(dir), entry->d_name, 0) == 0)
            PrintLog(LogNormal, "Removed the temporary file %s/%s that an earlier write left", folder.c_str(),
                     entry->d_name);
    }
    closedir(dir);
}
