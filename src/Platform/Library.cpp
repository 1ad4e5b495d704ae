/*
 * Wraps dlopen, dlsym and dlclose, and walks the loaded objects with dl_iterate_phdr to tell which
 * object holds an address. Error text lives in one static buffer: a failing call fills it from
 * dlerror or a fallback, and a successful open or lookup empties it. A snapshot of loaded objects
 * (name, base and loadable address ranges) taken before and after a close can be compared with
 * ObjectsGone, then checked with ObjectsHold for whether an address lay in an object that left. A
 * mark of base plus name hash lets StillLoaded ask later whether the object that held an address
 * is still mapped.
 */
#include "Platform/Library.hpp"

#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace Platform {

namespace {

// Shared by every call here; each failure overwrites it, and snprintf cuts text longer than 1023
// characters.
char lastError[1024];

void CaptureError(const char *fallback)
{
    // dlerror hands back and clears the pending message; the fallback covers a failure that left
    // none.
    const char *text = dlerror();
    SetLibraryError(text ? text : fallback);
}

// Every loaded object with its loadable segments.
int ListObject(dl_phdr_info *info, size_t, void *data)
{
    // data is the vector passed by ListLoadedObjects; returning 0 lets the walk continue to the
    // next object.
    std::vector<LoadedObject> &objects = *(std::vector<LoadedObject> *)data;
    LoadedObject &object = objects.emplace_back();
    object.name = info->dlpi_name ? info->dlpi_name : "";
    object.base = info->dlpi_addr;
    for (ElfW(Half) s = 0; s < info->dlpi_phnum; ++s) {
        const ElfW(Phdr) &segment = info->dlpi_phdr[s];
        // Only loadable segments that occupy memory count; each range starts at the load bias plus
        // the segment's virtual address.
        if (segment.p_type != PT_LOAD || !segment.p_memsz)
            continue;
        const uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        object.segments.push_back({start, start + segment.p_memsz});
    }
    return 0;
}

uint64_t HashObjectName(const char *name)
{
    // FNV-1a: the path only has to tell objects at one load address apart.
    uint64_t hash = 14695981039346656037ull;
    // A null name and an empty name give the same hash.
    for (const char *c = name ? name : ""; *c; ++c)
        hash = (hash ^ (uint8_t)*c) * 1099511628211ull;
    return hash;
}

// What MarkObjectOf and StillLoaded look for among the loaded objects.
struct MarkSearch {
    uintptr_t address;
    ObjectMark mark;
};

int FindObjectHolding(dl_phdr_info *info, size_t, void *data)
{
    MarkSearch &search = *(MarkSearch *)data;
    for (ElfW(Half) s = 0; s < info->dlpi_phnum; ++s) {
        const ElfW(Phdr) &segment = info->dlpi_phdr[s];
        if (segment.p_type != PT_LOAD || !segment.p_memsz)
            continue;
        const uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        // Compares by subtraction so that start + p_memsz is never formed; the range is [start,
        // start + p_memsz).
        if (search.address >= start && search.address - start < segment.p_memsz) {
            search.mark = {true, info->dlpi_addr, HashObjectName(info->dlpi_name)};
            // A nonzero return stops the walk, so the first object holding the address wins.
            return 1;
        }
    }
    return 0;
}

int FindMarkedObject(dl_phdr_info *info, size_t, void *data)
{
    const ObjectMark &mark = *(const ObjectMark *)data;
    // A match returns nonzero, which stops the walk and becomes dl_iterate_phdr's result for
    // StillLoaded.
    return info->dlpi_addr == mark.base && HashObjectName(info->dlpi_name) == mark.nameHash;
}

bool SameObject(const LoadedObject &a, const LoadedObject &b)
{
    // Segments are not compared; base and name identify an object.
    return a.base == b.base && a.name == b.name;
}

} // namespace

