#include "User/UserFiles.hpp"

#include <cstdio>
#include <unistd.h>

#include "Core/DataFile.hpp"
#include "Core/Log.hpp"
#include "Mods/ModServices.hpp"

namespace {

constexpr size_t UserPathSize = 0x400;

// The user file's path; false when it does not fit.
bool UserFilePath(const char *name, char *path)
{
    const char *folder = modSaveFolder[0] ? modSaveFolder : basePath;
    const int32_t length = snprintf(path, UserPathSize, "%s%s", folder, name ? name : "");
    return length >= 0 && (size_t)length < UserPathSize;
}

bool WriteWhole(FILE *file, const void *buffer, uint32_t size)
{
    if (size && fwrite(buffer, 1, size, file) != size)
        return false;
    return fflush(file) == 0 && fsync(fileno(file)) == 0;
}

} // namespace

int32_t LoadUserFile(const char *name, void *buffer, uint32_t size)
{
    char path[UserPathSize];
    if (!UserFilePath(name, path)) {
        PrintLog(LogNormal, "Attempting to load user file: %s", name ? name : "");
        PrintLog(LogNormal, "Nope!");
        return 0;
    }
    PrintLog(LogNormal, "Attempting to load user file: %s", path);
    FILE *file = fopen(path, "rb");
    if (!file) {
        PrintLog(LogNormal, "Nope!");
        return 0;
    }
    fseeko(file, 0, SEEK_END);
    const off_t length = ftello(file);
    fseeko(file, 0, SEEK_SET);
    const uint64_t wanted = length < 0 ? 0 : (uint64_t)length < size ? (uint64_t)length : size;
    if (wanted && buffer) {
        // A short read leaves the buffer's remaining bytes as they were.
        const size_t got = fread(buffer, 1, (size_t)wanted, file);
        (void)got;
    }
    fclose(file);
    return 1;
}

int32_t SaveUserFile(const char *name, void *buffer, uint32_t size)
{
    char path[UserPathSize];
    char temporary[UserPathSize + 8];
    const bool havePath = UserFilePath(name, path);
    PrintLog(LogNormal, "Attempting to save user file: %s", havePath ? path : (name ? name : ""));
    if (!havePath || (size && !buffer)) {
        PrintLog(LogNormal, "Nope!");
        return 0;
    }
    snprintf(temporary, sizeof(temporary), "%s.tmp", path);
    FILE *file = fopen(temporary, "wb");
    if (!file) {
        PrintLog(LogNormal, "Nope!");
        return 0;
    }
    const bool written = WriteWhole(file, buffer, size);
    if (fclose(file) != 0 || !written || rename(temporary, path) != 0) {
        remove(temporary);
        PrintLog(LogNormal, "Nope!");
        return 0;
    }
    return 1;
}
