#pragma once
// A game's data pack as the pack tool makes it: the data folder, and for generation 4 the Bytecode
// folder beside it, checked against what the engine will look for before anything is written.

#include <cstdint>
#include <string>
#include <vector>

// What the pack tool found. Errors: the pack cannot work (nothing is written). Warnings: it works
// only with a mod's help, or holds or lacks what the game may miss.
struct PackReport {
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
};

// Path of the game configuration, which every game has and which decides a generation.
extern const char *const PackGameConfigPath;

// The folder named "Bytecode" (any letter case) beside folder: where a generation 4 game keeps its
// bytecode, asked for as "Bytecode/<stage folder>.bin" and "Bytecode/GlobalCode.bin". Empty when
// there is none.
std::string FindBytecodeFolder(const std::string &folder);

// Checks a pack's generation character ('3', '4' or '5'; the engine ignores any other and keeps 5)
// against the first configSize bytes of its Data/Game/GameConfig.bin, by the rule the engine decides
// a configuration's generation with; hasConfig false: the pack has none.
void CheckPackGeneration(char generation, bool hasConfig, const uint8_t *configHead, int32_t configSize,
                         PackReport *report);

struct GamePackResult {
    int32_t fileCount = 0;     // files written
    int32_t bytecodeCount = 0; // of them from the Bytecode folder
    PackReport report;
};

// The pack tool's job: every file of dataFolder (which must be named "Data"), and with generation '4'
// every file of the Bytecode folder beside it, into one pack at outputPath. False, with the reasons
// in result->report.errors, when it cannot be read or written or the pack could not work.
bool BuildGamePack(const std::string &dataFolder, const std::string &outputPath, bool scramble, char generation,
                   GamePackResult *result);
