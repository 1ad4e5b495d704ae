#pragma once
// Files written for the player and the mods (settings, saves, achievements, user tables, mod
// settings) are written whole: the bytes go to a temporary file of a name no other file has, in
// the target's folder, which is flushed to disk and then renamed over the target; the folder is
// flushed after the rename. A crash or a failed write leaves the previous file as it was, and two
// writers of one file never share a temporary file. The temporary files a crash left beside a
// file are removed when the file is next written (Core/TemporaryFiles.hpp).

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

// Writes size bytes as the whole new content of path. False (and the old file kept) when the
// temporary file cannot be created, written, flushed or renamed.
bool WriteFileWhole(const char *path, const void *data, size_t size);

// The same, with the content written by write into the temporary file's stream; write returns
// false to abandon the file. Errors of the stream itself also abandon it.
bool WriteFileWhole(const char *path, const std::function<bool(FILE *file)> &write);

// The same in two steps, for writers that build the file as they go.
struct FileReplacement {
    FILE *file = nullptr;  // write into this
    std::string path;      // the file to replace
    std::string temporary; // where the new content is written first
};

// Creates the temporary file (binary). False when it cannot be created.
bool BeginFileReplacement(FileReplacement *replacement, const std::string &path);
// Closes the temporary file and renames it over the file; on any failure (a write error of the
// stream included) the temporary file is removed and the file stays as it was. False on failure.
bool FinishFileReplacement(FileReplacement *replacement);
// Closes and removes the temporary file; the file stays as it was.
void AbandonFileReplacement(FileReplacement *replacement);
