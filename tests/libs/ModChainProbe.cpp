// A mod logic library whose work goes on through code the engine does not see leave:
//
// - A storage callback that ends by jumping to the table. At its first update it saves
//   "chainStart.bin" with ChainSaved as the callback; ChainSaved, built optimised, notes
//   "chain saved <status>" and then, as its last act, loads "chain.bin" (131072 bytes) into a
//   global vector of the mod, with no callback: a jump to the table entry, not a call, so the
//   entry returns into the engine. The vector goes with the library's static destructors.
// - Libraries it opens itself from its folder (ModOwnHelper.cpp, copied as HelperLater.so and
//   HelperUnload.so), which nothing links. At its first update it opens both and has HelperLater
//   queue its work ("later..."); at its third update it closes HelperLater while that work
//   waits. UnloadMod has HelperUnload queue its work ("unload...") and then closes it.
//
// Notes go through ProbeNote.hpp: "queued", "closed later", and the callbacks'.

#include <dlfcn.h>

#include <cstring>
#include <string>
#include <vector>

#include "KOBU/ModLogic.hpp"
#include "KOBU/UserServices.hpp"
#include "ProbeNote.hpp"

// Its own symbol (not exported), so that the test can look at the code the compiler made of it.
extern "C" __attribute__((visibility("hidden"), noinline)) void ChainSaved(int32_t status);

namespace {

constexpr uint32_t ChainSize = 131072;

APIFunctionTable *api = nullptr;
std::string folder;
int32_t updates = 0;
void *laterHelper = nullptr;
void *unloadHelper = nullptr;
char chainData[] = "the chain's first save";
std::vector<uint8_t> chainLoad(ChainSize);

typedef void (*QueueOwnHelperWorkFunction)(APIFunctionTable *api, const char *prefix);

void *OpenHelper(const char *file)
{
    const std::string path = folder + "/" + file;
    void *helper = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!helper)
        ProbeNote(("could not open " + path).c_str(), 0);
    return helper;
}

void QueueHelperWork(void *helper, const char *prefix)
{
    if (auto queue = helper ? (QueueOwnHelperWorkFunction)dlsym(helper, "QueueOwnHelperWork") : nullptr)
        queue(api, prefix);
}

void Update(void *)
{
    ++updates;
    if (updates == 1 && api) {
        api->TrySaveUserFile("chainStart.bin", chainData, (uint32_t)strlen(chainData), ChainSaved, 0);
        laterHelper = OpenHelper("HelperLater.so");
        QueueHelperWork(laterHelper, "later");
        unloadHelper = OpenHelper("HelperUnload.so");
        ProbeNote("queued", 0);
    }
    else if (updates == 3 && laterHelper) {
        dlclose(laterHelper);
        laterHelper = nullptr;
        ProbeNote("closed later", 0);
    }
}

} // namespace

extern "C" void ChainSaved(int32_t status)
{
    ProbeNote("chain saved", status);
    api->TryLoadUserFile("chain.bin", chainLoad.data(), ChainSize, nullptr);
}

KOBU_LOGIC_EXPORT const ModVersionInfo modInfo = {KOBU_MOD_ENGINE_VERSION, 0, KOBU_MOD_LOADER_VERSION};

KOBU_LOGIC_EXPORT bool LinkModLogic(EngineInfo *info, const char *modID)
{
    api = info->apiTable;
    EngineString path = {};
    info->modTable->GetModPath(modID, &path);
    char text[1024] = {};
    if (path.length < sizeof(text))
        info->functionTable->GetCString(text, &path);
    folder = text;
    info->modTable->AddModCallback(OnUpdate, Update);
    return !folder.empty();
}

KOBU_LOGIC_EXPORT void UnloadMod()
{
    if (unloadHelper) {
        QueueHelperWork(unloadHelper, "unload");
        dlclose(unloadHelper);
        unloadHelper = nullptr;
    }
    if (laterHelper) {
        dlclose(laterHelper);
        laterHelper = nullptr;
    }
}
