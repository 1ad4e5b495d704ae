// A screen shader file that the engine cannot use, run by the program itself in an X server of the
// test's own on the sample game: the window shows the game as it does with no shader file at all.
// The file is the screen shader page's complete example (whose vertex stage hands on the texture
// coordinate alone) with one piece broken.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/TempDir.hpp"
#include "support/ShaderPageExample.hpp"
#include "support/VirtualDisplay.hpp"

namespace {

namespace fs = std::filesystem;

const std::string programPath = KOBU_PROGRAM_PATH;
const std::string sampleGameDir = KOBU_SAMPLE_GAME_DIR;

// The square that controller 1 moves, as an RGB565 screen shows 0xF04060.
constexpr uint32_t PlayerColour = 0xF74163;

int32_t CountColour(const Screenshot &shot, uint32_t colour)
{
    int32_t count = 0;
    for (uint32_t pixel : shot.pixels)
        count += NearColour(pixel, colour) ? 1 : 0;
    return count;
}

// How alike a shot is to a plain run, over the pixels that stay the same in all of that run's
// shots (what moves in the sample is left out): the share of them that the shot shows alike, and
// the root-mean-square difference of their channels on a 0..1 scale.
struct Likeness {
    double agreement = 0.0;
    double rmse = 1.0;
    int32_t stillPixels = 0;
};

Likeness Compare(const std::vector<Screenshot> &plain, const Screenshot &shot)
{
    Likeness likeness;
    if (plain.empty() || shot.width != plain[0].width || shot.height != plain[0].height)
        return likeness;
    int64_t alike = 0;
    double squares = 0.0;
    for (size_t i = 0; i < shot.pixels.size(); ++i) {
        const uint32_t reference = plain[0].pixels[i];
        bool still = true;
        for (size_t s = 1; s < plain.size() && still; ++s)
            still = NearColour(plain[s].pixels[i], reference);
        if (!still)
            continue;
        ++likeness.stillPixels;
        alike += NearColour(shot.pixels[i], reference) ? 1 : 0;
        for (int32_t shift = 0; shift < 24; shift += 8) {
            const double difference = ((double)(shot.pixels[i] >> shift & 0xFF) - (reference >> shift & 0xFF)) / 255.0;
            squares += difference * difference;
        }
    }
    if (likeness.stillPixels > 0) {
        likeness.agreement = (double)alike / likeness.stillPixels;
        likeness.rmse = std::sqrt(squares / (3.0 * likeness.stillPixels));
    }
    return likeness;
}

// Two plain runs agree on about 97% of the still pixels (what moves never lines up exactly); the
// working example, which darkens every other line, on about half; a picture drawn from a vertex
// stage the fragment stage does not fit, on almost none.
constexpr double SamePicture = 0.9;
constexpr double OtherPicture = 0.75;

class ShaderFallbackWindow : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string missing = MissingWindowTool();
        if (!missing.empty())
            GTEST_SKIP() << missing << " is not installed (./dev.sh installs it): the program is not run in an X server";
        ASSERT_TRUE(display.Start()) << display.problem;
    }

    // Runs the sample game once in a folder of its own, with `file` as "Data/Shaders/GL3/<name>.glsl"
    // (none when name is empty) and the given screenShader setting; once the scene has run a second,
    // takes `count` shots of the window a little apart. False when the window or the scene never came.
    bool RunSample(const std::string &name, const std::string &file, int32_t screenShader, int32_t count,
                   std::vector<Screenshot> *shots, std::string *log)
    {
        // A program that could not open the display at all (seen once on a loaded machine) gets
        // one more start.
        return RunSampleOnce(name, file, screenShader, count, shots, log)
               || (log->find("x11 not available") != std::string::npos
                   && RunSampleOnce(name, file, screenShader, count, shots, log));
    }

    bool RunSampleOnce(const std::string &name, const std::string &file, int32_t screenShader, int32_t count,
                       std::vector<Screenshot> *shots, std::string *log)
    {
        TempDir dir{"shaderfallback"};
        fs::copy(sampleGameDir, dir.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        if (!name.empty()) {
            fs::create_directories(dir.Path() + "/Data/Shaders/GL3");
            WriteWholeFile(dir.Path() + "/Data/Shaders/GL3/" + name + ".glsl", file);
        }
        std::string settings = ReadWholeFile(dir.Path() + "/Settings.ini");
        const size_t at = settings.find("screenShader=0");
        if (at == std::string::npos) {
            *log = "the sample's Settings.ini has no screenShader=0";
            return false;
        }
        settings.replace(at, 14, "screenShader=" + std::to_string(screenShader));
        WriteWholeFile(dir.Path() + "/Settings.ini", settings);
        // The first achievement is unlocked already: no notice comes up two seconds in.
        std::string flags(1024, '\0');
        flags[0] = 1;
        WriteWholeFile(dir.Path() + "/Achievements.bin", flags);

        const pid_t program = display.Launch({programPath}, dir.Path(), dir.Path() + "/output.txt");
        if (program <= 0) {
            *log = "could not start " + programPath;
            return false;
        }
        const bool shown = Capture(count, dir.Path() + "/output.txt", shots);
        kill(program, SIGTERM);
        int status = 0;
        if (!WaitForExit(program, 20000, &status)) {
            kill(program, SIGKILL);
            waitpid(program, nullptr, 0);
        }
        *log = ReadWholeFile(dir.Path() + "/output.txt");
        return shown;
    }

    // Shots of the game window once the scene has run for a second (its ticker's second log line),
    // whatever the window shows.
    bool Capture(int32_t count, const std::string &outputFile, std::vector<Screenshot> *shots)
    {
        shots->clear();
        std::string window;
        for (int32_t tries = 0; tries < 600 && window.empty(); ++tries) {
            display.Run({"xdotool", "search", "--onlyvisible", "--name", "KOBU Sample"}, &window);
            if (window.empty())
                usleep(50000);
        }
        if (window.empty())
            return false;
        window = window.substr(0, window.find('\n'));
        // With no window manager the focus follows the pointer: the game must not pause for want of it.
        display.Run({"xdotool", "mousemove", "--window", window, "40", "40"});
        bool running = false;
        for (int32_t tries = 0; tries < 1200 && !running; ++tries) {
            running = ReadWholeFile(outputFile).find("Ticker update: 61\n") != std::string::npos;
            if (!running)
                usleep(50000);
        }
        if (!running)
            return false;
        Screenshot shot;
        for (int32_t s = 0; s < count; ++s) {
            usleep(300000);
            if (!display.Capture(window, &shot))
                return false;
            shots->push_back(shot);
        }
        return true;
    }

    VirtualDisplay display;
};

