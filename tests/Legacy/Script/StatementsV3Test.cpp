// Generation 3 statements that reach the legacy world: objects, frames, palettes, touch, tiles, draw
// lists, drawing into the legacy frame, collision and audio.

#include <gtest/gtest.h>

#include <cstring>

#include "Audio/AudioDevice.hpp"
#include "Core/Log.hpp"
#include "Graphics/Palette.hpp"
#include "Input/Controllers.hpp"
#include "Legacy/Script/InterpreterSeams.hpp"
#include "Legacy/Script/InterpreterTestSupport.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/LegacyDrawSupport.hpp"
#include "Legacy/World/LegacyGameConfig.hpp"
#include "Legacy/World/ScreenValues.hpp"
#include "Legacy/World/StageLayers.hpp"

namespace {

using namespace Legacy;
using namespace Legacy::v3;

class StatementsV3 : public InterpreterV3Test {
protected:
    // Frames 0-9 of type 1 on sheet 4, a legacy frame to draw them in: frame k starts at column 8k
    // and is k + 1 pixels wide; sheet column c holds index 10 + c, so a drawn pixel names its column.
    void AddFrames()
    {
        LegacyDrawTest::PrepareFrame();
        std::vector<uint8_t> sheet(80 * 8);
        for (size_t i = 0; i < sheet.size(); ++i)
            sheet[i] = (uint8_t)(10 + i % 80);
        LegacyDrawTest::PlaceSheet(4, 80, 8, sheet);
        objectList3[0].Type = 1;
        objectScriptList[1].frameListOffset = 0;
        objectScriptList[1].spriteSheetID = 4;
        for (int32_t k = 0; k < 10; ++k)
            scriptFrames[k] = {k * 8, 0, k + 1, 8, -1, -2, 0};
    }

