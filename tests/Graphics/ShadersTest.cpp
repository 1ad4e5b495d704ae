/*
 * Exercises shader loading against a headless device that records every compiled stage with its
 * source and a released flag, and that can be made to fail vertex compiles, pixel compiles or
 * linking. The tests cover the built-in order and the ids it fixes, mod shaders placed between the
 * user entries and the video entries, one entry per name up to the capacity, the fallback taken
 * when a stage fails, the path without shader support, and shader files that replace built-in
 * sources. Draw checks go through PresentFrame and read the last recorded draw.
 */
#include <cstring>
#include <filesystem>
#include <string>

#include "Core/DataFile.hpp"
#include "Core/Log.hpp"
#include "Graphics/DeviceFixture.hpp"
#include "Mods/ModLoader.hpp"
#include "fixtures/PackFixture.hpp"
#include "support/TempDir.hpp"

namespace {

namespace Headless = Platform::Headless;

class Shaders : public DeviceFixture {
protected:
    // UnloadMods runs ahead of the device fixture's own teardown, for tests that register a mod
    // callback such as AddModShader.
    void TearDown() override
    {
        UnloadMods();
        DeviceFixture::TearDown();
    }
};

// Registered for OnShaderLoad. It ignores its argument and loads one linear shader, which the
// first test expects at index 4, after the four user entries and before the video entries.
void AddModShader(void *)
{
    LoadShader("ModGlow", 1);
}

TEST_F(Shaders, BuiltInOrderGivesTheFixedIdsAndModShadersComeBeforeTheVideoEntries)
{
    ASSERT_TRUE(Open(1920, 1080));
    // The eight built-in names in load order; only None is not linear, and the first four are the
    // ones counted as user shaders.
    const char *const names[] = {"None", "Clean", "CRT-Kaztron", "CRT-Kaz64", "YUV-420", "YUV-422", "YUV-444", "RGB-Image"};
    const uint8_t linear[] = {0, 1, 1, 1, 1, 1, 1, 1};
    ASSERT_EQ(shaderCount, 8);
    EXPECT_EQ(userShaderCount, 4);
    for (int32_t s = 0; s < 8; ++s) {
        SCOPED_TRACE(names[s]);
        EXPECT_STREQ(shaders[s].name, names[s]);
        EXPECT_EQ(shaders[s].linear, linear[s]);
        // Built-in sources serve the names the engine depends on; the CRT names have no file here
        // and fall back to the passthrough, which still dims the picture.
        ASSERT_NE(shaders[s].vertexShader, 0);
        ASSERT_NE(shaders[s].pixelShader, 0);
        // Stage ids are one-based indexes into the headless device's stage list, which leaves id 0
        // free to mean no stage.
        const std::string &pixelSource = Headless::state.device.shaders[(size_t)shaders[s].pixelShader - 1].source;
        // Indexes 2 and 3 are the two CRT names.
        if (s == 2 || s == 3) {
            EXPECT_EQ(pixelSource, std::string(ShaderPrologue(false)) + PassthroughShaderSource());
        }
        // Every pixel source, the passthrough included, reads c3.x, the constant that carries
        // dimPercent in the draw checks further down.
        EXPECT_NE(pixelSource.find("c3.x"), std::string::npos);
    }
    // Every stage starts with the version line and its stage macro.
    ASSERT_FALSE(Headless::state.device.shaders.empty());
    // rfind from position 0 tests whether the source begins with the string. Record 0 is the first
    // vertex stage and record 1 the first fragment stage.
    EXPECT_EQ(Headless::state.device.shaders[0].source.rfind("#version 330 core\n#define VERTEX 1\n", 0), 0u);
    EXPECT_EQ(Headless::state.device.shaders[1].source.rfind("#version 330 core\n#define FRAGMENT 1\n", 0), 0u);

    AddModCallback(OnShaderLoad, AddModShader);
    InitShaders(); // loading again releases the first list's stages
    // The mod shader raises both the total and the user count by one.
    EXPECT_EQ(shaderCount, 9);
    EXPECT_EQ(userShaderCount, 5);
    EXPECT_STREQ(shaders[4].name, "ModGlow");
    // ModGlow takes index 4, which pushes YUV-420 to index 5.
    EXPECT_STREQ(shaders[5].name, "YUV-420");
    // Records 0 to 15 are the two stages of each of the eight entries from the first load.
    for (size_t s = 0; s < 16; ++s)
        EXPECT_TRUE(Headless::state.device.shaders[s].released);
}

TEST_F(Shaders, LoadingKeepsOneEntryPerNameAndAtMostThirtyTwo)
{
    ASSERT_TRUE(Open(1920, 1080));
    // A name already in the list is ignored: the count stays 8, and Clean keeps linear 1 even
    // though 0 is passed.
    LoadShader("Clean", 0);
    EXPECT_EQ(shaderCount, 8);
    EXPECT_EQ(shaders[1].linear, 1); // unchanged
    for (int32_t s = 0; s < 40; ++s)
        LoadShader(("Extra" + std::to_string(s)).c_str(), 0);
    // There are eight built-ins and forty extras. Only Extra0 to Extra23 fit, at indexes 8 to 31,
    // and the rest are dropped.
    EXPECT_EQ(shaderCount, SHADER_CAPACITY);
    EXPECT_STREQ(shaders[31].name, "Extra23");
    // A long name is cut to the field.
    ReleaseShaders();
    // After ReleaseShaders the list is empty, so this entry lands at index 0. Its longer name
    // keeps 31 characters plus the terminator.
    LoadShader("A-shader-name-of-more-than-thirty-two-characters", 1);
    EXPECT_EQ(strlen(shaders[0].name), 31u);
}

TEST_F(Shaders, StageFailuresKeepOrDropTheEntryAndReleaseWhatWasMade)
{
    ASSERT_TRUE(Open(1920, 1080));
    ReleaseShaders();
    // Stage records from this index onward belong to the loads below.
    const size_t firstStage = Headless::state.device.shaders.size();
    // From here every pixel-stage compile fails, including the fallback's.
    Headless::state.failures.pixelShader = true;
    LoadShader("None", 0);
    ASSERT_EQ(shaderCount, 1);
    EXPECT_STREQ(shaders[0].name, "None");
    // No fragment stage compiles at all here, not even the fallback's: the entry keeps neither of
    // its vertex stages, and the device's own halves draw it.
    EXPECT_EQ(shaders[0].vertexShader, 0);
    EXPECT_EQ(shaders[0].pixelShader, 0);
    // Only two records appear, so a failed pixel compile adds none, and both of the vertex records
    // are released.
    ASSERT_EQ(Headless::state.device.shaders.size(), firstStage + 2);
    EXPECT_TRUE(Headless::state.device.shaders[firstStage].released);
    EXPECT_TRUE(Headless::state.device.shaders[firstStage + 1].released);
    // The pixel error header ends in a newline that comes before the compiler log, unlike the
    // vertex header checked below.
    EXPECT_EQ(std::string(lastLogLine).rfind("ERROR COMPILING PIXEL SHADER:\n", 0), 0u);

    Headless::state.failures.pixelShader = false;
    // Unlike a pixel failure, a vertex failure drops the entry.
    Headless::state.failures.vertexShader = true;
    LoadShader("Clean", 1);
    EXPECT_EQ(shaderCount, 1); // not added
    EXPECT_EQ(std::string(lastLogLine).rfind("ERROR COMPILING VERTEX SHADER: ", 0), 0u);
}

TEST_F(Shaders, StagesThatDoNotLinkGiveWayToTheNamesOwnSourceWhichStillDims)
{
    ASSERT_TRUE(Open(1920, 1080));
    ReleaseShaders();
    TempDir dir;
    const BasePathIn base(dir.Path());
    // Shader files are looked up in Data/Shaders/GL3 under the base path, named after the shader
    // with a .glsl extension.
    std::filesystem::create_directories(dir.Path() + "/Data/Shaders/GL3");
    // The source each name falls back to: its built-in source when the engine has one, otherwise
    // the passthrough.
    const struct {
        const char *name;
        const char *fallback;
    } cases[] = {
        {"None", BuiltInShaderSource("None")},
        {"Clean", BuiltInShaderSource("Clean")},
        {"CRT-Kaztron", PassthroughShaderSource()}, // no source of the engine's own: the passthrough
    };
    // Compiles still succeed but every link fails, so the file's stages compile and are then
    // thrown away.
    Headless::state.failures.linkShaders = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // With a file in place, the first attempt compiles from it, and the fallback is reached
        // only through the link failure.
        WriteWholeFile(dir.Path() + "/Data/Shaders/GL3/" + c.name + ".glsl", "// from the file\n");
        LogWatch log;
        const size_t firstStage = Headless::state.device.shaders.size();
        LoadShader(c.name, 1);
        // The loop adds one entry per name after the release above, so the newest entry is the
        // last one.
        ShaderEntry &entry = shaders[shaderCount - 1];
        ASSERT_STREQ(entry.name, c.name);
        EXPECT_NE(log.Text().find("Successfully compiled pixel shader!"), std::string::npos) << log.Text();
        EXPECT_EQ(std::string(lastLogLine).rfind("ERROR LINKING SHADERS:\n", 0), 0u) << lastLogLine;

        // The two stages that would not link are released; the fallback's are compiled quietly.
        ASSERT_EQ(Headless::state.device.shaders.size(), firstStage + 4);
        EXPECT_TRUE(Headless::state.device.shaders[firstStage].released);
        EXPECT_TRUE(Headless::state.device.shaders[firstStage + 1].released);
        EXPECT_EQ(entry.vertexShader, (int32_t)firstStage + 3);
        EXPECT_EQ(entry.pixelShader, (int32_t)firstStage + 4);
        EXPECT_NE(Headless::state.device.shaders[firstStage].source.find("// from the file"), std::string::npos);
        // Record firstStage + 3 is the fallback's pixel stage, id firstStage + 4: the prologue
        // followed by the fallback source.
        EXPECT_EQ(Headless::state.device.shaders[firstStage + 3].source, std::string(ShaderPrologue(false)) + c.fallback);
        // The fallback is compiled quietly: one success line for each of the file's stages.
        const std::string text = log.Text();
        size_t successes = 0;
        for (size_t at = text.find("Successfully compiled"); at != std::string::npos;
             at = text.find("Successfully compiled", at + 1))
            ++successes;
        // The two successes are the file's vertex and pixel stages; compiling the fallback logs
        // none.
        EXPECT_EQ(successes, 2u) << text;
    }
    Headless::state.failures.linkShaders = false;

