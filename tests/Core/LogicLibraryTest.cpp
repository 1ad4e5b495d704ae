/*
 * Tests how the engine opens a game-logic shared library by the name in gameLogicName, links it,
 * and then lets mods link their own logic. The fixture swaps the engine table's RegisterObject for
 * a recorder, so each class a library registers lands in registeredClasses with its entity size;
 * TearDown puts the hook and the name back. Each test sets a name, calls BindGameLogic, then
 * checks gameLogicLibrary, functions the library exports, and the lines written to log.txt.
 * Storage is released before UnloadGameLogic, both in TearDown and between rounds of a test.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Core/FunctionTables.hpp"
#include "Core/GameLink.hpp"
#include "Core/LogicLibrary.hpp"
#include "Core/Storage.hpp"
#include "Graphics/Screens.hpp"
#include "Input/Controllers.hpp"
#include "Mods/ModServices.hpp"
#include "Scene/SceneInfo.hpp"
#include "support/TempDir.hpp"

namespace {

// Directories given at build time as macros: the test libraries live in the first, the built
// sample game in the second.
const std::string testLibDir = KOBU_TEST_LIB_DIR;
const std::string sampleGameDir = KOBU_SAMPLE_GAME_DIR;

// What the sample game registered through the engine table: entity size by class name.
std::map<std::string, int32_t> registeredClasses;

#if KOBU_LEGACY
// Stands in for the engine's RegisterObject and keeps only the class name and entity size; the
// legacy build takes one extra static-load callback, so each build needs its own signature for the
// table assignment to compile.
void RecordRegisterObject(void **, const char *name, int32_t entitySize, int32_t, ObjectCallback, ObjectCallback,
                          ObjectCallback, ObjectCallback, ObjectCreateCallback, ObjectCallback, ObjectCallback,
                          ObjectCallback, ObjectCallback, ObjectStaticLoadCallback)
#else
void RecordRegisterObject(void **, const char *name, int32_t entitySize, int32_t, ObjectCallback, ObjectCallback,
                          ObjectCallback, ObjectCallback, ObjectCreateCallback, ObjectCallback, ObjectCallback,
                          ObjectCallback, ObjectCallback)
#endif
{
    // A null name is stored under the empty key, and a repeated name overwrites the earlier size.
    registeredClasses[name ? name : ""] = entitySize;
}

class LogicLibrary : public testing::Test {
protected:
    // Saves the original RegisterObject and logic name for TearDown, and clears both
    // global-variable pointers so a test sees only what its own bind sets.
    void SetUp() override
    {
        LinkEngineTables();
        ASSERT_TRUE(InitStorage());
        memcpy(savedName, gameLogicName, sizeof(savedName));
        savedRegisterObject = engineFunctions.RegisterObject;
        engineFunctions.RegisterObject = RecordRegisterObject;
        registeredClasses.clear();
        globalVariables = nullptr;
        globalVariablesInit = nullptr;
    }

    void TearDown() override
    {
        // The pools forget the library's owner variables before the library goes.
        ReleaseStorage();
        UnloadGameLogic();
        // Restores the hook and the name saved in SetUp, so later tests see the engine's own
        // values.
        engineFunctions.RegisterObject = savedRegisterObject;
        memcpy(gameLogicName, savedName, sizeof(savedName));
        globalVariables = nullptr;
        globalVariablesInit = nullptr;
    }

    // Copies the name with its terminator; the assertion keeps room for that terminator, and when
    // it fails it returns from this helper only, leaving the old name in place.
    static void SetLogicName(const std::string &name)
    {
        ASSERT_LT(name.size(), sizeof(gameLogicName));
        memcpy(gameLogicName, name.c_str(), name.size() + 1);
    }

    // Looks up an exported symbol in the currently bound library and casts it to T, so the caller
    // must pick a T that matches the export's real signature.
    template <typename T>
    static T Export(const char *name)
    {
        return reinterpret_cast<T>(Platform::FindLibrarySymbol(gameLogicLibrary, name));
    }

    TempDir dir;
    // Sized from gameLogicName so the memcpy calls in SetUp and TearDown copy the whole buffer.
    char savedName[sizeof(gameLogicName)];
    decltype(EngineFunctionTable::RegisterObject) savedRegisterObject = nullptr;
};

} // namespace

TEST_F(LogicLibrary, SampleGameLinksByItsDefaultNameAndByItsFileName)
{
    // Binds the sample library twice, once by bare name and once with its extension, tearing
    // storage and the library down between rounds.
    std::filesystem::copy_file(sampleGameDir + "/Game.so", "Game.so");

    for (const char *name : {"Game", "Game.so"}) {
        SCOPED_TRACE(name);
        SetLogicName(name);
        registeredClasses.clear();

        BindGameLogic();
        ASSERT_NE(gameLogicLibrary, nullptr) << ReadWholeFile("log.txt");
        ASSERT_EQ(registeredClasses.count("Ticker"), 1u);
        EXPECT_GT(registeredClasses["Ticker"], (int32_t)sizeof(Entity));
        // Every class the sample registers must fit in the engine's fixed entity slot.
        for (const auto &[name, entitySize] : registeredClasses)
            EXPECT_LE(entitySize, ENTITY_SLOT_SIZE) << name;
        // The game's global-variable block came from the engine's stage pool.
        EXPECT_NE(globalVariables, nullptr);
        // The init block is set only in the legacy build; the comparison's bool is checked against
        // the macro's value.
        EXPECT_EQ(globalVariablesInit != nullptr, KOBU_LEGACY);

        // Storage is rebuilt before unloading, in TearDown's order, so the next round starts from
        // fresh pools.
        ReleaseStorage();
        ASSERT_TRUE(InitStorage());
        UnloadGameLogic();
    }
}

TEST_F(LogicLibrary, GameLogicReceivesEngineInfoAtEveryLink)
{
    SetLogicName(testLibDir + "/ProbeLogic");
    BindGameLogic();
    ASSERT_NE(gameLogicLibrary, nullptr) << ReadWholeFile("log.txt");

    // The probe library exports a link counter, a copy of the EngineInfo record it received, and a
    // value it computed through the engine table.
    auto linkCount = Export<int32_t (*)()>("ProbeLinkCount");
    auto received = Export<const void *const *(*)()>("ProbeReceivedInfo");
    auto answer = Export<int32_t (*)()>("ProbeEngineAnswer");
    ASSERT_TRUE(linkCount && received && answer);
    EXPECT_EQ(linkCount(), 1);
    EXPECT_EQ(answer(), 1024); // Sin1024(256), called through the table

    // Expected pointers in EngineInfo's field order; the legacy build has one extra null slot
    // before modFunctions, and the static_assert fails if the list and the record differ in size.
    const void *expected[] = {
        &engineFunctions, &apiFunctions, &gameTitle, &platformSettings, &sceneInfo,
        controllers, stickL, stickR, triggerL, triggerR, &touchStates, engineInfoReservedBlock, screens,
#if KOBU_LEGACY
        nullptr,
#endif
        &modFunctions,
    };
    static_assert(sizeof(expected) == sizeof(EngineInfo));
    for (size_t n = 0; n < sizeof(expected) / sizeof(expected[0]); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(received()[n], expected[n]);
    }

    // An engine reload links the same library again with a fresh record.
    Platform::LibraryHandle first = gameLogicLibrary;
    BindGameLogic();
    // Binding again keeps the same handle yet calls the library's link entry a second time.
    EXPECT_EQ(gameLogicLibrary, first);
    EXPECT_EQ(linkCount(), 2);
    // Index 13 is the slot after screens, counting the thirteen entries before it: null in the
    // legacy build, modFunctions otherwise.
    EXPECT_EQ(received()[13], KOBU_LEGACY ? nullptr : (const void *)&modFunctions);
}

TEST_F(LogicLibrary, RevisionTwoLinksOnlyInKOBUv5)
{
    SetLogicName(testLibDir + "/Revision2Logic");
    // The library is opened in either build; only the legacy build refuses to link it.
    BindGameLogic();
    ASSERT_NE(gameLogicLibrary, nullptr);

    auto linkCount = Export<int32_t (*)()>("ProbeLinkCount");
    ASSERT_NE(linkCount, nullptr);
#if KOBU_LEGACY
    EXPECT_EQ(linkCount(), 0);
    EXPECT_EQ(ReadWholeFile("log.txt"), "ERROR: Game Logic KOBU Revision doesn't match Engine KOBU Revision!\n"
                                        "ERROR: Failed to link game logic!\n");
#else
    EXPECT_EQ(linkCount(), 1);
    EXPECT_EQ(ReadWholeFile("log.txt"), "");
#endif
}

TEST_F(LogicLibrary, FailuresAreLoggedAndTheEngineGoesOn)
{
    struct Case {
        std::string name;
        std::string firstLine; // start of the first log line
        bool loaded;
    };
    // Each case gives the name, the text the first log line must start with, and whether the
    // library stays open: one lacking the link export opens but fails to link, while a missing
    // file and a 256-character name fail to open.
    const Case cases[] = {
        {testLibDir + "/NoLinkLogic", "ERROR: Failed to find 'LinkGameLogicDLL' -> ", true},
        {testLibDir + "/Missing", "ERROR: Failed to open game logic file -> ", false},
        {std::string(256, 'a'), "ERROR: Failed to open game logic file -> the game logic name is 256", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.firstLine);
        // log.txt is removed first so each case reads only its own lines.
        std::filesystem::remove("log.txt");
        SetLogicName(c.name);

        BindGameLogic();
        EXPECT_EQ(gameLogicLibrary != nullptr, c.loaded);

        const std::string log = ReadWholeFile("log.txt");
        const size_t lineEnd = log.find('\n');
        ASSERT_NE(lineEnd, std::string::npos);
        const std::string first = log.substr(0, lineEnd);
        // rfind from position 0 is a starts-with test.
        EXPECT_EQ(first.rfind(c.firstLine, 0), 0u) << first;
        // Text must follow the prefix, giving the reason for the failure.
        EXPECT_GT(first.size(), c.firstLine.size()) << "the reason is missing";
        EXPECT_EQ(log.substr(lineEnd + 1), "ERROR: Failed to link game logic!\n");
        UnloadGameLogic();
    }
}

TEST_F(LogicLibrary, BareNamesAreLookedUpInTheWorkingDirectoryOnly)
{
    // A library the system search path would find.
    void *system = dlopen("libz.so", RTLD_NOW | RTLD_LOCAL);
    // Without libz.so on the system search path the test proves nothing, so it is skipped.
    if (!system)
        GTEST_SKIP() << "no libz.so on the search path";
    dlclose(system);

    EXPECT_EQ(LoadLibraryByName("libz"), nullptr);
    EXPECT_EQ(LoadLibraryByName("libz.so"), nullptr);
    // The last error names ./libz.so, so the bare name was looked for in the working directory and
    // not on the system search path.
    EXPECT_NE(std::string(GetLastErrorText()).find("./libz.so"), std::string::npos) << GetLastErrorText();
}

TEST_F(LogicLibrary, ModsLinkAfterTheGameAndAFailedLinkSwitchesOnlyThatModOff)
{
    std::vector<std::string> calls;
    // Each fake link function records its name, its mod's id and whether the info pointer was
    // null, then returns its fixed result.
    auto linkAs = [&calls](const char *name, bool result) {
        return [&calls, name, result](void *info, const char *id) {
            calls.push_back(std::string(name) + ":" + id + (info ? "" : ":null"));
            return result;
        };
    };
    // First has a failing link followed by a succeeding one; Inactive keeps its default active
    // value.
    modList.resize(3);
    modList[0].id = "First";
    modList[0].active = 1;
    modList[0].linkModLogic = {linkAs("a", false), linkAs("b", true)};
    modList[1].id = "Second";
    modList[1].active = 1;
    modList[1].linkModLogic = {linkAs("c", true)};
    modList[2].id = "Inactive";
    modList[2].linkModLogic = {linkAs("d", true)};
    activeModFlags.disableGameLogic = 1; // the game's own library stays unlinked
    SetLogicName("DoesNotExist");

    BindGameLogic();

    EXPECT_EQ(gameLogicLibrary, nullptr);
    // Links run in list order, First's failing link does not stop its second link, and Inactive's
    // link never runs; no call received a null info pointer even though the game's own library was
    // not linked.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:First", "b:First", "c:Second"}));
    EXPECT_EQ(modList[0].active, 0);
    EXPECT_EQ(modList[1].active, 1);
    EXPECT_EQ(currentMod, nullptr);
    // Only the failing mod is switched off and logged, and currentMod is cleared afterwards.
    EXPECT_EQ(ReadWholeFile("log.txt"), "[MOD] Failed to link logic for mod First!\n");

    // Mod state is reset by hand, since TearDown does not touch it.
    modList.clear();
    activeModFlags = {};
}
