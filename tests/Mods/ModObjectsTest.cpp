// Mod class registration: overrides, inheritance, Super, object hooks, static records and the
// mods' global-variable files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/LogicLibrary.hpp"
#include "Mods/ModLoader.hpp"
#include "Mods/ModObjects.hpp"
#include "Mods/ModQueries.hpp"
#include "Mods/ModServices.hpp"
#include "Scene/StageTestSupport.hpp"
#include "Scene/StaticVariables.hpp"
#include "User/RequestOrigin.hpp"
#include "fixtures/PackFixture.hpp"
#include "support/TempDir.hpp"

namespace {

// "<what>@<current mod id or ->" in call order, and the mod code marked as running at each.
std::vector<std::string> calls;
std::vector<const void *> marks;

void Note(const std::string &what)
{
    calls.push_back(what + "@" + (currentMod ? currentMod->id : std::string("-")));
    marks.push_back(RunningModCode::Current());
}

struct GameStatics {
    Object base;
    int32_t value;
};

GameStatics *gameStatics = nullptr;
uint16_t gameClass = 0; // scene class number of "Game"

void GameUpdate() { Note("G"); }
void GameDraw() { Note("Gdraw"); }

ModEntry &AddMod(const char *id)
{
    ModEntry entry;
    entry.id = id;
    entry.active = 1;
    return modList.push_back(std::move(entry));
}

// Registers a class for the current mod through the plain-function operation.
void RegisterForMod(ModEntry *mod, const char *name, ObjectCallback update, const char *parent = nullptr,
                    void **staticVars = nullptr, void **modStaticVars = nullptr, uint32_t modStaticSize = 0,
                    ObjectCreateCallback create = nullptr)
{
    currentMod = mod;
    ModRegisterObject(staticVars, modStaticVars, name, sizeof(Entity), sizeof(GameStatics), modStaticSize, update,
                      nullptr, nullptr, nullptr, create, nullptr, nullptr, nullptr, nullptr,
#if KOBU_LEGACY
                      nullptr,
#endif
                      parent);
    currentMod = nullptr;
}

class ModObjects : public testing::Test {
protected:
    void SetUp() override
    {
        UnloadMods();
        ResetStageState();
        calls.clear();
        marks.clear();
        gameStatics = nullptr;
        RegisterObjectFunctions((void **)&gameStatics, "Game", (int32_t)sizeof(Entity) + 8,
                                (int32_t)sizeof(GameStatics), GameUpdate, {}, {}, GameDraw, {}, {}, {}, {}, {}
#if KOBU_LEGACY
                                ,
                                {}
#endif
        );
        SetSceneList({{"Cat", "One", "Zone", "1", 1}});
    }
    void TearDown() override
    {
        currentMod = nullptr;
        UnloadMods();
        ClearEntities();
        ResetStageState();
    }

    // Loads the scene whose stage configuration names the classes.
    void LoadStage(const std::vector<std::string> &classes)
    {
        StageConfigData data;
        data.objects = classes;
        WriteDataFile(StagePath("Zone", "StageConfig.bin"), WriteStageConfig(data));
        sceneInfo.listPos = 0;
        LoadScene();
        gameClass = FindObject("Game");
    }

    TempDir dir{"modobjects"};
    DataFileScope files;
};

// The mods' class code: each Super reaches the next older version of "Game".
void UpdateA()
{
    Note("A");
    Super(gameClass, SuperUpdate, nullptr);
    Note("A after Super");
}
void UpdateB()
{
    Note("B");
    Super(gameClass, SuperUpdate, nullptr);
    Note("B after Super");
}

} // namespace

