// What mods ask about the mod list, and the accessors that hand out engine records in place.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineStringText.hpp"
#include "Audio/AudioDevice.hpp"
#include "Core/EngineStrings.hpp"
#include "Core/GameLink.hpp"
#include "Graphics/BlendTables.hpp"
#include "Graphics/Models.hpp"
#include "Graphics/Palette.hpp"
#include "Graphics/Scene3D.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/Shaders.hpp"
#include "Mods/ModAccessors.hpp"
#include "Mods/ModQueries.hpp"
#include "Mods/ModTestSupport.hpp"
#include "Scene/Cameras.hpp"
#include "Scene/SceneTestSupport.hpp"

namespace {

// Builds a mod with the fixed version "1.2", a description made of the name plus " description"
// and a path of "mods/" plus the id. It returns the entry as stored by modList.push_back, not the
// local copy. For example, AddMod("two", false, "Two") stores path "mods/two", description "Two
// description" and active 0.
ModEntry &AddMod(const char *id, bool active, const char *name = "")
{
    ModEntry entry;
    entry.id = id;
    entry.name = name;
    entry.description = std::string(name) + " description";
    entry.version = "1.2";
    entry.path = std::string("mods/") + id;
    entry.active = active ? 1 : 0;
    return modList.push_back(std::move(entry));
}

} // namespace

TEST(ModQueries, ModInfoPathsCountsAndIds)
{
    ModScope scope;
    AddMod("one", true, "One");
    AddMod("two", false, "Two");
    AddMod("three", true, "Three");
    // gameTitle is global, so it is copied here and put back at the end. Each snprintf is bounded
    // by the size of its own field.
    GameTitleInfo savedTitle = gameTitle;
    snprintf(gameTitle.title, sizeof(gameTitle.title), "Game");
    snprintf(gameTitle.subtitle, sizeof(gameTitle.subtitle), "Sub");
    snprintf(gameTitle.version, sizeof(gameTitle.version), "9.9");

    EngineString name{}, description{}, version{};
    // Starts at -1 so the checks below show that the flag was written and not left over.
    int32_t active = -1;
    // A null id: the game itself.
    EXPECT_TRUE(GetModInfo(nullptr, &name, &description, &version, &active));
    // For the game itself, the name comes from the title, the description from the subtitle and
    // the version from the game's version, and it counts as active.
    EXPECT_EQ(Text(name) + "|" + Text(description) + "|" + Text(version), "Game|Sub|9.9");
    EXPECT_EQ(active, 1);
    // An inactive mod is found by id; null outputs are skipped.
    EXPECT_TRUE(GetModInfo("two", &name, nullptr, nullptr, &active));
    EXPECT_EQ(Text(name), "Two");
    EXPECT_EQ(active, 0);
    // The empty id: the current mod, else a mod whose id is empty.
    currentMod = &modList[2];
    EXPECT_TRUE(GetModInfo("", &name, &description, nullptr, &active));
    EXPECT_EQ(Text(name) + "|" + Text(description), "Three|Three description");
    currentMod = nullptr;
    // With no current mod and no entry whose id is empty, the empty id finds nothing.
    EXPECT_FALSE(GetModInfo("", &name, nullptr, nullptr, &active));
    EXPECT_FALSE(GetModInfo("missing", &name, nullptr, nullptr, &active));
    // The failed look-ups leave the output as the last successful call wrote it.
    EXPECT_EQ(Text(name), "Three");

    EngineString path{};
    GetModPath("three", &path);
    EXPECT_EQ(Text(path), "mods/three");
    GetModPath("two", &path); // inactive: unchanged
    // GetModPath writes only for an active mod found by id, so the missing id and the null id also
    // leave the path at "mods/three".
    GetModPath("missing", &path);
    GetModPath(nullptr, &path);
    EXPECT_EQ(Text(path), "mods/three");

    // [active, inactive, active]
    EXPECT_EQ(CountMods(true), 1);
    // With false, every entry counts whatever its active flag, so all three are counted.
    EXPECT_EQ(CountMods(false), 3);
    // Indexes are zero-based over the whole list, inactive entries included.
    EXPECT_STREQ(GetModIDByIndex(1), "two");
    // 3 equals the count and is the first index past the end. 0xFFFFFFFF, the largest unsigned
    // 32-bit value, gives null as well.
    EXPECT_EQ(GetModIDByIndex(3), nullptr);
    EXPECT_EQ(GetModIDByIndex(0xFFFFFFFFu), nullptr);
    // Restores the global title copied at the start.
    gameTitle = savedTitle;
}

TEST(ModQueries, NestedModIdLoopsShareTheIterationStack)
{
    ModScope scope;
    AddMod("a", true);
    AddMod("b", false);
    AddMod("c", true);
    // Remembered so the checks can show that every finished or broken loop leaves the shared stack
    // as it found it.
    const int32_t topBefore = foreachStackTop;

    std::vector<std::string> pairs;
    EngineString outer{}, inner{};
    // Both loops keep their positions on the shared foreach stack, so the inner one does not
    // disturb the outer. The inactive "b" is yielded like the others.
    while (ForeachModID(&outer)) {
        // Because the inner string is cleared before each inner loop, every inner loop runs again
        // from "a".
        inner = EngineString{};
        while (ForeachModID(&inner))
            pairs.push_back(Text(outer) + Text(inner));
    }
    // Three ids by three gives nine pairs, in list order.
    EXPECT_EQ(pairs, (std::vector<std::string>{"aa", "ab", "ac", "ba", "bb", "bc", "ca", "cb", "cc"}));
    // Loops that ran to their end have popped their positions.
    EXPECT_EQ(foreachStackTop, topBefore);

    // A loop left early pops its position with BreakForEach.
    EngineString early{};
    ASSERT_TRUE(ForeachModID(&early));
    EXPECT_EQ(Text(early), "a");
    // The first call of a loop pushes one position.
    EXPECT_EQ(foreachStackTop, topBefore + 1);
    BreakForEach();
    EXPECT_EQ(foreachStackTop, topBefore);
    // A null output returns false at once and pushes nothing.
    EXPECT_FALSE(ForeachModID(nullptr));
    EXPECT_EQ(foreachStackTop, topBefore);
}

