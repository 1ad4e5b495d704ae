/*
 * Makes a uniquely named folder under the system temp folder with mkdtemp and moves the process's
 * working directory into it. The destructor moves back and deletes the folder with everything in
 * it. The whole-file helpers work relative to whatever folder is current.
 */
#include "support/TempDir.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

TempDir::TempDir(const char *prefix)
{
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp fills in the XXXXXX in the string's own buffer. A failure aborts the test run.
    char *made = mkdtemp(pattern.data());
    if (!made)
        abort();
    path = made;
    previous = fs::current_path().string();
    fs::current_path(path);
}

TempDir::~TempDir()
{
    // Errors here are swallowed so the destructor never throws.
    std::error_code ignored;
    fs::current_path(previous, ignored);
    fs::remove_all(path, ignored);
}

std::string ReadWholeFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // A file that cannot be opened yields an empty string.
    out << in.rdbuf();
    return out.str();
}

void WriteWholeFile(const std::string &path, const std::string &bytes)
{
    fs::path p(path);
    // Missing parent folders are made first, so a test can write a nested path in one call.
    if (p.has_parent_path())
        fs::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), (std::streamsize)bytes.size());
}
