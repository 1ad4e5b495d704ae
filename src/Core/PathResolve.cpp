/*
 * Checks data paths and resolves letter case on a file system that tells case apart.
 * ResolvePathNoCase builds its result one component at a time in the caller's buffer. It tries
 * each component's exact spelling with lstat first, and scans the folder so far with FindNoCase
 * only when that fails. Append keeps the buffer terminated and refuses any text that would not
 * fit.
 */
#include "Core/PathResolve.hpp"

#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

void NormalizeSeparators(char *path)
{
    if (!path)
        return;
    for (; *path; ++path) {
        if (*path == '\\')
            *path = '/';
    }
}

bool IsContainedDataPath(const char *path)
{
    if (!path)
        return false;
    if (path[0] == '/' || path[0] == '\\')
        return false;
    // A drive letter is a letter in either case (OR with 0x20 lowers ASCII letters) followed by
    // ':', so both "C:" and "c:x" are refused.
    if (((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z') && path[1] == ':')
        return false;

    const char *component = path;
    while (true) {
        const char *end = component;
        while (*end && *end != '/' && *end != '\\')
            ++end;
        // Only a component that is exactly ".." is refused; "..." and "..a" pass, and so does an
        // empty component as in "a//b".
        if (end - component == 2 && component[0] == '.' && component[1] == '.')
            return false;
        // Returns true at the terminator, so an empty path counts as contained.
        if (!*end)
            return true;
        component = end + 1;
    }
}

namespace {

// Appends text to out (holding length bytes) when it fits; keeps out terminated.
bool Append(char *out, size_t outSize, size_t *length, const char *text, size_t textLength)
{
    // The +1 leaves room for the terminator: with outSize 8 and length 5, a 2-byte text fits but a
    // 3-byte one does not.
    if (*length + textLength + 1 > outSize)
        return false;
    memcpy(out + *length, text, textLength);
    *length += textLength;
    out[*length] = 0;
    return true;
}

// Looks for the entry of folder whose name equals name letter case aside; the first in byte order
// wins so the answer does not depend on the directory's order.
bool FindNoCase(const char *folder, const char *name, char *found, size_t foundSize)
{
    // An empty folder string means the working directory.
    DIR *dir = opendir(*folder ? folder : ".");
    if (!dir)
        return false;

    bool any = false;
    while (struct dirent *entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name) != 0)
            continue;
        // Keeps the smallest match by strcmp: an entry not below the one already kept is skipped.
        if (any && strcmp(entry->d_name, found) >= 0)
            continue;
        size_t length = strlen(entry->d_name);
        // A name too long for found is skipped rather than cut.
        if (length + 1 > foundSize)
            continue;
        memcpy(found, entry->d_name, length + 1);
        any = true;
    }
    closedir(dir);
    return any;
}

} // namespace

bool ResolvePathNoCase(const char *path, char *resolved, size_t resolvedSize, bool allowMissingLast)
{
    if (!path || !resolved || resolvedSize == 0)
        return false;

    size_t length = 0;
    resolved[0] = 0;
    const char *cursor = path;
    // An absolute path keeps a single leading '/', however many it had.
    if (*cursor == '/') {
        if (!Append(resolved, resolvedSize, &length, "/", 1))
            return false;
        while (*cursor == '/')
            ++cursor;
    }

    while (*cursor) {
        const char *end = cursor;
        while (*end && *end != '/')
            ++end;
        size_t componentLength = (size_t)(end - cursor);
        // A component followed only by slashes, like "b" in "a/b//", still counts as the last one.
        const bool last = (*end == 0) || (end[strspn(end, "/")] == 0);

        char component[256];
        // A component of 256 bytes or more fails the whole resolution.
        if (componentLength >= sizeof(component))
            return false;
        memcpy(component, cursor, componentLength);
        component[componentLength] = 0;

        const size_t folderLength = length;
        if (!Append(resolved, resolvedSize, &length, component, componentLength))
            return false;

        struct stat info;
        // lstat accepts a symbolic link by its own name, without following it.
        if (lstat(resolved, &info) != 0) {
            // The exact spelling is not there: look for another one in the folder so far.
            resolved[folderLength] = 0;
            length = folderLength;
            char found[256];
            if (FindNoCase(resolved, component, found, sizeof(found))) {
                if (!Append(resolved, resolvedSize, &length, found, strlen(found)))
                    return false;
            }
            else if (last && allowMissingLast) {
                if (!Append(resolved, resolvedSize, &length, component, componentLength))
                    return false;
            }
            else {
                return false;
            }
        }

        cursor = end;
        while (*cursor == '/')
            ++cursor;
        // The separator goes in only when another component follows, so "a/b/" resolves like
        // "a/b".
        if (*cursor && !Append(resolved, resolvedSize, &length, "/", 1))
            return false;
    }
    // A path that appended nothing, such as an empty one, fails.
    return length > 0;
}
