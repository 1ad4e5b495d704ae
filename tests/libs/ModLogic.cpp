// Mod logic libraries for the mod loader tests, one build per case:
//   MOD_NO_INFO        no modInfo export
//   MOD_ENGINE_VER n   modInfo with engineVer n (default: the engine's)
//   MOD_LOADER_VER n   modInfo with modLoaderVer n (default 2)
//   MOD_NO_LINK        no LinkModLogic export
//   MOD_LINK_FAILS     LinkModLogic returns false
//   MOD_NO_UNLOAD      no UnloadMod export
// Every call of LinkModLogic and UnloadMod appends a line ("link <library> <mod id>",
// "unload <library>") to the file named by the environment variable KOBU_MOD_PROBE_LOG.

#include <cstdio>
#include <cstdlib>

#include "KOBU/ModLogic.hpp"

namespace {

void Note(const char *what, const char *id)
{
    const char *path = getenv("KOBU_MOD_PROBE_LOG");
    if (!path)
        return;
    if (FILE *file = fopen(path, "ab")) {
        fprintf(file, id ? "%s %s %s\n" : "%s %s\n", what, MOD_LIBRARY_NAME, id);
        fclose(file);
    }
}

} // namespace

#ifndef MOD_NO_INFO
#ifndef MOD_ENGINE_VER
#define MOD_ENGINE_VER KOBU_MOD_ENGINE_VERSION
#endif
#ifndef MOD_LOADER_VER
#define MOD_LOADER_VER KOBU_MOD_LOADER_VERSION
#endif
KOBU_LOGIC_EXPORT const ModVersionInfo modInfo = {MOD_ENGINE_VER, 0, MOD_LOADER_VER};
#endif

#ifndef MOD_NO_LINK
KOBU_LOGIC_EXPORT bool LinkModLogic(EngineInfo *info, const char *id)
{
    Note("link", id);
#ifdef MOD_LINK_FAILS
    (void)info;
    return false;
#else
    return info && info->modTable;
#endif
}
#endif

#ifndef MOD_NO_UNLOAD
KOBU_LOGIC_EXPORT void UnloadMod()
{
    Note("unload", nullptr);
}
#endif