    // The sheet column drawn at (x, y) of the frame, or -1 for the background.
    static int32_t SheetColumnAt(int32_t x, int32_t y)
    {
        const uint16_t pixel = LegacyDrawTest::Pixel(x, y);
        return pixel == Background ? -1 : pixel - BankColour(0, 10);
    }
};

TEST_F(StatementsV3, DrawNumbersLeavesOutLeadingZeros)
{
    AddFrames();
    Temp(0) = 0;
    Run(Sub("DrawNumbers(0, 100, 20, TempValue0, 3, 8, 0)\n"));
    EXPECT_EQ(SheetColumnAt(99, 18), 0); // frame 0 at the pivot
    EXPECT_EQ(SheetColumnAt(99, 17), -1);
    EXPECT_EQ(SheetColumnAt(91, 18), -1);

    LegacyDrawTest::FillFrame(Background);
    Temp(0) = 105;
    RunAgain();
    EXPECT_EQ(SheetColumnAt(99, 18), 5 * 8); // units first, at x
    EXPECT_EQ(SheetColumnAt(91, 18), 0);
    EXPECT_EQ(SheetColumnAt(83, 18), 1 * 8);
    EXPECT_EQ(SheetColumnAt(75, 18), -1);
}

TEST_F(StatementsV3, CreateTempObjectMovesOnlyPastATakenSlot)
{
    scriptEng.arrayPos[2] = TEMPENTITY_START;
    objectList3[TEMPENTITY_START + 1].Type = 9;
    objectList3[TEMPENTITY_START + 1].Value0 = 99;
    Run(Sub("CreateTempObject(3, 1, 0x10000, 0x20000)\nObject.Value0[TempObjectPos] = 5\n"
            "CreateTempObject(4, 2, 0, 0)\n"));
    EXPECT_EQ(objectList3[TEMPENTITY_START].Type, 3);
    EXPECT_EQ(objectList3[TEMPENTITY_START].Value0, 5);
    EXPECT_EQ(objectList3[TEMPENTITY_START].Priority, 1);
    EXPECT_EQ(objectList3[TEMPENTITY_START + 1].Type, 4); // overwritten: no further search
    EXPECT_EQ(objectList3[TEMPENTITY_START + 1].Value0, 0);
    EXPECT_EQ(scriptEng.arrayPos[2], TEMPENTITY_START + 1);

    scriptEng.arrayPos[2] = OBJECT_COUNT - 1;
    objectList3[OBJECT_COUNT - 1].Type = 1;
    RunAgain();
    EXPECT_EQ(objectList3[TEMPENTITY_START].Type, 3); // wrapped to the first temporary slot
}

TEST_F(StatementsV3, ResetObjectEntityKeepsAlphaAndAnimation)
{
    Object &object = objectList3[40];
    object.Alpha = 77;
    object.Animation = 3;
    object.PrevAnimation = 2;
    object.AnimationTimer = 5;
    object.AnimationSpeed = 6;
    object.Priority = 4;
    object.Value7 = 1;
    object.Scale = 9;
    Run(Sub("ResetObjectEntity(40, 260, 7, 0x30000, 0x40000)\n"));
    EXPECT_EQ(object.Type, 4);
    EXPECT_EQ(object.PropertyValue, 7);
    EXPECT_EQ(object.XPos, 0x30000);
    EXPECT_EQ(object.Priority, 0);
    EXPECT_EQ(object.Value7, 0);
    EXPECT_EQ(object.Scale, 512);
    EXPECT_EQ(object.DrawOrder, 3);
    EXPECT_EQ(object.Alpha, 77);
    EXPECT_EQ(object.Animation, 3);
    EXPECT_EQ(object.PrevAnimation, 2);
    EXPECT_EQ(object.AnimationTimer, 5);
    EXPECT_EQ(object.AnimationSpeed, 6);
}

TEST_F(StatementsV3, SpriteFrameOnlyInStartUpAndUpToTheCapacity)
{
    const std::string source = Sub("SpriteFrame(-4, -5, 8, 9, 16, 32)\n", "ObjectStartup") +
                               Sub("SpriteFrame(-4, -5, 8, 9, 16, 32)\n");
    Run(source); // the main sub
    EXPECT_EQ(scriptFrameCount, 0);
    RunAgain(0, 3);
    ASSERT_EQ(scriptFrameCount, 1);
    EXPECT_EQ(scriptFrames[0].pivotX, -4);
    EXPECT_EQ(scriptFrames[0].width, 8);
    EXPECT_EQ(scriptFrames[0].sprY, 32);
    scriptFrameCount = ScriptFrameCapacity;
    RunAgain(0, 3);
    EXPECT_EQ(scriptFrameCount, ScriptFrameCapacity);

    objectList3[0].Type = 1;
    objectScriptList[1].frameListOffset = 4094;
    Run(Sub("EditFrame(1, 1, 2, 3, 4, 5, 6)\nEditFrame(2, 1, 2, 3, 4, 5, 6)\n"));
    EXPECT_EQ(scriptFrames[4095].sprX, 5);
    EXPECT_EQ(scriptFrames[4095].height, 4);
}

TEST_F(StatementsV3, CheckTouchRectTakesTheLastPointInside)
{
    SetScreenValues(400);
    touchStates = {};
    touchStates.count = 3;
    touchStates.x[0] = 0.1f; // 40, 24
    touchStates.y[0] = 0.1f;
    touchStates.down[0] = 1;
    touchStates.x[1] = 0.5f; // inside but up
    touchStates.y[1] = 0.5f;
    touchStates.x[2] = 0.11f; // 44, 26
    touchStates.y[2] = 0.11f;
    touchStates.down[2] = 1;
    Run(Sub("CheckTouchRect(0, 0, 100, 100)\nTempValue0 = CheckResult\nCheckTouchRect(40, 0, 100, 100)\n"
            "TempValue1 = CheckResult\nCheckTouchRect(200, 0, 300, 100)\n"));
    EXPECT_EQ(Temp(0), 2);
    EXPECT_EQ(Temp(1), 2); // x = 40 is on the edge: not inside
    EXPECT_EQ(scriptEng.checkResult, -1);
    touchStates = {};
}

TEST_F(StatementsV3, PalettesRotateCopyAndSwitch)
{
    for (int32_t i = 0; i < 256; ++i)
        palettes.banks[0][i] = (uint16_t)i;
    palettes.active = palettes.banks[0];
    Run(Sub("RotatePalette(2, 5, 0)\n"));
    EXPECT_EQ((std::vector<uint16_t>(palettes.banks[0] + 1, palettes.banks[0] + 7)),
              (std::vector<uint16_t>{1, 3, 4, 5, 2, 6}));
    Run(Sub("RotatePalette(2, 5, 1)\n"));
    EXPECT_EQ((std::vector<uint16_t>(palettes.banks[0] + 1, palettes.banks[0] + 7)),
              (std::vector<uint16_t>{1, 2, 3, 4, 5, 6}));

    Run(Sub("CopyPalette(0, 3)\nCopyPalette(0, 8)\nSetActivePalette(3, 0, 240)\nSetActivePalette(9, 0, 240)\n"));
    EXPECT_EQ(palettes.banks[3][200], 200);
    EXPECT_EQ(palettes.lines[239], 3);
    EXPECT_EQ(palettes.active, palettes.banks[3]);
    memset(&palettes.lines, 0, sizeof(palettes.lines));
    palettes.active = palettes.banks[0];
}

TEST_F(StatementsV3, TilesAndDrawLists)
{
    tileLayers[0].layout[1 * 256 + 2] = 5;
    chunkTiles.tileIndex[5 * 64 + 3 * 8 + 1] = 77;
    collisionMasks[0].flags[77] = 0x12;
    Run(Sub("GetTileLayerEntry(TempValue0, 0, 2, 1)\nSetTileLayerEntry(9, 2, 255, 255)\n"
            "SetTileLayerEntry(9, 2, 256, 0)\nGet16x16TileInfo(TempValue1, 0x110, 0xB0, 0)\n"
            "Get16x16TileInfo(TempValue2, 0x110, 0xB0, 5)\nSet16x16TileInfo(3, 0x110, 0xB0, 0)\n"
            "ClearDrawList(7)\nAddDrawListEntityRef(7, 12)\nAddDrawListEntityRef(7, 13)\n"
            "GetDrawListEntityRef(TempValue3, 7, 1)\nTempValue4 = Screen.DrawListSize[7]\n"));
    EXPECT_EQ(Temp(0), 5);
    EXPECT_EQ(tileLayers[2].layout[255 * 256 + 255], 9);
    EXPECT_EQ(Temp(1), 77);
    EXPECT_EQ(Temp(2), 0x12);
    EXPECT_EQ(chunkTiles.tileIndex[5 * 64 + 3 * 8 + 1], 3);
    EXPECT_EQ(chunkTiles.gfxDataPos[5 * 64 + 3 * 8 + 1], 3 * 256);
    EXPECT_EQ(Temp(3), 13);
    EXPECT_EQ(Temp(4), 2);
    tileLayers[0].layout[1 * 256 + 2] = 0;
    tileLayers[2].layout[255 * 256 + 255] = 0;
    memset(&chunkTiles, 0, sizeof(chunkTiles));
    collisionMasks[0].flags[77] = 0;
}

TEST_F(StatementsV3, WorldFamiliesGetTheirArguments)
{
    AddFrames();
    objectList3[0].XPos = 50 << 16;
    objectList3[0].YPos = 60 << 16;
    objectList3[0].Direction = 1;
    xScrollOffset = 10;
    globalSfxCount = 4;
    // Sound slots 1 and 6 hold a few samples, so the plays show on the channels.
    static float samples[8] = {};
    for (uint16_t slot : {1, 6})
        sfxList[slot] = SfxInfo{{}, samples, 8, 0, 4, SCOPE_GLOBAL};
    Run(Sub("DrawSpriteFX(3, FX_FLIP, Object.XPos, Object.YPos)\nPlayStageSfx(2, 0)\nPlaySfx(65537, 1)\n"
            "SetMusicTrack(\"Theme.ogg\", 2, 5000)\nDrawRect(1, 2, 3, 4, 0xF8, 0, 0, 255)\n"));
    // The stage effect is slot 2 past the global ones, played once at priority 255; 65537 is
    // slot 1 with loop point 1 (loop from the start).
    EXPECT_EQ(channels[0].soundID, 6);
    EXPECT_EQ(channels[0].loop, -1);
    EXPECT_EQ(channels[0].priority, 255);
    EXPECT_EQ(channels[1].soundID, 1);
    EXPECT_EQ(channels[1].loop, 0);
    EXPECT_STREQ(musicTracks[2].name, "Theme.ogg");
    EXPECT_EQ(musicTracks[2].loop, 1);
    EXPECT_EQ(musicTracks[2].loopPoint, 5000u);
    musicTracks[2] = {};
    for (uint16_t slot : {1, 6})
        sfxList[slot] = {};
    for (ChannelInfo &channel : channels)
        channel = ChannelInfo{nullptr, 0, 0, 0, 0, 0, 0, 0, -1, 0, ChannelFree};
    globalSfxCount = 0;

    // Frame 3 (columns 24-27) mirrored with its pivot at screen (40, 60): columns 37-40 of line 58.
    EXPECT_EQ(SheetColumnAt(36, 58), -1);
    EXPECT_EQ(SheetColumnAt(37, 58), 27);
    EXPECT_EQ(SheetColumnAt(40, 58), 24);
    EXPECT_EQ(SheetColumnAt(41, 58), -1);
    // The opaque rectangle: columns 1-3 of lines 2-5.
    EXPECT_EQ(LegacyDrawTest::Pixel(1, 2), 0xF800);
    EXPECT_EQ(LegacyDrawTest::Pixel(3, 5), 0xF800);
    EXPECT_EQ(LegacyDrawTest::Pixel(4, 2), Background);
    EXPECT_EQ(LegacyDrawTest::Pixel(1, 6), Background);
}

TEST_F(StatementsV3, MusicStatementsChangeTheMusicChannelUnlessALoaderOwnsIt)
{
    const struct {
        const char *statement;
        uint8_t before;
        uint8_t after;
    } cases[] = {
        {"StopMusic()\n", ChannelStream, ChannelFree},
        {"PauseMusic()\n", ChannelStream, ChannelStream | ChannelPausedBit},
        {"ResumeMusic()\n", ChannelStream | ChannelPausedBit, ChannelStream},
        {"StopMusic()\n", ChannelStreamLoading, ChannelStreamLoading},
        {"PauseMusic()\n", ChannelStreamLoading, ChannelStreamLoading},
    };
    musicChannel = 2;
    for (const auto &c : cases) {
        channels[2].state = c.before;
        Run(Sub(c.statement));
        EXPECT_EQ(channels[2].state, c.after) << c.statement;
    }
    channels[2].state = ChannelFree;
    musicChannel = CHANNEL_COUNT; // none assigned: nothing to change
    Run(Sub("StopMusic()\n"));
    musicChannel = 0;
}

TEST_F(StatementsV3, CollisionStatementsReachTheLegacyCollision)
{
    // Player 0 (without an animation, so its box is a point) at the object's position (50, 60):
    // the touch box made absolute around the object holds it, the one 20 pixels right does not.
    objectList3[0].XPos = 50 << 16;
    objectList3[0].YPos = 60 << 16;
    playerList3[0].XPos = 50 << 16;
    playerList3[0].YPos = 60 << 16;
    Run(Sub("PlayerObjectCollision(C_TOUCH, -8, -8, 8, 8)\nTempValue0 = CheckResult\n"
            "PlayerObjectCollision(C_TOUCH, 20, -8, 28, 8)\nTempValue1 = CheckResult\n"
            "CheckResult = 5\nObjectTileCollision(0, 0, 0, 0)\nTempValue2 = CheckResult\n"));
    EXPECT_EQ(Temp(0), 1);
    EXPECT_EQ(Temp(1), 0);
    EXPECT_EQ(Temp(2), 0); // no tiles: the floor test finds nothing and says so

    // An active player that is none of the players: each collision routine still sets the check
    // result to 0 first, then tests nothing; a type without a routine leaves it.
    for (const int32_t player : {2, -1}) {
        for (int32_t type = 0; type <= 6; ++type) {
            Run(Sub("Stage.ActivePlayer = " + std::to_string(player) + "\nCheckResult = 5\nPlayerObjectCollision("
                    + std::to_string(type) + ", -8, -8, 8, 8)\nTempValue0 = CheckResult\n"));
            EXPECT_EQ(Temp(0), type <= 5 ? 0 : 5) << "player " << player << ", type " << type;
            EXPECT_EQ(playerList3[0].XPos, 50 << 16);
        }
    }
    activePlayer = 0;
}

TEST_F(StatementsV3, ObjectTileStatementsRunModesZeroToThreeAndGripModeFour)
{
    // Without tiles every surface test finds nothing and says so; modes past the table do nothing.
    struct Case {
        const char *statement;
        int32_t checkResult;
    };
    const Case cases[] = {
        {"ObjectTileCollision(0, 0, 0, 0)\n", 0}, {"ObjectTileCollision(1, 0, 0, 0)\n", 0},
        {"ObjectTileCollision(2, 0, 0, 0)\n", 0}, {"ObjectTileCollision(3, 0, 0, 0)\n", 0},
        {"ObjectTileCollision(4, 0, 0, 0)\n", 5}, {"ObjectTileCollision(-1, 0, 0, 0)\n", 5},
        {"ObjectTileGrip(0, 0, 0, 0)\n", 0},      {"ObjectTileGrip(3, 0, 0, 0)\n", 0},
        {"ObjectTileGrip(4, 0, 0, 0)\n", 0},      {"ObjectTileGrip(5, 0, 0, 0)\n", 5},
    };
    for (const auto &c : cases) {
        Run(Sub(std::string("CheckResult = 5\n") + c.statement + "TempValue0 = CheckResult\n"));
        EXPECT_EQ(Temp(0), c.checkResult) << c.statement;
    }
}

TEST_F(StatementsV3, AchievementsAndMenusReachTheWorld)
{
    Run(Sub("SetAchievement(3, 100)\n"));
    EXPECT_NE(strstr(lastLogLine, "3"), nullptr) << lastLogLine;

    Run(Sub("SetupMenu(MENU_2, 0, 3, 2)\nTempValue0 = Menu2.Selection\nMenu2.Selection = 4\n"));
    EXPECT_EQ(textMenus[1].selectionCount, 3);
    EXPECT_EQ(textMenus[1].alignment, 2);
    EXPECT_EQ(textMenus[1].selection1, 4);
    textMenus[1] = {};
}

} // namespace
