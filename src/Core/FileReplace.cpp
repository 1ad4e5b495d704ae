/*
 * Writes a file through a ".tmp" sibling and renames it over the target only once flush, fsync and
 * close have all succeeded. Any failure removes the temporary and leaves the target untouched.
 * FinishFileReplacement needs a successful BeginFileReplacement first.
 */
#include "Core/FileReplace.hpp"

#include <unistd.h>

bool BeginFileReplacement(FileReplacement *replacement, const std::string &path)
{
    replacement->path = path;
    replacement->temporary = path + ".tmp";
    replacement->file = fopen(replacement->temporary.c_str(), "wb");
    return replacement->file != nullptr;
}

bool FinishFileReplacement(FileReplacement *replacement)
{
    if (!replacement->file)
        return false;
    bool ok = fflush(replacement->file) == 0 && fsync(fileno(replacement->file)) == 0;
    // Close runs even after a failed flush or sync, so the handle is never leaked, and its result
    // still counts toward ok.
    ok = fclose(replacement->file) == 0 && ok;
    replacement->file = nullptr;
    if (ok)
        ok = rename(replacement->temporary.c_str(), replacement->path.c_str()) == 0;
    if (!ok)
        remove(replacement->temporary.c_str());
    return ok;
}
