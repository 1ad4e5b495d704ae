// The mod manager screen: toggling, carrying a mod through the list, empty lists, leaving the
// screen with and without changes up to the full reload on resume, and a mod switched off while
// its user-storage work is pending, from its own variables, its heap, a library of its own, a
// library it opened and closed itself and a callback that jumps to the table.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Core/EngineCore.hpp"
#include "Core/GameConfig.hpp"
#include "Core/GameLink.hpp"
#include "Core/Generation.hpp"
#include "Core/MainLoop.hpp"
#include "Core/Storage.hpp"
#include "Dev/DevMenu.hpp"
#include "Graphics/DisplayModes.hpp"
#include "Graphics/Screens.hpp"
#include "Input/Controllers.hpp"
#include "Mods/ModTestSupport.hpp"
#include "Platform/Library.hpp"
#include "Platform/Headless/HeadlessPlatform.hpp"
#include "Scene/Scene.hpp"
#include "Scene/SceneInfo.hpp"
#include "User/Leaderboards.hpp"
#include "User/Dummy/DummyUserStorage.hpp"
#include "User/UserCore.hpp"
#include "User/UserDB.hpp"
#include "User/UserStorage.hpp"
#include "fixtures/GameConfigWriter.hpp"
#include "fixtures/UserDBWriter.hpp"
#include "libs/ProbeNote.hpp"
#include "support/EngineRun.hpp"

namespace {

using Button = InputState ControllerState::*;

const uint16_t Warning = PackRGB565(0xF0, 0x80, 0x80);

std::vector<std::vector<uint16_t>> *presentedFrames = nullptr;

class DevMenuModsTest : public EngineRunTest {
protected:
    void SetUp() override
    {
        EngineRunTest::SetUp();
        SetScreenSize(0, 424, 240);
        currentScreen = &screens[0];
        memset(&controllers[0], 0, sizeof(controllers[0]));
        touchStates = {};
        presentedFrames = &frames;
        modLoaderPresentHook = [] {
            presentedFrames->emplace_back(screens[0].pixels, screens[0].pixels + screens[0].pitch * screens[0].size.y);
        };
    }

    void TearDown() override
    {
        modLoaderPresentHook = nullptr;
        presentedFrames = nullptr;
        memset(&controllers[0], 0, sizeof(controllers[0]));
        sceneList.clear();
        sceneCategories.clear();
        gameTitle = {};
        EngineRunTest::TearDown();
    }

    // A generation 5 game titled "Base Game".
    static void WriteBaseGame()
    {
        GameConfigData config;
        config.title = "Base Game";
        config.categories = {{"Main", {{"One", "Folder", "1"}}}};
        WriteWholeFile("Data/Game/GameConfig.bin", WriteGameConfig(config));
    }

    // Mods A, B and C, A switched on, and the base game.
    void ThreeMods()
    {
        WriteBaseGame();
        for (const char *folder : {"A", "B", "C"})
            WriteModFolder("mods", folder, {{"Name", std::string("Mod ") + folder}});
        WriteModList("mods", {{"A", "y"}, {"B", "n"}, {"C", "n"}});
        LoadMods(0, 0);
        ASSERT_EQ(modList.size(), 3u);
        frames.clear();
    }

    static void Frame(Button button = nullptr, Button held = nullptr)
    {
        if (held)
            (controllers[0].*held).down = 1;
        if (button)
            (controllers[0].*button) = {1, 1, 0};
        devMenu.screen();
        if (button)
            (controllers[0].*button) = {0, 0, 0};
        if (held)
            (controllers[0].*held).down = 0;
    }

    static std::string Order()
    {
        std::string order;
        for (const ModEntry &mod : modList)
            order += mod.id + (mod.active ? "y" : "n");
        return order;
    }

    static void ShowModScreen()
    {
        OpenDevMenu();
        devMenu.screen = DevMenuMods;
        devMenu.selection = 0;
        devMenu.scroll = 0;
    }

