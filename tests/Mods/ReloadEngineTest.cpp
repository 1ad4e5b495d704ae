// The short reload after a change of the mod list: the configuration of the new set of mods, the
// generation it decides, the kept scene selection and the sound-effect slots.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Audio/AudioTestSupport.hpp"
#include "Core/GameConfig.hpp"
#include "Core/GameLink.hpp"
#include "Core/LogicLibrary.hpp"
#include "Dev/DevMenu.hpp"
#include "Mods/ModTestSupport.hpp"
#include "Mods/ReloadEngine.hpp"
#include "Platform/Headless/HeadlessPlatform.hpp"
#include "Scene/SceneInfo.hpp"
#include "fixtures/GameConfigWriter.hpp"
#include "fixtures/WavWriter.hpp"

#if KOBU_LEGACY
#include "Legacy/World/LegacyTestSupport.hpp"
#endif

namespace {

// The same relative path is used for the loose configuration and, through WriteModFile, for the
// copy inside mods/M.
const char *const ConfigPath = "Data/Game/GameConfig.bin";

// Builds a generation-5 configuration with version "2.5" and two categories of two scenes each.
// The selection tests point at category 1 and list position 3.
GameConfigData Gen5Config(const std::string &title, const std::vector<GameConfigSfx> &sfx = {})
{
    GameConfigData config;
    config.title = title;
    config.version = "2.5";
    config.sfx = sfx;
    config.categories = {{"One", {{"A", "F", "1"}, {"B", "F", "2"}}}, {"Two", {{"C", "F", "3"}, {"D", "F", "4"}}}};
    return config;
}

class ReloadEngineTest : public AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        // Clears the scene and title globals before OpenDevMenu, so each test starts with no scene
        // list.
        sceneInfo = {};
        sceneList.clear();
        sceneCategories.clear();
        gameTitle = {};
        devMenu.reloadPending = 0;
#if KOBU_LEGACY
        ResetLegacyConfigState();
        devMenu.generationOnOpen = 5;
#endif
        OpenDevMenu();
    }

    void TearDown() override
    {
        sceneList.clear();
        sceneCategories.clear();
        sceneInfo = {};
        gameTitle = {};
        // Cleared because one test installs its own initialiser.
        globalVariablesInit = nullptr;
        AudioTest::TearDown();
    }

    // An active mod "M" (folder "mods/M") with nothing indexed yet; the reload must find its files.
    ModEntry &AddMod(int32_t forceVersion = 0)
    {
        ModEntry mod;
        mod.id = mod.name = mod.folder = "M";
        mod.path = "mods/M";
        mod.active = 1;
        // The file map is left empty, so only the reload can fill it. The first test checks it
        // holds one file afterwards.
        mod.targetVersion = -1;
        mod.forceVersion = forceVersion;
        // Returns the entry stored in modList, not the local copy, so callers change the listed
        // mod.
        return modList.push_back(mod);
    }

    // The mod screen leaves the generation undecided before its reload.
    static void PrepareAsTheModScreenDoes()
    {
#if KOBU_LEGACY
        // Only legacy builds reset the generation. Other builds keep whatever generation is set.
        engineCore.generation = 0;
#endif
    }

    ModScope scope;
};