TEST_F(ModObjects, OverrideChainRunsEachOlderVersionWithItsModCurrent)
{
    static const char codeA[1] = {}, codeB[1] = {};
    ModEntry &a = AddMod("A");
    ModEntry &b = AddMod("B");
    a.code = codeA;
    b.code = codeB;
    const int32_t countBefore = objectClassCount;
    RegisterForMod(&a, "Game", UpdateA);
    RegisterForMod(&b, "Game", UpdateB);
    // Overrides keep the class's position and the class count.
    EXPECT_EQ(objectClassCount, countBefore);
    LoadStage({"Game"});
    ASSERT_NE(gameClass, 0);

    GetSceneClass(gameClass)->Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"B@B", "A@A", "G@A", "A after Super@A", "B after Super@B"}));
    // Each mod's code runs marked as that mod's, the game's own as nobody's: a request the game's
    // Update makes through Super is the game's.
    EXPECT_EQ(marks, (std::vector<const void *>{codeB, codeA, nullptr, codeA, codeB}));
    EXPECT_EQ(currentMod, nullptr);
    EXPECT_EQ(superDepths[0], 0);
    EXPECT_EQ(superCurrentDepth, 0);

    // Callbacks not given run the older version's (here the game's Draw), with the mod current.
    calls.clear();
    GetSceneClass(gameClass)->Draw();
    EXPECT_EQ(calls, (std::vector<std::string>{"Gdraw@A"}));
    EXPECT_EQ(currentMod, nullptr);

    // Registering twice from one mod overrides the first registration.
    calls.clear();
    RegisterForMod(&b, "Game", [] {
        Note("B2");
        Super(gameClass, SuperUpdate, nullptr);
    });
    EXPECT_EQ(objectClassCount, countBefore);
    GetSceneClass(gameClass)->Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"B2@B", "B@B", "A@A", "G@A", "A after Super@A", "B after Super@B"}));
}

TEST_F(ModObjects, DerivedClassRunsTheParentAsRegisteredOneLevelUp)
{
    ModEntry &d = AddMod("D");
    RegisterForMod(&d, "Child", nullptr, "Game");
    // A later override of the parent does not reach the derived class's copy.
    RegisterForMod(&d, "Game", [] { Note("late override"); });
    RegisterForMod(&d, "Orphan", nullptr, "NoSuchClass");
    LoadStage({"Game", "Child", "Orphan"});
    const uint16_t child = FindObject("Child");
    ASSERT_NE(child, 0);

    superDepths[0] = 5; // whatever the level's counter was, it comes back
    ObjectClass *record = GetSceneClass(child);
    EXPECT_EQ(record->entityClassSize, (int32_t)sizeof(Entity) + 8); // the larger of the two
    record->Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"G@D"}));
    EXPECT_EQ(superCurrentDepth, 0);
    EXPECT_EQ(superDepths[0], 5);
    EXPECT_EQ(currentMod, nullptr);

    // Without a parent, callbacks not given stay empty.
    ObjectClass *orphan = GetSceneClass(FindObject("Orphan"));
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->inherited, nullptr);
    EXPECT_FALSE(orphan->Update);
}

TEST_F(ModObjects, SuperCountsAndRestoresForEveryKindAndIgnoresForeignClassNumbers)
{
    ModEntry &a = AddMod("A");
    RegisterForMod(&a, "Game", UpdateA);
    LoadStage({"Game"});
    currentMod = &a;
    // Kind 9 calls nothing but counts and restores; the current mod stays.
    Super(gameClass, 9, nullptr);
    Super(gameClass, -1, nullptr);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(superDepths[0], 0);
    EXPECT_EQ(currentMod, &a);
    // Class numbers not below the scene's class count do nothing.
    Super(sceneInfo.classCount, SuperUpdate, nullptr);
    Super(-1, SuperUpdate, nullptr);
    EXPECT_TRUE(calls.empty());
    // A class without a parent does nothing either.
    Super(0, SuperUpdate, nullptr);
    EXPECT_TRUE(calls.empty());
}

namespace {

int32_t createSupers = 0;
void CreateWithSuper(void *data)
{
    ++createSupers;
    Super(gameClass, SuperCreate, data);
}
void GameCreate(void *data) { Note("Gcreate:" + std::to_string((intptr_t)data)); }

} // namespace