    // The first mod switched off in the Mods screen, the menu left and the game resumed: the
    // engine reloads without it.
    void SwitchOffFirstModAndResume()
    {
        ShowModScreen();
        Frame(&ControllerState::keyA);
        ASSERT_EQ(modList[0].active, 0);
        Frame(&ControllerState::keyB);
        CloseDevMenu();
        ReloadEngineIfRequested();
        ASSERT_EQ(devMenu.reloadPending, 0);
    }

    // The base game and one mod, switched on, in mods/<folder> (its id the folder's name in lower
    // case): test libraries copied in under file names, the first its logic library "Logic.so";
    // and files of 300000 bytes for its loads to read.
    void OneModWithLibraries(const std::string &folder,
                             const std::vector<std::pair<std::string, std::string>> &libraries,
                             std::initializer_list<const char *> loadFiles)
    {
        WriteBaseGame();
        for (const auto &[library, fileName] : libraries)
            scope.CopyLibrary(folder, library, fileName);
        std::string id = folder;
        for (char &c : id)
            c = (char)tolower((unsigned char)c);
        WriteModFolder("mods", folder, {{"LogicFile", "Logic"}, {"ModID", id}, {"Name", folder}});
        WriteModList("mods", {{folder, "y"}});
        for (const char *name : loadFiles)
            WriteWholeFile(name, std::string(300000, 'L'));
    }

    // Warning-coloured pixels in the 8 rows from cy - 56 of a presented frame.
    static int32_t NoticePixels(const std::vector<uint16_t> &frame)
    {
        const int32_t cx = screens[0].center.x;
        const int32_t cy = screens[0].center.y;
        int32_t count = 0;
        for (int32_t y = cy - 56; y < cy - 48; ++y) {
            for (int32_t x = cx - 80; x < cx + 80; ++x)
                count += frame[(size_t)(y * screens[0].pitch + x)] == Warning;
        }
        return count;
    }

