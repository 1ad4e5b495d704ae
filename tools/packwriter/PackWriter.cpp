/*
 * Builds data pack images in the engine's layout, plus the folder walks that feed them. Files
 * enter a PackWriter through PackWriterAddFile, either directly or from PackWriterAddFolder.
 * PackWriterAddFolder turns a folder into data paths through ListFolderFiles and ResolveFolder.
 * The writer's hashes vector rejects a second file whose lookup hash is already present.
 * BuildPackImage then lays out the header, the file table and the contents in the writer's file
 * order, scrambling flagged files in place, and WritePackFile puts that image on disk.
 */
#include "packwriter/PackWriter.hpp"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Core/DataPack.hpp"
#include "Core/Descrambler.hpp"

namespace fs = std::filesystem;

namespace {

void SetError(std::string *error, const std::string &text)
{
    if (error)
        *error = text;
}

// Little-endian: the low byte goes first, and only the low 16 bits of value are kept.
void PutLE16(std::vector<uint8_t> &out, size_t at, uint32_t value)
{
    out[at] = (uint8_t)value;
    out[at + 1] = (uint8_t)(value >> 8);
}

void PutLE32(std::vector<uint8_t> &out, size_t at, uint32_t value)
{
    for (int32_t i = 0; i < 4; ++i)
        out[at + i] = (uint8_t)(value >> (8 * i));
}

} // namespace

bool PackWriterAddFile(PackWriter &writer, const std::string &path, const void *bytes, size_t size, bool scrambled,
                       std::string *error)
{
    // Duplicates are judged by lookup hash, not by path text, since the hash is all the table
    // stores for a path. Two paths with one hash would leave one file unreachable.
    HashMD5 hash;
    if (!HashDataPath(path.c_str(), &hash)) {
        SetError(error, "path too long: " + path);
        return false;
    }
    // Each add scans every earlier hash, so a duplicate is caught whichever of the two files came
    // first.
    for (size_t i = 0; i < writer.hashes.size(); ++i) {
        if (writer.hashes[i] == hash) {
            SetError(error, "two files have the lookup name of " + path);
            return false;
        }
    }

    PackWriterFile file;
    file.path = path;
    // An empty file keeps an empty byte vector, and bytes is not read at all, so it may be null
    // when size is zero.
    if (size)
        file.bytes.assign((const uint8_t *)bytes, (const uint8_t *)bytes + size);
    file.scrambled = scrambled;
    writer.files.push_back(std::move(file));
    writer.hashes.push_back(hash);
    return true;
}

bool BuildPackImage(const PackWriter &writer, std::vector<uint8_t> *image, std::string *error)
{
    const size_t count = writer.files.size();
    if (count > (size_t)DATAFILE_COUNT) {
        SetError(error, "too many files: " + std::to_string(count) + " (at most " + std::to_string(DATAFILE_COUNT) + ")");
        return false;
    }

    // The sum is taken in 64 bits so that many large files cannot wrap the total before the limit
    // check.
    uint64_t total = DATAPACK_HEADER_SIZE + (uint64_t)DATAPACK_ENTRY_SIZE * count;
    for (const PackWriterFile &file : writer.files)
        total += file.bytes.size();
    // The engine measures an open file with a signed 32-bit size.
    if (total > (uint64_t)INT32_MAX) {
        SetError(error, "the pack would be larger than 2 GiB");
        return false;
    }

    std::vector<uint8_t> &out = *image;
    // Header and table are zero-filled first, and contents are appended after them. Each file's
    // offset is therefore the image size just before it is appended. With H header bytes, E bytes
    // per row and files of 10 and 4 bytes, the first starts at H + 2E and the second at H + 2E +
    // 10.
    out.assign(DATAPACK_HEADER_SIZE + (size_t)DATAPACK_ENTRY_SIZE * count, 0);
    memcpy(out.data(), "KOBU", 4);
    out[4] = 'v';
    out[5] = (uint8_t)writer.generation;
    PutLE16(out, 6, (uint32_t)count);

    for (size_t i = 0; i < count; ++i) {
        const PackWriterFile &file = writer.files[i];
        HashMD5 hash;
        // The hash is worked out again from the path, so files placed in writer.files without
        // PackWriterAddFile still get their row. A path HashDataPath refuses stops the whole
        // build.
        if (!HashDataPath(file.path.c_str(), &hash)) {
            SetError(error, "path too long: " + file.path);
            return false;
        }

        const size_t row = DATAPACK_HEADER_SIZE + (size_t)DATAPACK_ENTRY_SIZE * i;
        // Narrowing to 32 bits is covered by the total check above, which keeps every offset and
        // size within INT32_MAX.
        const uint32_t offset = (uint32_t)out.size();
        const uint32_t size = (uint32_t)file.bytes.size();
        PackHashToTable(hash, &out[row]);
        PutLE32(out, row + 16, offset);
        // Each row holds 16 hash bytes, then the offset at +16, then at +20 the size with the
        // scrambled flag ORed in.
        PutLE32(out, row + 20, size | (file.scrambled ? DATAPACK_SCRAMBLED_BIT : 0));

        out.insert(out.end(), file.bytes.begin(), file.bytes.end());
        // The table keeps the plain size, and the copied bytes are scrambled in place with keys
        // made from the file's hash and size. An empty file keeps its flag but has nothing to
        // scramble.
        if (file.scrambled && size) {
            DescramblerState state;
            SetupFileKeys(&state, hash, (int32_t)size);
            ScrambleBytes(&state, &out[offset], (int32_t)size);
        }
    }
    return true;
}

