// A library a mod opens itself (dlopen) from its folder and closes itself (dlclose): nothing links
// it, so nothing but the mod knows when it goes. QueueOwnHelperWork queues, through the
// platform-services table, user-file work whose callbacks and buffers are the helper's:
//   "<prefix>Save.bin" saved uncompressed from its own array, with its callback;
//   "<prefix>Load.bin" loaded into its own array, with its callback;
//   "<prefix>Heap.bin" loaded into its global vector (freed by its static destructors when it is
//   closed), with its callback.
// Every callback notes "<prefix> <what> <status>" (ProbeNote.hpp).

#include <cstring>
#include <string>
#include <vector>

#include "KOBU/FunctionTables.hpp"
#include "ProbeNote.hpp"

namespace {

char helperData[] = "saved by the mod's own opened library";
uint8_t helperLoad[4096];
std::vector<uint8_t> helperHeap(65536);
std::string notePrefix;

void Note(const char *what, int32_t status) { ProbeNote((notePrefix + " " + what).c_str(), status); }
void HelperSaved(int32_t status) { Note("saved", status); }
void HelperLoaded(int32_t status) { Note("loaded", status); }
void HelperHeapLoaded(int32_t status) { Note("heap loaded", status); }

} // namespace

extern "C" __attribute__((visibility("default"))) void QueueOwnHelperWork(APIFunctionTable *api, const char *prefix)
{
    notePrefix = prefix;
    api->TrySaveUserFile((notePrefix + "Save.bin").c_str(), helperData, (uint32_t)strlen(helperData), HelperSaved, 0);
    api->TryLoadUserFile((notePrefix + "Load.bin").c_str(), helperLoad, sizeof(helperLoad), HelperLoaded);
    api->TryLoadUserFile((notePrefix + "Heap.bin").c_str(), helperHeap.data(), (uint32_t)helperHeap.size(),
                         HelperHeapLoaded);
    Note("queued", 0);
}
