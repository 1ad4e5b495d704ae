/*
 * Checks the names that mod data gives for entries inside a mod, finds files whose letter case
 * differs from the path asked for, and splits comma-separated lists into trimmed pieces.
 */
#include "Mods/ModPaths.hpp"

#include <cctype>
#include <sys/stat.h>

#include "Core/PathResolve.hpp"

bool IsPlainComponent(const std::string &name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of("/\\") == std::string::npos;
}

std::string FindFileNoCase(const std::string &path)
{
    struct stat info;
    // An exact match is tried first, so the case-free search runs only for misses.
    if (stat(path.c_str(), &info) == 0)
        return path;
    // The resolved path is written into a buffer 16 bytes longer than the asked path and is cut at
    // its first NUL.
    std::string resolved(path.size() + 16, '\0');
    if (!ResolvePathNoCase(path.c_str(), resolved.data(), resolved.size(), false))
        return std::string();
    resolved.resize(resolved.find('\0'));
    return resolved;
}

std::string FileToWrite(const std::string &path)
{
    std::string found = FindFileNoCase(path);
    return found.empty() ? path : found;
}

bool IsFolder(const std::string &path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string TrimSpaces(const std::string &text)
{
    size_t start = 0;
    size_t end = text.size();
    // The cast keeps bytes above 127 out of isspace's negative range, where its behaviour is
    // undefined.
    while (start < end && isspace((unsigned char)text[start]))
        ++start;
    while (end > start && isspace((unsigned char)text[end - 1]))
        --end;
    return text.substr(start, end - start);
}

std::vector<std::string> SplitModNameList(const std::string &text)
{
    std::vector<std::string> names;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        // Example: "a, b,,c," gives "a", "b", "", "c" and ""; empty text gives one empty piece.
        names.push_back(TrimSpaces(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return names;
}
