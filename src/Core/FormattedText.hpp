#pragma once
// Formatted text into an open file: the writer of the mod list, the mod settings and the
// "Settings.ini" file.

#include <cstdint>
#include <cstdio>

// Formats like printf and writes the whole text (without its terminating NUL) to the file;
// returns the number of bytes written. Nothing is written when the file is null or the
// format fails.
int32_t WriteFormattedText(FILE *file, const char *format, ...) __attribute__((format(printf, 2, 3)));