bool BuildPackImage(const std::vector<PackWriterFile> &files, char generation, std::vector<uint8_t> *image,
                    std::string *error)
{
    PackWriter writer;
    writer.generation = generation;
    for (const PackWriterFile &file : files) {
        if (!PackWriterAddFile(writer, file.path, file.bytes.data(), file.bytes.size(), file.scrambled, error))
            return false;
    }
    return BuildPackImage(writer, image, error);
}

bool WritePackFile(const PackWriter &writer, const std::string &outputPath, std::string *error)
{
    std::vector<uint8_t> image;
    if (!BuildPackImage(writer, &image, error))
        return false;

    // trunc replaces any existing file of that name.
    std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
    if (!out) {
        SetError(error, "cannot create " + outputPath);
        return false;
    }
    out.write((const char *)image.data(), (std::streamsize)image.size());
    // Checking the stream after close also catches a failure in the final flush, not only in the
    // write.
    out.close();
    if (!out) {
        SetError(error, "cannot write " + outputPath);
        return false;
    }
    return true;
}

bool ResolveFolder(const std::string &folder, std::filesystem::path *path, std::string *error)
{
    std::error_code code;
    // The path is made absolute first, so that even a relative folder has a parent.
    // lexically_normal then drops "." and ".." parts without touching the disk.
    fs::path root = fs::absolute(fs::path(folder), code).lexically_normal();
    if (code || !fs::is_directory(root, code)) {
        SetError(error, "not a folder: " + folder);
        return false;
    }
    // "game/Data/" names the folder "Data" as well.
    if (!root.has_filename())
        root = root.parent_path();
    *path = root;
    return true;
}

bool ListFolderFiles(const std::string &folder, std::vector<std::string> *paths, std::string *parentFolder,
                     std::string *error)
{
    fs::path root;
    if (!ResolveFolder(folder, &root, error))
        return false;
    // Paths are made relative to the folder's parent so they start with the folder's own name. For
    // example, /x/game/Data gives Data/Game/GameConfig.bin.
    const fs::path parent = root.parent_path();

    std::error_code code;
    paths->clear();
    // The loop stops at the first error the walk reports, and entries that are not regular files
    // are skipped.
    fs::recursive_directory_iterator walk(root, fs::directory_options::none, code);
    for (; !code && walk != fs::recursive_directory_iterator(); walk.increment(code)) {
        if (!walk->is_regular_file(code))
            continue;
        paths->push_back(walk->path().lexically_relative(parent).generic_string());
    }
    if (code) {
        SetError(error, "cannot read " + folder + ": " + code.message());
        return false;
    }
    // Sorting makes the file order, and with it the pack layout, independent of the order the file
    // system returns entries in.
    std::sort(paths->begin(), paths->end());
    if (parentFolder)
        *parentFolder = parent.string();
    return true;
}

bool PackWriterAddFolder(PackWriter &writer, const std::string &dataFolder, bool scramble, std::string *error)
{
    std::vector<std::string> paths;
    std::string parentFolder;
    if (!ListFolderFiles(dataFolder, &paths, &parentFolder, error))
        return false;
    const fs::path parent = parentFolder;
    for (const std::string &path : paths) {
        // Each file is read whole, and one scramble flag applies to every file in the folder.
        std::ifstream in(parent / path, std::ios::binary);
        if (!in) {
            SetError(error, "cannot open " + (parent / path).string());
            return false;
        }
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // On failure the writer keeps the files that were added before the failing one.
        if (!PackWriterAddFile(writer, path, bytes.data(), bytes.size(), scramble, error))
            return false;
    }
    return true;
}
