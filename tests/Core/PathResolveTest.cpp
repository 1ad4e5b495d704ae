/*
 * Tests the path helpers: IsContainedDataPath refuses parent steps and absolute or drive-letter
 * roots written with either slash, and ResolvePathNoCase matches each path component against the
 * disk while ignoring letter case.
 */
#include <gtest/gtest.h>

#include <string>

#include "Core/PathResolve.hpp"
#include "support/TempDir.hpp"

namespace {

TEST(PathResolve, DataPathsWithParentStepsOrRootsAreNotContained)
{
    // Only a whole '..' component is refused; names merely containing dots pass, as does the empty
    // path.
    const struct {
        const char *path;
        bool contained;
    } cases[] = {
        {"Data/Game/GameConfig.bin", true}, {"Data\\Game\\GameConfig.bin", true}, {"Data/..x/a..b/...", true},
        {"./Data/a.bin", true},             {"", true},                           {"..", false},
        {"../a.bin", false},                {"Data/../a.bin", false},              {"Data\\..\\a.bin", false},
        {"Data/..", false},                 {"/etc/passwd", false},                {"\\server\\share", false},
        {"C:\\Games\\a.bin", false},        {"c:a.bin", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsContainedDataPath(c.path), c.contained) << c.path;
}

TEST(PathResolve, ResolvesEachComponentLetterCaseAside)
{
    // The relative paths below land in this directory, as the absolute lookup at the end shows.
    TempDir dir("kobu-resolve");
    WriteWholeFile("data/Stages/scene1.bin", "a");
    // Two files differ only in letter case, to see which one a case-blind match picks.
    WriteWholeFile("data/Stages/SCENE1.BIN", "b");

    char resolved[256];
    ASSERT_TRUE(ResolvePathNoCase("DATA/stages/Scene1.Bin", resolved, sizeof(resolved), false));
    EXPECT_STREQ(resolved, "data/Stages/SCENE1.BIN"); // the first spelling in byte order
    ASSERT_TRUE(ResolvePathNoCase("DATA/stages/scene1.bin", resolved, sizeof(resolved), false));
    EXPECT_STREQ(resolved, "data/Stages/scene1.bin"); // the exact spelling wins

    EXPECT_FALSE(ResolvePathNoCase("Data/Stages/New.bin", resolved, sizeof(resolved), false));
    // With the last flag set, a missing final component is accepted with its given spelling, but
    // every directory above it must exist.
    ASSERT_TRUE(ResolvePathNoCase("Data/Stages/New.bin", resolved, sizeof(resolved), true));
    EXPECT_STREQ(resolved, "data/Stages/New.bin");
    EXPECT_FALSE(ResolvePathNoCase("Data/Missing/New.bin", resolved, sizeof(resolved), true));

    const std::string absolute = dir.Path() + "/DATA/STAGES/SCENE1.bin";
    ASSERT_TRUE(ResolvePathNoCase(absolute.c_str(), resolved, sizeof(resolved), false));
    EXPECT_EQ(std::string(resolved), dir.Path() + "/data/Stages/SCENE1.BIN");

    char tiny[8];
    // An 8-byte buffer cannot hold the result, so the lookup fails.
    EXPECT_FALSE(ResolvePathNoCase("data/Stages/scene1.bin", tiny, sizeof(tiny), false));
}

} // namespace
