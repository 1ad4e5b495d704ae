#pragma once
// A fresh temporary folder that becomes the working directory while the object lives.

#include <string>

class TempDir {
public:
    explicit TempDir(const char *prefix = "kobu");
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::string &Path() const { return path; }

private:
    std::string path;
    std::string previous;
};

// Whole-file helpers for tests.
std::string ReadWholeFile(const std::string &path);
void WriteWholeFile(const std::string &path, const std::string &bytes);
