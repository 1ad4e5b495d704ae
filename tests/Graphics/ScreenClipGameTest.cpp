// A game's Draw callback writes the screen's clip box straight into the record the engine handed
// it, then draws through the engine table: a real game-logic library, linked, its class placed by a
// scene file and drawn by the frame's draw pass.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "Core/EngineStates.hpp"
#include "Core/FunctionTables.hpp"
#include "Core/GameLink.hpp"
#include "Core/LogicLibrary.hpp"
#include "Core/MathTables.hpp"
#include "Graphics/BlendTables.hpp"
#include "Graphics/Scene3D.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Scene/Entity.hpp"
#include "Scene/SceneFile.hpp"
#include "Scene/StageTestSupport.hpp"
#include "fixtures/ModelWriter.hpp"
#include "fixtures/PackFixture.hpp"
#include "support/TempDir.hpp"

namespace {

const std::string testLibDir = KOBU_TEST_LIB_DIR;

constexpr int32_t kWidth = 64, kHeight = 48;

// The library's drawing functions, by bit.
constexpr uint32_t kRect = 1u << 0;
constexpr uint32_t kFill = 1u << 11;
constexpr uint32_t kEverything = (1u << 12) - 1;

using SetFunction = void (*)(int32_t, int32_t, int32_t, int32_t, uint32_t);
using SetRectFunction = void (*)(int32_t, int32_t, int32_t, int32_t);
using DrawsFunction = int32_t (*)();

class GameClipBox : public testing::Test {
protected:
    void SetUp() override
    {
        ResetStageState();
        LinkEngineTables();
        GenerateBlendTables();
        BuildTrigTables();
        memcpy(savedName, gameLogicName, sizeof(savedName));
        const std::string name = testLibDir + "/ClipDrawLogic";
        ASSERT_LT(name.size(), sizeof(gameLogicName));
        memcpy(gameLogicName, name.c_str(), name.size() + 1);
        for (int32_t s = 0; s < SCREEN_COUNT; ++s)
            savedScreens[s] = screens[s];
        savedVideo = videoSettings;
        videoSettings.screenCount = 1;
        SetScreenDimensions(&screens[0], kWidth, kHeight);
        currentScreen = &screens[0];

        BindGameLogic();
        ASSERT_NE(gameLogicLibrary, nullptr) << LogText();
        set = Export<SetFunction>("ClipDrawerSet");
        setRect = Export<SetRectFunction>("ClipDrawerSetRect");
        draws = Export<DrawsFunction>("ClipDrawerDraws");
        ASSERT_TRUE(set && setRect && draws);

        SetSceneList({{"Cat", "Clip", "Clip", "1", 1}});
        StageConfigData config;
        config.objects = {"ClipDrawer"};
        ASSERT_TRUE(WriteDataFile(StagePath("Clip", "StageConfig.bin"), WriteStageConfig(config)));
        SceneFileData sceneFile;
        SceneClass drawer;
        drawer.name = "ClipDrawer";
        drawer.entities = {{0, 0, 0, {}}};
        sceneFile.classes = {drawer};
        ASSERT_TRUE(WriteDataFile(StagePath("Clip", "Scene1.bin"), WriteSceneFile(sceneFile)));
        ASSERT_TRUE(WriteDataFile("Data/Meshes/Clip.bin", WriteModelFile(CubeModelSpec(true))));

        sceneInfo.listPos = 0;
        LoadScene();
        LoadSceneFile();
        StartObjects();
        ASSERT_EQ(sceneInfo.state, EngineStateRunScene);
        // The game's sheet of choice is the engine's text sheet: give its index a colour.
        for (uint16_t &colour : paletteBanks[0])
            colour = 0x07E0;
    }

    void TearDown() override
    {
        ClearEntities();
        ReleaseAll3DResources();
        // The pools and the registry forget the library's owner pointers and callbacks first.
        ResetStageState();
        UnloadGameLogic();
        memcpy(gameLogicName, savedName, sizeof(savedName));
        for (int32_t s = 0; s < SCREEN_COUNT; ++s)
            screens[s] = savedScreens[s];
        currentScreen = &screens[0];
        videoSettings = savedVideo;
    }

