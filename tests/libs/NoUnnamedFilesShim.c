// Preloaded into a test's helper programs (LD_PRELOAD), this library makes the file system look
// like one without unnamed files: every open with O_TMPFILE fails with EOPNOTSUPP. It also widens
// the moment between a writer's creation of a file and its lock: an open that creates a file named
// "*.tmp" or "*.new" (O_CREAT | O_EXCL) waits before it returns.
//
// Environment:
//   KOBU_SHIM_CREATE_PAUSE_US  how long that wait is, in microseconds (2000 when unset)
//   KOBU_SHIM_REFUSE           words naming more the file system cannot do: "noreplace" (renameat2
//                              with flags fails with EINVAL), "link" (link and linkat fail with
//                              EPERM, as on file systems without hard links)
//
// Written in C and built without the sanitizers: it only forwards calls to the next library.

#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef int (*OpenCall)(const char *, int, ...);
typedef int (*OpenAtCall)(int, const char *, int, ...);

static int IsUnnamed(int flags)
{
    return (flags & O_TMPFILE) == O_TMPFILE;
}

// The mode argument, present when the file may be created.
static mode_t ModeOf(int flags, va_list args)
{
    return (flags & O_CREAT) || IsUnnamed(flags) ? (mode_t)va_arg(args, int) : 0;
}

static int EndsWith(const char *text, const char *ending)
{
    const size_t length = strlen(text), endingLength = strlen(ending);
    return length >= endingLength && strcmp(text + length - endingLength, ending) == 0;
}

static int Refuses(const char *what)
{
    const char *refused = getenv("KOBU_SHIM_REFUSE");
    return refused && strstr(refused, what);
}

static void PauseAfterCreation(const char *path, int flags, int result)
{
    if (result < 0 || (flags & (O_CREAT | O_EXCL)) != (O_CREAT | O_EXCL) ||
        !(EndsWith(path, ".tmp") || EndsWith(path, ".new")))
        return;
    const char *setting = getenv("KOBU_SHIM_CREATE_PAUSE_US");
    const long microseconds = setting ? atol(setting) : 2000;
    struct timespec left = {microseconds / 1000000, (microseconds % 1000000) * 1000};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

static int OpenThrough(const char *name, const char *path, int flags, mode_t mode)
{
    if (IsUnnamed(flags)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    const OpenCall next = (OpenCall)dlsym(RTLD_NEXT, name);
    const int result = next(path, flags, mode);
    const int error = errno;
    PauseAfterCreation(path, flags, result);
    errno = error;
    return result;
}

static int OpenAtThrough(const char *name, int folder, const char *path, int flags, mode_t mode)
{
    if (IsUnnamed(flags)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    const OpenAtCall next = (OpenAtCall)dlsym(RTLD_NEXT, name);
    const int result = next(folder, path, flags, mode);
    const int error = errno;
    PauseAfterCreation(path, flags, result);
    errno = error;
    return result;
}

int open(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    return OpenThrough("open", path, flags, mode);
}

int open64(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    return OpenThrough("open64", path, flags, mode);
}

int openat(int folder, const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    return OpenAtThrough("openat", folder, path, flags, mode);
}

int openat64(int folder, const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    return OpenAtThrough("openat64", folder, path, flags, mode);
}

int renameat2(int oldFolder, const char *oldPath, int newFolder, const char *newPath, unsigned int flags)
{
    if (flags != 0 && Refuses("noreplace")) {
        errno = EINVAL;
        return -1;
    }
    typedef int (*Call)(int, const char *, int, const char *, unsigned int);
    const Call next = (Call)dlsym(RTLD_NEXT, "renameat2");
    return next(oldFolder, oldPath, newFolder, newPath, flags);
}

int link(const char *from, const char *to)
{
    if (Refuses("link")) {
        errno = EPERM;
        return -1;
    }
    typedef int (*Call)(const char *, const char *);
    const Call next = (Call)dlsym(RTLD_NEXT, "link");
    return next(from, to);
}

int linkat(int fromFolder, const char *from, int toFolder, const char *to, int flags)
{
    if (Refuses("link")) {
        errno = EPERM;
        return -1;
    }
    typedef int (*Call)(int, const char *, int, const char *, int);
    const Call next = (Call)dlsym(RTLD_NEXT, "linkat");
    return next(fromFolder, from, toFolder, to, flags);
}
