#include "Core/KeepBeside.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int32_t MaxCopies = 100;

// The whole content of a file; false when it cannot be read (errno tells why).
bool ReadFileBytes(const std::string &path, std::string *bytes)
{
    FILE *file = fopen(path.c_str(), "rbe");
    if (!file)
        return false;
    char block[4096];
    size_t got;
    while ((got = fread(block, 1, sizeof(block), file)) > 0)
        bytes->append(block, got);
    const bool ok = !ferror(file);
    fclose(file);
    if (!ok)
        errno = EIO;
    return ok;
}

// A new file of the given bytes, flushed to disk; false when the name is taken (errno EEXIST) or
// the file cannot be written whole (then it is removed).
bool WriteNewFile(const std::string &path, const std::string &bytes)
{
    FILE *file = fopen(path.c_str(), "wbxe");
    if (!file)
        return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && fflush(file) == 0;
    ok = fsync(fileno(file)) == 0 && ok;
    ok = fclose(file) == 0 && ok;
    if (!ok) {
        unlink(path.c_str());
        errno = EIO;
    }
    return ok;
}

} // namespace

KeepBesideResult KeepFileBeside(const std::string &path, std::string *copy)
{
    std::string bytes;
    if (!ReadFileBytes(path, &bytes))
        return errno == ENOENT ? NothingToKeep : NotKept;
    for (int32_t n = 1; n <= MaxCopies; ++n) {
        const std::string name = path + ".bad" + (n == 1 ? std::string() : "." + std::to_string(n));
        if (WriteNewFile(name, bytes)) {
            if (copy)
                *copy = name;
            return KeptBeside;
        }
        if (errno != EEXIST)
            break;
    }
    return NotKept;
}
