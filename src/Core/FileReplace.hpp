#pragma once
// Writing a file so that a crash mid-write leaves the old file whole: the text goes to a
// temporary file beside it, which then replaces it in one rename.

#include <cstdio>
#include <string>

struct FileReplacement {
    FILE *file = nullptr;   // write into this
    std::string path;       // the file to replace
    std::string temporary;  // where the new content is written first
};

// Opens the temporary file (binary). False when it cannot be created.
bool BeginFileReplacement(FileReplacement *replacement, const std::string &path);
// Closes the temporary file and renames it over the file; on any failure the temporary file is
// removed and the file stays as it was. False on failure.
bool FinishFileReplacement(FileReplacement *replacement);