    // Entry 0 is None, the first name loaded by the loop, and dimPercent 0.5 has to reach the x of
    // constant 3 in the recorded draw.
    videoSettings.screenShader = 0;
    videoSettings.dimPercent = 0.5f;
    lastShaderID = -1;
    PresentFrame();
    const Headless::RecordedDraw &draw = Headless::PresentedFrameBack()->draws[0];
    EXPECT_EQ(draw.vertexShader, shaders[0].vertexShader);
    EXPECT_EQ(draw.pixelShader, shaders[0].pixelShader);
    EXPECT_FLOAT_EQ(draw.constants[3][0], 0.5f);
}

TEST_F(Shaders, WithoutShaderSupportOneEntryRemains)
{
    // With shader support off, Open reports no support, keeps a single non-linear entry, moves
    // screenShader from 3 back to 0 and compiles no stage at all.
    Headless::state.device.shaderSupport = false;
    videoSettings.windowed = 1;
    videoSettings.screenShader = 3;
    ASSERT_TRUE(Open(1920, 1080));
    EXPECT_EQ(videoSettings.shaderSupport, 0);
    EXPECT_EQ(shaderCount, 1);
    EXPECT_EQ(userShaderCount, 0);
    EXPECT_EQ(shaders[0].linear, 0);
    EXPECT_EQ(shaders[5].linear, 1);
    EXPECT_EQ(videoSettings.screenShader, 0);
    EXPECT_TRUE(Headless::state.device.shaders.empty());
    PresentFrame();
    // The presented draw carries pixel shader 0, meaning no stage.
    EXPECT_EQ(Headless::PresentedFrameBack()->draws[0].pixelShader, 0);
}

