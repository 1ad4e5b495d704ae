#pragma once
// The temporary files of the whole-file replacement (Core/WholeFile.hpp): "<path>.<pid>-<count>-
// <clock>.tmp" beside the file, where pid is the writing process, count a number of the process's
// temporary files and clock the nanoseconds of the wall clock, in lower-case hexadecimal.
//
// A writer holds an exclusive lock (flock) on its temporary until the temporary is renamed over the
// file or removed, and a file gets a temporary's name only once its writer holds that lock. A
// temporary whose lock anyone can take has no writer left: the writer crashed or was killed, and
// the system let go of its lock. Process numbers are never trusted for this: processes in other
// PID namespaces (containers, sandboxes) share them.
//
// Where the file system can make unnamed files, the file is made without a name, locked, and
// linked under its name. Elsewhere it is made under the pre-name "<path>.<pid>-<count>-<clock>.new"
// (the same numbers), locked, and renamed to its name without replacing any file there (or, where
// the file system cannot do that, linked under its name and unlinked from the pre-name); where
// neither can be done, the locked pre-named file is the temporary. A pre-named file is a leftover
// only when its lock can be taken and it was last modified more than a minute ago: a writer locks
// its new file a moment after making it, and one stopped for longer finds the file gone once it
// holds the lock and starts over with another name.

#include <string>

// The folder a path's file sits in ("." for a bare name).
std::string FolderOf(const std::string &path);

// Creates a temporary file for path that no other file has the name of and locks it for the
// writer. The open descriptor (write only; the lock lives as long as it stays open), or -1.
int CreateTemporary(const std::string &path, std::string *temporary);

// Removes the temporary files of path that a crash left: those whose lock can be taken (and, under
// a pre-name, last modified more than a minute ago). Only regular files named exactly as the
// temporaries of path and their pre-names are named are looked at; one log line for each file
// removed.
void RemoveStaleTemporaries(const std::string &path);
