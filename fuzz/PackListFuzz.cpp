// Fuzz target: any bytes as a data pack file listed by kobupack (kobupack --list), with the paths
// of the seeds' entries known for naming. The listing reads no row the file does not hold, and its
// verdict on whether the engine loads the pack is the engine loader's own.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Core/DataFile.hpp"
#include "Core/DataPack.hpp"
#include "FuzzSupport.hpp"
#include "packwriter/PackListing.hpp"
#include "packwriter/PackTool.hpp"

namespace {

// The paths of the seeds' entries (PackListSeeds.cpp).
const std::vector<std::string> knownPaths = {"Data/Game/GameConfig.bin", "Data/Stages/Field/Act1.bin",
                                             "Bytecode/Field.bin"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    const std::string path = FuzzLooseFile("Data.kobu", data, size);

    PackListing listing;
    std::string error;
    const bool read = ReadPackListing(path, knownPaths, &listing, &error);
    if (read) {
        FuzzCheck(listing.entries.size() <= (size_t)listing.fileCount, "more rows listed than the header counts");
        FuzzCheck(DATAPACK_HEADER_SIZE + (int64_t)DATAPACK_ENTRY_SIZE * (int64_t)listing.entries.size() <=
                      listing.fileSize,
                  "a row listed past the end of the file");
        FuzzCheck(listing.loads || !listing.report.errors.empty(), "a refused pack without its reason");
    }
    FuzzCheck(read == error.empty(), "a listing that failed without saying why");
    FuzzCheck((LoadDataPack("Data.kobu", 0) != 0) == (read && listing.loads),
              "the listing's verdict differs from the engine loader's");
    UnloadDataPacks();

    // The tool's own printing of the same file.
    static FILE *const devNull = fopen("/dev/null", "w");
    const char *const argv[] = {"kobupack", "--list", path.c_str()};
    if (devNull)
        RunPackTool(3, argv, devNull, devNull);
    return 0;
}
