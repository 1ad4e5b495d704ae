#pragma once
// The temporary files of the whole-file replacement (Core/WholeFile.hpp): "<path>.<pid>-<count>-
// <clock>.tmp" beside the file, where pid is the writing process, count a number of the process's
// temporary files and clock the nanoseconds of the wall clock, in lower-case hexadecimal.
//
// A writer holds an exclusive lock (flock) on its temporary from its creation until the temporary
// is renamed over the file or removed. A temporary whose lock anyone can take has no writer left:
// the writer crashed or was killed, and the system let go of its lock. Process numbers are never
// trusted for this: processes in other PID namespaces (containers, sandboxes) share them. Where the
// file system can make unnamed files, a temporary is locked before it gets its name, so no remover
// ever sees a live writer's temporary unlocked; elsewhere it is locked right after its creation,
// and a writer whose new temporary a remover took in between starts over with another name.

#include <string>

// The folder a path's file sits in ("." for a bare name).
std::string FolderOf(const std::string &path);

// Creates a temporary file for path that no other file has the name of and locks it for the
// writer. The open descriptor (write only; the lock lives as long as it stays open), or -1.
int CreateTemporary(const std::string &path, std::string *temporary);

// Removes the temporary files of path that a crash left: those whose lock can be taken. Only
// regular files named exactly as the temporaries of path are named are looked at; one log line
// for each file removed.
void RemoveStaleTemporaries(const std::string &path);
