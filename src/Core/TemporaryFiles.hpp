#pragma once
// The temporary files of the whole-file replacement (Core/WholeFile.hpp): "<path>.<pid>-<count>-
// <clock>.tmp" beside the file, where pid is the writing process, count a number of the process's
// temporary files and clock the nanoseconds of the wall clock, in lower-case hexadecimal.

#include <string>

// The folder a path's file sits in ("." for a bare name).
std::string FolderOf(const std::string &path);

// Creates a temporary file for path that no other file has the name of, and marks it as being
// written until ReleaseTemporary. The open descriptor (write only), or -1.
int CreateTemporary(const std::string &path, std::string *temporary);

// The temporary is no longer being written: it was renamed over its file or removed.
void ReleaseTemporary(const std::string &temporary);

// Removes the temporary files of path that a crash left: those of a process that no longer
// exists, and this process's own that it is not writing. Only files named exactly as this
// process names the temporaries of path are looked at; one log line for each file removed.
void RemoveStaleTemporaries(const std::string &path);
