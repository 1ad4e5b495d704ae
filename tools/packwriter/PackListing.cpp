/*
 * Reads a data pack's header and file table for --list, names the rows it can, and applies the
 * engine loader's checks. ReadPackListing checks the signature and reads as many rows as the count
 * asks for and the file holds. NameEntries then matches row hashes against the fixed paths and the
 * caller's paths. Only when the count, the table length and every row fit is the pack marked
 * loadable. Only then does it go on to check for repeated hashes and to compare the
 * configuration's generation, descrambling its first bytes when needed. All findings go to the
 * listing's report.
 */
#include "packwriter/PackListing.hpp"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "Core/Descrambler.hpp"
#include "Core/Generation.hpp"

namespace {

// The paths every game's engine asks for by a fixed name.
const char *const fixedPaths[] = {PackGameConfigPath, "Bytecode/GlobalCode.bin", "Data/Scripts/Bytecode/GlobalCode.bin"};

// clear() drops eof or fail left by an earlier short read, so the seek works. The result is true
// only when every requested byte arrived.
bool ReadAt(std::ifstream &in, int64_t offset, void *bytes, int64_t count)
{
    in.clear();
    in.seekg(offset);
    in.read((char *)bytes, (std::streamsize)count);
    return in.gcount() == (std::streamsize)count;
}

// Byte order of the 16-byte digest. The sorts and the binary search use this one order, so they
// agree.
bool HashBefore(const HashMD5 &a, const HashMD5 &b) { return memcmp(a.bytes, b.bytes, sizeof(a.bytes)) < 0; }

// Builds (hash, path) pairs, fixed paths first, skipping any path HashDataPath rejects. The pairs
// are sorted by hash and each row's hash is binary-searched.
void NameEntries(const std::vector<std::string> &knownPaths, PackListing *listing)
{
    std::vector<std::pair<HashMD5, const char *>> names;
    auto add = [&](const char *path) {
        HashMD5 hash;
        if (HashDataPath(path, &hash))
            names.push_back({hash, path});
    };
    for (const char *path : fixedPaths)
        add(path);
    for (const std::string &path : knownPaths)
        add(path.c_str());
    // The first name of a hash wins, as the first entry of one does.
    std::stable_sort(names.begin(), names.end(), [](const auto &a, const auto &b) { return HashBefore(a.first, b.first); });

    for (PackListingEntry &row : listing->entries) {
        // lower_bound finds the first pair not below the hash. Since the sort is stable, a fixed
        // path wins over a folder path with the same hash.
        auto found = std::lower_bound(names.begin(), names.end(), row.entry.hash,
                                      [](const auto &name, const HashMD5 &hash) { return HashBefore(name.first, hash); });
        if (found != names.end() && found->first == row.entry.hash)
            row.path = found->second;
    }
}

// The engine finds the first entry of a hash; a later one is never read.
void CheckRepeatedHashes(PackListing *listing)
{
    // Sorts indices rather than entries, so the warnings name table positions. Because the sort is
    // stable, equal hashes keep table order and the run starts at the lowest index.
    const std::vector<PackListingEntry> &entries = listing->entries;
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return HashBefore(entries[a].entry.hash, entries[b].entry.hash); });
    std::vector<std::pair<size_t, size_t>> repeats; // (later entry, first entry)
    size_t first = 0;
    // first marks the start of the current run of equal hashes. If entries 0, 2 and 3 share a
    // hash, this yields (2,0) and (3,0).
    for (size_t k = 1; k < order.size(); ++k) {
        if (entries[order[k]].entry.hash == entries[order[first]].entry.hash)
            repeats.push_back({order[k], order[first]});
        else
            first = k;
    }
    // Pairs sort by the later entry, so the warnings come out in table order.
    std::sort(repeats.begin(), repeats.end());
    for (const auto &repeat : repeats)
        listing->report.warnings.push_back("entry " + std::to_string(repeat.first) + " has the lookup hash of entry " +
                                           std::to_string(repeat.second) + ": the engine never reads it");
}