    ModScope scope;
    std::vector<std::vector<uint16_t>> frames;
};

TEST_F(DevMenuModsTest, ToggleKeysSwitchTheHighlightedModAndAskForAReload)
{
    ThreeMods();
    ShowModScreen();
    Frame(&ControllerState::keyDown);
    EXPECT_EQ(devMenu.reloadPending, 0);

    // The toggle acts on the selection after this frame's move.
    for (Button button : {&ControllerState::keyA, &ControllerState::keyStart, &ControllerState::keyLeft,
                          &ControllerState::keyRight}) {
        const uint8_t before = modList[1].active;
        Frame(button);
        EXPECT_NE(modList[1].active, before);
        EXPECT_EQ(devMenu.reloadPending, 1);
    }
    EXPECT_EQ(Order(), "AyBnCn");
    EXPECT_EQ(devMenu.screen, DevMenuMods);
}

TEST_F(DevMenuModsTest, HoldingCCarriesTheSelectedModAndWrapsToTheOtherEnd)
{
    ThreeMods();
    const ModEntry *a = &modList[0];
    const ModEntry *c = &modList[2];
    ShowModScreen();

    // C alone exchanges the mod with itself: nothing moves, yet a reload is asked for.
    Frame(nullptr, &ControllerState::keyC);
    EXPECT_EQ(Order(), "AyBnCn");
    EXPECT_EQ(devMenu.reloadPending, 1);

    Frame(&ControllerState::keyUp, &ControllerState::keyC);
    EXPECT_EQ(Order(), "CnBnAy");
    EXPECT_EQ(devMenu.selection, 2);
    EXPECT_EQ(&modList[0], c);
    EXPECT_EQ(&modList[2], a);

    Frame(&ControllerState::keyUp, &ControllerState::keyC);
    EXPECT_EQ(Order(), "CnAyBn");
}

TEST_F(DevMenuModsTest, AnEmptyListTogglesAndSwapsNothingAndBackStillLeaves)
{
    ShowModScreen();
    ASSERT_TRUE(modList.empty());
    for (Button button : {&ControllerState::keyA, &ControllerState::keyLeft, &ControllerState::keyDown})
        Frame(button);
    Frame(&ControllerState::keyUp, &ControllerState::keyC);
    EXPECT_EQ(devMenu.reloadPending, 0);
    EXPECT_EQ(devMenu.selection, 0);

    Frame(&ControllerState::keyB);
    EXPECT_EQ(devMenu.screen, DevMenuMain);
    EXPECT_EQ(devMenu.selection, 4);
    EXPECT_TRUE(frames.empty());
}

TEST_F(DevMenuModsTest, LeavingWithoutAChangeSavesAndRunsNoReload)
{
    ThreeMods();
    ShowModScreen();
    Frame(&ControllerState::keyDown);
    Frame(&ControllerState::keyB);
    EXPECT_EQ(devMenu.screen, DevMenuMain);
    EXPECT_EQ(devMenu.selection, 4);
    EXPECT_EQ(devMenu.reloadPending, 0);
    EXPECT_EQ(engineCore.generation, 5);
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(ReadWholeFile("mods/modconfig.ini"), ModListText({{"A", "y"}, {"B", "n"}, {"C", "n"}}));
}

TEST_F(DevMenuModsTest, AChangeUndoneStillReloadsAndResumeRunsTheFullReload)
{
    ThreeMods();
    ShowModScreen();
    sceneInfo.listPos = 0;
    gameTitle = {};

    Frame(&ControllerState::keyA);
    Frame(&ControllerState::keyA);
    EXPECT_EQ(Order(), "AyBnCn");
    // Only the active mod's place changes: it goes last, the inactive ones before it.
    Frame(&ControllerState::keyUp, &ControllerState::keyC);
    EXPECT_EQ(Order(), "CnBnAy");
    ASSERT_EQ(devMenu.reloadPending, 1);

    Frame(&ControllerState::keyB);
    EXPECT_EQ(devMenu.screen, DevMenuMain);
    EXPECT_EQ(devMenu.selection, 4);
    EXPECT_EQ(devMenu.reloadPending, 1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_GT(NoticePixels(frames[0]), 0);
    // Saved active mods first; the short reload read the configuration again.
    EXPECT_EQ(ReadWholeFile("mods/modconfig.ini"), ModListText({{"A", "y"}, {"C", "n"}, {"B", "n"}}));
    EXPECT_EQ(Order(), "AyCnBn");
    EXPECT_EQ(std::string(gameTitle.title), "Base Game (Data Folder)");
    EXPECT_EQ(Platform::Headless::state.title, "Base Game (Data Folder)");
    EXPECT_EQ(sceneInfo.state, EngineStateDeveloperMenu);
    EXPECT_EQ(engineCore.generation, 5);

    // Resume: the main loop's full reload follows once the menu has closed.
    ReloadEngineIfRequested();
    EXPECT_EQ(devMenu.reloadPending, 1);
    CloseDevMenu();
    ReloadEngineIfRequested();
    EXPECT_EQ(devMenu.reloadPending, 0);
    EXPECT_EQ(hardResetFlag, 1);
    EXPECT_EQ(sceneInfo.state, EngineStateLoadScene);
    EXPECT_EQ(ReadWholeFile("mods/modconfig.ini"), ModListText({{"A", "y"}, {"C", "n"}, {"B", "n"}}));
}

// A "\" in a folder name reads as a folder separator, so such a folder is never loaded as a mod.
// The player's entry for it in modconfig.ini is theirs all the same: it is skipped with one line
// (and no "doesn't exist"), and a visit to the mod manager and the reload that follows keep it.
TEST_F(DevMenuModsTest, AListedFolderWithABackslashIsSkippedAndItsEntryKept)
{
    WriteBaseGame();
    for (const char *folder : {"A", "A\\B", "C"})
        WriteModFolder("mods", folder, {{"Name", std::string("Mod ") + folder}});
    WriteModList("mods", {{"A", "y"}, {"A\\B", "y"}, {"C", "n"}});
    const std::string skipped =
        "\n[MOD] Mod folder A\\B is skipped: a \"\\\" in a folder name reads as a folder separator\n";
    auto times = [](const LogWatch &log, const std::string &line) {
        const std::string text = "\n" + log.Text();
        size_t count = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            ++count;
        return count;
    };
    const std::string kept = ModListText({{"A", "y"}, {"C", "y"}, {"A\\B", "y"}});

    LogWatch load;
    LoadMods(0, 0);
    EXPECT_EQ(Order(), "AyCn");
    EXPECT_EQ(times(load, skipped), 1u) << load.Text();
    EXPECT_EQ(load.Text().find("doesn't exist"), std::string::npos) << load.Text();

    // The main screen's Mods entry looks at the mods folder again; C is switched on, then back.
    LogWatch visit;
    OpenDevMenu();
    devMenu.selection = 4;
    Frame(&ControllerState::keyA);
    ASSERT_EQ(devMenu.screen, DevMenuMods);
    EXPECT_EQ(modList.size(), 2u);
    Frame(&ControllerState::keyDown);
    Frame(&ControllerState::keyA);
    Frame(&ControllerState::keyB);
    EXPECT_EQ(devMenu.reloadPending, 1);
    EXPECT_EQ(visit.Text().find("A\\B"), std::string::npos) << visit.Text();
    EXPECT_EQ(ReadWholeFile("mods/modconfig.ini"), kept);

    // The full reload on resume saves the list and reads it again: skipped once more, kept again.
    LogWatch reload;
    CloseDevMenu();
    ReloadEngineIfRequested();
    EXPECT_EQ(devMenu.reloadPending, 0);
    EXPECT_EQ(Order(), "AyCy");
    EXPECT_EQ(times(reload, skipped), 1u) << reload.Text();
    EXPECT_EQ(reload.Text().find("doesn't exist"), std::string::npos) << reload.Text();
    SaveMods();
    EXPECT_EQ(ReadWholeFile("mods/modconfig.ini"), kept);
}

std::vector<int32_t> statuses;
void Record(int32_t status)
{
    statuses.push_back(status);
}
std::vector<int32_t> scoreStatuses;
void RecordScore(int32_t status, int32_t)
{
    scoreStatuses.push_back(status);
}

// The platform services for one test, shut down before the fixture releases the pools and mods.
struct UserServices {
    UserServices()
    {
        statuses.clear();
        InitUserCore();
    }
    ~UserServices() { ReleaseUserCore(); }
    static void Frames(int32_t n)
    {
        for (int32_t f = 0; f < n; ++f)
            userCore->FrameInit();
    }
};

std::vector<std::string> TemporaryFiles()
{
    std::vector<std::string> found;
    for (const std::filesystem::directory_entry &entry : std::filesystem::recursive_directory_iterator(".")) {
        if (entry.path().extension() == ".tmp")
            found.push_back(entry.path().string());
    }
    return found;
}

// The probe mod (tests/libs/ModStorageProbe.cpp) queues user-file work at its first update and a
// save in its UnloadMod, each with a callback, the direct ones from and into its own variables.
TEST_F(DevMenuModsTest, AModSwitchedOffWithItsStorageWorkPendingIsNeverCalledAndLosesNoSave)
{
    const char *const modData = "saved from the mod's own memory";
    UserServices services;
    WriteBaseGame();
    scope.CopyLibrary("Keeper", "ModStorageProbe", "Logic.so");
    WriteModFolder("mods", "Keeper", {{"LogicFile", "Logic"}, {"ModID", "keeper"}, {"Name", "Keeper"}});
    WriteModList("mods", {{"Keeper", "y"}});
    for (const char *name : {"utR.bin", "direct.bin", "farewell.bin", "gone.bin", "loaded.bin"})
        WriteWholeFile(name, std::string("the previous ") + name);
    UserDBImageSpec other;
    other.columns = {{UserDBUInt8, "o"}};
    const std::vector<uint8_t> otherFile = ZlibCompress(BuildUserDBImage(other));
    WriteWholeFile("other.bin", std::string(otherFile.begin(), otherFile.end()));

    InitEngineGeneration();
    ASSERT_EQ(modList.size(), 1u);
    ASSERT_EQ(modList[0].modLogicHandles.size(), 1u);
    const void *inLibrary = Platform::FindLibrarySymbol(modList[0].modLogicHandles[0], "modInfo");
    ASSERT_NE(inLibrary, nullptr);

    // A frame of the game: the mod queues its work, the game some of its own.
    RunModCallbacks(OnUpdate, (void *)1);
    ASSERT_EQ(scope.ProbeLog(), "queued 0\n");
    static char gameData[] = "the game's own save";
    TrySaveUserFile("game.bin", gameData, (uint32_t)strlen(gameData), Record, 0);
    const uint16_t gameTable = InitUserDB("gameTable.bin", UserDBUInt8, "g", 0);
    ASSERT_EQ(AddUserDBRow(gameTable), 0);
    SaveUserDB(gameTable, Record);
    static LeaderboardID gameBoard = {{}, "GameBoard"};
    scoreStatuses.clear();
    TrackScore(&gameBoard, 99, RecordScore);
    UserServices::Frames(5);

    // Within the 30 frames: the developer menu, the mod switched off, resume.
    ASSERT_NO_FATAL_FAILURE(SwitchOffFirstModAndResume());
    Dl_info where;
    ASSERT_EQ(dladdr(inLibrary, &where), 0) << "the mod's library is still loaded";

    UserServices::Frames(31);
    EXPECT_EQ(scope.ProbeLog(), "queued 0\n");
    EXPECT_EQ(statuses, (std::vector<int32_t>{200, 200}));
    EXPECT_EQ(ReadWholeFile("game.bin"), gameData);
    EXPECT_EQ(ReadWholeFile("direct.bin"), modData);
    EXPECT_EQ(ReadWholeFile("farewell.bin"), "the mod's farewell");
    EXPECT_FALSE(std::filesystem::exists("gone.bin"));
    EXPECT_EQ(ReadWholeFile("loaded.bin"), "the previous loaded.bin");
    EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
    // The table load the mod asked for went with the mods' tables.
    for (const UserDB &table : userDBStorage->tables)
        EXPECT_EQ(table.used, 0);
    // The score reports come later still: the game's reaches the game, the mod's nobody.
    UserServices::Frames(120);
    EXPECT_EQ(scope.ProbeLog(), "queued 0\n");
    EXPECT_EQ(scoreStatuses, std::vector<int32_t>{1});

    // What the mod saved reads back through the game's own requests.
    statuses.clear();
    char packed[64] = {};
    TryLoadUserFile("packed.bin", packed, sizeof(packed), Record);
    const uint16_t table = LoadUserDB("utR.bin", Record);
    UserServices::Frames(31);
    EXPECT_EQ(statuses, (std::vector<int32_t>{200, 200}));
    EXPECT_STREQ(packed, modData);
    int32_t score = 0;
    EXPECT_EQ(GetUserDBValue(table, 0, UserDBInt32, "score", &score), 1);
    EXPECT_EQ(score, 77);
}

// Whether a loaded object's path ends with the ending.
bool ObjectLoaded(const std::string &ending)
{
    for (const Platform::LoadedObject &object : Platform::ListLoadedObjects()) {
        if (object.name.size() >= ending.size() &&
            object.name.compare(object.name.size() - ending.size(), ending.size(), ending) == 0)
            return true;
    }
    return false;
}

std::string ProbeBytes(uint32_t seed)
{
    std::string bytes(262144, 0);
    ProbeFill((uint8_t *)bytes.data(), (uint32_t)bytes.size(), seed);
    return bytes;
}

// Whether the code the compiler made of a function of a library (a symbol of its own table) ends its
// calls through pointers (the function tables' entries) with a jump: its last indirect transfer is
// a jump, not a call. why holds the code, or what stood in the way of telling.
bool LastTableCallIsAJump(const std::string &library, const std::string &symbol, std::string *why)
{
    const std::string command = "objdump -d --no-show-raw-insn --disassemble=" + symbol + " " + library + " 2>&1";
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe) {
        *why = "objdump could not be started";
        return false;
    }
    std::string text;
    char chunk[4096];
    for (size_t got; (got = fread(chunk, 1, sizeof(chunk), pipe)) > 0;)
        text.append(chunk, got);
    const int status = pclose(pipe);
    const size_t start = text.find("<" + symbol + ">:");
    if (status != 0 || start == std::string::npos) {
        *why = "objdump did not show " + symbol + ": " + text;
        return false;
    }
    const std::string body = text.substr(start);
    *why = "the code made of " + symbol + ":\n" + body;
    const size_t jump = body.rfind("jmp    *");
    const size_t call = body.rfind("call   *");
    return jump != std::string::npos && (call == std::string::npos || call < jump);
}

// The heap probe (tests/libs/ModHeapStorageProbe.cpp) saves from and loads into a global vector
// and malloc'd blocks in its UnloadMod, and the library of its own it ships (ModStorageHelper.cpp)
// queues work with its own arrays, vector and callbacks. All that memory and code is gone, or
// freed, before the work falls due: under the address sanitizer any read or write of it fails.
TEST_F(DevMenuModsTest, AModSwitchedOffWithWorkOnItsHeapAndInItsOwnLibrarySavesWhatItGaveAndFillsNothing)
{
    // UnloadMod's last load must really be a jump to the table entry.
    std::string code;
    ASSERT_TRUE(LastTableCallIsAJump(ModTestLibrary("ModHeapStorageProbe"), "UnloadMod", &code)) << code;

    UserServices services;
    OneModWithLibraries("Heap", {{"ModHeapStorageProbe", "Logic.so"}, {"ModStorageHelper", "ModStorageHelper.so"}},
                        {"loadGlobal.bin", "loadMalloc.bin", "loadTail.bin", "helperLoad.bin", "helperHeap.bin"});
    for (const char *name : {"heapGone.bin", "helperGone.bin"})
        WriteWholeFile(name, "to be deleted");

    InitEngineGeneration();
    ASSERT_EQ(modList.size(), 1u);
    ASSERT_EQ(modList[0].modLogicHandles.size(), 1u);
    // The helper came from the mod's folder, found beside the mod's library.
    ASSERT_TRUE(ObjectLoaded("Heap/ModStorageHelper.so"));

    RunModCallbacks(OnUpdate, (void *)1);
    ASSERT_EQ(scope.ProbeLog(), "queued 0\n");
    // The game's own load, due with the helper's, keeps its buffer and callback.
    WriteWholeFile("gameLoad.bin", "the game's file");
    static char gameLoad[32];
    TryLoadUserFile("gameLoad.bin", gameLoad, sizeof(gameLoad), Record);
    UserServices::Frames(5);

    ASSERT_NO_FATAL_FAILURE(SwitchOffFirstModAndResume());
    EXPECT_FALSE(ObjectLoaded("Heap/Logic.so")) << "the mod's library is still loaded";
    EXPECT_FALSE(ObjectLoaded("Heap/ModStorageHelper.so")) << "the mod's own helper library is still loaded";

    UserServices::Frames(31);
    EXPECT_EQ(scope.ProbeLog(), "queued 0\n");
    EXPECT_EQ(statuses, std::vector<int32_t>{200});
    EXPECT_STREQ(gameLoad, "the game's file");
    // Each save holds what its buffer held when it was queued.
    EXPECT_TRUE(ReadWholeFile("heapGlobal.bin") == ProbeBytes(1));
    EXPECT_TRUE(ReadWholeFile("heapMalloc.bin") == ProbeBytes(2));
    EXPECT_EQ(ReadWholeFile("helper.bin"), "saved from the helper's own memory");
    for (const char *name : {"heapGone.bin", "helperGone.bin"})
        EXPECT_FALSE(std::filesystem::exists(name)) << name;
    EXPECT_TRUE(static_cast<DummyUserStorage *>(userStorage)->requests.empty());
    EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
}

// The chain probe (tests/libs/ModChainProbe.cpp) opens two libraries itself from its folder
// (ModOwnHelper.cpp) and closes one from a later frame while its work waits, the other in its
// UnloadMod right after that one queued work; and its save callback ends by jumping to the
// table to load into the mod's own vector. Each library's code and memory are gone, or freed,
// when the work falls due: under the address sanitizer any call into them, read or write fails.
TEST_F(DevMenuModsTest, WorkOfLibrariesAModClosesItselfAndOfACallbackThatJumpsToTheTableNeverReachesTheGoneCode)
{
    // The tail call is what the test is about: the optimised callback must really end in a jump.
    std::string code;
    ASSERT_TRUE(LastTableCallIsAJump(ModTestLibrary("ModChainProbe"), "ChainSaved", &code)) << code;

    UserServices services;
    OneModWithLibraries("Own",
                        {{"ModChainProbe", "Logic.so"}, {"ModOwnHelper", "HelperLater.so"},
                         {"ModOwnHelper", "HelperUnload.so"}},
                        {"laterLoad.bin", "laterHeap.bin", "unloadLoad.bin", "unloadHeap.bin", "chain.bin"});

    InitEngineGeneration();
    ASSERT_EQ(modList.size(), 1u);
    ASSERT_EQ(modList[0].modLogicHandles.size(), 1u);

    // The mod's first update: its chain begins, HelperLater queues its work.
    RunModCallbacks(OnUpdate, (void *)1);
    ASSERT_EQ(scope.ProbeLog(), "later queued 0\nqueued 0\n");
    ASSERT_TRUE(ObjectLoaded("Own/HelperLater.so"));
    ASSERT_TRUE(ObjectLoaded("Own/HelperUnload.so"));
    // Its third update closes HelperLater, whose work still waits.
    RunModCallbacks(OnUpdate, (void *)1);
    RunModCallbacks(OnUpdate, (void *)1);
    ASSERT_EQ(scope.ProbeLog(), "later queued 0\nqueued 0\nclosed later 0\n");
    ASSERT_FALSE(ObjectLoaded("Own/HelperLater.so")) << "the system kept the closed library";

    // The work falls due with the mod still on: the chain's save reports to the mod, whose
    // callback jumps to the table; HelperLater's work completes without it.
    LogWatch due;
    UserServices::Frames(31);
    EXPECT_EQ(scope.ProbeLog(), "later queued 0\nqueued 0\nclosed later 0\nchain saved 200\n");
    EXPECT_EQ(ReadWholeFile("chainStart.bin"), "the chain's first save");
    EXPECT_EQ(ReadWholeFile("laterSave.bin"), "saved by the mod's own opened library");
    for (const char *line : {"User file request for laterSave.bin outlives the code that made it: it completes without "
                             "its callback",
                             "User file request for laterLoad.bin outlives the code that made it: it completes without "
                             "its callback and fills nothing",
                             "User file request for laterHeap.bin outlives the code that made it: it completes without "
                             "its callback and fills nothing"})
        EXPECT_TRUE(due.Has(line)) << line << "\n" << due.Text();
    // What the callback's jump queued waits.
    auto &requests = static_cast<DummyUserStorage *>(userStorage)->requests;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].name, "chain.bin");

    // Switched off in the mod manager: UnloadMod has HelperUnload queue its work and closes it;
    // the chain's load waits on into the mod's freed vector.
    LogWatch off;
    ASSERT_NO_FATAL_FAILURE(SwitchOffFirstModAndResume());
    EXPECT_FALSE(ObjectLoaded("Own/Logic.so")) << "the mod's library is still loaded";
    EXPECT_FALSE(ObjectLoaded("Own/HelperUnload.so")) << "the library the mod closed is still loaded";
    EXPECT_EQ(scope.ProbeLog(), "later queued 0\nqueued 0\nclosed later 0\nchain saved 200\nunload queued 0\n");
    UserServices::Frames(31);
    EXPECT_EQ(scope.ProbeLog(), "later queued 0\nqueued 0\nclosed later 0\nchain saved 200\nunload queued 0\n");
    EXPECT_EQ(ReadWholeFile("unloadSave.bin"), "saved by the mod's own opened library");
    EXPECT_TRUE(off.Has("User file request for chain.bin outlives the code that made it: it completes filling "
                        "nothing"))
        << off.Text();
    EXPECT_TRUE(off.Has("User file request for unloadHeap.bin outlives the code that made it: it completes without "
                        "its callback and fills nothing"))
        << off.Text();
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
}

} // namespace