TEST_F(ReloadEngineTest, AModsConfigurationIsReadAndTheSelectionKept)
{
    WriteWholeFile(ConfigPath, WriteGameConfig(Gen5Config("Base")));
    AddMod();
    WriteModFile("mods", "M", ConfigPath, WriteGameConfig(Gen5Config("Modded")));
    sceneInfo.activeCategory = 1;
    sceneInfo.listPos = 3;
    PrepareAsTheModScreenDoes();

    ReloadEngine();
    // The reloaded title is the mod's title with " (Data Folder)" appended, and the headless
    // window shows the same text.
    EXPECT_EQ(std::string(gameTitle.title), "Modded (Data Folder)");
    EXPECT_EQ(Platform::Headless::state.title, "Modded (Data Folder)");
    EXPECT_EQ(std::string(gameTitle.version), "2.5");
    EXPECT_EQ(sceneInfo.activeCategory, 1);
    EXPECT_EQ(sceneInfo.listPos, 3);
    EXPECT_EQ(sceneInfo.state, EngineStateDeveloperMenu);
    EXPECT_EQ(engineCore.generation, 5);
#if KOBU_LEGACY
    EXPECT_EQ(engineCore.legacyState, 1);
#endif
    // The one file indexed is the GameConfig.bin written into mods/M.
    EXPECT_EQ(modList[0].fileMap.size(), 1u);
    EXPECT_EQ(devMenu.reloadPending, 0);
}

TEST_F(ReloadEngineTest, SoundEffectsPlayedAfterwardsComeFromTheReloadedSlots)
{
    // Old.wav has 256 positive samples and New.wav has 64 negative ones, so the sign of a mixed
    // value shows which sound played.
    WriteWholeFile("Data/SoundFX/Old.wav", WriteWav(WavSamples16(std::vector<int16_t>(256, 16384))));
    WriteWholeFile("Data/SoundFX/New.wav", WriteWav(WavSamples16(std::vector<int16_t>(64, -8192))));
    WriteWholeFile(ConfigPath, WriteGameConfig(Gen5Config("Base", {{"Old.wav", 4}})));
    // Loads the base configuration with the menu closed, so Old.wav is loaded and playing before
    // the reload.
    CloseDevMenu();
    LoadGameConfig();
    const uint16_t old = GetSfx("Old.wav");
    ASSERT_NE(old, SFX_NONE);
    const int32_t playing = PlaySfx(old, 1, 0);
    ASSERT_GE(playing, 0);
    OpenDevMenu();
    // Channel 7 is set to a loading stream with no sound, and after the reload it must still be in
    // that state.
    channels[7].state = ChannelStreamLoading;
    channels[7].soundID = -1;

    AddMod();
    WriteModFile("mods", "M", ConfigPath, WriteGameConfig(Gen5Config("Modded", {{"New.wav", 2}})));
    PrepareAsTheModScreenDoes();
    ReloadEngine();

    // The old sound stopped and its slot is gone; the new one sits at the start of the emptied pool.
    EXPECT_EQ(channels[playing].state, ChannelFree);
    EXPECT_EQ(channels[7].state, ChannelStreamLoading);
    EXPECT_EQ(GetSfx("Old.wav"), SFX_NONE);
    const uint16_t fresh = GetSfx("New.wav");
    ASSERT_NE(fresh, SFX_NONE);
    EXPECT_EQ(sfxList[fresh].sampleCount, 64u);
    // Compares uint32_t pointers, so the offset of 4 counts 32-bit units into the sound-effect
    // pool.
    EXPECT_EQ((uint32_t *)sfxList[fresh].samples, storagePools[PoolSfx].data + 4);

    // Resumed: only the new sound plays.
    CloseDevMenu();
    // Channel 7 is freed now that the reload has been shown to leave it alone.
    channels[7].state = ChannelFree;
    ASSERT_GE(PlaySfx(fresh, 0, 0), 0);
    // New.wav's samples are negative, Old.wav's positive.
    const float sample = sfxList[fresh].samples[0];
    EXPECT_LT(sample, 0.0f);
    // The first 128 mixed values must all equal New.wav's first sample, and every value after them
    // must be silence, so nothing of Old.wav plays.
    const std::vector<float> out = Mix(128);
    for (size_t i = 0; i < 128; ++i)
        EXPECT_FLOAT_EQ(out[i], sample) << i;
    for (size_t i = 128; i < out.size(); ++i)
        EXPECT_FLOAT_EQ(out[i], 0.0f) << i;
}

#if KOBU_LEGACY