TEST_F(ModObjects, SuperInsideCreateCountsFromZero)
{
    // Give the game's class a Create; the mod's override calls Super from its own.
    objectClassList[2].Create = GameCreate;
    ModEntry &a = AddMod("A");
    ModEntry &b = AddMod("B");
    RegisterForMod(&a, "Game", UpdateA, nullptr, nullptr, nullptr, 0, CreateWithSuper);
    RegisterForMod(&b, "Game", UpdateB, nullptr, nullptr, nullptr, 0, CreateWithSuper);
    LoadStage({"Game"});

    // Inside an Update whose Super counter is 1, a new entity's Create chain still starts from
    // the newest version (B's Super reaches A's, A's the game's), and the Update's counter is back
    // afterwards.
    superDepths[0] = 1;
    createSupers = 0;
    ASSERT_NE(CreateEntity(gameClass, (void *)9, 0, 0), nullptr);
    EXPECT_EQ(createSupers, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"Gcreate:9@A"}));
    EXPECT_EQ(superDepths[0], 1);
}

TEST_F(ModObjects, OverrideKeepsTheGameStaticRecordAndHooksFollowEverySceneLoad)
{
    ModEntry &a = AddMod("A");
    GameStatics *modView = nullptr;
    struct Extra {
        int32_t words[2];
    } *extra = nullptr;
    const int32_t position = 2; // the game's class after the two built-in ones
    RegisterForMod(&a, "Game", UpdateA, nullptr, (void **)&modView, (void **)&extra, sizeof(Extra));
    ObjectClass &record = objectClassList[position];
    EXPECT_EQ(record.staticVars, (void **)&gameStatics);
    EXPECT_EQ(record.staticClassSize, (int32_t)sizeof(GameStatics));
    ASSERT_EQ(a.objectStatics.count(&record), 1u);
    EXPECT_EQ(a.objectStatics[&record].name, "A_Game");
    EXPECT_EQ(a.objectStatics[&record].size, (int32_t)sizeof(Extra));

    // The extra block is filled from the static file of the joined name, from its first byte.
    char path[96];
    StaticVariablePath(path, sizeof(path), HashName("A_Game"));
    StaticVariableEntry words;
    words.type = 5;
    words.arraySize = 2;
    words.withValues = true;
    words.values = {41, 42};
    WriteDataFile(path, WriteStaticVariables({words}));

    LoadStage({"Game"});
    ASSERT_NE(gameStatics, nullptr);
    EXPECT_EQ(modView, gameStatics);
    EXPECT_EQ(FindObjectStatics("Game"), (void *)gameStatics);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->words[0], 41);
    EXPECT_EQ(extra->words[1], 42);

    // A reload of the same scene fills the hook again.
    modView = nullptr;
    LoadScene();
    EXPECT_EQ(modView, gameStatics);

    // A class outside the current scene has no static record to find.
    EXPECT_EQ(FindObjectStatics("Child"), nullptr);
    EXPECT_EQ(FindObjectStatics(":DefaultObject:"), nullptr); // class number 0
}

TEST_F(ModObjects, UnloadingTheModsReleasesEverythingTheyRegistered)
{
    ModEntry &a = AddMod("A");
    GameStatics *modView = nullptr;
    RegisterForMod(&a, "Game", UpdateA, nullptr, (void **)&modView);
    RegisterForMod(&a, "Child", nullptr, "Game");
    UnloadMods();
    // The registry is empty; hooks no longer fill anything.
    EXPECT_EQ(objectClassCount, 0);
    EXPECT_FALSE(objectClassList[2].Update);
    RegisterBuiltInClasses();
    RegisterObjectFunctions((void **)&gameStatics, "Game", (int32_t)sizeof(Entity), (int32_t)sizeof(GameStatics),
                            GameUpdate, {}, {}, {}, {}, {}, {}, {}, {}
#if KOBU_LEGACY
                            ,
                            {}
#endif
    );
    LoadStage({"Game"});
    EXPECT_EQ(modView, nullptr);
}