TEST(ModQueries, AccessorsCutTheIndexAndCompareWithTheTableSize)
{
    // The casts cut each index before the call, so (uint8_t)264 is 8, past the last palette bank,
    // while (uint8_t)257 is 1. (uint16_t)65537 and (uint8_t)258 wrap to 1 and 2. The first index
    // rejected is 8 for palette banks, 4 for cameras, 32 for shaders, 256 for models, 32 for
    // scenes and 16 for channels. The buffer getters return the engine's own tables, so callers
    // work on them in place.
    struct Case {
        const char *what;
        const void *got;
        const void *expected;
    } const cases[] = {
        {"palette 264 (cut to 8)", GetPaletteBank((uint8_t)264), nullptr},
        {"palette 257 (cut to 1)", GetPaletteBank((uint8_t)257), paletteBanks[1]},
        {"palette 7", GetPaletteBank(7), paletteBanks[7]},
        {"palette 8", GetPaletteBank(8), nullptr},
        {"camera 3", GetCamera(3), &cameras[3]},
        {"camera 4", GetCamera(4), nullptr},
        {"shader 31", GetShader(31), &shaders[31]},
        {"shader 32", GetShader(32), nullptr},
        {"model 255", GetModel(255), &models[255]},
        {"model 256", GetModel(256), nullptr},
        {"model 65536 + 1", GetModel((uint16_t)65537), &models[1]},
        {"scene 31", GetScene3D(31), &scenes3D[31]},
        {"scene 32", GetScene3D(32), nullptr},
        {"channel 15", GetChannel(15), &channels[15]},
        {"channel 16", GetChannel(16), nullptr},
        {"channel 256 + 2", GetChannel((uint8_t)258), &channels[2]},
        {"active palette lines", GetActivePaletteBuffer(), activePaletteLines},
        {"blend table", GetBlendLookupTable(), blendLookupTable},
        {"subtract table", GetSubtractLookupTable(), subtractLookupTable},
        {"scan edges", GetScanEdgeBuffer(), scanEdgeBuffer},
    };
    // Streaming the label names the failing case.
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;

    uint16_t *red = nullptr, *blue = nullptr;
    // The null green output is skipped. Red and blue get pointers to the engine's own tables.
    GetRGB32To16Buffers(&red, nullptr, &blue);
    EXPECT_EQ(red, rgb32To16Tables.red);
    EXPECT_EQ(blue, rgb32To16Tables.blue);

    uint16_t *const savedTint = tintLookupTable;
    // The getter hands back whatever the global holds, null included, or any buffer it points at,
    // here a palette bank.
    tintLookupTable = nullptr;
    EXPECT_EQ(GetTintLookupTable(), nullptr);
    tintLookupTable = paletteBanks[2];
    EXPECT_EQ(GetTintLookupTable(), paletteBanks[2]);
    tintLookupTable = savedTint;
    // The mask colour is saved, set, read back through the getter and restored, so later tests see
    // the engine's own value.
    const uint32_t savedMask = maskColor;
    maskColor = 0xF81F;
    EXPECT_EQ(GetMaskColor(), 0xF81Fu);
    maskColor = savedMask;
}

TEST(ModQueries, GroupEntitiesYieldTheGroupsOwnClass)
{
    ResetSceneState();
    // Group 5 lists slots 10, 11 and 12; only slots of class 5 are yielded.
    EntityAt(10)->classID = 5;
    EntityAt(11)->classID = 6;
    EntityAt(12)->classID = 5;
    // Slot numbers go into the group's entries, and entryCount says how many of them are read.
    typeGroups[5].entries[0] = 10;
    typeGroups[5].entries[1] = 11;
    typeGroups[5].entries[2] = 12;
    typeGroups[5].entryCount = 3;

    std::vector<Entity *> seen;
    Entity *entity = nullptr;
    // The entity pointer carries each result out. The position between calls is kept on the
    // foreach stack and popped when the group runs out.
    while (GetGroupEntities(5, &entity))
        seen.push_back(entity);
    // Slot 11 is listed but skipped, because its class 6 is not the group's number 5.
    EXPECT_EQ(seen, (std::vector<Entity *>{EntityAt(10), EntityAt(12)}));
    EXPECT_EQ(foreachStackTop, 0);
    entity = nullptr;
    // Group 260 is out of range and yields nothing. A null output also returns false, and neither
    // call touches the stack.
    EXPECT_FALSE(GetGroupEntities(260, &entity));
    EXPECT_FALSE(GetGroupEntities(5, nullptr));
    EXPECT_EQ(foreachStackTop, 0);
    // Cleared again so these classes and group entries do not reach later tests.
    ResetSceneState();
}
