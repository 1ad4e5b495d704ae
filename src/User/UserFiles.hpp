#pragma once
// User files: the player's own files (saves, "Achievements.bin", user tables). They live in the
// save folder of the active mods when a mod redirects saves (modSaveFolder), else in the base
// path. Names are relative: "\" counts as "/", and a name that is absolute, has a ".." component,
// has 64 characters or more or names a folder is refused with a log line, as a file that cannot
// be opened.
// Every write replaces the file whole (Core/WholeFile.hpp).

#include <cstdint>

#include "KOBU/Types.hpp"

constexpr int32_t USER_FILE_NAME_SIZE = 64;
constexpr int32_t USER_FILE_PATH_SIZE = 1024;

// Called before and after every user-file access when set; nothing here sets them.
extern void (*userFileBeforeHook)();
extern void (*userFileAfterHook)();

// Clears both hooks and empties the base path (start of the platform services).
void ResetUserFileHooks();

// The file's path into path; false (with a log line) for a refused name or a path that does not
// fit.
bool BuildUserFilePath(const char *name, char (&path)[USER_FILE_PATH_SIZE]);

// Synchronous whole-file access. LoadUserFile reads the smaller of the file's length and size
// bytes into buffer (the rest is left alone) and never inflates; SaveUserFile writes size bytes.
// 1 on success, else 0 ("Nope!" in the log).
bool32 LoadUserFile(const char *name, void *buffer, uint32_t size);
// LoadUserFile that also gives the number of bytes read (0 when the file did not open).
bool32 LoadUserFileCounted(const char *name, void *buffer, uint32_t size, uint32_t *readSize);
bool32 SaveUserFile(const char *name, void *buffer, uint32_t size);
// Removes the file; 1 when it was removed.
bool32 DeleteUserFile(const char *name);
