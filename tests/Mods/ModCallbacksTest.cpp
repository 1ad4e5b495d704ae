// Mod callbacks, state hooks and public functions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Mods/ModLoader.hpp"
#include "Mods/ModPublicFunctions.hpp"
#include "Mods/ModServices.hpp"
#include "Mods/ModStateHooks.hpp"
#include "Scene/ObjectPasses.hpp"
#include "Scene/SceneTestSupport.hpp"

namespace {

// A function-local static log that plain function pointers and captureless lambdas can both reach.
std::vector<std::string> &Seen()
{
    static std::vector<std::string> seen;
    return seen;
}

// Records the tag and the pointer's integer value, so (void *)7 shows as "A:7".
void NoteEvent(const char *what, void *data)
{
    Seen().push_back(std::string(what) + ":" + std::to_string((intptr_t)data));
}

void SeenA(void *data) { NoteEvent("A", data); }
void SeenB(void *data) { NoteEvent("B", data); }

class ModCallbacks : public testing::Test {
protected:
    // Mods, callbacks and both logs are global, so each test starts from nothing.
    void SetUp() override
    {
        UnloadMods();
        Seen().clear();
        CallLog().clear();
    }
    void TearDown() override
    {
        UnloadMods();
        // Tests set currentMod by hand; resetting it keeps a dangling pointer from reaching the
        // next test.
        currentMod = nullptr;
    }
};

} // namespace

TEST_F(ModCallbacks, OnlyIdsZeroToTenStoreAndRunsKeepTheOrderOfAdding)
{
    // Out-of-range ids, including the most negative int, must store nothing for any valid id.
    for (int32_t id : {11, -1, 1000, -2147483647 - 1})
        AddModCallback(id, SeenA);
    AddModCallbackFunction(11, [](void *) { Seen().push_back("never"); });
    for (int32_t id = 0; id < MOD_CALLBACK_COUNT; ++id)
        EXPECT_EQ(ModCallbackCount(id), 0) << id;

    AddModCallback(OnSceneLoad, SeenB);
    AddModCallback(OnSceneLoad, nullptr); // stored empty, skipped
    AddModCallbackFunction(OnSceneLoad, {});
    AddModCallbackFunction(OnSceneLoad, [](void *data) { NoteEvent("F", data); });
    AddModCallback(OnSceneLoad, SeenA);
    // The null pointer and the empty function object count as stored entries, but the run below
    // skips both.
    EXPECT_EQ(ModCallbackCount(OnSceneLoad), 5);

    RunModCallbacks(OnSceneLoad, (void *)7);
    // Running an out-of-range id does nothing and does not fail.
    RunModCallbacks(11, (void *)1);
    RunModCallbacks(-1, (void *)1);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"B:7", "F:7", "A:7"}));
}

TEST_F(ModCallbacks, CallbacksAddedDuringARunWaitForTheNextRun)
{
    // The running function object holds state; many additions while it runs must not move it.
    int32_t runs = 0;
    AddModCallbackFunction(OnDraw, [&runs, text = std::string("running callback state")](void *) {
        ++runs;
        for (int32_t i = 0; i < 200; ++i)
            AddModCallback(OnDraw, SeenA);
        Seen().push_back(text);
    });
    // The first run calls only the one callback stored when it began, yet the count already
    // includes the 200 added.
    RunModCallbacks(OnDraw, (void *)3);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"running callback state"}));
    EXPECT_EQ(ModCallbackCount(OnDraw), 201);

    Seen().clear();
    // The lambda runs first again and logs its text, then the 200 stored SeenA calls follow, so
    // entry 1 is "A:4".
    RunModCallbacks(OnDraw, (void *)4);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Seen().size(), 201u);
    EXPECT_EQ(Seen()[1], "A:4");
}

