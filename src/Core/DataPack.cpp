/*
 * Holds the loaded data packs and one file table shared by all of them. Loading a pack checks its
 * header, reads its table rows into the free slots after the entries already loaded, and can copy
 * the whole file into memory. Opening a packed file hashes its path, finds the entry and points
 * the file either into that in-memory copy or at the entry's offset through a new handle on the
 * pack file. A scrambled entry gets its descrambler keys from the same path hash. Packs are only
 * appended, in load order; UnloadDataPacks frees every buffer and empties both tables.
 */
#include "Core/DataPack.hpp"

#include <cstdlib>
#include <cstring>

#include "Core/ByteOrder.hpp"
#include "Core/DataFile.hpp"
#include "Core/Descrambler.hpp"
#include "Core/EngineCore.hpp"
#include "Core/Log.hpp"

// Slots 0 to dataPackCount - 1 are loaded; LoadDataPack refuses a pack once the count reaches
// DATAPACK_COUNT.
DataPack dataPacks[DATAPACK_COUNT];
uint8_t dataPackCount = 0;
// Entries of all packs sit back to back in load order, and dataFileCount is the used prefix.
DataPackEntry dataPackEntries[DATAFILE_COUNT];
uint16_t dataFileCount = 0;

void UnloadDataPacks()
{
    for (int32_t p = 0; p < DATAPACK_COUNT; ++p) {
        // Freed before the memset clears the pointer; packs read from disk hold null here, which
        // free ignores.
        free(dataPacks[p].fileBuffer);
        memset(&dataPacks[p], 0, sizeof(dataPacks[p]));
    }
    memset(dataPackEntries, 0, sizeof(dataPackEntries));
    dataPackCount = 0;
    dataFileCount = 0;
    dataPackLoaded = 0;
}

// Reverses each group of four bytes, so digest bytes 0,1,2,3 become table bytes 3,2,1,0; each
// function undoes the other.
void PackHashToTable(const HashMD5 &hash, uint8_t table[16])
{
    for (int32_t word = 0; word < 4; ++word) {
        for (int32_t b = 0; b < 4; ++b)
            table[word * 4 + b] = hash.bytes[word * 4 + 3 - b];
    }
}

HashMD5 PackHashFromTable(const uint8_t table[16])
{
    HashMD5 hash;
    for (int32_t word = 0; word < 4; ++word) {
        for (int32_t b = 0; b < 4; ++b)
            hash.bytes[word * 4 + b] = table[word * 4 + 3 - b];
    }
    return hash;
}

bool HashDataPath(const char *path, HashMD5 *hash)
{
    if (!path || !hash)
        return false;
    // Holds at most 1023 characters plus the terminator; a 1024-character path returns false
    // before anything is hashed.
    char lowered[1024];
    int32_t length = 0;
    for (; path[length]; ++length) {
        if (length >= (int32_t)sizeof(lowered) - 1)
            return false;
        char c = path[length];
        // Only ASCII A-Z change case, so "Data\Music.ogg" and "data/music.ogg" get the same hash,
        // while bytes above 0x7F pass unchanged.
        if (c >= 'A' && c <= 'Z')
            c = (char)(c - 'A' + 'a');
        else if (c == '\\')
            c = '/';
        lowered[length] = c;
    }
    lowered[length] = 0;
    // The terminator is not part of the hashed bytes.
    Md5Hash(hash->bytes, lowered, length);
    return true;
}

bool ReadPackRow(const uint8_t row[DATAPACK_ENTRY_SIZE], int64_t packSize, DataPackEntry *entry)
{
    // Row bytes 0-15 are the hash, 16-19 the offset and 20-23 the size word.
    const uint32_t sizeWord = LoadLE32(row + 20);
    entry->hash = PackHashFromTable(row);
    entry->offset = LoadLE32(row + 16);
    // A size word of 0x80000010 gives size 16 with scrambled set.
    entry->size = (int32_t)(sizeWord & DATAPACK_SIZE_MASK);
    entry->scrambled = (sizeWord & DATAPACK_SCRAMBLED_BIT) ? 1 : 0;
    // Summed in 64 bits so a large offset plus size cannot wrap; an entry that ends exactly at the
    // end of the file is accepted.
    return (int64_t)entry->offset + entry->size <= packSize;
}

