#pragma once
// Files written for the player (settings, saves, achievements, user tables) are written whole:
// the bytes go to a temporary file beside the target, which is flushed to disk and then renamed
// over the target. A crash or a failed write leaves the previous file as it was.

#include <cstddef>
#include <cstdio>
#include <functional>

// Writes size bytes as the whole new content of path. False (and the old file kept) when the
// temporary file cannot be created, written, flushed or renamed.
bool WriteFileWhole(const char *path, const void *data, size_t size);

// The same, with the content written by write into the temporary file's stream; write returns
// false to abandon the file. Errors of the stream itself also abandon it.
bool WriteFileWhole(const char *path, const std::function<bool(FILE *file)> &write);