    template <typename T>
    static T Export(const char *name)
    {
        return reinterpret_cast<T>(Platform::FindLibrarySymbol(gameLogicLibrary, name));
    }

    // A pattern on every screen, then one running frame with the game's box and drawing; false
    // when the game's Draw did not run.
    bool RunFrame(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t functions)
    {
        for (int32_t s = 0; s < SCREEN_COUNT; ++s)
            for (int32_t i = 0; i < SCREEN_PIXEL_CAPACITY; ++i)
                screens[s].pixels[i] = (uint16_t)((uint32_t)(i + s) * 2654435761u >> 16);
        for (int32_t s = 0; s < SCREEN_COUNT; ++s)
            before[s] = screens[s];
        set(x1, y1, x2, y2, functions);
        const int32_t drawn = draws();
        StepEngineFrame();
        return draws() == drawn + 1;
    }

    TempDir dir{"clipgame"};
    DataFileScope files;
    char savedName[sizeof(gameLogicName)] = {};
    VideoSettings savedVideo{};
    SetFunction set = nullptr;
    SetRectFunction setRect = nullptr;
    DrawsFunction draws = nullptr;
    static inline ScreenBuffer savedScreens[SCREEN_COUNT];
    static inline ScreenBuffer before[SCREEN_COUNT];
};

TEST_F(GameClipBox, DrawingNeverLeavesTheScreenWhateverBoxTheGameWrote)
{
    struct Case {
        const char *name;
        int32_t x1, y1, x2, y2;
        uint32_t functions;
        bool changes; // the screen shows something drawn
    } const cases[] = {
        {"above and below at once", 0, -277, 1811939328, 0, kEverything & ~kFill, false},
        {"the screen wash ignores any box", 0, -277, 1811939328, 0, kFill, true},
        {"extremes", INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, kEverything, true},
        {"columns inside, rows from far above to far below", 10, -277, 50, 1811939328, kEverything, true},
        {"unordered", 40, 30, 10, 5, kEverything & ~kFill, false},
        {"unordered extremes", INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, kEverything & ~kFill, false},
        {"wholly beyond the screen", 1000, 1000, 5000, 5000, kEverything & ~kFill, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(RunFrame(c.x1, c.y1, c.x2, c.y2, c.functions)) << "the game did not draw";

        // The screen's size fields, the buffer past its pixels and the other screens are untouched.
        const ScreenBuffer &screen = screens[0];
        EXPECT_EQ(screen.size.x, kWidth);
        EXPECT_EQ(screen.size.y, kHeight);
        EXPECT_EQ(screen.pitch, kWidth);
        EXPECT_EQ(screen.center.x, kWidth / 2);
        EXPECT_EQ(screen.waterLine, kHeight);
        for (int32_t s = 1; s < SCREEN_COUNT; ++s)
            ASSERT_EQ(memcmp(screens[s].pixels, before[s].pixels, sizeof(screens[s].pixels)), 0) << "screen " << s;
        for (int32_t i = kWidth * kHeight; i < SCREEN_PIXEL_CAPACITY; ++i)
            ASSERT_EQ(screen.pixels[i], before[0].pixels[i]) << "pixel " << i << " past the screen";
        const bool changed = memcmp(screen.pixels, before[0].pixels, sizeof(uint16_t) * kWidth * kHeight) != 0;
        EXPECT_EQ(changed, c.changes);
    }
}

TEST_F(GameClipBox, TheBoxIsTakenAsItsPartOnTheScreen)
{
    // A rectangle from above left of the screen through a box open to the left, above and below.
    setRect(-10, -10, 30, 20);
    ASSERT_TRUE(RunFrame(INT32_MIN, -277, 20, 1811939328, kRect));
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            const int32_t i = y * kWidth + x;
            ASSERT_EQ(screens[0].pixels[i], x < 20 && y < 10 ? 0xFFFF : before[0].pixels[i]) << x << ", " << y;
        }
    }
}

} // namespace
