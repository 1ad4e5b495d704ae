#include "Core/WholeFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

bool WriteFileWhole(const char *path, const std::function<bool(FILE *file)> &write)
{
    if (!path || !*path)
        return false;
    // One temporary name per target: a leftover of an earlier crash is simply overwritten.
    const std::string temporary = std::string(path) + ".tmp";
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    FILE *file = fdopen(descriptor, "wb");
    if (!file) {
        close(descriptor);
        unlink(temporary.c_str());
        return false;
    }

    bool written = write(file);
    written = fflush(file) == 0 && written;
    written = ferror(file) == 0 && written;
    written = fsync(fileno(file)) == 0 && written;
    written = fclose(file) == 0 && written;
    if (!written || rename(temporary.c_str(), path) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool WriteFileWhole(const char *path, const void *data, size_t size)
{
    return WriteFileWhole(path, [&](FILE *file) { return size == 0 || fwrite(data, 1, size, file) == size; });
}