TEST_F(ModCallbacks, UpdatePassesRaiseTheirEventsInOrderWithThePassState)
{
    ResetSceneState();
    RegisterBuiltInClasses();
    // Three local static blocks: the defaults, the dev output and the recording class "Thing".
    Object blocks[3] = {};
    defaultObjectStatics = &blocks[0];
    devOutputStatics = &blocks[1];
    Object *thingStatics = &blocks[2];
    const uint16_t thing = AddRecordingClass("Thing", &thingStatics);
    blocks[2] = Object{thing, ActiveAlways, 0};
    // An always-active entity in slot 100 makes each pass run the class's per-entity steps.
    Entity *entity = EntityAt(100);
    entity->classID = thing;
    entity->active = ActiveAlways;

    // The events log into the same CallLog as the class, so the expected list shows each event
    // right after its matching class step.
    for (int32_t event : {OnStaticUpdate, OnUpdate, OnLateUpdate})
        AddModCallbackFunction(event, [event](void *data) {
            CallLog().push_back("event" + std::to_string(event) + ":" + std::to_string((intptr_t)data));
        });

    struct Case {
        void (*pass)();
        const char *state;
    } const cases[] = {{ProcessObjects, "1"}, {ProcessPausedObjects, "2"}, {ProcessFrozenObjects, "3"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        CallLog().clear();
        c.pass();
        std::vector<std::string> calls = CallLog();
        for (std::string &call : calls) {
            // Only the position of the static update matters here, so its suffix is dropped.
            if (call.rfind("StaticUpdate:", 0) == 0)
                call = "StaticUpdate";
        }
        const std::string s = c.state;
        EXPECT_EQ(calls, (std::vector<std::string>{"StaticUpdate", "event5:" + s, "Update:100", "event3:" + s,
                                                    "LateUpdate:100", "event4:" + s}));
    }
    // The globals point into the local array, which goes out of scope at the end of the test.
    defaultObjectStatics = nullptr;
    devOutputStatics = nullptr;
    ResetSceneState();
}

namespace {

// The state hooks' record: "<hook>:<skipped given>" and "state".
std::vector<std::string> hookCalls;
// What PriorityA and PriorityB return, set per case.
bool priorityAnswers[2];

void State() { hookCalls.push_back("state"); }
void OtherState() { hookCalls.push_back("other"); }
// Priority hooks log the skipped flag they were given and return the configured answer.
bool PriorityA(bool skipped)
{
    hookCalls.push_back("PA:" + std::to_string(skipped));
    return priorityAnswers[0];
}
bool PriorityB(bool skipped)
{
    hookCalls.push_back("PB:" + std::to_string(skipped));
    return priorityAnswers[1];
}
bool PlainA(bool skipped)
{
    hookCalls.push_back("LA:" + std::to_string(skipped));
    return true; // ignored
}
bool PlainB(bool skipped)
{
    hookCalls.push_back("LB:" + std::to_string(skipped));
    return false;
}
// Registers a plain hook for State while the state machine is running.
bool AddsAHook(bool skipped)
{
    hookCalls.push_back("adder:" + std::to_string(skipped));
    RegisterStateHook(State, PlainB, false);
    return false;
}

} // namespace

TEST_F(ModCallbacks, StateHookMatrix)
{
    // A true answer from a priority hook skips the state and sets the flag for every later hook;
    // with no true answer the state runs between the two halves and the plain hooks get 0, and
    // LA's true return does not change LB's flag.
    struct Case {
        bool answerA, answerB;
        std::vector<std::string> calls;
    } const cases[] = {
        {true, false, {"PA:0", "PB:1", "LA:1", "LB:1"}},
        {false, true, {"PA:0", "PB:0", "LA:1", "LB:1"}},
        {false, false, {"PA:0", "PB:0", "state", "LA:0", "LB:0"}},
    };
    for (const Case &c : cases) {
        // Clears the hooks left by the previous case.
        UnloadMods();
        RegisterStateHook(State, PlainA, 0);
        RegisterStateHook(State, PriorityA, 1);
        RegisterStateHook(OtherState, PriorityA, 1); // another state's hooks stay out
        RegisterStateHook(State, nullptr, 1);         // stored, skipped
        RegisterStateHook(State, PriorityB, true);
        RegisterStateHook(State, PlainB, 0);
        RegisterStateHook(nullptr, PlainB, 0); // registers nothing
        priorityAnswers[0] = c.answerA;
        priorityAnswers[1] = c.answerB;
        hookCalls.clear();
        StateMachineRun(State);
        EXPECT_EQ(hookCalls, c.calls);
    }

    // The halves alone.
    hookCalls.clear();
    priorityAnswers[0] = true;
    // The high half reports the skip; the low half, given false, passes 0 to the plain hooks and
    // never runs the state itself.
    EXPECT_TRUE(HandleRunState_HighPriority(State));
    HandleRunState_LowPriority(State, false);
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"PA:0", "PB:1", "LA:0", "LB:0"}));

    // No hooks: the state alone; a null state with no hooks does nothing.
    UnloadMods();
    hookCalls.clear();
    StateMachineRun(State);
    StateMachineRun(nullptr);
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"state"}));

    // A hook registering another for the same state reaches it in the same run (it lands later).
    UnloadMods();
    hookCalls.clear();
    RegisterStateHook(State, AddsAHook, false);
    StateMachineRun(State);
    // With only a plain hook, the state runs first, then the hooks in order, including the one
    // just added.
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"state", "adder:0", "LB:0"}));
}

