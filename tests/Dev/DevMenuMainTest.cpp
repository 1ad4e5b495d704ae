// The developer menu's main screen: what it draws where, moving the highlight, confirm and back,
// and what each entry does.

#include <filesystem>
#include <vector>

#include "Dev/DevMenuCommon.hpp"
#include "Dev/DevMenuCoreFixture.hpp"
#include "Mods/ModTestSupport.hpp"

namespace {

using MainScreen = DevMenuCoreTest;

#if KOBU_LEGACY
// The drawn banner is compared against whichever string is compiled in: legacy builds add a U.
const char *const Banner = "TARSK ENGINE v5U";
#else
const char *const Banner = "TARSK ENGINE v5";
#endif

TEST_F(MainScreen, PanelsTextsAndStorageBarsSitWhereTheyBelong)
{
    strcpy(gameTitle.title, "Sample Quest");
    strcpy(gameTitle.version, "1.0.3");
    // Each pool a different share of its size: none, a quarter, 0.4, a half, all of it.
    const uint32_t sizes[STORAGE_POOL_COUNT] = {1200, 4800, 3000, 1024, 400};
    const uint32_t used[STORAGE_POOL_COUNT] = {0, 300, 300, 128, 100};
    const int32_t fills[STORAGE_POOL_COUNT] = {0, 31, 50, 63, 126};
    for (int32_t p = 0; p < STORAGE_POOL_COUNT; ++p)
        SetPoolUse(p, used[p], sizes[p]);
    // Selection 2 is Stage Select, which is drawn in the highlight colour below.
    devMenu.selection = 2;

    MenuFrame();
    EXPECT_EQ(devMenu.screen, DevMenuMain);

    // Panels: their edges are all panel colour, the rows and columns around them untouched, and
    // inside them nothing but panel and text.
    struct Panel {
        int32_t x, y, w, h;
    };
    // The header panel spans CY-84 to CY-37 and the entry panel spans CY-32 to CY+39. Both are 256
    // wide from CX-128.
    for (const Panel &panel : {Panel{CX - 128, CY - 84, 256, 48}, Panel{CX - 128, CY - 32, 256, 72}}) {
        SCOPED_TRACE(testing::Message() << "panel at y " << panel.y);
        // The edges must be panel colour, and the one-pixel ring outside them must still be black
        // from ClearScreen.
        EXPECT_EQ(OffColour(panel.x, panel.y, panel.w, 1, 0x000080), 0);
        EXPECT_EQ(OffColour(panel.x, panel.y + panel.h - 1, panel.w, 1, 0x000080), 0);
        EXPECT_EQ(OffColour(panel.x, panel.y, 1, panel.h, 0x000080), 0);
        EXPECT_EQ(OffColour(panel.x + panel.w - 1, panel.y, 1, panel.h, 0x000080), 0);
        EXPECT_EQ(OffColour(panel.x - 1, panel.y - 1, panel.w + 2, 1, 0), 0);
        EXPECT_EQ(OffColour(panel.x - 1, panel.y + panel.h, panel.w + 2, 1, 0), 0);
        EXPECT_EQ(OffColour(panel.x - 1, panel.y, 1, panel.h, 0), 0);
        EXPECT_EQ(OffColour(panel.x + panel.w, panel.y, 1, panel.h, 0), 0);
        int32_t other = 0;
        for (int32_t y = panel.y; y < panel.y + panel.h; ++y) {
            for (int32_t x = panel.x; x < panel.x + panel.w; ++x) {
                const uint16_t c = Pixel(x, y);
                // Inside a panel only the panel colour and the white and grey text colours may
                // appear.
                other += c != Color(0x000080) && c != Color(0xF0F0F0) && c != Color(0x808090);
            }
        }
        EXPECT_EQ(other, 0);
    }

    ExpectText(Banner, CX, CY - 80, DevTextCenter, 0xF0F0F0);
    ExpectText("Dev Menu", CX, CY - 72, DevTextCenter, 0xF0F0F0);
    ExpectText("DX9 - 1.1.1", CX, CY - 64, DevTextCenter, 0x808090);
    ExpectText("Sample Quest", CX, CY - 56, DevTextCenter, 0x808090);
    ExpectText("1.0.3", CX, CY - 48, DevTextCenter, 0x808090);
    const char *entries[6] = {"Resume", "Restart", "Stage Select", "Options", "Mods", "Exit"};
    for (int32_t e = 0; e < 6; ++e)
        ExpectText(entries[e], CX, CY - 24 + 10 * e, DevTextCenter, e == 2 ? 0xF0F0F0 : 0x808090);

    const char *labels[STORAGE_POOL_COUNT] = {"STG", "MUS", "SFX", "STR", "TMP"};
    for (int32_t p = 0; p < STORAGE_POOL_COUNT; ++p) {
        SCOPED_TRACE(testing::Message() << "pool " << p);
        // Pool rows lie below the panels, 10 pixels apart from CY+56.
        const int32_t y = CY + 56 + 10 * p;
        ExpectText(labels[p], CX - 64, y, DevTextLeft, 0xF0F080);
        // A 128 x 8 frame of panel colour with the fill 6 pixels high inside it.
        EXPECT_EQ(OffColour(CX - 40, y, 128, 1, 0x000080), 0);
        EXPECT_EQ(OffColour(CX - 40, y + 7, 128, 1, 0x000080), 0);
        EXPECT_EQ(OffColour(CX - 40, y, 1, 8, 0x000080), 0);
        // A right edge at CX+87 makes the frame 128 wide, so CX+88 must stay black.
        EXPECT_EQ(OffColour(CX + 87, y, 1, 8, 0x000080), 0);
        EXPECT_EQ(OffColour(CX + 88, y, 1, 8, 0), 0);
        // The fill starts one pixel in, and the rest of the 126-pixel interior stays panel colour.
        EXPECT_EQ(OffColour(CX - 39, y + 1, fills[p], 6, 0xF0F0F0), 0);
        EXPECT_EQ(OffColour(CX - 39 + fills[p], y + 1, 126 - fills[p], 6, 0x000080), 0);
    }
}

TEST_F(MainScreen, APendingReloadReplacesTheVersionLineWithTheWarning)
{
    devMenu.reloadPending = 1;
    MenuFrame();
    ExpectText("Game will restart on resume!", CX, CY - 64, DevTextCenter, 0xF08080);
    // This counts grey pixels over the full width of rows CY-64 to CY-57, so the version line must
    // be gone entirely.
    int32_t grey = 0;
    for (int32_t y = CY - 64; y < CY - 56; ++y)
        grey += Width - OffColour(0, y, Width, 1, 0x808090);
    EXPECT_EQ(grey, 0);
}

TEST_F(MainScreen, TitleFieldsWithoutAnEndAreDrawnWithinTheirFields)
{
    // Neither field has a terminator, so drawing has to stop at each field's size.
    memset(gameTitle.title, 'T', sizeof(gameTitle.title));
    memset(gameTitle.version, 'V', sizeof(gameTitle.version));
    MenuFrame(); // must stay inside the record (the sanitizers watch)
    // The drawn version is 16 V's and nothing more; any extra character would show up as wrong
    // pixels.
    ExpectText("VVVVVVVVVVVVVVVV", CX, CY - 48, DevTextCenter, 0x808090);
}

TEST_F(MainScreen, HoldingDownMovesEveryEighthFrameAndWrapsFromExitToResume)
{
    // Each move is recorded as frame x 10 + new selection, so 82 means frame 8 moved the highlight
    // to entry 2.
    std::vector<int32_t> moves;
    Press(&ControllerState::keyDown);
    for (int32_t frame = 0; frame < 48; ++frame) {
        const int32_t before = devMenu.selection;
        MenuFrame();
        if (devMenu.selection != before)
            moves.push_back(frame * 10 + devMenu.selection);
    }
    // Frame 0 is the press; after it every 8th frame; Exit (5) goes on to Resume (0).
    EXPECT_EQ(moves, (std::vector<int32_t>{1, 82, 163, 244, 325, 400}));

    // A new press moves at once, whatever the timer, and up from Resume wraps to Exit.
    controllers[0].keyDown = {};
    Press(&ControllerState::keyUp);
    MenuFrame();
    EXPECT_EQ(devMenu.selection, 5);
    EXPECT_EQ(devMenu.repeatTimer, 1);
}

TEST_F(MainScreen, ConfirmFlipSwapsAAndB)
{
    UseUserCore();
    struct Case {
        int32_t flip;
        std::vector<InputState ControllerState::*> buttons;
        bool confirms; // else the menu closes
    };
    const Case cases[] = {
        {0, {&ControllerState::keyA}, true},
        {0, {&ControllerState::keyB}, false},
        {1, {&ControllerState::keyB}, true},
        {1, {&ControllerState::keyA}, false},
        {0, {&ControllerState::keyStart}, true},
        {1, {&ControllerState::keyStart}, true},
        // Back acts only when neither confirm nor start is pressed.
        {0, {&ControllerState::keyA, &ControllerState::keyB}, true},
        {1, {&ControllerState::keyStart, &ControllerState::keyA}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "flip " << c.flip << ", " << c.buttons.size() << " buttons");
        engineCore.confirmButtonFlip = c.flip;
        // Each case reopens the menu from a running scene, because a case that closed the menu
        // changed the state.
        sceneInfo.state = EngineStateRunScene;
        OpenDevMenu();
        // Selection 3 is Options, so a confirm lands on the options screen at row 0.
        devMenu.selection = 3;
        memset(controllers, 0, sizeof(controllers));
        for (auto button : c.buttons)
            Press(button);
        MenuFrame();
        if (c.confirms) {
            EXPECT_EQ(devMenu.screen, DevMenuOptions);
            EXPECT_EQ(devMenu.selection, 0);
            EXPECT_EQ(devMenu.repeatTimer, 1);
            EXPECT_EQ(sceneInfo.state, EngineStateDeveloperMenu);
        }
        else {
            EXPECT_EQ(devMenu.screen, DevMenuMain);
            EXPECT_EQ(sceneInfo.state, EngineStateRunScene);
        }
        // The screen is put back to main for the next case.
        devMenu.screen = DevMenuMain;
    }
}

TEST_F(MainScreen, ResumeRestartAndExit)
{
    // Resume: the saved state and the channels come back.
    ChannelStates({ChannelSfx, ChannelStream});
    sceneInfo.state = EngineStateRunScene;
    OpenDevMenu();
    Press(&ControllerState::keyA);
    MenuFrame();
    EXPECT_EQ(sceneInfo.state, EngineStateRunScene);
    // Resume restores the channel states from before the menu opened.
    EXPECT_EQ(channels[0].state, ChannelSfx);
    EXPECT_EQ(channels[1].state, ChannelStream);

    // Restart loads the scene again; the channels stay paused until they are used again.
    OpenDevMenu();
    devMenu.selection = 1;
    Press(&ControllerState::keyA);
    MenuFrame();
    EXPECT_EQ(sceneInfo.state, EngineStateLoadScene);
    // Restart leaves channel 0 with the paused bit set on top of its kind.
    EXPECT_EQ(channels[0].state, ChannelSfx | ChannelPausedBit);
    EXPECT_EQ(engineRunning, 1);

    // Exit ends the frame loop and changes nothing else.
    sceneInfo.state = EngineStateRunScene;
    OpenDevMenu();
    devMenu.selection = 5;
    // Start confirms Exit just as A would.
    Press(&ControllerState::keyStart);
    MenuFrame();
    EXPECT_EQ(engineRunning, 0);
    // Exit only clears engineRunning; the scene state stays in the developer menu.
    EXPECT_EQ(sceneInfo.state, EngineStateDeveloperMenu);
    EXPECT_EQ(devMenu.screen, DevMenuMain);
}

TEST_F(MainScreen, StageSelectShowsTheCategoryScreen)
{
    OpenDevMenu();
    devMenu.selection = 2;
    // A nonzero scroll is set to check that entering the category screen resets it.
    devMenu.scroll = 3;
    Press(&ControllerState::keyA);
    MenuFrame();
    EXPECT_EQ(devMenu.screen, DevMenuStageCategory);
    EXPECT_EQ(devMenu.selection, 0);
    EXPECT_EQ(devMenu.scroll, 0);
    EXPECT_EQ(devMenu.repeatTimer, 1);
}

TEST_F(MainScreen, ModsNeedsAModInTheModsFolder)
{
    ModScope scope;
    // The mods folder is empty, so choosing Mods stays on the main screen.
    std::filesystem::create_directories("mods");
    OpenDevMenu();
    devMenu.selection = 4;
    Press(&ControllerState::keyA);
    MenuFrame();
    EXPECT_EQ(devMenu.screen, DevMenuMain);
    EXPECT_EQ(devMenu.selection, 4);
    EXPECT_EQ(sceneInfo.state, EngineStateDeveloperMenu);

    // The folder is looked at again on every choice.
    WriteModFolder("mods", "First", {{"Name", "First"}});
    Press(&ControllerState::keyA);
    MenuFrame();
    ASSERT_EQ(modList.size(), 1u);
    EXPECT_EQ(devMenu.screen, DevMenuMods);
    EXPECT_EQ(devMenu.selection, 0);
}

#if KOBU_LEGACY

// Runs generation 4 with stageState 2, set after the base SetUp.
class LegacyMainScreen : public DevMenuCoreTest {
protected:
    void SetUp() override
    {
        DevMenuCoreTest::SetUp();
        engineCore.generation = 4;
        engineCore.legacyState = 1;
        Legacy::stageState = 2;
    }
};

TEST_F(LegacyMainScreen, RestartReloadsTheStageAndStageSelectAsksForAPlayer)
{
    OpenDevMenu();
    // Opening the menu in generation 4 sets legacyState to 0.
    EXPECT_EQ(engineCore.legacyState, 0);
    devMenu.selection = 1;
    Press(&ControllerState::keyA);
    MenuFrame();
    EXPECT_EQ(engineCore.legacyState, 1);
    // Restart sets stageState to 0 and legacyState back to 1, while the scene state stays running.
    EXPECT_EQ(Legacy::stageState, 0);
    EXPECT_EQ(sceneInfo.state, EngineStateRunScene);

    OpenDevMenu();
    devMenu.selection = 2;
    Press(&ControllerState::keyA);
    MenuFrame();
    EXPECT_EQ(devMenu.screen, DevMenuPlayerSelect);
    EXPECT_EQ(devMenu.selection, 0);
    // No repeat delay after the legacy stage select.
    EXPECT_EQ(devMenu.repeatTimer, 0);
}

TEST_F(LegacyMainScreen, AfterTheGenerationChangedRestartActsAsResume)
{
    struct Case {
        EngineGeneration opened, now;
        int32_t selection;
    };
    // Each case is opened, now and selection: a switch each way with Restart, Resume for
    // comparison, and a switch from 3 to 4.
    for (const Case &c : {Case{5, 4, 1}, Case{5, 4, 0}, Case{4, 5, 1}, Case{3, 4, 1}}) {
        SCOPED_TRACE(testing::Message() << "from " << (int)c.opened << " to " << (int)c.now << ", entry "
                                        << c.selection);
        engineCore.generation = c.opened;
        engineCore.legacyState = 1;
        sceneInfo.state = EngineStateRunScene;
        Legacy::stageState = 2;
        ChannelStates({ChannelSfx});
        OpenDevMenu();
        EXPECT_EQ(devMenu.generationOnOpen, c.opened);
        // The mod screen's short reload left the menu showing in the other generation.
        engineCore.generation = c.now;
        // Generation 5 shows the menu through the scene state and generation 4 through legacyState
        // 0, so each case sets up the menu the way the current generation shows it.
        if (c.now == 5)
            sceneInfo.state = EngineStateDeveloperMenu;
        else
            engineCore.legacyState = 0;
        devMenu.selection = c.selection;
        Press(&ControllerState::keyA);
        MenuFrame();
        // After a generation change, Restart ends exactly like Resume: stageState 1 and selection
        // reset to 0.
        EXPECT_EQ(Legacy::stageState, 1);
        EXPECT_EQ(devMenu.selection, 0);
        // Closed as Resume: the channels play on (Restart would have left them paused).
        EXPECT_EQ(channels[0].state, ChannelSfx);
        if (c.now == 5)
            EXPECT_EQ(sceneInfo.state, EngineStateRunScene);
        else
            EXPECT_EQ(engineCore.legacyState, c.opened == 5 ? EngineStateRunScene : 1);
    }

    // The same generation: Restart stays Restart.
    engineCore.generation = 4;
    engineCore.legacyState = 1;
    Legacy::stageState = 2;
    OpenDevMenu();
    devMenu.selection = 1;
    Press(&ControllerState::keyA);
    MenuFrame();
    // Without a change, Restart sets stageState to 0 and keeps selection 1.
    EXPECT_EQ(Legacy::stageState, 0);
    EXPECT_EQ(devMenu.selection, 1);
}

#endif

} // namespace
