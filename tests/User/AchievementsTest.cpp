/*
 * Tests the user core's achievement list: reading and saving a flags file of 256 four-byte slots,
 * unlocking by identifier with a queue of notices, renaming entries and reading their names, and
 * drawing the notice box. An unlock through TryUnlockAchievement sets the entry's flag, saves the
 * file and queues the entry's index. ProcessAchievements and DrawAchievements then take notices
 * off that queue frame by frame. The notice fixture swaps in its own screen, palette, scene and
 * font files and restores the engine globals it changed on tear-down.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Core/DataFile.hpp"
#include "Core/EngineStrings.hpp"
#include "Core/GameLink.hpp"
#include "Graphics/BlendTables.hpp"
#include "Graphics/Palette.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/SpriteAnimation.hpp"
#include "Graphics/Surfaces.hpp"
#include "KOBU/SceneList.hpp"
#include "KOBU/UserServices.hpp"
#include "Scene/SceneInfo.hpp"
#include "User/Achievements.hpp"
#include "UserTestSupport.hpp"
#include "fixtures/AnimationWriter.hpp"
#include "fixtures/FontWriter.hpp"

namespace {

// 1024 bytes, with one int32 slot per entry index at byte 4 * index in host byte order. Slots not
// listed stay 0.
std::string FlagsFile(const std::vector<std::pair<int32_t, int32_t>> &flags)
{
    std::string bytes(1024, '\0');
    for (const auto &[index, value] : flags)
        memcpy(&bytes[4 * index], &value, 4);
    return bytes;
}

// Only the identifier is set, and the lookup goes by it; the rest of the id is zeroed.
void Unlock(const char *identifier)
{
    AchievementID id = {};
    id.identifier = identifier;
    TryUnlockAchievement(&id);
}

int32_t FlagIn(const std::string &file, int32_t index)
{
    int32_t value = 0;
    memcpy(&value, &file[4 * index], 4);
    return value;
}

using AchievementsTest = UserServicesTest;

TEST_F(AchievementsTest, StartUpRegistersTheBuiltInListAndReadsItsFlags)
{
    // Cutting the file to 68 bytes keeps slots 0 to 16, so the 1 written for entry 17 is lost.
    WriteWholeFile("Achievements.bin", FlagsFile({{0, 1}, {17, 1}}).substr(0, 68));
    InitUserCore();
    ASSERT_EQ(achievementList.size(), 18u);
    EXPECT_EQ(achievementList[0].achieved, 1);
    EXPECT_EQ(achievementList[1].achieved, 0);
    // A short file reads as zeros past its end.
    EXPECT_EQ(achievementList[17].achieved, 0);
    for (const AchievementInfo &entry : achievementList)
        EXPECT_FALSE(entry.identifier.empty() || entry.name.empty() || entry.description.empty());
}

TEST_F(AchievementsTest, UnlockingQueuesOneNoticeAndWritesTheFileOnce)
{
    const std::string identifier = achievementList[3].identifier;
    Unlock(identifier.c_str());
    EXPECT_EQ(achievementList[3].achieved, 1);
    EXPECT_EQ(FlagIn(ReadWholeFile("Achievements.bin"), 3), 1);
    remove("Achievements.bin");
    // A second unlock of an already achieved entry neither saves nor queues: the removed file
    // stays absent and only index 3 is queued.
    Unlock(identifier.c_str());
    EXPECT_EQ(ReadWholeFile("Achievements.bin"), "");
    EXPECT_EQ(unlockedAchievements, std::vector<int32_t>{3});
    // The next ID is the queued index plus one.
    EXPECT_EQ(achievements->GetNextAchievementID(), 4);
    EXPECT_EQ(Log(), "DUMMY TryUnlockAchievement(" + identifier + ")\n" + "Unlocked Achievement: (" + identifier +
                         ", 3)\n" + "Attempting to save user file: Achievements.bin\n" +
                         "DUMMY TryUnlockAchievement(" + identifier + ")\n");

    ClearLog();
    Unlock("NO_SUCH_THING");
    EXPECT_EQ(Log(), "DUMMY TryUnlockAchievement(NO_SUCH_THING)\nFailed to Unlock Achievement: (NO_SUCH_THING)\n");

    ClearLog();
    // While achievements are disabled the unlock is refused with a logged message, and the next
    // stage load turns them back on.
    SetAchievementsEnabled(0);
    EXPECT_EQ(GetAchievementsEnabled(), 0);
    Unlock(achievementList[5].identifier.c_str());
    EXPECT_EQ(achievementList[5].achieved, 0);
    EXPECT_EQ(Log(), "User/Dummy/DummyAchievements: TryUnlockAchievement() # Tried to unlock achievement, but "
                     "achievements are disabled. \r\n\n");
    userCore->StageLoad();
    EXPECT_EQ(GetAchievementsEnabled(), 1);
}

TEST_F(AchievementsTest, QueueNamesAndTexts)
{
    static EngineString text;
    InitString(&text, "unchanged", 0);
    // IDs count from 1. Here 0 and 19 are out of range and leave the text as it was, and 1 gives
    // entry 0's name.
    achievements->GetAchievementName(&text, 0);
    char out[64];
    GetCString(out, &text);
    EXPECT_STREQ(out, "unchanged");
    achievements->GetAchievementName(&text, 19);
    GetCString(out, &text);
    EXPECT_STREQ(out, "unchanged");
    achievements->GetAchievementName(&text, 1);
    GetCString(out, &text);
    EXPECT_EQ(out, achievementList[0].name);

    static EngineString names[3];
    InitString(&names[0], "Trophy!", 0);
    InitString(&names[1], std::string(80, 'L').c_str(), 0);
    InitString(&names[2], "Renamed", 0);
    // The first name replaces the notice header and the rest rename entries 1 and 2; the
    // 80-character name is cut to 63.
    achievements->SetAchievementNames(names, 3);
    EXPECT_EQ(achievementNoticeHeader, "Trophy!");
    EXPECT_EQ(achievementList[1].name, std::string(63, 'L'));
    EXPECT_EQ(achievementList[2].name, "Renamed");
    // The text accessor still gives "Achievement!" after the header was renamed, and
    // InitAchievementNoticeText puts the header back to it.
    achievements->GetAchievementText(&text);
    GetCString(out, &text);
    EXPECT_STREQ(out, "Achievement!");
    InitAchievementNoticeText();
    EXPECT_EQ(achievementNoticeHeader, "Achievement!");

    // An empty queue gives 0, and popping it changes nothing that shows. The queue is first in,
    // first out: unlocking 7 and then 2 gives 8, and then 3 after one pop.
    EXPECT_EQ(achievements->GetNextAchievementID(), 0);
    achievements->PopAchievementID();
    Unlock(achievementList[7].identifier.c_str());
    Unlock(achievementList[2].identifier.c_str());
    EXPECT_EQ(achievements->GetNextAchievementID(), 8);
    achievements->PopAchievementID();
    EXPECT_EQ(achievements->GetNextAchievementID(), 3);
}

TEST_F(AchievementsTest, FlagsPastThe256thEntryAreNotStored)
{
    // 318 entries in all, more than the 256 slots the file holds.
    for (int32_t i = 0; i < 300; ++i)
        AddAchievementEntry(("EXTRA_" + std::to_string(i)).c_str(), "Extra", "");
    for (AchievementInfo &entry : achievementList)
        entry.achieved = 1;
    EXPECT_EQ(SaveAchievements(), 1);
    const std::string file = ReadWholeFile("Achievements.bin");
    // The file stays at 256 slots whatever the list length.
    ASSERT_EQ(file.size(), 1024u);
    EXPECT_EQ(FlagIn(file, 255), 1);
}

TEST_F(AchievementsTest, FlagsPersistAcrossRunsAlsoInAModSaveFolder)
{
    Unlock(achievementList[1].identifier.c_str());
    // Releasing the core and starting it again reads the flag back from the file.
    ReleaseUserCore();
    InitUserCore();
    EXPECT_EQ(achievementList[1].achieved, 1);

    // Two runs with a mod that keeps the saves in its folder: the folder is set only once the mods
    // are loaded, after the start-up read.
    WriteWholeFile("mods/Saver/.keep", "");
    // Setting the folder after InitUserCore follows that order. The save then goes to the mod
    // folder and carries every flag in the list, including the earlier entry 1.
    strcpy(modSaveFolder, "mods/Saver/");
    Unlock(achievementList[4].identifier.c_str());
    ReleaseUserCore();
    EXPECT_EQ(FlagIn(ReadWholeFile("mods/Saver/Achievements.bin"), 4), 1);
    EXPECT_EQ(FlagIn(ReadWholeFile("mods/Saver/Achievements.bin"), 1), 1);

    // Without the folder, the start-up read uses the root file, where entry 4 was never set.
    modSaveFolder[0] = 0;
    InitUserCore();
    EXPECT_EQ(achievementList[4].achieved, 0);
    // With the folder set again, the unlock leaves the entry achieved but queues no notice and
    // logs no unlock line.
    strcpy(modSaveFolder, "mods/Saver/");
    ClearLog();
    Unlock(achievementList[4].identifier.c_str());
    EXPECT_EQ(achievementList[4].achieved, 1);
    EXPECT_TRUE(unlockedAchievements.empty());
    EXPECT_EQ(Log().find("Unlocked Achievement"), std::string::npos);
}

// The notice on a 424 x 240 screen, with "UI/SmallFont.bin" in the data folder.
class AchievementNoticeTest : public UserServicesTest {
protected:
    static constexpr int32_t W = 424;
    static constexpr int32_t H = 240;

    // Saves every global it changes, then writes a one-font sheet and sprite file for
    // UI/SmallFont. It sets up a 424 x 240 screen as current, makes palette entry 1 0xFFFF (the
    // ink the tests count) and points the scene at a folder named Stage1.
    void SetUp() override
    {
        UserServicesTest::SetUp();
        savedScreen = screens[0];
        savedCurrent = currentScreen;
        savedScene = sceneInfo;
        savedLanguage = platformSettings.language;
        memcpy(savedBank, paletteBanks[0], sizeof(savedBank));
        memcpy(savedLines, activePaletteLines, sizeof(savedLines));
        ReleaseAllSpriteResources();
        dataPackLoaded = 0;
        GenerateBlendTables();

        const std::vector<uint8_t> sheet = WriteFontSheet(1);
        WriteWholeFile("Data/Sprites/UI/SmallFont.gif", std::string(sheet.begin(), sheet.end()));
        const std::vector<uint8_t> font = WriteSpriteFile(FontSpriteSpec("UI/SmallFont.gif"));
        WriteWholeFile("Data/Sprites/UI/SmallFont.bin", std::string(font.begin(), font.end()));

        SetScreenDimensions(&screens[0], W, H);
        screens[0].position = {0, 0};
        memset(screens[0].pixels, 0, sizeof(screens[0].pixels));
        currentScreen = &screens[0];
        memset(activePaletteLines, 0, sizeof(activePaletteLines));
        paletteBanks[0][1] = 0xFFFF;
        memset(&scene, 0, sizeof(scene));
        strcpy(scene.folder, "Stage1");
        sceneInfo.listData = &scene;
        sceneInfo.listPos = 0;
        sceneInfo.entity = nullptr;
    }

    void TearDown() override
    {
        ReleaseAllSpriteResources();
        screens[0] = savedScreen;
        currentScreen = savedCurrent;
        sceneInfo = savedScene;
        platformSettings.language = savedLanguage;
        memcpy(paletteBanks[0], savedBank, sizeof(savedBank));
        memcpy(activePaletteLines, savedLines, sizeof(savedLines));
        UserServicesTest::TearDown();
    }

    // pitch, not W, is the row stride.
    uint16_t Pixel(int32_t x, int32_t y) const { return screens[0].pixels[y * screens[0].pitch + x]; }

    // Leftmost box-coloured pixel of a row, or -1.
    int32_t BoxLeft(int32_t y) const
    {
        for (int32_t x = 0; x < W; ++x)
            if (Pixel(x, y) == ColourToRGB565(0xFF107C))
                return x;
        return -1;
    }

    // One frame of the notice: the queue step, then the drawing on a cleared screen.
    void Frame()
    {
        ProcessAchievements();
        memset(screens[0].pixels, 0, sizeof(screens[0].pixels));
        DrawAchievements();
    }

    SceneListEntry scene;
    ScreenBuffer savedScreen;
    ScreenBuffer *savedCurrent = nullptr;
    SceneInfo savedScene;
    int32_t savedLanguage = 0;
    uint16_t savedBank[256];
    uint8_t savedLines[sizeof(activePaletteLines)];
};

TEST_F(AchievementNoticeTest, TheBoxAndItsTextsShowAtTheBottomRight)
{
    LoadAchievementAssets();
    Unlock("FIRST_STEPS"); // "First Steps": narrower than "Achievement!"
    Frame();
    // Header 12 glyphs of 8 pixels: a box 112 wide with no offset; the slanted end left of it.
    EXPECT_EQ(BoxLeft(H - 40), W - 112);
    // The bottom row starts 39 pixels further left than the top row, and the row above the 40-row
    // box is empty.
    EXPECT_EQ(BoxLeft(H - 1), W - 112 - 39);
    EXPECT_EQ(BoxLeft(H - 41), -1);
    // Both text lines, right-aligned 8 pixels from the edge, in the font's ink.
    int32_t headerInk = 0, nameInk = 0;
    // Header rows H-40 to H-31 and name rows H-12 to H-3 must each hold more than 50 ink pixels.
    for (int32_t y = H - 40; y < H - 30; ++y)
        for (int32_t x = W - 112; x < W - 8; ++x)
            headerInk += Pixel(x, y) == 0xFFFF;
    for (int32_t y = H - 12; y < H - 2; ++y)
        for (int32_t x = W - 112; x < W - 8; ++x)
            nameInk += Pixel(x, y) == 0xFFFF;
    EXPECT_GT(headerInk, 50);
    EXPECT_GT(nameInk, 50);
    // The last 8 columns carry no ink; they are the margin the texts are right-aligned to.
    for (int32_t y = H - 40; y < H; ++y)
        for (int32_t x = W - 8; x < W; ++x)
            EXPECT_NE(Pixel(x, y), 0xFFFF);
    EXPECT_EQ(Pixel(0, 0), 0);
}

TEST_F(AchievementNoticeTest, AWiderNameMovesTheBoxStartAndLanguage5CountsCharacters)
{
    LoadAchievementAssets();
    Unlock("COMPLETIONIST"); // "Completionist": 13 glyphs, 104 pixels
    Frame();
    // 13 glyphs of 8 pixels give 104, and 16 of margin make a 120-wide box. The expected left edge
    // lies 20 pixels right of W - 120.
    EXPECT_EQ(BoxLeft(H - 40), W - 120 + 20);

    // 180 frames end the first notice before the next one is queued.
    for (int32_t f = 0; f < 180; ++f)
        Frame();
    platformSettings.language = 5;
    Unlock("FIRST_STEPS");
    Frame();
    // 12 x 13 for the header against 11 x 13 for the name.
    EXPECT_EQ(BoxLeft(H - 40), W - 156 - 16);
}

TEST_F(AchievementNoticeTest, EachNoticeStays180DrawnFramesAndTheNextFollows)
{
    LoadAchievementAssets();
    Unlock("FIRST_STEPS");
    Unlock("COMPLETIONIST");
    // Nothing is counted before the first drawing.
    ProcessAchievements();
    ProcessAchievements();
    memset(screens[0].pixels, 0, sizeof(screens[0].pixels));
    DrawAchievements();
    // The drawing above is frame 1. The loop stops on the first frame whose box is not at W - 112,
    // so shown counts the 180 frames that held the box.
    int32_t shown = 1;
    for (; shown < 400; ++shown) {
        Frame();
        if (BoxLeft(H - 40) != W - 112)
            break;
    }
    EXPECT_EQ(shown, 180);
    // That frame draws no box at all, leaving a gap before the next notice.
    EXPECT_EQ(BoxLeft(H - 40), -1);
    Frame();
    // The second notice, Completionist, starts at W - 100 as in the earlier test, and both notices
    // have left the queue.
    EXPECT_EQ(BoxLeft(H - 40), W - 100);
    EXPECT_TRUE(unlockedAchievements.empty());
}

TEST_F(AchievementNoticeTest, TitleScenesHoldTheNoticeBackUntilAnotherScene)
{
    // In a folder named Title the notice stays queued and undrawn. Once the scene moves to Stage2
    // and the assets are loaded again, it appears.
    strcpy(scene.folder, "Title");
    LoadAchievementAssets();
    Unlock("FIRST_STEPS");
    Frame();
    EXPECT_EQ(BoxLeft(H - 40), -1);
    EXPECT_EQ(unlockedAchievements.size(), 1u);
    strcpy(scene.folder, "Stage2");
    LoadAchievementAssets();
    Frame();
    EXPECT_EQ(BoxLeft(H - 40), W - 112);
}

} // namespace
