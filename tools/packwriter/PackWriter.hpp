#pragma once
// Writes data packs in the engine's format; used by the pack tool and the test fixtures.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Core/Hash.hpp"

struct PackWriterFile {
    std::string path;           // data path as the engine opens it, e.g. "Data/Game/GameConfig.bin"
    std::vector<uint8_t> bytes; // plain contents
    bool scrambled = false;
};

struct PackWriter {
    std::vector<PackWriterFile> files; // written in this order
    char generation = '5';            // the generation character of the header
    std::vector<HashMD5> hashes;       // lookup hashes of the files added through PackWriterAddFile
};

// Appends a file. False (with error set) for a path whose lookup hash another file has already.
bool PackWriterAddFile(PackWriter &writer, const std::string &path, const void *bytes, size_t size, bool scrambled,
                       std::string *error = nullptr);

// The pack file's bytes. False (with error set) when there are more files than the engine's file
// table holds, or the pack would pass the sizes its table can express.
bool BuildPackImage(const PackWriter &writer, std::vector<uint8_t> *image, std::string *error = nullptr);

// The image of a pack of files (in order) with the generation character given: every file added,
// then BuildPackImage. False (with error set) when the writer refuses one.
bool BuildPackImage(const std::vector<PackWriterFile> &files, char generation, std::vector<uint8_t> *image,
                    std::string *error = nullptr);

// BuildPackImage written to outputPath.
bool WritePackFile(const PackWriter &writer, const std::string &outputPath, std::string *error = nullptr);

// The absolute, normalised path of folder, without a trailing separator. False (with error set) when
// it is not a folder.
bool ResolveFolder(const std::string &folder, std::filesystem::path *path, std::string *error = nullptr);

// The data paths of every regular file under folder, recursively, in byte order: each file's path
// relative to the folder that holds folder, with "/" separators, so the folder "game/Data" gives
// paths such as "Data/Game/GameConfig.bin". parentFolder (when given) receives that holding folder.
bool ListFolderFiles(const std::string &folder, std::vector<std::string> *paths, std::string *parentFolder = nullptr,
                     std::string *error = nullptr);

// Adds every file ListFolderFiles names, in its order, under its data path.
bool PackWriterAddFolder(PackWriter &writer, const std::string &dataFolder, bool scramble, std::string *error = nullptr);