TEST_F(ShaderFallbackWindow, AFileThatFailsShowsTheGameAsWithoutAFile)
{
    // The plain picture: no shader file; the first entry ("None") and the third ("CRT-Kaztron",
    // which has no source of the engine's own and samples linearly). Shots a while apart leave out
    // what moves.
    std::vector<Screenshot> plainNone, plainThird;
    std::string log;
    ASSERT_TRUE(RunSample("", "", 0, 3, &plainNone, &log)) << log;
    ASSERT_TRUE(RunSample("", "", 2, 3, &plainThird, &log)) << log;
    ASSERT_GE(CountColour(plainNone[0], PlayerColour), 200) << "the plain picture shows the sample's scene";
    // Two plain runs are alike.
    {
        std::vector<Screenshot> again;
        ASSERT_TRUE(RunSample("", "", 0, 1, &again, &log)) << log;
        const Likeness likeness = Compare(plainNone, again[0]);
        ASSERT_GT(likeness.stillPixels, 848 * 480 / 2) << "too little of the sample stands still to compare";
        EXPECT_GE(likeness.agreement, SamePicture) << "rmse " << likeness.rmse;
    }

    const std::string brokenFragment =
        ShaderPageExampleWith("outColour = vec4(colour * c3.x, 1.0);", "outColour = vec4(undefinedThing, 1.0);");
    const struct {
        const char *what;
        const char *name;
        int32_t screenShader;
        std::string file;
        const char *logLine;
        bool plain; // the picture is the plain one
    } cases[] = {
        {"fragment stage error as None", "None", 0, brokenFragment, "ERROR COMPILING PIXEL SHADER:", true},
        {"fragment stage error as the third entry", "CRT-Kaztron", 2, brokenFragment, "ERROR COMPILING PIXEL SHADER:",
         true},
        {"vertex stage error as None", "None", 0, ShaderPageExampleWith("texCoord = inTexCoord;", "texCoord = undefinedThing;"),
         "ERROR COMPILING VERTEX SHADER:", true},
        {"stages that do not link as None", "None", 0,
         ShaderPageExampleWith("in vec2 texCoord;\nvoid main()\n{\n    vec3 colour = texture(screenTexture, texCoord).rgb;",
                         "in vec3 texCoord;\nvoid main()\n{\n    vec3 colour = texture(screenTexture, texCoord.xy).rgb;"),
         "ERROR LINKING SHADERS:", true},
        // The example itself darkens every other line: the comparison sees a working file.
        {"the working example as None", "None", 0, ShaderPageExample, "Successfully compiled pixel shader!", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Screenshot> shots;
        ASSERT_TRUE(RunSample(c.name, c.file, c.screenShader, 1, &shots, &log)) << log;
        EXPECT_NE(log.find(c.logLine), std::string::npos) << log;
        const Likeness likeness = Compare(c.screenShader == 0 ? plainNone : plainThird, shots[0]);
        if (c.plain)
            EXPECT_GE(likeness.agreement, SamePicture) << "rmse " << likeness.rmse;
        else
            EXPECT_LT(likeness.agreement, OtherPicture) << "rmse " << likeness.rmse;
    }
}

} // namespace