TEST_F(ModObjects, AFullTableRegistersNothing)
{
    ModEntry &a = AddMod("A");
    const int32_t saved = objectClassCount;
    objectClassCount = OBJECT_CLASS_COUNT;
    RegisterForMod(&a, "Extra", UpdateA, "Game");
    EXPECT_EQ(objectClassCount, OBJECT_CLASS_COUNT);
    objectClassCount = saved;
}

// ---- The mods' global-variable files ----

namespace {

std::string GlobalsFile(uint8_t entries, const std::vector<int32_t> &words)
{
    std::string bytes(1, (char)entries);
    for (int32_t word : words) {
        for (int32_t b = 0; b < 4; ++b)
            bytes.push_back((char)((uint32_t)word >> (8 * b)));
    }
    return bytes;
}

} // namespace

TEST_F(ModObjects, GlobalVariableFilesWriteOnlyInsideTheBlock)
{
    struct Case {
        const char *what;
        std::string file;
        std::vector<int32_t> expected; // the block's 8 words afterwards
    } const cases[] = {
        {"entry {2, 3: 7 8 9}", GlobalsFile(1, {2, 3, 7, 8, 9}), {0, 0, 7, 8, 9, 0, 0, 0}},
        {"two entries, the later wins", GlobalsFile(2, {0, 2, 1, 2, 1, 1, 5}), {1, 5, 0, 0, 0, 0, 0, 0}},
        {"entry reaching past the block, then one inside",
         GlobalsFile(2, {6, 4, 1, 2, 3, 4, 0, 1, 9}), {9, 0, 0, 0, 0, 0, 1, 2}},
        {"negative offset", GlobalsFile(1, {-2, 3, 7, 8, 9}), {9, 0, 0, 0, 0, 0, 0, 0}},
        {"count 0 and negative", GlobalsFile(2, {1, 0, 3, -4}), {0, 0, 0, 0, 0, 0, 0, 0}},
        {"count 255 entries, short file", GlobalsFile(255, {1, 1, 6}), {0, 6, 0, 0, 0, 0, 0, 0}},
        {"huge count, values past the end read as 0", GlobalsFile(2, {0, 1, 5, 0, 0x7FFFFFFF, 3}),
         {3, 0, 0, 0, 0, 0, 0, 0}},
        {"huge count then a later entry", GlobalsFile(1, {0, 0x7FFFFFFF, 4}), {4, 0, 0, 0, 0, 0, 0, 0}},
        {"value cut by the end", GlobalsFile(1, {3, 1}) + std::string("\x05\x00", 2), {0, 0, 0, 5, 0, 0, 0, 0}},
        {"empty file", std::string(), {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    void *gameGlobals = nullptr;
    RegisterGlobalVariables(&gameGlobals, 16
#if KOBU_LEGACY
                            ,
                            nullptr
#endif
    );
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WriteDataFile("Data/Game/ModGlobals.bin", c.file);
        int32_t *block = nullptr;
        RegisterGlobalVariablesFromFile("Data/Game/ModGlobals.bin", (void **)&block, 8 * 4);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(std::vector<int32_t>(block, block + 8), c.expected);
        // The mod's block never becomes the game's.
        EXPECT_EQ(GetGlobals(), gameGlobals);
    }

    // A missing file or a game without globals: a zero-filled block.
    int32_t *block = nullptr;
    RegisterGlobalVariablesFromFile("Data/Game/Missing.bin", (void **)&block, 8);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[0] | block[1], 0);
    globalVariables = nullptr;
    WriteDataFile("Data/Game/ModGlobals.bin", GlobalsFile(1, {0, 1, 5}));
    block = nullptr;
    RegisterGlobalVariablesFromFile("Data/Game/ModGlobals.bin", (void **)&block, 8);
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(GetGlobals(), nullptr);
}
