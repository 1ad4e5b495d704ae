#pragma once
// User files: plain files in the save folder of a save-redirecting mod, else in the base path.

#include <cstdint>

// Reads at most size bytes of the file into the start of buffer; the rest of the buffer keeps its
// bytes. 1 when the file opened, else 0 (logged "Nope!"). Nothing is inflated.
int32_t LoadUserFile(const char *name, void *buffer, uint32_t size);

// Writes exactly size bytes as the file, through a temporary file renamed over it, so a crash never
// leaves a half-written file. 1 when written, else 0 (logged "Nope!").
int32_t SaveUserFile(const char *name, void *buffer, uint32_t size);
