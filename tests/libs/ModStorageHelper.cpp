// A library of a mod's own that the mod is linked against and ships in its folder (the mod finds
// it beside itself). Its code queues user-file work with its own buffers and callbacks:
//   "helper.bin" saved uncompressed from its own array, with its callback;
//   "helperLoad.bin" loaded into its own array, with its callback;
//   "helperHeap.bin" loaded into a global vector, with no callback (freed when it is released);
//   "helperGone.bin" deleted, with its callback.
// It goes when the mod's library is released, nothing else holding it.

#include <cstring>
#include <vector>

#include "KOBU/FunctionTables.hpp"
#include "ProbeNote.hpp"

namespace {

char helperData[] = "saved from the helper's own memory";
uint8_t helperLoad[4096];
std::vector<uint8_t> helperHeap(65536);

void HelperSaved(int32_t status) { ProbeNote("helper saved", status); }
void HelperLoaded(int32_t status) { ProbeNote("helper loaded", status); }
void HelperDeleted(int32_t status) { ProbeNote("helper deleted", status); }

} // namespace

extern "C" __attribute__((visibility("default"))) void QueueHelperStorageWork(APIFunctionTable *api)
{
    api->TrySaveUserFile("helper.bin", helperData, (uint32_t)strlen(helperData), HelperSaved, 0);
    api->TryLoadUserFile("helperLoad.bin", helperLoad, sizeof(helperLoad), HelperLoaded);
    api->TryLoadUserFile("helperHeap.bin", helperHeap.data(), (uint32_t)helperHeap.size(), nullptr);
    api->TryDeleteUserFile("helperGone.bin", HelperDeleted);
    // What the save took is its own: the array may change at once.
    memset(helperData, '#', strlen(helperData));
}
