#pragma once
// Loading shared libraries (game logic and mod logic) and looking up their exports.

namespace Platform {

// Opaque handle of a loaded library; null when none.
typedef void *LibraryHandle;

// Opens the library at path, binding every symbol now and keeping its symbols to itself. A name
// without a folder is looked up in the working directory, never in the system's search path.
// Null on failure, with the reason in LibraryErrorText().
LibraryHandle OpenLibrary(const char *path);

// The address of an exported symbol, or null with the reason in LibraryErrorText().
void *FindLibrarySymbol(LibraryHandle library, const char *name);

// Releases a library; null does nothing.
void CloseLibrary(LibraryHandle library);

// The reason of the last failed open or look-up; empty when the last call succeeded.
const char *LibraryErrorText();

// Records a failure the caller detected itself, so it is reported like the system's own.
void SetLibraryError(const char *text);

} // namespace Platform