TEST_F(Shaders, AMissingShaderFallsBackQuietlyToTheDimmingPassthrough)
{
    TempDir dir;
    ASSERT_TRUE(Open(1920, 1080));
    LogWatch log;
    // The name has neither a file nor a built-in source. The entry is still appended at index 8
    // with both stages, and the passthrough compiles without logging a success line.
    LoadShader("NoSuchShader", 1);
    ASSERT_EQ(shaderCount, 9);
    EXPECT_NE(shaders[8].vertexShader, 0);
    EXPECT_NE(shaders[8].pixelShader, 0);
    EXPECT_EQ(log.Text().find("Successfully compiled"), std::string::npos) << log.Text();

    // Selecting the entry by index draws with its pixel stage and still passes dimPercent in
    // constant 3.
    videoSettings.screenShader = 8;
    videoSettings.dimPercent = 0.5f;
    PresentFrame();
    const Headless::RecordedDraw &draw = Headless::PresentedFrameBack()->draws[0];
    EXPECT_EQ(draw.pixelShader, shaders[8].pixelShader);
    EXPECT_FLOAT_EQ(draw.constants[3][0], 0.5f);
}

TEST_F(Shaders, AShaderFileReplacesTheBuiltInSource)
{
    TempDir dir;
    char savedBase[sizeof(basePath)];
    // basePath is a global char array. It points at the temporary folder, with a trailing slash,
    // only for Open, and is restored right after.
    memcpy(savedBase, basePath, sizeof(basePath));
    snprintf(basePath, sizeof(basePath), "%s/", dir.Path().c_str());
    std::filesystem::create_directories(dir.Path() + "/Data/Shaders/GL3");
    WriteWholeFile(dir.Path() + "/Data/Shaders/GL3/None.glsl", "// from the file\n");
    ASSERT_TRUE(Open(1920, 1080));
    memcpy(basePath, savedBase, sizeof(basePath));
    EXPECT_NE(Headless::state.device.shaders[0].source.find("// from the file"), std::string::npos);
    EXPECT_NE(Headless::state.device.shaders[0].source.find("#line 1\n// from the file"), std::string::npos);
}

} // namespace