TEST_F(ReloadEngineTest, TheGenerationFollowsTheModsAndOnlyAnUnchangedOneKeepsTheSelection)
{
    LegacyConfigData v4;
    v4.generation = 4;
    v4.title = "Legacy Four";
    v4.stageLists[1] = {{"F", "1", "Stage"}};
    LegacyConfigData v3 = v4;
    v3.generation = 3;
    v3.title = "Legacy Three";

    struct Case {
        const char *name;
        std::string looseConfig;
        std::string modConfig;
        int32_t forced;
        EngineGeneration onOpen;
        EngineGeneration generation;
        const char *version;
        bool kept;
    };
    // Trace of the first case: a loose generation-5 configuration, a mod holding a v4
    // configuration and forced to 4, and the menu opened at 5. The result is generation 4 with
    // version "Legacy v4 Mode" and a selection that is not kept. When neither file exists, the
    // generation stays at the opening 4.
    const Case cases[] = {
        {"mod forces 4 in a generation 5 game", WriteGameConfig(Gen5Config("Base")), WriteLegacyGameConfig(v4), 4, 5,
         4, "Legacy v4 Mode", false},
        {"unchanged 5", WriteGameConfig(Gen5Config("Base")), "", 0, 5, 5, "2.5", true},
        {"unchanged 3", WriteLegacyGameConfig(v3), "", 0, 3, 3, "Legacy v3 Mode", true},
        {"mod brings generation 5 to a generation 3 game", WriteLegacyGameConfig(v3),
         WriteGameConfig(Gen5Config("Modded")), 0, 3, 5, "2.5", false},
        {"nothing decides", "", "", 0, 4, 4, "Legacy v4 Mode", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Created for each case and destroyed at the end of that loop pass.
        TempDir dir("reload");
        ResetLegacyConfigState();
        engineCore.generation = c.onOpen;
        OpenDevMenu();
        if (!c.looseConfig.empty())
            WriteWholeFile(ConfigPath, c.looseConfig);
        AddMod(c.forced);
        if (!c.modConfig.empty())
            WriteModFile("mods", "M", ConfigPath, c.modConfig);
        sceneInfo.activeCategory = 1;
        sceneInfo.listPos = 3;
        PrepareAsTheModScreenDoes();

        ReloadEngine();
        EXPECT_EQ(engineCore.generation, c.generation);
        EXPECT_EQ(std::string(gameTitle.version), c.version);
        // Any generation other than 5 counts as legacy here. It gives legacyState 0 and the
        // no-scenes state instead of the developer menu.
        const bool legacy = c.generation != 5;
        EXPECT_EQ(engineCore.legacyState, legacy ? 0 : 1);
        EXPECT_EQ(sceneInfo.state, legacy ? EngineStateNoScenes : EngineStateDeveloperMenu);
        if (c.kept) {
            EXPECT_EQ(sceneInfo.activeCategory, 1);
            EXPECT_EQ(sceneInfo.listPos, 3);
        }
        else {
            // For a selection that is not kept, only the list position is required to change.
            EXPECT_NE(sceneInfo.listPos, 3);
        }
        EXPECT_EQ(Platform::Headless::state.title, gameTitle.title);
        // Empties the mod list, so the next case's AddMod makes the only mod again.
        modList.clear();
    }
}

TEST_F(ReloadEngineTest, TheGameLogicsVariableInitialiserIsNotRunAgain)
{
    WriteWholeFile(ConfigPath, WriteGameConfig(Gen5Config("Base")));
    // Static, so the captureless lambda can count calls and still convert to the plain function
    // pointer.
    static int32_t calls;
    calls = 0;
    static int32_t block;
    globalVariables = &block;
    globalVariablesInit = [](void *) { ++calls; };
    PrepareAsTheModScreenDoes();
    ReloadEngine();
    EXPECT_EQ(calls, 0);
    // The reload neither calls the initialiser nor keeps it installed.
    EXPECT_EQ(globalVariablesInit, nullptr);
    globalVariables = nullptr;
}

#endif

} // namespace