LibraryHandle OpenLibrary(const char *path)
{
    if (!path || !*path) {
        SetLibraryError("no library name");
        return nullptr;
    }

    // dlopen searches the system folders for a bare name but not the working directory.
    std::string fullPath = strchr(path, '/') ? path : std::string("./") + path;

    // Clears any stale message so that CaptureError sees only what this dlopen left.
    dlerror();
    // fullPath always holds a slash, so dlopen takes it as a path: "x.so" opens ./x.so and
    // "lib/x.so" stays as given. RTLD_NOW makes unresolved symbols fail here rather than at first
    // use.
    LibraryHandle library = dlopen(fullPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        CaptureError("the library could not be opened");
        return nullptr;
    }
    lastError[0] = 0;
    return library;
}

void *FindLibrarySymbol(LibraryHandle library, const char *name)
{
    if (!library || !name) {
        SetLibraryError("no library or symbol name");
        return nullptr;
    }

    dlerror();
    // A symbol whose value is null is reported as not found.
    void *symbol = dlsym(library, name);
    if (!symbol) {
        CaptureError("the symbol was not found");
        return nullptr;
    }
    lastError[0] = 0;
    return symbol;
}

void CloseLibrary(LibraryHandle library)
{
    if (library)
        dlclose(library);
}

std::vector<LoadedObject> ListLoadedObjects()
{
    std::vector<LoadedObject> objects;
    dl_iterate_phdr(ListObject, &objects);
    return objects;
}

LoadedObject FindLoadedObject(LibraryHandle library)
{
    link_map *map = nullptr;
    // The link map gives the name and load address, and a fresh listing supplies the segments;
    // without a match the result is an empty object.
    if (!library || dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map)
        return {};
    const LoadedObject wanted = {map->l_name ? map->l_name : "", map->l_addr, {}};
    for (LoadedObject &object : ListLoadedObjects()) {
        if (SameObject(object, wanted))
            return std::move(object);
    }
    return {};
}

std::vector<LoadedObject> ObjectsGone(const std::vector<LoadedObject> &before, const std::vector<LoadedObject> &after)
{
    std::vector<LoadedObject> gone;
    for (const LoadedObject &object : before) {
        bool stays = false;
        // Reloading under the same name at another base counts as gone, since identity includes
        // the base.
        for (const LoadedObject &still : after)
            stays = stays || SameObject(object, still);
        if (!stays)
            gone.push_back(object);
    }
    return gone;
}

bool ObjectsHold(const std::vector<LoadedObject> &objects, const void *address, size_t size)
{
    for (const LoadedObject &object : objects) {
        for (const LibraryImage &segment : object.segments) {
            if (ImageHolds(segment, address, size))
                return true;
        }
    }
    return false;
}

ObjectMark MarkObjectOf(const void *address)
{
    MarkSearch search = {(uintptr_t)address, {}};
    // A null address skips the walk and returns the value-initialized mark.
    if (address)
        dl_iterate_phdr(FindObjectHolding, &search);
    return search.mark;
}

bool StillLoaded(const ObjectMark &mark)
{
    ObjectMark wanted = mark;
    // A mark that found no object counts as still loaded.
    return !mark.inObject || dl_iterate_phdr(FindMarkedObject, &wanted) != 0;
}

bool InSameObject(const void *a, const void *b)
{
    Dl_info first, second;
    // Both addresses must resolve, and then the objects are compared by their base addresses.
    return dladdr(a, &first) != 0 && dladdr(b, &second) != 0 && first.dli_fbase == second.dli_fbase;
}

bool ImageHolds(const LibraryImage &image, const void *address, size_t size)
{
    const uintptr_t start = (uintptr_t)address;
    // A size of 0 checks the single byte at address, and an overflowing end clamps to UINTPTR_MAX.
    // Image [0x1000, 0x2000) with address 0x1FFF and size 4 gives last 0x2002, which overlaps, so
    // the result is true.
    const uintptr_t last = size > UINTPTR_MAX - start ? UINTPTR_MAX : start + (size ? size - 1 : 0);
    return start < image.end && last >= image.start;
}

const char *LibraryErrorText()
{
    return lastError;
}

void SetLibraryError(const char *text)
{
    // "%s" keeps the text from being read as a format, and null becomes empty.
    snprintf(lastError, sizeof(lastError), "%s", text ? text : "");
}

} // namespace Platform
