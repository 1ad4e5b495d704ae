// Every slot of the mod function table, called by its number from a mod library, reaches the
// operation of its name: each slot's finding, as the library noted it, against what the engine's
// own operation gives or did.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "Audio/Channels.hpp"
#include "Audio/SoundEffects.hpp"
#include "Core/LogicLibrary.hpp"
#include "Graphics/Shaders.hpp"
#include "Graphics/SpriteAnimation.hpp"
#include "Graphics/Surfaces.hpp"
#include "Mods/ModAccessors.hpp"
#include "Mods/ModLoader.hpp"
#include "Mods/ModPublicFunctions.hpp"
#include "Mods/ModQueries.hpp"
#include "Mods/ModTestSupport.hpp"
#include "Scene/CollisionSensors.hpp"
#include "Scene/CollisionTables.hpp"
#include "Scene/Object.hpp"
#include "support/TempDir.hpp"
#include "User/Achievements.hpp"

namespace {

// Turns an engine address into text with printf's %p, so each address finding is compared with the
// library's note as a string.
std::string Pointer(const void *pointer)
{
    char text[32];
    snprintf(text, sizeof(text), "%p", pointer);
    return text;
}

// Compares the MD5 hash of the name with each registered class in turn. It gives false when
// nothing matches, which includes an empty registry.
bool ClassRegistered(const char *name)
{
    const HashMD5 hash = HashName(name);
    for (int32_t c = 0; c < objectClassCount; ++c) {
        if (objectClassList[c].hash == hash)
            return true;
    }
    return false;
}

} // namespace

