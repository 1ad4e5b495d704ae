/*
 * Drives DrawObjectGroups, the per-frame pass over the draw groups, and checks the order of its
 * work and its effects on shared scene state. The fixture resets the scene, mods, tile layers and
 * group settings, and sizes both screens to 64 x 48. It saves the video settings and screens so
 * TearDown can put them back. Test callbacks append lines to CallLog(), and the hook and scanline
 * callbacks also push the running-code mark, so each test compares the whole log with the order it
 * expects. Further tests cover the draw-list helpers: adding, reading and swapping references, and
 * setting group properties.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/EngineCore.hpp"
#include "Graphics/BlendTables.hpp"
#include "Graphics/Palette.hpp"
#include "Graphics/Rectangles.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Mods/ModLoader.hpp"
#include "Scene/DrawGroups.hpp"
#include "Scene/DrawPass.hpp"
#include "Scene/SceneTestSupport.hpp"
#include "Scene/TileLayer.hpp"
#include "User/RequestOrigin.hpp"

namespace {

void Record(const std::string &what)
{
    // Every callback in this file reports through this one log, so a test can assert the exact
    // order in which the pass calls them.
    CallLog().push_back(what);
}

// The code marked as running in each hook and scanline callback, in call order.
std::vector<const void *> handedMarks;

void Hook()
{
    // Taken before Record, while the hook itself is the running code; the first test expects the
    // address of this very function here.
    handedMarks.push_back(RunningModCode::Current());
    Record("hook:" + std::to_string(sceneInfo.currentDrawGroup));
}
void NarrowingHook()
{
    // Logs the clip box it finds before narrowing it, so a later group's call shows whether the
    // pass restored the box in between.
    Record("clip:" + std::to_string(currentScreen->clipX1) + "," + std::to_string(currentScreen->clipX2));
    SetClipBounds(0, 10, 10, 20, 20);
}
void LayerA(ScanlineInfo *)
{
    handedMarks.push_back(RunningModCode::Current());
    Record("layerA");
}
void LayerB(ScanlineInfo *)
{
    handedMarks.push_back(RunningModCode::Current());
    Record("layerB");
}
// The OnDraw callback receives the group number as its data pointer, so group 3 logs OnDraw:3.
void ModDraw(void *data) { Record("OnDraw:" + std::to_string((intptr_t)data)); }
// Logs whether the scanline mod callback was handed a non-null pointer; the first test expects
// "scan" before each layer's own callback.
void ModScanline(void *data) { Record(data ? "scan" : "scan:none"); }

// Draws a 4 x 4 box at its position (whole pixels in screen space), so it counts as drawn.
void BoxDraw()
{
    Record("Box:" + std::to_string(sceneInfo.entitySlot));
    // The 16.16 positions lose their fraction here: 8 << 16 draws at pixel 8, while 200 << 16
    // lands past the 64-pixel-wide screens.
    DrawRect(sceneInfo.entity->position.x >> 16, sceneInfo.entity->position.y >> 16, 4, 4, 0xFFFFFF, 255, 0, true);
}

// Each test gets a fresh fixture, but the state it touches is global, so both SetUp and TearDown
// clear it.
class DrawPass : public testing::Test {
protected:
    void SetUp() override
    {
        ResetSceneState();
        UnloadMods();
        ClearTileLayers();
        ClearDrawGroupSettings();
        engineCore = EngineCoreState{};
        // Saved before any change so TearDown can restore the settings as they were before the
        // test.
        savedVideo = videoSettings;
        videoSettings.screenCount = 1;
        savedScreens[0] = screens[0];
        savedScreens[1] = screens[1];
        GenerateBlendTables();
        for (int32_t s = 0; s < 2; ++s) {
            SetScreenDimensions(&screens[s], 64, 48);
            screens[s].position = {0, 0};
            // Zeroed pixels let the pixel tests read back exactly what the pass drew.
            memset(screens[s].pixels, 0, sizeof(screens[s].pixels));
        }
        currentScreen = &screens[0];
        RegisterBuiltInClasses();
        thing = AddRecordingClass("Thing", &thingStatics);
        // A state the pass draws in; DrawsOnlyInSceneStatesAndOnPresentedScreens shows that the
        // loading state draws nothing.
        sceneInfo.state = EngineStateRunScene;
    }
    void TearDown() override
    {
        UnloadMods();
        ClearTileLayers();
        ClearDrawGroupSettings();
        engineCore = EngineCoreState{};
        videoSettings = savedVideo;
        screens[0] = savedScreens[0];
        screens[1] = savedScreens[1];
        currentScreen = &screens[0];
        ResetSceneState();
    }

    static void ClearDrawGroupSettings()
    {
        // Clears each group's counts, sorted flag and hook, so a hook or sort set by one test
        // cannot carry into the next.
        for (DrawGroup &group : drawGroups) {
            group.entityCount = 0;
            group.layerCount = 0;
            group.sorted = 0;
            group.hook = nullptr;
        }
    }

    // Slot refs are appended in call order, so the order of Place calls is the order an unsorted
    // group draws in. The default group 3 is the one the tests inspect.
    Entity *Place(int32_t slot, uint16_t classID, int32_t zdepth, uint8_t drawGroup = 3)
    {
        Entity *entity = EntityAt(slot);
        entity->classID = classID;
        entity->visible = 1;
        entity->zdepth = zdepth;
        entity->drawGroup = drawGroup;
        AddDrawListRef(drawGroup, (uint16_t)slot);
        return entity;
    }

    static std::vector<uint16_t> List(int32_t group)
    {
        // A copy of the refs in their current order, read after a pass to see whether sorting
        // rearranged the list in place.
        return std::vector<uint16_t>(drawGroups[group].entityRefs,
                                     drawGroups[group].entityRefs + drawGroups[group].entityCount);
    }

    // The calls of group 3 with the OnDraw lines of the other groups left out.
    static std::vector<std::string> CallsOfGroup3()
    {
        std::vector<std::string> calls;
        for (const std::string &c : CallLog()) {
            // rfind from position 0 is a prefix test; only the OnDraw lines of other groups are
            // dropped.
            if (c.rfind("OnDraw:", 0) == 0 && c != "OnDraw:3")
                continue;
            calls.push_back(c);
        }
        return calls;
    }

    uint16_t thing = 0;
    Object *thingStatics = nullptr;
    VideoSettings savedVideo{};
    ScreenBuffer savedScreens[2];
};

TEST_F(DrawPass, GroupRunsHookSortedEntitiesLayersThenModCallbacks)
{
    // The second argument is the sorted flag (the last test reads it back as sorted), so group 3
    // sorts its list by depth before drawing.
    SetDrawGroupProperties(3, 1, Hook);
    // Depths 5, 9, 5, 1: the deepest first, the two 5s in list order.
    Place(100, thing, 5);
    Place(101, thing, 9);
    Place(102, thing, 5);
    Place(103, thing, 1);
    // Layer 6 is assigned before layer 2, yet the expected calls run layerA before layerB: layers
    // are gathered in layer-index order, not set-up order.
    tileLayers[6].drawGroup[0] = 3;
    tileLayers[6].scanlineCallback = LayerB;
    tileLayers[2].drawGroup[0] = 3;
    tileLayers[2].scanlineCallback = LayerA;
    AddModCallback(OnDraw, ModDraw);
    AddModCallback(OnScanlineCallback, ModScanline);
    // Cleared just before the pass so that only the marks of this call are compared.
    handedMarks.clear();

    DrawObjectGroups();

    // Each runs as its own code: a request it makes by a tail call is its own.
    EXPECT_EQ(handedMarks, (std::vector<const void *>{(const void *)&Hook, (const void *)&LayerA,
                                                      (const void *)&LayerB}));
    // For a group: the hook first, then the entities in sorted order, then each layer preceded by
    // the scanline mod callback, and the OnDraw mod callback last.
    const std::vector<std::string> expected = {"hook:3",    "Draw:101", "Draw:100", "Draw:102", "Draw:103", "scan",
                                               "layerA", "scan",     "layerB",   "OnDraw:3"};
    EXPECT_EQ(CallsOfGroup3(), expected);
    // Every group reports to the mods, in order.
    std::vector<std::string> onDraw;
    for (const std::string &c : CallLog())
        if (c.rfind("OnDraw:", 0) == 0)
            onDraw.push_back(c);
    // Groups 0 to 15 each send OnDraw, even the empty ones, and sceneInfo.currentDrawGroup is left
    // at 16, one past the last group.
    ASSERT_EQ(onDraw.size(), 16u);
    EXPECT_EQ(onDraw.front(), "OnDraw:0");
    EXPECT_EQ(onDraw.back(), "OnDraw:15");
    // The list stays sorted; the layer lists hold the layers in layer order.
    EXPECT_EQ(List(3), (std::vector<uint16_t>{101, 100, 102, 103}));
    ASSERT_EQ(drawGroups[3].layerCount, 2);
    EXPECT_EQ(drawGroups[3].layerIDs[0], 2);
    EXPECT_EQ(drawGroups[3].layerIDs[1], 6);
    EXPECT_EQ(sceneInfo.currentDrawGroup, 16);
}

TEST_F(DrawPass, UnsortedGroupDrawsInListOrder)
{
    // No SetDrawGroupProperties call, so sorted is still 0 from the fixture and depth 9 after
    // depth 5 is drawn as listed.
    Place(100, thing, 5);
    Place(101, thing, 9);
    DrawObjectGroups();
    // No mod callbacks are registered, so the two draws are the whole log.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"Draw:100", "Draw:101"}));
    EXPECT_EQ(List(3), (std::vector<uint16_t>{100, 101}));
}

TEST_F(DrawPass, SwitchedOffGroupIsSkippedWhole)
{
    SetDrawGroupProperties(3, 1, Hook);
    Place(100, thing, 1);
    Place(101, thing, 2);
    tileLayers[0].drawGroup[0] = 3;
    tileLayers[0].scanlineCallback = LayerA;
    AddModCallback(OnDraw, ModDraw);
    AddModCallback(OnScanlineCallback, ModScanline);
    // Switching the group off through engineCore skips its hook, entities, layers and OnDraw
    // alike.
    engineCore.drawGroupVisible[3] = 0;

    DrawObjectGroups();

    for (const std::string &c : CallLog()) {
        EXPECT_NE(c, "OnDraw:3");
        EXPECT_EQ(c.rfind("OnDraw:", 0), 0u) << c;
    }
    // Only the OnDraw calls of the other 15 groups remain.
    EXPECT_EQ(CallLog().size(), 15u);
    EXPECT_EQ(sceneInfo.currentDrawGroup, 16);
    // Skipped means not sorted either.
    EXPECT_EQ(List(3), (std::vector<uint16_t>{100, 101}));
}

TEST_F(DrawPass, DrawsOnlyInSceneStatesAndOnPresentedScreens)
{
    struct Case {
        uint8_t state;
        int32_t screenCount;
        int32_t draws;
    };
    // The count is the number of screens the one entity is drawn on. Load and step-over states and
    // zero or negative screen counts draw nothing. Run, paused and frozen states draw once per
    // screen, but 9 screens draw only 4. A run state with 4 ORed in still draws.
    const Case cases[] = {
        {EngineStateLoadScene, 1, 0},    {EngineStateStepOver, 1, 0}, {EngineStateRunScene, 0, 0},
        {EngineStateRunScene | 4, 1, 1},  {EngineStatePaused, 2, 2},   {EngineStateFrozen, 4, 4},
        {EngineStateRunScene, 9, 4},      {EngineStateRunScene, -1, 0},
    };
    Place(100, thing, 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << (int)c.state << " screens " << c.screenCount);
        CallLog().clear();
        sceneInfo.state = c.state;
        videoSettings.screenCount = c.screenCount;
        DrawObjectGroups();
        EXPECT_EQ((int32_t)CallLog().size(), c.draws);
    }
}

TEST_F(DrawPass, OnScreenBitsFollowWhatDrew)
{
    // The next class ID is the current count, taken before Box is registered.
    uint16_t box = (uint16_t)objectClassCount;
    // BoxDraw is the callback the pass calls to draw Box entities; builds with KOBU_LEGACY take
    // one more, empty, argument.
    RegisterObjectFunctions(nullptr, "Box", sizeof(Entity), 4, {}, {}, {}, BoxDraw, {}, {}, {}, {}, {}
#if KOBU_LEGACY
                            ,
                            {}
#endif
    );
    // Raised to take in the new class ID.
    sceneInfo.classCount = (uint16_t)objectClassCount;
    videoSettings.screenCount = 2;

    Entity *inside = Place(100, box, 0);
    inside->position = {8 << 16, 8 << 16};
    Entity *outside = Place(101, box, 0);
    outside->position = {200 << 16, 8 << 16};
    Entity *hidden = Place(102, box, 0);
    hidden->position = {20 << 16, 20 << 16};
    // Invisible, yet still in the list and active, so only the object-range overlay marks it.
    hidden->visible = 0;
    hidden->active = ActiveNormal;

    DrawObjectGroups();

    // A screen's bit is set only where the box's pixels landed: the outside box still ran its draw
    // callback (Box:101) but set no bit.
    EXPECT_EQ(inside->onScreen, 3); // screens 0 and 1
    EXPECT_EQ(outside->onScreen, 0);
    EXPECT_EQ(hidden->onScreen, 0);
    // Each screen runs the whole list again, and the invisible entity is never drawn.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"Box:100", "Box:101", "Box:100", "Box:101"}));
    // The pass leaves currentScreenID at the last screen it drew.
    EXPECT_EQ(sceneInfo.currentScreenID, 1);

    // "Show Obj Range" 1 takes visible entities only, 2 the invisible ones too: a one-pixel mark at
    // the position for the normal activity mode.
    videoSettings.screenCount = 1;
    for (uint8_t range : {(uint8_t)1, (uint8_t)2}) {
        SCOPED_TRACE(testing::Message() << "range " << (int)range);
        memset(screens[0].pixels, 0, sizeof(screens[0].pixels));
        engineCore.showObjectRange = range;
        DrawObjectGroups();
        // Pixel (20, 20), the hidden entity's position, indexed as row times pitch plus column.
        EXPECT_EQ(screens[0].pixels[20 * screens[0].pitch + 20], range == 2 ? 0x001F : 0);
    }
}

TEST_F(DrawPass, ClipBoxIsWidenedAfterEveryGroup)
{
    // Both groups are unsorted and empty, and the hook still runs for a group with no entities.
    SetDrawGroupProperties(3, 0, NarrowingHook);
    SetDrawGroupProperties(4, 0, NarrowingHook);
    DrawObjectGroups();
    // The second hook still sees the full 0 to 64 width after the first narrowed it, and the box
    // is full-size again after the pass.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"clip:0,64", "clip:0,64"}));
    EXPECT_EQ(screens[0].clipX1, 0);
    EXPECT_EQ(screens[0].clipY2, 48);
}

TEST_F(DrawPass, PaletteOverlayPlacesEachBankEntry)
{
    // A 320 x 240 screen, so the overlay fits inside its bottom-right corner.
    SetScreenDimensions(&screens[0], 320, 240);
    videoSettings.pixWidth = 320;
    uint16_t savedBanks[PALETTE_BANK_COUNT][PALETTE_BANK_SIZE];
    // paletteBanks is global, so its contents are saved here and restored at the end of the test.
    memcpy(savedBanks, paletteBanks, sizeof(paletteBanks));
    memset(paletteBanks, 0, sizeof(paletteBanks));
    paletteBanks[5][17] = 0xF800;
    engineCore.showPalettes = 1;

    DrawObjectGroups();

    // Bank 5 is the second of the lower row; entry 17 is row 1, column 1 of its 16 x 16 block.
    const int32_t x = 320 - 128 + (16 + 1) * 2;
    // Likewise for y: 176 where the overlay's rows start, plus 32 for the lower row of banks and 2
    // for row 1, giving y = 210.
    const int32_t y = 176 + 32 + 2;
    // Each entry fills a 2 x 2 square.
    for (int32_t dy = 0; dy < 2; ++dy)
        for (int32_t dx = 0; dx < 2; ++dx)
            EXPECT_EQ(screens[0].pixels[(y + dy) * screens[0].pitch + x + dx], 0xF800);
    // The row just below the square stays 0, so an entry covers exactly two rows.
    EXPECT_EQ(screens[0].pixels[(y + 2) * screens[0].pitch + x], 0);
    memcpy(paletteBanks, savedBanks, sizeof(paletteBanks));
}

TEST_F(DrawPass, SwapBringsTheLaterSlotInFrontOnly)
{
    struct Case {
        std::vector<uint16_t> before;
        uint16_t count;
        std::vector<uint16_t> after;
    };
    const uint16_t A = 70, B = 80, C = 90;
    // SwapDrawListEntries(group, A, B, count) exchanges A and B only when B comes later; a count
    // of 0 searches the whole list.
    const Case cases[] = {
        {{A, C, B}, 0, {B, C, A}},
        {{B, C, A}, 0, {B, C, A}},       // B already in front: never moved behind
        {{A, B, C, A, B}, 0, {A, B, C, B, A}}, // the last A and the last B are the ones exchanged
        {{A, C, B}, 2, {A, C, B}},       // B lies past the searched entries
        {{A, C, B}, 50, {B, C, A}},      // a count past the list searches the list
        {{A, C}, 0, {A, C}},             // B missing
    };
    for (const Case &c : cases) {
        // Group 7 is reused for every case, so its count is reset before the list is rebuilt.
        drawGroups[7].entityCount = 0;
        for (uint16_t slot : c.before)
            AddDrawListRef(7, slot);
        SwapDrawListEntries(7, A, B, c.count);
        EXPECT_EQ(List(7), c.after);
    }
    // Group 16 is past the last group; the call must return without touching anything.
    SwapDrawListEntries(16, A, B, 0); // out of range: nothing
}

TEST_F(DrawPass, ListAccessRefusesBadGroupsIndicesAndSlots)
{
    // Slot 300 goes first and slot 5 second, so the read-back checks index order.
    AddDrawListRef(2, 300);
    AddDrawListRef(2, 5);
    EXPECT_EQ(GetDrawListRefSlot(2, 1), 5);
    EXPECT_EQ(GetDrawListRef(2, 0), EntityAt(300));
    // Index 2, equal to the count, gives slot 0 and a null entity, and so does group 16.
    EXPECT_EQ(GetDrawListRefSlot(2, 2), 0);
    EXPECT_EQ(GetDrawListRef(2, 2), nullptr);
    EXPECT_EQ(GetDrawListRefSlot(16, 0), 0);
    EXPECT_EQ(GetDrawListRef(16, 0), nullptr);

    // Neither call adds to group 2; the bad slot is reported in the log.
    AddDrawListRef(16, 5);
    AddDrawListRef(2, ENTITY_SLOT_COUNT);
    EXPECT_EQ(drawGroups[2].entityCount, 2);
    EXPECT_NE(std::string(lastLogLine).find("not an entity slot"), std::string::npos);

    // Forcing the count to its maximum makes the next add fail with an "is full" log line.
    drawGroups[2].entityCount = ENTITY_SLOT_COUNT;
    AddDrawListRef(2, 6);
    EXPECT_EQ(drawGroups[2].entityCount, ENTITY_SLOT_COUNT);
    EXPECT_NE(std::string(lastLogLine).find("is full"), std::string::npos);
    drawGroups[2].entityCount = 0;

    // Group 16 is ignored; group 2 takes both the sorted flag and the hook.
    SetDrawGroupProperties(16, 1, Hook);
    SetDrawGroupProperties(2, 1, Hook);
    EXPECT_EQ(drawGroups[2].sorted, 1);
    EXPECT_EQ(drawGroups[2].hook, Hook);
}

} // namespace
