#pragma once
// Writes data packs in the engine's format; used by the pack tool and the test fixtures.

#include <cstdint>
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

// BuildPackImage written to outputPath.
bool WritePackFile(const PackWriter &writer, const std::string &outputPath, std::string *error = nullptr);

// Adds every regular file under dataFolder, recursively, in byte order of their paths. A file's data
// path is its path relative to the folder that holds dataFolder, with "/" separators, so the folder
// "game/Data" gives paths such as "Data/Game/GameConfig.bin".
bool PackWriterAddFolder(PackWriter &writer, const std::string &dataFolder, bool scramble, std::string *error = nullptr);

// The pack tool's whole job: the files of dataFolder into one pack at outputPath.
bool BuildPackFromFolder(const std::string &dataFolder, const std::string &outputPath, bool scramble, char generation,
                         std::string *error = nullptr, int32_t *fileCount = nullptr);
