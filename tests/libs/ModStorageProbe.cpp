// A mod logic library whose user-storage work is still pending when the engine lets it go. Its
// callbacks, and the buffers of its direct requests, lie in the library's own image.
//
// At its first update it queues, through the platform-services table:
//   the table "utR.bin" (one row, 77 in the int32 column "score"), saved;
//   "direct.bin" saved uncompressed from its own memory, "packed.bin" the same compressed;
//   "gone.bin" deleted; "loaded.bin" loaded into its own memory; the table file "other.bin" loaded;
//   a score of 1234 tracked on its own board.
// UnloadMod saves "farewell.bin" uncompressed from its own memory.
// Every callback appends "<what> <status>" to the file named by KOBU_MOD_PROBE_LOG; each is
// meant to come too late for the library to see it.
//
// Plain functions and arrays only: nothing that would keep the library loaded after its release.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "KOBU/ModLogic.hpp"
#include "KOBU/UserServices.hpp"
#include "ProbeNote.hpp"

namespace {

APIFunctionTable *api = nullptr;
bool queued = false;

char directData[] = "saved from the mod's own memory";
char farewellData[] = "the mod's farewell";
uint8_t loadBuffer[256];
LeaderboardID board = {{}, "ProbeBoard"};

void Note(const char *what, int32_t status) { ProbeNote(what, status); }

void TableSaved(int32_t status) { Note("table saved", status); }
void TableLoaded(int32_t status) { Note("table loaded", status); }
void FileSaved(int32_t status) { Note("file saved", status); }
void FileDeleted(int32_t status) { Note("file deleted", status); }
void FileLoaded(int32_t status) { Note("file loaded", status); }
void ScoreTracked(int32_t status, int32_t) { Note("score tracked", status); }

void QueueStorageWork(void *)
{
    if (queued || !api)
        return;
    queued = true;
    const uint16_t table = api->InitUserDB("utR.bin", 8, "score", 0);
    const int32_t row = api->AddUserDBRow(table);
    int32_t score = 77;
    api->SetUserDBValue(table, (uint16_t)row, 8, "score", &score);
    api->SaveUserDB(table, TableSaved);
    api->TrySaveUserFile("direct.bin", directData, (uint32_t)strlen(directData), FileSaved, 0);
    api->TrySaveUserFile("packed.bin", directData, (uint32_t)strlen(directData), FileSaved, 1);
    api->TryDeleteUserFile("gone.bin", FileDeleted);
    api->TryLoadUserFile("loaded.bin", loadBuffer, sizeof(loadBuffer), FileLoaded);
    api->LoadUserDB("other.bin", TableLoaded);
    api->TrackScore(&board, 1234, ScoreTracked);
    Note("queued", 0);
}

} // namespace

KOBU_LOGIC_EXPORT const ModVersionInfo modInfo = {KOBU_MOD_ENGINE_VERSION, 0, KOBU_MOD_LOADER_VERSION};

KOBU_LOGIC_EXPORT bool LinkModLogic(EngineInfo *info, const char *)
{
    api = info->apiTable;
    info->modTable->AddModCallback(OnUpdate, QueueStorageWork);
    return true;
}

KOBU_LOGIC_EXPORT void UnloadMod()
{
    if (api)
        api->TrySaveUserFile("farewell.bin", farewellData, (uint32_t)strlen(farewellData), FileSaved, 0);
}
