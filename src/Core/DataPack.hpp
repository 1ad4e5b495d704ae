#pragma once
// The data pack tables: the loaded packs and the file table of every entry they hold.
//
// Pack file layout (little-endian unless stated):
//   0  "KOBU", then 'v' and the generation character ('3', '4' or '5')
//   6  u16 file count n
//   8  n table entries of 24 bytes:
//        16 bytes  MD5 of the lower-cased path, as four big-endian words; word k is digest
//                  bytes 4k..4k+3 read little-endian (each group of four bytes reversed)
//        u32       offset of the file's bytes from the start of the pack file
//        u32       bits 0-30 size in bytes, bit 31 the entry is scrambled
//   file data at the entries' offsets

#include <cstdint>

#include "Core/Hash.hpp"

constexpr int32_t DATAPACK_COUNT = 4;
constexpr int32_t DATAFILE_COUNT = 4096;

constexpr int32_t DATAPACK_HEADER_SIZE = 8;
constexpr int32_t DATAPACK_ENTRY_SIZE = 24;
constexpr uint32_t DATAPACK_SCRAMBLED_BIT = 0x80000000u;
constexpr uint32_t DATAPACK_SIZE_MASK = 0x7FFFFFFFu;

struct DataPack {
    char path[0x100];    // full path of the pack file
    uint8_t *fileBuffer; // the whole pack file, or null when entries are read from disk
    int32_t fileCount;
};

struct DataPackEntry {
    HashMD5 hash; // digest byte order
    int32_t size;
    uint32_t offset; // from the start of the pack file
    uint8_t scrambled;
    uint8_t inMemory;
    int32_t packIndex; // record of dataPacks
};

extern DataPack dataPacks[DATAPACK_COUNT];
extern uint8_t dataPackCount;
extern DataPackEntry dataPackEntries[DATAFILE_COUNT];
extern uint16_t dataFileCount;

// Frees every pack buffer and empties both tables; afterwards no pack is loaded.
void UnloadDataPacks();

// Converts between a digest and the 16 bytes of a pack table entry (each group of four reversed).
void PackHashToTable(const HashMD5 &hash, uint8_t table[16]);
HashMD5 PackHashFromTable(const uint8_t table[16]);

// The hash under which a data path is stored: MD5 of the path with the letters A-Z lower-cased and
// "\" turned into "/". False when the path does not fit the 1024-byte lookup buffer.
bool HashDataPath(const char *path, HashMD5 *hash);

// Reads one file-table row into entry's hash, offset, size and scrambled flag. False when the entry
// reaches past the end of a pack file of packSize bytes (the engine then refuses the pack).
bool ReadPackRow(const uint8_t row[DATAPACK_ENTRY_SIZE], int64_t packSize, DataPackEntry *entry);

// The entry of a hash, first match in table order; null when the pack has none.
const DataPackEntry *FindDataPackEntry(const HashMD5 &hash);