// The first bytes of the game configuration, plain, checked against the header's generation.
void CheckGeneration(std::ifstream &in, PackListing *listing)
{
    HashMD5 hash;
    HashDataPath(PackGameConfigPath, &hash);
    const PackListingEntry *config = nullptr;
    for (const PackListingEntry &row : listing->entries) {
        if (row.entry.hash == hash) {
            config = &row;
            break;
        }
    }
    // With no configuration, head stays zeroed and size stays 0, and the check receives hasConfig
    // false.
    uint8_t head[GAMECONFIG_GENERATION_BYTES] = {};
    int32_t size = 0;
    if (config) {
        // At most GAMECONFIG_GENERATION_BYTES are read; a shorter entry gives fewer.
        size = std::min(config->entry.size, GAMECONFIG_GENERATION_BYTES);
        if (!ReadAt(in, config->entry.offset, head, size)) {
            listing->report.errors.push_back(std::string(PackGameConfigPath) + " could not be read");
            return;
        }
        if (config->entry.scrambled) {
            DescramblerState state;
            // The keys come from the path's hash and the entry's whole size. Descrambling starts
            // at the entry's first byte, which matches what was read.
            SetupFileKeys(&state, hash, config->entry.size);
            DescrambleBytes(&state, head, size);
        }
    }
    CheckPackGeneration(listing->generation, config != nullptr, head, size, &listing->report);
}

} // namespace

bool ReadPackListing(const std::string &packPath, const std::vector<std::string> &knownPaths, PackListing *listing,
                     std::string *error)
{
    *listing = PackListing();
    // The listing was reset just above, so nothing carries over from an earlier call.
    std::ifstream in(packPath, std::ios::binary);
    if (!in) {
        *error = "cannot open " + packPath;
        return false;
    }
    // Every later ReadAt clears the stream's state and seeks again, so leaving the position at the
    // end is harmless.
    in.seekg(0, std::ios::end);
    listing->fileSize = (int64_t)in.tellg();

    uint8_t header[DATAPACK_HEADER_SIZE];
    // The size test comes first, so an empty or seven-byte file gets the same message as a wrong
    // signature.
    if (listing->fileSize < DATAPACK_HEADER_SIZE || !ReadAt(in, 0, header, DATAPACK_HEADER_SIZE) ||
        memcmp(header, "KOBU", 4) != 0) {
        *error = packPath + " is not a data pack (it does not start with KOBU)";
        return false;
    }
    listing->generation = (char)header[5];
    // A 16-bit little-endian count from bytes 6 and 7.
    listing->fileCount = header[6] | (header[7] << 8);

    const int64_t rowsInFile = (listing->fileSize - DATAPACK_HEADER_SIZE) / DATAPACK_ENTRY_SIZE;
    // A table cut short is still read as far as whole rows go, and those rows are listed.
    const int32_t rows = (int32_t)std::min<int64_t>(listing->fileCount, rowsInFile);
    std::vector<uint8_t> table((size_t)rows * DATAPACK_ENTRY_SIZE);
    if (rows > 0 && !ReadAt(in, DATAPACK_HEADER_SIZE, table.data(), (int64_t)table.size())) {
        *error = "cannot read the file table of " + packPath;
        return false;
    }
    listing->entries.resize((size_t)rows);
    int32_t firstOutside = -1;
    for (int32_t i = 0; i < rows; ++i) {
        PackListingEntry &row = listing->entries[(size_t)i];
        // ReadPackRow decodes the row and returns whether its data fits in the file. Only the
        // first row that does not fit is reported.
        const bool inside = ReadPackRow(&table[(size_t)i * DATAPACK_ENTRY_SIZE], listing->fileSize, &row.entry);
        if (!inside && firstOutside < 0)
            firstOutside = i;
    }
    NameEntries(knownPaths, listing);

    // The first reason the engine's loader stops at, as it checks them.
    std::vector<std::string> &errors = listing->report.errors;
    const std::string refused = ": the engine does not load this pack";
    // Only the first failing condition is reported: an oversized count hides a short table, and a
    // short table hides rows outside the file.
    if (listing->fileCount > DATAFILE_COUNT) {
        errors.push_back("the header counts " + std::to_string(listing->fileCount) + " files, more than the " +
                         std::to_string(DATAFILE_COUNT) + " the engine holds" + refused);
    }
    else if (rows < listing->fileCount) {
        errors.push_back("the file table of " + std::to_string(listing->fileCount) +
                         " entries reaches past the end of the file, which has room for " +
                         std::to_string(rows) + refused);
    }
    else if (firstOutside >= 0) {
        const DataPackEntry &entry = listing->entries[(size_t)firstOutside].entry;
        errors.push_back("entry " + std::to_string(firstOutside) + " (offset " + std::to_string(entry.offset) +
                         ", size " + std::to_string(entry.size) + ") reaches past the end of the file" + refused);
    }
    else {
        // loads stays true even if CheckGeneration then adds an error.
        listing->loads = true;
        CheckRepeatedHashes(listing);
        CheckGeneration(in, listing);
    }
    // True even when errors were found. The caller reads report and loads for the verdict.
    return true;
}