const DataPackEntry *FindDataPackEntry(const HashMD5 &hash)
{
    // First match in table order wins, so a hash found in two packs resolves to the earlier-loaded
    // one.
    for (int32_t e = 0; e < dataFileCount; ++e) {
        if (dataPackEntries[e].hash == hash)
            return &dataPackEntries[e];
    }
    return nullptr;
}

namespace {

// Reads and checks the file table into the free entries after the loaded ones; false (logged) when
// the table or one of its entries does not fit the pack file.
bool ReadPackTable(OpenFileState *file, const char *path, int32_t fileCount, bool32 loadToMemory)
{
    const int64_t packSize = file->size;
    // Example: 2 entries need 8 + 2 * 24 = 56 bytes. No row is read when the table cannot fit.
    if ((int64_t)DATAPACK_HEADER_SIZE + (int64_t)DATAPACK_ENTRY_SIZE * fileCount > packSize) {
        PrintLog(LogNormal, "Data pack %s: the file table reaches past the end of the file", path);
        return false;
    }

    for (int32_t i = 0; i < fileCount; ++i) {
        uint8_t row[DATAPACK_ENTRY_SIZE];
        if (ReadBytes(file, row, DATAPACK_ENTRY_SIZE) != DATAPACK_ENTRY_SIZE) {
            PrintLog(LogNormal, "Data pack %s: the file table could not be read", path);
            return false;
        }

        // Rows are written straight into the shared table past dataFileCount without advancing it;
        // on failure LoadDataPack zeroes them.
        DataPackEntry &entry = dataPackEntries[dataFileCount + i];
        if (!ReadPackRow(row, packSize, &entry)) {
            PrintLog(LogNormal, "Data pack %s: entry %d (offset %u, size %d) reaches past the end of the file", path, i,
                     entry.offset, entry.size);
            return false;
        }
        entry.inMemory = loadToMemory ? 1 : 0;
        // The slot this pack will take, since dataPackCount is advanced only after the whole load
        // succeeds.
        entry.packIndex = dataPackCount;
    }
    return true;
}

} // namespace

