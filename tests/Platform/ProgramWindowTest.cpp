// The program itself in an X server of the test's own, running the sample game the build leaves
// beside it: a held key moves the sample's player square, the first achievement's notice shows in
// the window's bottom-right corner, and Alt+F4 ends the program cleanly.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>

#include "support/TempDir.hpp"
#include "support/VirtualDisplay.hpp"

namespace {

namespace fs = std::filesystem;

const std::string programPath = KOBU_PROGRAM_PATH;
const std::string sampleGameDir = KOBU_SAMPLE_GAME_DIR;

// The sample's colours as an RGB565 screen shows them.
constexpr uint32_t PlayerColour = 0xF74163; // the square that controller 1 moves, 0xF04060
constexpr uint32_t NoticeColour = 0xFF107B; // the notice band, 0xFF107C

// Where a colour lies in a picture, and how many pixels have it.
struct Area {
    int32_t count = 0;
    int32_t left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
};

Area FindColour(const Screenshot &shot, uint32_t colour, int32_t fromY = 0)
{
    Area area;
    for (int32_t y = fromY; y < shot.height; ++y) {
        for (int32_t x = 0; x < shot.width; ++x) {
            if (!NearColour(shot.At(x, y), colour))
                continue;
            ++area.count;
            area.left = std::min(area.left, x);
            area.right = std::max(area.right, x);
            area.top = std::min(area.top, y);
            area.bottom = std::max(area.bottom, y);
        }
    }
    return area;
}

class ProgramWindow : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string missing = MissingWindowTool();
        if (!missing.empty())
            GTEST_SKIP() << missing << " is not installed (./dev.sh installs it): the program is not run in an X server";
        ASSERT_TRUE(display.Start()) << display.problem;
        fs::copy(sampleGameDir, dir.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::remove(fs::path(dir.Path()) / "Achievements.bin"); // the first achievement unlocks once a save
        program = display.Launch({programPath}, dir.Path(), dir.Path() + "/output.txt");
        ASSERT_GT(program, 0) << "could not start " << programPath;
    }

    void TearDown() override
    {
        int status = 0;
        if (program > 0 && !WaitForExit(program, 0, &status)) {
            kill(program, SIGKILL);
            waitpid(program, nullptr, 0);
        }
    }

    std::string Output() const { return ReadWholeFile(dir.Path() + "/output.txt"); }

    // The game window's id once it is on screen ("" when it never came).
    std::string WaitForWindow()
    {
        for (int32_t tries = 0; tries < 600; ++tries) {
            std::string found;
            display.Run({"xdotool", "search", "--onlyvisible", "--name", "KOBU Sample"}, &found);
            if (!found.empty())
                return found.substr(0, found.find('\n'));
            usleep(50000);
        }
        return "";
    }

    // Screenshots of the window until one shows what is looked for; false when none did for long.
    bool CaptureUntil(const std::function<bool(const Screenshot &)> &shows, Screenshot *shot)
    {
        for (int32_t tries = 0; tries < 600; ++tries) {
            if (display.Capture(window, shot) && shows(*shot))
                return true;
            usleep(20000);
        }
        return false;
    }

    bool Xdotool(const std::vector<std::string> &arguments)
    {
        std::vector<std::string> command = {"xdotool"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return display.Run(command) == 0;
    }

    VirtualDisplay display;
    TempDir dir{"programwindow"};
    pid_t program = -1;
    std::string window;
};

TEST_F(ProgramWindow, AHeldKeyMovesThePlayerTheNoticeShowsAndAltF4Quits)
{
    window = WaitForWindow();
    ASSERT_FALSE(window.empty()) << "no game window; the program said:\n" << Output();
    // With no window manager the keyboard follows the pointer.
    ASSERT_TRUE(Xdotool({"mousemove", "--window", window, "40", "40"}));

    // The scene runs: the player's square is on screen.
    Screenshot shot;
    const auto playerShows = [](const Screenshot &s) { return FindColour(s, PlayerColour).count >= 200; };
    ASSERT_TRUE(CaptureUntil(playerShows, &shot)) << Output();
    const Area before = FindColour(shot, PlayerColour);

    // Right held (controller 1's default key) until the square has moved, however slowly frames run.
    ASSERT_TRUE(Xdotool({"keydown", "Right"}));
    const auto moved = [&](const Screenshot &s) {
        const Area area = FindColour(s, PlayerColour);
        return area.count >= 200 && area.left >= before.left + 8;
    };
    CaptureUntil(moved, &shot);
    ASSERT_TRUE(Xdotool({"keyup", "Right"}));
    const Area after = FindColour(shot, PlayerColour);
    EXPECT_GE(after.count, 200);
    EXPECT_GE(after.left, before.left + 8) << "the square stayed at x " << before.left;
    EXPECT_EQ(after.top, before.top);

    // Two seconds into the scene the first achievement unlocks: its notice band fills the bottom
    // 40 lines of the picture (80 of the window) at the right edge, and nothing above them.
    const auto noticeShows = [](const Screenshot &s) {
        return FindColour(s, NoticeColour, s.height - 80).count >= 80 * 60;
    };
    ASSERT_TRUE(CaptureUntil(noticeShows, &shot)) << Output();
    const Area band = FindColour(shot, NoticeColour);
    EXPECT_EQ(band.top, shot.height - 80);
    EXPECT_EQ(band.bottom, shot.height - 1);
    EXPECT_EQ(band.right, shot.width - 1);
    EXPECT_LE(band.left, shot.width - 200);
    for (int32_t y = shot.height - 80; y < shot.height; ++y)
        EXPECT_TRUE(NearColour(shot.At(shot.width - 2, y), NoticeColour)) << "right edge, line " << y;

    // Alt+F4 ends the program, which shuts down cleanly.
    ASSERT_TRUE(Xdotool({"key", "alt+F4"}));
    int status = -1;
    ASSERT_TRUE(WaitForExit(program, 30000, &status)) << "still running after Alt+F4";
    program = -1;
    EXPECT_EQ(status, 0) << Output();
    EXPECT_NE(Output().find("Unlocked Achievement: (FIRST_STEPS, 0)"), std::string::npos) << Output();
}

} // namespace
