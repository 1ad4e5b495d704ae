#include "Platform/Library.hpp"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace Platform {

namespace {

char lastError[1024];

void CaptureError(const char *fallback)
{
    const char *text = dlerror();
    SetLibraryError(text ? text : fallback);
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

    dlerror();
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

const char *LibraryErrorText()
{
    return lastError;
}

void SetLibraryError(const char *text)
{
    snprintf(lastError, sizeof(lastError), "%s", text ? text : "");
}

} // namespace Platform
