// Opening and closing the developer menu: the saved engine state, a paused video, the channels'
// pause bit, and the menu's own state on opening.

#include "Dev/DevMenuCoreFixture.hpp"

namespace {

using DevMenuOpenClose = DevMenuCoreTest;

TEST_F(DevMenuOpenClose, OpeningStartsOnTheMainScreenAndSavesTheState)
{
    devMenu.screen = DevMenuOptions;
    devMenu.selection = 4;
    devMenu.scroll = 9;
    devMenu.repeatTimer = 5;
    devMenu.reloadPending = 1;
    sceneInfo.state = EngineStateRunScene;
    OpenDevMenu();
    EXPECT_EQ(devMenu.screen, DevMenuMain);
    EXPECT_EQ(devMenu.selection, 0);
    EXPECT_EQ(devMenu.scroll, 0);
    EXPECT_EQ(devMenu.repeatTimer, 0);
    EXPECT_EQ(devMenu.reloadPending, 1); // only the full reload clears it
    EXPECT_EQ(devMenu.savedState, EngineStateRunScene);
    EXPECT_EQ(sceneInfo.state, EngineStateDeveloperMenu);
    EXPECT_EQ(engineCore.legacyState, 1);
    CloseDevMenu();
    EXPECT_EQ(sceneInfo.state, EngineStateRunScene);
}

TEST_F(DevMenuOpenClose, AVideoComesBackAfterTheMenu)
{
    videoSettings.screenCount = 0;
    sceneInfo.state = EngineStateVideo;
    OpenDevMenu();
    EXPECT_EQ(sceneInfo.state, EngineStateDeveloperMenu);
    EXPECT_EQ(videoSettings.screenCount, 1); // the software screen shows the menu
    CloseDevMenu();
    EXPECT_EQ(sceneInfo.state, EngineStateVideo);
    EXPECT_EQ(videoSettings.screenCount, 0);

    // Resume on the main screen does the same; other states leave the screen count alone.
    OpenDevMenu();
    Press(&ControllerState::keyA);
    MenuFrame();
    EXPECT_EQ(sceneInfo.state, EngineStateVideo);
    EXPECT_EQ(videoSettings.screenCount, 0);

    videoSettings.screenCount = 2;
    sceneInfo.state = EngineStateRunScene;
    OpenDevMenu();
    EXPECT_EQ(videoSettings.screenCount, 2);
    CloseDevMenu();
    EXPECT_EQ(videoSettings.screenCount, 2);
}

TEST_F(DevMenuOpenClose, ChannelsNotLoadingAStreamArePausedWhileTheMenuShows)
{
    ChannelStates({ChannelFree, ChannelSfx, ChannelStream, ChannelStreamLoading, ChannelSfx | ChannelPausedBit});
    OpenDevMenu();
    EXPECT_EQ(channels[0].state, ChannelPausedBit);
    EXPECT_EQ(channels[1].state, ChannelSfx | ChannelPausedBit);
    EXPECT_EQ(channels[2].state, ChannelStream | ChannelPausedBit);
    EXPECT_EQ(channels[3].state, ChannelStreamLoading);
    EXPECT_EQ(channels[4].state, ChannelSfx | ChannelPausedBit);
    EXPECT_EQ(channels[15].state, ChannelPausedBit);

    // The loader finished meanwhile: the stream is not paused, so closing leaves it playing.
    channels[3].state = ChannelStream;
    CloseDevMenu();
    EXPECT_EQ(channels[0].state, ChannelFree);
    EXPECT_EQ(channels[1].state, ChannelSfx);
    EXPECT_EQ(channels[2].state, ChannelStream);
    EXPECT_EQ(channels[3].state, ChannelStream);
    EXPECT_EQ(channels[4].state, ChannelSfx);
    EXPECT_EQ(channels[15].state, ChannelFree);

    channels[5].state = ChannelStreamLoading;
    CloseDevMenu();
    EXPECT_EQ(channels[5].state, ChannelStreamLoading);
}

#if KOBU_LEGACY

TEST_F(DevMenuOpenClose, LegacyGenerationsSaveTheLegacyStateAndRememberTheGeneration)
{
    for (EngineGeneration generation : {EngineGeneration(3), EngineGeneration(4)}) {
        SCOPED_TRACE(testing::Message() << "generation " << (int)generation);
        engineCore.generation = generation;
        engineCore.legacyState = 9;
        sceneInfo.state = EngineStateVideo;
        videoSettings.screenCount = 0;
        OpenDevMenu();
        EXPECT_EQ(engineCore.legacyState, 0);
        EXPECT_EQ(devMenu.savedState, 9);
        EXPECT_EQ(devMenu.generationOnOpen, generation);
        // The generation 5 state and the screen count are not the legacy menu's business.
        EXPECT_EQ(sceneInfo.state, EngineStateVideo);
        EXPECT_EQ(videoSettings.screenCount, 0);
        CloseDevMenu();
        EXPECT_EQ(engineCore.legacyState, 9);
        EXPECT_EQ(sceneInfo.state, EngineStateVideo);
    }

    engineCore.generation = 5;
    engineCore.legacyState = 1;
    sceneInfo.state = EngineStateRunScene;
    OpenDevMenu();
    EXPECT_EQ(devMenu.generationOnOpen, 5);
    EXPECT_EQ(engineCore.legacyState, 1);
    EXPECT_EQ(sceneInfo.state, EngineStateDeveloperMenu);
}

#endif

} // namespace