namespace {

void FunctionOne() {}
void FunctionTwo() {}

// The test keeps the returned references across later additions, so it relies on modList not
// moving earlier entries.
ModEntry &AddMod(const char *id, bool active)
{
    ModEntry entry;
    entry.id = id;
    entry.active = active ? 1 : 0;
    return modList.push_back(std::move(entry));
}

} // namespace

TEST_F(ModCallbacks, PublicFunctionsFollowTheCurrentModAndItsActivity)
{
    ModEntry &first = AddMod("first", true);
    ModEntry &unnamed = AddMod("", true);
    ModEntry &off = AddMod("off", false);

    // Published during each mod's link (the link walk makes the mod current).
    currentMod = &first;
    AddPublicFunction("Jump", (void *)FunctionOne);
    AddPublicFunction("Jump", (void *)FunctionTwo); // duplicates allowed, the first wins
    // With a current mod, the empty id resolves to it.
    EXPECT_EQ(GetPublicFunction("", "Jump"), (void *)FunctionOne);
    EXPECT_EQ(GetPublicFunction("first", "Jump"), (void *)FunctionOne);
    currentMod = &off;
    AddPublicFunction("Jump", (void *)FunctionTwo); // an inactive mod publishes nothing
    EXPECT_TRUE(off.functionList.empty());
    currentMod = &unnamed;
    AddPublicFunction("Unnamed", (void *)FunctionTwo);
    currentMod = nullptr;
    // With no current mod the function goes to the global list.
    AddPublicFunction("Global", (void *)FunctionTwo);
    AddPublicFunction(nullptr, (void *)FunctionTwo);

    // A null id searches the global list only, a mod id only that mod, and an inactive or unknown
    // mod or a null name finds nothing.
    struct Case {
        const char *id;
        const char *name;
        void *expected;
    } const cases[] = {
        {nullptr, "Global", (void *)FunctionTwo},
        {nullptr, "Jump", nullptr},
        {"first", "Global", nullptr},
        {"off", "Jump", nullptr},
        {"missing", "Jump", nullptr},
        // No current mod: the empty id finds the mod whose id is empty.
        {"", "Unnamed", (void *)FunctionTwo},
        {"", "Jump", nullptr},
        {"first", nullptr, nullptr},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetPublicFunction(c.id, c.name), c.expected) << (c.id ? c.id : "null") << " " << (c.name ? c.name : "null");

    // The global list goes with the mods: its entries point into their libraries.
    UnloadMods();
    // Unloading empties the global list, and it takes new entries afterwards.
    EXPECT_EQ(GetPublicFunction(nullptr, "Global"), nullptr);
    AddPublicFunction("Global", (void *)FunctionOne);
    EXPECT_EQ(GetPublicFunction(nullptr, "Global"), (void *)FunctionOne);
}
