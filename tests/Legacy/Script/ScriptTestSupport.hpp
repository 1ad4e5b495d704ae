#pragma once
// Shared set-up of the legacy script tests: a scratch data folder, a clean script storage for both
// generations, the platform tags of the running generation, the names the compilers look up and
// free audio channels, so no test depends on what another left playing.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/PackFixture.hpp"
#include "support/TempDir.hpp"

class LegacyScriptTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes "Data/Scripts/" + name as a loose file.
    static void WriteScript(const std::string &name, const std::string &text);
    // Compiles one script for type 1 (generation 3 or 4).
    static void CompileV3(const std::string &name, const std::string &text, int32_t type = 1);
    static void CompileV4(const std::string &name, const std::string &text, int32_t type = 1);

    // Code and jump-table words written so far.
    static std::vector<int32_t> CodeV3();
    static std::vector<int32_t> JumpV3();
    static std::vector<int32_t> CodeV4();
    static std::vector<int32_t> JumpV4();

    static bool ScriptErrorShown();

    TempDir dir{"legacyscript"};
    DataFileScope files;
};

// Sets the four platform texts of a generation as the engine's initialisation does.
void SetLegacyPlatformTags(int32_t generation, bool heritage = false);
// Names object type `type` in both generations' tables.
void NameObjectType(int32_t type, const char *name);
// Every audio channel free, no music tracks, the music on channel 0 and streams on.
void ResetScriptAudio();
// Empties every stand-in table the compilers read (globals, players, sounds, achievements, stages).
void ClearScriptLookups();
