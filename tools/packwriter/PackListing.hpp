#pragma once
// Reading a data pack's header and file table back, for the pack tool's listing: what each entry is
// and whether the engine will load the pack and run it as the generation its header says.

#include <cstdint>
#include <string>
#include <vector>

#include "Core/DataPack.hpp"
#include "packwriter/GamePack.hpp"

struct PackListingEntry {
    DataPackEntry entry; // hash, offset, size and scrambled flag as the table gives them
    std::string path;    // the data path whose lookup hash it is, when a known path has it; else empty
};

struct PackListing {
    char generation = 0;                   // the header's generation character
    int32_t fileCount = 0;                 // the header's file count
    int64_t fileSize = 0;                  // bytes in the pack file
    std::vector<PackListingEntry> entries; // the table rows the file holds, in table order
    bool loads = false;                    // the engine's loader takes the pack
    PackReport report;                     // errors: the engine will not load or cannot run the pack
};

// Reads the pack file at packPath. Entries are named from knownPaths and from the paths the engine
// always asks for (Data/Game/GameConfig.bin, the global bytecode files); a path is stored only as its
// lookup hash, so other entries stay unnamed. The report gives the first reason the engine's loader
// refuses the pack for (more than DATAFILE_COUNT files, the table or an entry past the end of the
// file); for a pack it loads, the entries whose hash an earlier entry has (never read), and the
// header's generation checked against the game configuration (CheckPackGeneration). False, with
// error set, when the file cannot be read or is not a data pack at all.
bool ReadPackListing(const std::string &packPath, const std::vector<std::string> &knownPaths, PackListing *listing,
                     std::string *error);
