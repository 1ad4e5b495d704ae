#pragma once
// What every fuzz target shares. A target is fuzz/<Name>Fuzz.cpp, built against the engine library
// itself (fuzz/CMakeLists.txt), so the bytes it is given go through the engine's real readers and
// its real data-file layer, exactly as a game's files would.
//
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
//   {
//       FuzzResetEngine();
//       FuzzDataFile("Data/Game/GameConfig.bin", data, size);
//       LoadGameConfig();
//       return 0;
//   }
//
// FuzzResetEngine   Call first in every run. The first call creates the run's base folder (a fresh
//                   folder under $TMPDIR, removed at exit; the engine's basePath) and the memory
//                   pools. Every call then puts back what readers fill, so runs do not depend on
//                   each other: the files the previous run presented are deleted; the data packs and
//                   the mod list are emptied; the tile layers, sprite sets and sheets and the static
//                   blocks are dropped, the sound slots and channels cleared (the stream buffer
//                   made anew) and all five pools emptied (the entity slots are not: the
//                   scene file reader clears them itself before it fills them); the scene list,
//                   scene categories, global class and sound names, game title, command-line scene,
//                   scene state and palette row masks are cleared. Log lines go to standard output
//                   (fuzz/run silences it); "log.txt" in the base folder is a folder, so the log's
//                   file appends fail and the base folder does not grow.
// FuzzDataFile      The input as the data file at a data path ("Data/Stages/Fuzz/Scene1.bin"),
//                   opened through OpenFile as the engine opens it: an input whose size is 7 modulo 8
//                   is a loose file under the base folder (as a game in a data folder reads it), any
//                   other the one entry of an in-memory data pack (as a packaged game reads it). The
//                   choice depends on the input alone, so a saved finding replays the same way.
// FuzzLooseFile     The input as a loose file at a path relative to the base folder (Settings.ini, a
//                   data pack file, a mod's Game.xml); returns the full path.
// FuzzBaseFolder    The base folder, with its trailing "/".
// FuzzCheck         Aborts with a message when an invariant a target checks after reading fails, so
//                   libFuzzer keeps the input like any sanitizer finding.
// FuzzRegisterClasses  Registers, once per process, the built-in classes and the classes of
//                   FuzzClasses.hpp (registry positions 2-4, static pointers of their own); the first
//                   class gets the Serialize callback given. FuzzUseClasses makes them the scene's
//                   class list (scene class n = registry position n).
// FuzzCheckSceneList  The scene list and its categories agree: every category's scenes lie inside
//                   the list, the scene-info pointers point at them, the current position is inside.

#include <cstddef>
#include <cstdint>
#include <string>

void FuzzResetEngine();
void FuzzDataFile(const char *dataPath, const uint8_t *data, size_t size);
std::string FuzzLooseFile(const char *relativePath, const uint8_t *data, size_t size);
const char *FuzzBaseFolder();
void FuzzCheck(bool condition, const char *what);
void FuzzRegisterClasses(void (*moverSerialize)());
void FuzzUseClasses();
void FuzzCheckSceneList();
