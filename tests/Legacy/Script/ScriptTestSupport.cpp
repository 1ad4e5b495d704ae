/*
 * Gives the legacy script tests a known engine state and shortcuts to compile scripts and read
 * back what the parsers wrote. SetUp puts the error state at 1, frees the audio, sets generation 3
 * platform tags, and empties the lookup tables and both generations' script storage. TearDown
 * clears the tags, tables and audio again. A test writes a script under Data/Scripts/, has one
 * generation parse it, then copies the code and jump-table words up to each storage's write
 * position.
 */
#include "Legacy/Script/ScriptTestSupport.hpp"

#include <cstring>

#include "Audio/AudioDevice.hpp"
#include "Audio/LegacyAudio.hpp"
#include "Core/EngineCore.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/Script/ScriptSeams.hpp"
#include "Scene/SceneInfo.hpp"

void SetLegacyPlatformTags(int32_t generation, bool heritage)
{
    // Generation 3 gets mixed-case tag texts; any other generation number gets the upper-case set.
    if (generation == 3) {
        engineCore.legacyPlatformText = "Standard";
        engineCore.legacyRendererText = "SW_Rendering";
        engineCore.legacyHapticsText = "No_Haptics";
        engineCore.legacyGameTypeText = heritage ? "Use_Heritage" : "Use_Standalone";
    }
    else {
        engineCore.legacyPlatformText = "STANDARD";
        engineCore.legacyRendererText = "SW_RENDERING";
        engineCore.legacyHapticsText = "NO_F_FEEDBACK";
        engineCore.legacyGameTypeText = heritage ? "USE_HERITAGE" : "USE_STANDALONE";
    }
}

void NameObjectType(int32_t type, const char *name)
{
    // snprintf cuts a longer name to the entry size and always terminates it, so both tables hold
    // the same text.
    snprintf(Legacy::v3::typeNames[type], sizeof(Legacy::v3::typeNames[type]), "%s", name);
    snprintf(Legacy::v4::typeNames[type], sizeof(Legacy::v4::typeNames[type]), "%s", name);
}

void ClearScriptLookups()
{
    memset(Legacy::globalVariables, 0, sizeof(Legacy::globalVariables));
    Legacy::globalVariableCount = 0;
    memset(Legacy::playerNames, 0, sizeof(Legacy::playerNames));
    Legacy::playerNameCount = 0;
    memset(Legacy::v3::sfxNames, 0, sizeof(Legacy::v3::sfxNames));
    memset(Legacy::v4::sfxNames, 0, sizeof(Legacy::v4::sfxNames));
    Legacy::globalSfxCount = 0;
    Legacy::stageSfxCount = 0;
    achievementList.clear();
    // Value-initialising sceneInfo drops every field a previous test set.
    sceneInfo = {};
}

void ResetScriptAudio()
{
    for (ChannelInfo &channel : channels) {
        memset(&channel, 0, sizeof(channel));
        // Zeroing alone would leave each channel naming sound 0, so soundID is set to -1 after the
        // memset.
        channel.soundID = -1;
    }
    memset(Legacy::musicTracks, 0, sizeof(Legacy::musicTracks));
    Legacy::musicChannel = 0;
    Legacy::currentMusicTrack = 0;
    engineCore.streamsEnabled = 1;
}

void LegacyScriptTest::SetUp()
{
    // Setting the state to 1 first means ScriptErrorShown only reports a change made during this
    // test.
    engineCore.legacyState = 1;
    ResetScriptAudio();
    // Generation 3 tags stay until CompileV4 switches them, so a CompileV3 that follows a
    // CompileV4 in one test parses under generation 4 tags.
    SetLegacyPlatformTags(3);
    ClearScriptLookups();
    Legacy::v3::InitAliasTable();
    Legacy::v4::InitAliasTable();
    Legacy::v3::ClearScriptData();
    Legacy::v4::ClearScriptData();
}

void LegacyScriptTest::TearDown()
{
    engineCore.legacyState = 1;
    // The tags point at string literals; nulling them leaves no generation set for the next test.
    engineCore.legacyPlatformText = nullptr;
    engineCore.legacyRendererText = nullptr;
    engineCore.legacyHapticsText = nullptr;
    engineCore.legacyGameTypeText = nullptr;
    ClearScriptLookups();
    ResetScriptAudio();
}

void LegacyScriptTest::WriteScript(const std::string &name, const std::string &text)
{
    WriteWholeFile("Data/Scripts/" + name, text);
}

void LegacyScriptTest::CompileV3(const std::string &name, const std::string &text, int32_t type)
{
    WriteScript(name, text);
    // The parser receives only the bare name, without the Data/Scripts/ prefix that WriteScript
    // added.
    Legacy::v3::ParseScriptFile(name.c_str(), type);
}

void LegacyScriptTest::CompileV4(const std::string &name, const std::string &text, int32_t type)
{
    SetLegacyPlatformTags(4);
    WriteScript(name, text);
    Legacy::v4::ParseScriptFile(name.c_str(), type);
}

std::vector<int32_t> LegacyScriptTest::CodeV3()
{
    // Copies words 0 up to scriptCodePos, so an empty storage gives an empty vector.
    return {Legacy::v3::scriptCode, Legacy::v3::scriptCode + Legacy::v3::scriptCodePos};
}

std::vector<int32_t> LegacyScriptTest::JumpV3()
{
    return {Legacy::v3::jumpTable, Legacy::v3::jumpTable + Legacy::v3::jumpTablePos};
}

std::vector<int32_t> LegacyScriptTest::CodeV4()
{
    return {Legacy::v4::scriptCode, Legacy::v4::scriptCode + Legacy::v4::scriptCodePos};
}

std::vector<int32_t> LegacyScriptTest::JumpV4()
{
    return {Legacy::v4::jumpTable, Legacy::v4::jumpTable + Legacy::v4::jumpTablePos};
}

bool LegacyScriptTest::ScriptErrorShown() { return engineCore.legacyState == 4; }