bool32 LoadDataPack(const char *name, bool32 loadToMemory)
{
    if (!name)
        return 0;
    if (dataPackCount >= DATAPACK_COUNT) {
        PrintLog(LogNormal, "Data pack %s not loaded: %d packs are loaded already", name, (int32_t)DATAPACK_COUNT);
        return 0;
    }

    DataPack *pack = &dataPacks[dataPackCount];
    // Cleared first so a refused load leaves the slot empty.
    memset(pack, 0, sizeof(*pack));

    char fullPath[sizeof(pack->path)];
    int32_t length = snprintf(fullPath, sizeof(fullPath), "%s%s", basePath, name);
    // snprintf returns the length it wanted, so any value that does not fit the buffer means the
    // path was cut off.
    if (length < 0 || (size_t)length >= sizeof(fullPath)) {
        PrintLog(LogNormal, "Data pack not loaded (path too long): %s%s", basePath, name);
        return 0;
    }

    // A mod may supply the pack; no pack and no base path are consulted for it.
    OpenFileState file = {};
    file.external = 1;
    char openedPath[sizeof(pack->path)];
    if (!OpenFileGetPath(&file, fullPath, FileModeRead, openedPath, sizeof(openedPath)))
        return 0;

    uint8_t header[DATAPACK_HEADER_SIZE];
    if (ReadBytes(&file, header, DATAPACK_HEADER_SIZE) != DATAPACK_HEADER_SIZE || memcmp(header, "KOBU", 4) != 0) {
        PrintLog(LogNormal, "Data pack %s not loaded: it is not a data pack", openedPath);
        CloseFile(&file);
        return 0;
    }

    // Bytes 6-7 as a little-endian count, 0 to 65535; only the first four header bytes are
    // checked.
    const int32_t fileCount = header[6] | (header[7] << 8);
    const int32_t room = DATAFILE_COUNT - dataFileCount;
    if (fileCount > room) {
        PrintLog(LogNormal, "Data pack %s not loaded: it holds %d files and the file table has room for %d", openedPath,
                 fileCount, room);
        CloseFile(&file);
        return 0;
    }

    bool loaded = ReadPackTable(&file, openedPath, fileCount, loadToMemory);

    uint8_t *buffer = nullptr;
    if (loaded && loadToMemory) {
        // At least one byte is asked for so an empty file does not call malloc(0).
        buffer = (uint8_t *)malloc(file.size > 0 ? (size_t)file.size : 1);
        // The table read moved the position. The buffer holds the whole file, so entry offsets
        // index it directly.
        Seek(&file, 0);
        if (!buffer || ReadBytes(&file, buffer, file.size) != file.size) {
            PrintLog(LogNormal, "Data pack %s not loaded: the file could not be read into memory", openedPath);
            free(buffer);
            buffer = nullptr;
            loaded = false;
        }
    }
    CloseFile(&file);

    if (!loaded) {
        // Clears whatever rows ReadPackTable wrote; fileCount is at most room, so this stays
        // inside the table.
        memset(&dataPackEntries[dataFileCount], 0, sizeof(DataPackEntry) * (size_t)fileCount);
        return 0;
    }

    // The path OpenFileGetPath resolved, which later disk reads reopen.
    memcpy(pack->path, openedPath, sizeof(pack->path));
    pack->fileBuffer = buffer;
    pack->fileCount = fileCount;
    dataPackCount++;
    // Cannot overflow: fileCount is at most the room left under DATAFILE_COUNT.
    dataFileCount = (uint16_t)(dataFileCount + fileCount);
    dataPackLoaded = 1;
    return 1;
}

bool32 OpenPackedFile(OpenFileState *file, const char *path)
{
    // A file that already has a handle is refused.
    if (!file || file->handle)
        return 0;

    HashMD5 hash;
    if (!path || !HashDataPath(path, &hash)) {
        PrintLog(LogNormal, "Data file not found: %s", path ? path : "(null)");
        return 0;
    }

    const DataPackEntry *entry = FindDataPackEntry(hash);
    if (!entry || entry->packIndex < 0 || entry->packIndex >= dataPackCount) {
        PrintLog(LogNormal, "Data file not found: %s", path);
        return 0;
    }

    const DataPack &pack = dataPacks[entry->packIndex];
    file->inMemory = entry->inMemory;
    if (entry->inMemory) {
        // The file borrows the pack's buffer, which UnloadDataPacks frees.
        file->handle = pack.fileBuffer + entry->offset;
        file->readPointer = pack.fileBuffer + entry->offset;
    }
    else {
        // Each open makes its own FILE handle, so several entries of one pack can be read at once
        // with separate positions.
        FILE *handle = fopen(pack.path, "rb");
        if (!handle) {
            PrintLog(LogNormal, "File not found (Unable to open datapack): %s", path);
            return 0;
        }
        fseeko(handle, (off_t)entry->offset, SEEK_SET);
        file->handle = handle;
        file->readPointer = nullptr;
    }

    file->size = entry->size;
    file->readPos = 0;
    file->fileOffset = (int32_t)entry->offset;
    file->scrambled = entry->scrambled;
    file->packed = 1;
    // Reset, then keyed with the hash used for the lookup; position 0 is the entry's first byte.
    file->descrambler = {};
    if (entry->scrambled)
        SetupFileKeys(&file->descrambler, hash, entry->size);

    PrintLog(LogNormal, "Loaded data file %s", path);
    return 1;
}
