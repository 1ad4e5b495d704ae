// The generation 3 sample game run by the whole engine, headless: its stage loads, the sky and the
// ground are drawn with the text-scripted mover on them, and the mover walks along the floor and
// turns around at a wall.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "Core/EngineCore.hpp"
#include "Core/GameConfig.hpp"
#include "Core/MainLoop.hpp"
#include "Graphics/Screens.hpp"
#include "Legacy/World/Objects.hpp"
#include "Platform/Headless/HeadlessPlatform.hpp"
#include "support/EngineRun.hpp"
#include "support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;
namespace Headless = Platform::Headless;

const std::string legacySampleDir = KOBU_SAMPLE_GAME_DIR "-legacy";

// RGB565 of a 0xRRGGBB colour.
uint16_t Pack(uint32_t rgb) { return PackRGB565((uint8_t)(rgb >> 16), (uint8_t)(rgb >> 8), (uint8_t)rgb); }

class LegacySample : public EngineRunTest {
protected:
    TempDir dir{"legacysample"};
};

TEST_F(LegacySample, TheMoverWalksOverTheFloorAndTurnsAtTheWall)
{
    ASSERT_TRUE(fs::exists(legacySampleDir + "/Data/Game/GameConfig.bin")) << legacySampleDir;
    fs::copy(legacySampleDir, ".", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    Headless::state.clock.frequency = 6000;
    Headless::state.clock.counterStep = 101; // a frame is due at every pass
    ASSERT_TRUE(StartEngine(""));
    ASSERT_EQ(engineRunning, 1);
    ASSERT_EQ((int)engineCore.generation, 3);

    const Legacy::v3::Object &mover = Legacy::v3::objectList3[Legacy::ACT_OBJECT_START];
    for (int32_t frame = 0; frame < 8; ++frame)
        ASSERT_TRUE(RunEngineFrame());
    ASSERT_EQ(mover.Type, 1) << "the act's mover was not placed";
    EXPECT_EQ(mover.YPos, 192 << 16) << "the floor grip keeps it on the grass";
    EXPECT_GT(mover.XPos, 200 << 16);

    // The sky (several shades), the grass, the dirt and the mover's body are on the screen.
    const ScreenBuffer &screen = screens[0];
    std::set<uint16_t> colours;
    for (int32_t y = 0; y < screen.size.y; ++y)
        for (int32_t x = 0; x < screen.size.x; ++x)
            colours.insert(screen.pixels[y * screen.pitch + x]);
    for (uint32_t rgb : {0x3060E0u, 0x38A040u, 0x7A4A22u, 0xF08020u})
        EXPECT_TRUE(colours.count(Pack(rgb))) << std::hex << rgb;
    EXPECT_GE(colours.size(), 8u);
    const int32_t moverX = mover.XPos >> 16;
    EXPECT_EQ(screen.pixels[(192 - 14) * screen.pitch + moverX], Pack(0xF08020)) << "the body above its feet";

    // Walking right it meets the wall at x 384 (its sensor is 16 pixels ahead) and turns back.
    for (int32_t frame = 0; frame < 200; ++frame)
        ASSERT_TRUE(RunEngineFrame());
    EXPECT_EQ(mover.Direction, 1);
    EXPECT_LT(mover.XPos, 368 << 16);
    EXPECT_EQ(mover.YPos, 192 << 16);
    ShutdownEngine();

    const std::string log = ReadWholeFile("log.txt");
    EXPECT_NE(log.find("Generation 3 game \"KOBU Legacy Sample"), std::string::npos) << log;
    EXPECT_NE(log.find("Loading Scene Presentation - MOVER FIELD"), std::string::npos) << log;
    EXPECT_EQ(log.find("Script error"), std::string::npos) << log;
}

} // namespace
