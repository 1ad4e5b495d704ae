// Fuzz target: any bytes as a data pack file, loaded into memory and read from disk, twice over so a
// second pack's entries follow the first's. Every entry the table names is then opened by the paths
// the seeds use, read value by value, sought, skipped and read to its end, scrambled or plain.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Core/DataFile.hpp"
#include "Core/DataPack.hpp"
#include "FuzzSupport.hpp"

namespace {

// The paths of the seeds' entries (DataPackSeeds.cpp).
const char *const entryPaths[] = {"Data/Game/GameConfig.bin", "Data/Fuzz/Plain.bin", "Data/Fuzz/Scrambled.bin",
                                  "Data/Fuzz/Empty.bin", "Data/Fuzz/Long.bin"};

void ReadEntry(const char *path)
{
    OpenFileState file{};
    if (!OpenFile(&file, path, FileModeRead))
        return;
    const int32_t size = file.size;
    FuzzCheck(size >= 0, "an entry has a negative size");
    volatile int32_t sum = ReadInt8(&file) + ReadInt16(&file) + ReadInt32(&file, 0) + ReadInt32(&file, 1);
    Seek(&file, size / 2);
    FuzzCheck(file.readPos == size / 2, "Seek inside an entry missed");
    Skip(&file, -3);
    Skip(&file, 1 << 30);
    FuzzCheck(file.readPos == size, "Skip past an entry's end did not stop at its end");
    Seek(&file, -5);
    std::vector<uint8_t> bytes((size_t)size + 8);
    const int32_t got = ReadBytes(&file, bytes.data(), size + 8);
    FuzzCheck(got == size && file.readPos == size, "reading a whole entry gave another count than its size");
    for (int32_t i = 0; i < got; ++i)
        sum = sum + bytes[(size_t)i];
    sum = sum + ReadInt32(&file, 0);
    CloseFile(&file);
}

void LoadAndRead(const char *name, bool32 loadToMemory)
{
    LoadDataPack(name, loadToMemory);
    LoadDataPack(name, !loadToMemory);
    for (int32_t e = 0; e < dataFileCount; ++e) {
        const DataPackEntry &entry = dataPackEntries[e];
        FuzzCheck(entry.packIndex >= 0 && entry.packIndex < dataPackCount, "an entry names no loaded pack");
        FuzzCheck(entry.size >= 0, "an entry has a negative size");
    }
    for (const char *path : entryPaths)
        ReadEntry(path);
    UnloadDataPacks();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    FuzzLooseFile("Data.kobu", data, size);
    LoadAndRead("Data.kobu", 1);
    LoadAndRead("Data.kobu", 0);
    return 0;
}
