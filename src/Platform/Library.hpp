#pragma once
// Loading shared libraries (game logic and mod logic) and looking up their exports.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

// A range of addresses [start, end) a loaded library spans: one of its loaded segments (code,
// constants, data or zero-filled data); empty when start == end.
struct LibraryImage {
    uintptr_t start = 0;
    uintptr_t end = 0;
};

// Whether any of the size bytes at address (one byte when size is 0) lies in the range.
bool ImageHolds(const LibraryImage &image, const void *address, size_t size);

// One object the dynamic loader has mapped (the program, a library, a library's dependency): its
// path as loaded, its load address and the address ranges of its loaded segments.
struct LoadedObject {
    std::string name;
    uintptr_t base = 0;
    std::vector<LibraryImage> segments;
};

// Every object mapped now, in the loader's order.
std::vector<LoadedObject> ListLoadedObjects();

// The object of a loaded library; no segments for null or a library the system does not know.
LoadedObject FindLoadedObject(LibraryHandle library);

// The objects of before that after no longer has (the same path at the same load address): what
// closing libraries between the two snapshots unmapped.
std::vector<LoadedObject> ObjectsGone(const std::vector<LoadedObject> &before, const std::vector<LoadedObject> &after);

// Whether any of the size bytes at address (one byte when size is 0) lies in a segment of one of
// the objects.
bool ObjectsHold(const std::vector<LoadedObject> &objects, const void *address, size_t size);

// Which loaded object an address lay in when it was marked, so that it can be asked later whether
// that object is still there: its load address and a hash of its path as loaded. An address in no
// object (the heap, a stack, null) has an empty mark.
struct ObjectMark {
    bool inObject = false;
    uintptr_t base = 0;
    uint64_t nameHash = 0;
};

// The mark of the object that holds the address now.
ObjectMark MarkObjectOf(const void *address);

// Whether the object the mark names (the same path at the same load address) is still loaded; true
// for an empty mark, which names none.
bool StillLoaded(const ObjectMark &mark);

// Whether two addresses lie in the same loaded object (the program, or one library); false when
// either lies in none.
bool InSameObject(const void *a, const void *b);

// The reason of the last failed open or look-up; empty when the last call succeeded.
const char *LibraryErrorText();

// Records a failure the caller detected itself, so it is reported like the system's own.
void SetLibraryError(const char *text);

} // namespace Platform
