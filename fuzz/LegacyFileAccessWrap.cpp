// The data files and music streams a script of the legacy interpreter targets opens, counted
// against the input's file access limit (LegacyScriptFuzzHelpers.hpp, LimitFileAccesses). The two
// targets are linked with the engine's OpenFile and PlayStream wrapped (fuzz/CMakeLists.txt:
// -Wl,--wrap with their mangled names): every call the engine makes to them from its other files
// comes here first and goes on to the engine's own function unchanged. So the engine is built and
// behaves as the programs have it, and only these two targets count. Should either signature
// change, the __real_ name below no longer exists and the targets fail to link.

#include <cstdint>

#include "Core/DataFile.hpp"
#include "LegacyScriptFuzzHelpers.hpp"

// The linker's names: __real_ + the mangled name is the engine's function, __wrap_ + it this one.
// OpenFile(OpenFileState *, const char *, uint8_t) and PlayStream(const char *, uint32_t, int32_t,
// int32_t, bool32).
extern "C" {

bool32 __real__Z8OpenFileP13OpenFileStatePKch(OpenFileState *file, const char *path, uint8_t mode);
int32_t __real__Z10PlayStreamPKcjiii(const char *name, uint32_t channel, int32_t startSample, int32_t loopPoint,
                                     bool32 loadOnThread);

bool32 __wrap__Z8OpenFileP13OpenFileStatePKch(OpenFileState *file, const char *path, uint8_t mode)
{
    CountFileAccess();
    return __real__Z8OpenFileP13OpenFileStatePKch(file, path, mode);
}

// The stream's file is opened on the loader thread, which counts nothing: the start counts here.
int32_t __wrap__Z10PlayStreamPKcjiii(const char *name, uint32_t channel, int32_t startSample, int32_t loopPoint,
                                     bool32 loadOnThread)
{
    CountFileAccess();
    return __real__Z10PlayStreamPKcjiii(name, channel, startSample, loopPoint, loadOnThread);
}

} // extern "C"
