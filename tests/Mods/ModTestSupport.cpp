/*
 * Sets up and tears down the global mod state around each mod test. The constructor saves the
 * engine generation, creates the storage pools only when the string pool has no data, builds the
 * blend tables, unloads any loaded mods and points KOBU_MOD_PROBE_LOG at a file in the scope's
 * temporary folder. The destructor undoes each of these. CopyLibrary places a built test library
 * into a mod folder, and ProbeLog reads back what the libraries wrote to that file.
 */
#include "Mods/ModTestSupport.hpp"

#include <cstdlib>
#include <filesystem>

#include "Core/Storage.hpp"
#include "Graphics/BlendTables.hpp"
#include "Scene/Entity.hpp"

namespace fs = std::filesystem;

// KOBU_TEST_LIB_DIR comes from the build; for example "ModGood" becomes that folder followed by
// "/ModGood.so".
std::string ModTestLibrary(const std::string &name) { return std::string(KOBU_TEST_LIB_DIR) + "/" + name + ".so"; }

ModScope::ModScope() : savedGeneration(engineCore.generation)
{
    // Engine strings and the loader's drawing need the pools and the colour tables.
    if (!storagePools[PoolStrings].data) {
        // Marks that this scope created the pools, so the destructor releases them only in that
        // case and leaves pools made by someone else in place.
        ownsStorage = true;
        InitStorage();
    }
    GenerateBlendTables();
    UnloadMods();
    currentMod = nullptr;
    ResetForeachStack();
    setenv("KOBU_MOD_PROBE_LOG", (dir.Path() + "/probe.txt").c_str(), 1);
}

ModScope::~ModScope()
{
    UnloadMods();
    modLoaderPresentHook = nullptr;
    currentMod = nullptr;
    ResetForeachStack();
    unsetenv("KOBU_MOD_PROBE_LOG");
    engineCore.generation = savedGeneration;
    if (ownsStorage)
        ReleaseStorage();
}

void ModScope::CopyLibrary(const std::string &folder, const std::string &library, const std::string &fileName) const
{
    fs::create_directories(fs::path(modsFolder) / folder);
    fs::copy_file(ModTestLibrary(library), fs::path(modsFolder) / folder / fileName, fs::copy_options::overwrite_existing);
}

std::string ModScope::ProbeLog() const
{
    // Gives an empty string, not an error, when no library has written to the log yet.
    return fs::exists(dir.Path() + "/probe.txt") ? ReadWholeFile(dir.Path() + "/probe.txt") : std::string();
}
