// A mod logic library written the natural C++ way: its saves and loads work on a global vector
// and on memory it allocates, both gone once the library is released, and it links a library of
// its own (ModStorageHelper.cpp) that queues work of its own.
//
// At its first update the helper queues its work. UnloadMod then queues, each 262144 bytes:
//   "heapGlobal.bin" saved uncompressed from the global vector (ProbeFill seed 1);
//   "heapMalloc.bin" saved uncompressed from a malloc'd block (seed 2);
//   "loadGlobal.bin" loaded into another global vector, with its callback;
//   "loadMalloc.bin" loaded into a malloc'd block, with no callback;
//   "heapGone.bin" deleted;
// and overwrites the saved memory and frees the blocks; last, "loadTail.bin" loaded into a third
// global vector with no callback, as the function's last statement: built with sibling calls on,
// UnloadMod jumps to the table entry instead of calling it, so the entry returns into the engine.
// The vectors go with the library's static destructors when it is closed. Every callback notes "<what> <status>" (ProbeNote.hpp): none is
// meant to come.

#include <cstdlib>
#include <cstring>
#include <vector>

#include "KOBU/ModLogic.hpp"
#include "KOBU/UserServices.hpp"
#include "ProbeNote.hpp"

extern "C" void QueueHelperStorageWork(APIFunctionTable *api);

namespace {

constexpr uint32_t HeapProbeSize = 262144;

APIFunctionTable *api = nullptr;
bool queued = false;

std::vector<uint8_t> globalData(HeapProbeSize);
std::vector<uint8_t> globalLoad(HeapProbeSize);
std::vector<uint8_t> tailLoad(HeapProbeSize);
uint8_t *heapData = nullptr;
uint8_t *heapLoad = nullptr;

void Saved(int32_t status) { ProbeNote("heap saved", status); }
void Loaded(int32_t status) { ProbeNote("heap loaded", status); }
void Deleted(int32_t status) { ProbeNote("heap deleted", status); }

void QueueStorageWork(void *)
{
    if (queued || !api)
        return;
    queued = true;
    QueueHelperStorageWork(api);
    ProbeNote("queued", 0);
}

} // namespace

KOBU_LOGIC_EXPORT const ModVersionInfo modInfo = {KOBU_MOD_ENGINE_VERSION, 0, KOBU_MOD_LOADER_VERSION};

KOBU_LOGIC_EXPORT bool LinkModLogic(EngineInfo *info, const char *)
{
    api = info->apiTable;
    heapData = (uint8_t *)malloc(HeapProbeSize);
    heapLoad = (uint8_t *)malloc(HeapProbeSize);
    if (!heapData || !heapLoad)
        return false;
    ProbeFill(globalData.data(), HeapProbeSize, 1);
    ProbeFill(heapData, HeapProbeSize, 2);
    info->modTable->AddModCallback(OnUpdate, QueueStorageWork);
    return true;
}

KOBU_LOGIC_EXPORT void UnloadMod()
{
    if (!api)
        return;
    api->TrySaveUserFile("heapGlobal.bin", globalData.data(), HeapProbeSize, Saved, 0);
    api->TrySaveUserFile("heapMalloc.bin", heapData, HeapProbeSize, Saved, 0);
    api->TryLoadUserFile("loadGlobal.bin", globalLoad.data(), HeapProbeSize, Loaded);
    api->TryLoadUserFile("loadMalloc.bin", heapLoad, HeapProbeSize, nullptr);
    api->TryDeleteUserFile("heapGone.bin", Deleted);
    memset(globalData.data(), 0xEE, HeapProbeSize);
    memset(heapData, 0xEE, HeapProbeSize);
    free(heapData);
    free(heapLoad);
    heapData = nullptr;
    heapLoad = nullptr;
    api->TryLoadUserFile("loadTail.bin", tailLoad.data(), HeapProbeSize, nullptr);
}