TEST(ModSlotProbe, EverySlotCalledByNumberReachesItsOperation)
{
    // Set before ModScope is built, so the scope records generation 5 and its destructor restores
    // that same value.
    engineCore.generation = 5;
    ModScope scope;
    // The file name Logic.so matches the folder setting LogicFile "Logic" written next.
    scope.CopyLibrary("Slots", "ModSlotProbe", "Logic.so");
    WriteModFolder("mods", "Slots",
                   {{"LogicFile", "Logic"}, {"ModID", "probe"}, {"Name", "Prober"}, {"Description", "Slots"},
                    {"Version", "1.2"}});
    // Mod "probe" gets two settings, count and name. Slot 26 expects 12, slot 28 expects "abc" and
    // slot 29 expects "probe:count,probe:name" from these.
    WriteModFile("mods", "Slots", "modConfig.cfg",
                 WriteModConfig({{"probe", {{"count", true, 12, ""}, {"name", false, 0, "abc"}}}}));
    // Slot 41 expects this file's text "slot".
    WriteModFile("mods", "Slots", "Data/Slot.txt", "slot");
    // Only "Slots" is listed and it is enabled, so the ASSERT below expects exactly one loaded
    // mod.
    WriteModList("mods", {{"Slots", "y"}});

    // One achievement before the library's own: slot 32 reads entry 0, slot 33 finds the library's
    // entry behind it.
    achievementList = {{"FIRST", "First", "The first", 1}};
    InitModAPI(false);
    // Lets BindGameLogic link the mods without a game-logic library.
    activeModFlags.disableGameLogic = 1;
    // The sensor slots work on the colliding entity: a floor-mode one with empty boxes.
    static Entity colliding{};
    collisionEntity = &colliding;
    collisionOuterBox = {};
    collisionInnerBox = {};
    BindGameLogic();
    ASSERT_EQ(modList.size(), 1u);

    uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    // These buffers come from the engine itself, so slots 50 and 74 are checked against the very
    // addresses the slots should return.
    GetRGB32To16Buffers(&red, &green, &blue);
    CollisionMask *masks = nullptr;
    TileInfo *tileInfos = nullptr;
    GetCollisionInfo(&masks, &tileInfos);
    // Slots 65 to 72 all expect this same text.
    const std::string untouched = std::to_string(0x10000) + " 0";

    // Each key is a slot number. Each value is the exact text after that number on the slot's log
    // line.
    const std::map<int32_t, std::string> expected = {
        {0, "block"},
        {1, "called"},
        {2, "called"},
        {3, "called"},
        {4, Pointer(nullptr)},
        {5, Pointer(GetGlobals())},
        {6, "called"},
        {7, "1 Prober/Slots/1.2 1"},
        {8, "mods/Slots"},
        {9, "1"},
        {10, "probe"},
        {11, "probe"},
        {12, "called"},
        {13, "called"},
        {14, "called"},
        {15, "own"},
        {16, "1 Y"},
        {17, "-7 -7"},
        {18, "2.5 2.500000"},
        {19, "fallback fallback"},
        {20, "N"},
        {21, "42"},
        {22, "0.250000"},
        {23, "set"},
        {24, "called"},
        {25, "1"},
        {26, "12"},
        {27, "1.5"},
        {28, "abc"},
        {29, "probe:count,probe:name"},
        {30, "probe"},
        {31, "called"},
        {32, "First 1"},
        {33, "1"},
        {34, "2"},
        {35, "called"},
        {36, "0 1"},
        {37, "called"},
        {38, "1"},
        {39, "0 0"},
        {40, "slot:bool,slot:float,slot:integer,slot:string"},
        {41, "slot"},
        {42, "10"},
        {43, "10"},
        {44, "1"},
        {45, "10"},
        {46, Pointer(GetSpriteAnimation(1))},
        {47, Pointer(GetSpriteSurface(1))},
        {48, Pointer(GetPaletteBank(1))},
        {49, Pointer(GetActivePaletteBuffer())},
        {50, Pointer(red) + " " + Pointer(green) + " " + Pointer(blue)},
        {51, Pointer(GetBlendLookupTable())},
        {52, Pointer(GetSubtractLookupTable())},
        {53, Pointer(GetTintLookupTable())},
        {54, std::to_string(GetMaskColor())},
        {55, Pointer(GetScanEdgeBuffer())},
        {56, Pointer(GetCamera(1))},
        {57, Pointer(GetShader(1))},
        {58, Pointer(GetModel(1))},
        {59, Pointer(GetScene3D(1))},
        {60, "called"},
        {61, Pointer(GetSfxEntry(1))},
        {62, Pointer(GetChannel(1))},
        {63, "0 " + Pointer(nullptr)},
        {64, "0 65536 65536 0"},
        {65, untouched},
        {66, untouched},
        {67, untouched},
        {68, untouched},
        {69, untouched},
        {70, untouched},
        {71, untouched},
        {72, untouched},
        {73, "called"},
        {74, Pointer(masks) + " " + Pointer(tileInfos)},
    };
    // Ties the map to the table size, so a slot added to the table without an expectation fails
    // here instead of going unchecked.
    ASSERT_EQ(expected.size(), (size_t)MOD_FUNCTION_COUNT);

    std::map<int32_t, std::string> noted;
    std::istringstream log(scope.ProbeLog());
    for (std::string line; std::getline(log, line);) {
        const size_t space = line.find(' ');
        // Splits each log line at its first space: the line "26 12" stores "12" under slot 26. A
        // line with no space stores an empty finding, and std::stoi throws on a line that does not
        // start with a number.
        noted[std::stoi(line.substr(0, space))] = space == std::string::npos ? "" : line.substr(space + 1);
    }
    // Using noted[slot] inserts an empty string for a slot the library never logged, so a missing
    // slot fails as a mismatch with its expected text.
    for (const auto &[slot, finding] : expected)
        EXPECT_EQ(noted[slot], finding) << "slot " << slot;

    // The effects only the engine sees.
    EXPECT_TRUE(ClassRegistered("SlotClassPlain"));
    EXPECT_TRUE(ClassRegistered("SlotClassFunctions"));
    // The library registered two stage-load callbacks through the table.
    EXPECT_EQ(ModCallbackCount(OnStageLoad), 2);
    EXPECT_EQ(GetPublicFunction(nullptr, "SlotPublic"), nullptr);
    // Slot 21 noted 42; the saved settings file must hold the same value.
    EXPECT_NE(ReadWholeFile("mods/Slots/modSettings.ini").find("integer = 42"), std::string::npos);
    ASSERT_EQ(achievementList.size(), 2u);
    EXPECT_EQ(achievementList.back().identifier, "SLOT_ACHIEVEMENT");
    // Clears the global achievement list so later tests do not see this test's two entries.
    achievementList.clear();
    bool shaderLoaded = false;
    for (int32_t s = 0; s < shaderCount; ++s)
        shaderLoaded |= std::string(shaders[s].name) == "SlotShader";
    EXPECT_TRUE(shaderLoaded);
    // Puts back the globals this test changed, so later tests start clean.
    collisionEntity = nullptr;
    activeModFlags = {};
}
