// The generation 4 interpreter run on compiled text scripts: control flow with `return`, foreach,
// tables, natives, palettes, entities, Print, cameras and input devices.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "Audio/AudioDevice.hpp"
#include "Core/EngineCore.hpp"
#include "Core/GameConfig.hpp"
#include "Graphics/Palette.hpp"
#include "Graphics/RenderDevice.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Input/Controllers.hpp"
#include "Input/InputDevice.hpp"
#include "Input/InputSlots.hpp"
#include "Core/MathTables.hpp"
#include "Legacy/Script/InterpreterSeams.hpp"
#include "Legacy/Script/InterpreterV4.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/Script/ScriptTestSupport.hpp"
#include "Legacy/World/LegacyWorld.hpp"
#include "Legacy/World/NativeFunctions.hpp"
#include "Legacy/World/Objects.hpp"
#include "Legacy/World/ScreenValues.hpp"
#include "Scene/SceneInfo.hpp"
#include "fixtures/BytecodeWriter.hpp"
#include "support/TempDir.hpp"

namespace {

using namespace Legacy;
using namespace Legacy::v4;

// The generation 4 fixture: trig tables built after the base set-up, and the world reset both
// before and after each test.
class InterpreterV4 : public LegacyScriptTest {
protected:
    void SetUp() override
    {
        LegacyScriptTest::SetUp();
        BuildTrigTables();
        ResetWorld();
    }
    void TearDown() override
    {
        ResetWorld();
        LegacyScriptTest::TearDown();
    }

    // Zeroes entities, groups, engine values, native entries, controllers, sticks, triggers and
    // cameras. It sets stage state 1 and gives the screen width 424 that the border tests build
    // on.
    static void ResetWorld()
    {
        ClearEntities();
        memset(typeGroups, 0, sizeof(typeGroups));
        memset(&scriptEng, 0, sizeof(scriptEng));
        memset(nativeFunctions, 0, sizeof(nativeFunctions));
        memset(controllers, 0, sizeof(controllers));
        memset(stickL, 0, sizeof(stickL));
        memset(triggerL, 0, sizeof(triggerL));
        memset(cameras, 0, sizeof(cameras));
        scriptStatementBudget = -1;
        objectEntityPos = 0;
        stageState = 1;
        xScrollOffset = yScrollOffset = 0;
        SetScreenValues(424);
    }

    static std::string Event(const std::string &body, const char *name = "ObjectUpdate")
    {
        return std::string("event") + name + "\n" + body + "endevent\n";
    }

    // Compiles the text for type 1 and runs one of its events (0 update, 1 draw, 2 start-up) for
    // entity `slot`.
    void Run(const std::string &source, int32_t slot = 0, uint8_t event = 0)
    {
        // The counter gives each compile its own file name within the test run.
        static int32_t file = 0;
        CompileV4("Run" + std::to_string(file++) + ".txt", source, 1);
        // ASSERT in a helper returns only from Run, so on a compile error the test goes on,
        // failed.
        ASSERT_FALSE(ScriptErrorShown()) << source;
        RunAgain(slot, event);
    }

    static void RunAgain(int32_t slot = 0, uint8_t event = 0)
    {
        const ObjectScript &script = objectScriptList[1];
        // Index 0 is update, 1 is draw and 2 is start-up; `event` must be 0 to 2.
        const ScriptPtr entries[3] = {script.eventUpdate, script.eventDraw, script.eventStartup};
        objectEntityPos = slot;
        ProcessScript(entries[event].scriptCodePtr, entries[event].jumpTablePtr, event);
    }

    static int32_t &Temp(int32_t n) { return scriptEng.tempValue[n]; }
};

TEST_F(InterpreterV4, ReturnEndsAnEventAndLeavesTheCallersLoopRunning)
{
    Run(Event("temp0 = 1\nreturn\ntemp0 = 2\n"));
    // return ends the event, so temp0 = 2 never runs.
    EXPECT_EQ(Temp(0), 1);

    // The function returns from inside an if; the caller's while keeps its own block open and
    // counts all three iterations.
    Run("privatefunction Check\nif temp1 >= 0\ntemp2 += 1\nreturn\nendif\ntemp2 = 99\nendfunction\n" +
        Event("temp0 = 0\nwhile temp0 < 3\nCallFunction(Check)\ntemp0++\nloop\ntemp3 = 7\n"));
    // Check is called three times and returns before temp2 = 99 each time, so temp2 counts 3 and
    // the code after the loop still sets temp3.
    EXPECT_EQ(Temp(0), 3);
    EXPECT_EQ(Temp(2), 3);
    EXPECT_EQ(Temp(3), 7);
}

TEST_F(InterpreterV4, ReturnLeavesTheForEachLevelOfALoopItLeft)
{
    // Group 0 holds 2367 members. The function's loop returns at the first one: its level 1 stays
    // taken with the cursor at 0, so the caller's loop runs at level 2 from a fresh cursor and
    // visits every member.
    typeGroups[0].listSize = 2367;
    for (int32_t m = 0; m < 2367; ++m)
        typeGroups[0].entityRefs[m] = 5 + m % 1000;
    Run("privatefunction First\nforeach(0,arrayPos0,ACTIVE)\ntemp1 = arrayPos0\nreturn\nnext\nendfunction\n"
        + Event("CallFunction(First)\ntemp0 = 0\nforeach(0,arrayPos1,ACTIVE)\ntemp0++\nnext\n"));
    // The first member is slot 5 + 0 % 1000 = 5.
    EXPECT_EQ(Temp(1), 5);
    EXPECT_EQ(Temp(0), 2367);
    // Level 1 keeps cursor 0 after the return; level 2 ended normally and is back at -1.
    EXPECT_EQ(foreachStack[1], 0);
    EXPECT_EQ(foreachStack[2], -1);

    // The next run starts again at level 0, where the cursor left set moves on to the second member.
    RunAgain();
    // The second member is slot 5 + 1 = 6.
    EXPECT_EQ(Temp(1), 6);
    EXPECT_EQ(Temp(0), 2367);
    EXPECT_EQ(foreachStack[1], 1);
}

TEST_F(InterpreterV4, ForEachLoops)
{
    NameObjectType(2, "Ring");
    NameObjectType(3, "Spike");
    entityList4[5].type = 2;
    entityList4[9].type = 2;
    entityList4[7].type = 3;
    entityList4[1100].type = 2; // a temporary slot

    // Nested loops over different types keep their own cursors: every pair is visited.
    Run(Event("temp0 = 0\nforeach(TypeName[Ring],arrayPos0,ALL)\nforeach(TypeName[Spike],arrayPos1,ALL)\n"
              "temp0 *= 100\ntemp0 += arrayPos0\ntemp0 *= 100\ntemp0 += arrayPos1\nnext\nnext\n"));
    // (5,7), (9,7), (1100,7) folded into one number.
    EXPECT_EQ(Temp(0), (int32_t)(((((5u * 100 + 7) * 100 + 9) * 100 + 7) * 100 + 1100) * 100 + 7));
    // Both levels end normally and go back to -1.
    EXPECT_EQ(foreachStack[1], -1);
    EXPECT_EQ(foreachStack[2], -1);

    // The start-up event leaves out the temporary slots.
    Run(Event("temp1 = 0\nforeach(TypeName[Ring],arrayPos0,ALL)\ntemp1 += arrayPos0\nnext\n", "ObjectStartup"), 0,
        2);
    EXPECT_EQ(Temp(1), 5 + 9);

    // Groups of none and of three members.
    typeGroups[4].listSize = 3;
    typeGroups[4].entityRefs[0] = 12;
    typeGroups[4].entityRefs[1] = 30;
    typeGroups[4].entityRefs[2] = 7;
    Run(Event("temp2 = 0\ntemp3 = 0\nforeach(3,arrayPos2,ACTIVE)\ntemp2++\nnext\n"
              "foreach(4,arrayPos2,ACTIVE)\ntemp3 *= 100\ntemp3 += arrayPos2\nnext\n"));
    EXPECT_EQ(Temp(2), 0);
    EXPECT_EQ(Temp(3), (12 * 100 + 30) * 100 + 7);

    // A cursor left past the group's end by a loop abandoned early cannot index past the list.
    foreachStack[1] = 5000;
    Run(Event("temp4 = 0\nforeach(4,arrayPos2,ACTIVE)\ntemp4++\nnext\n"));
    // The loop starts at a cursor of 5000 in a group of three and runs no round.
    EXPECT_EQ(Temp(4), 0);
}

TEST_F(InterpreterV4, TablesAndStaticValues)
{
    // Indices -1 and 3 fall outside the three entries and leave temp0 and temp1 at 5. Index 2
    // reads 30. Writing 77 at index 0 is read back by the next get.
    Run("publictable T\n10,20,30\nendtable\n" +
        Event("temp0 = 5\ntemp1 = 5\ntemp2 = 5\nGetTableValue(temp0,-1,T)\nGetTableValue(temp1,3,T)\n"
              "GetTableValue(temp2,2,T)\nSetTableValue(77,0,T)\nSetTableValue(88,3,T)\nGetTableValue(temp3,0,T)\n"
              "temp4 = local[0]\n"));
    EXPECT_EQ(Temp(0), 5);
    EXPECT_EQ(Temp(1), 5);
    EXPECT_EQ(Temp(2), 30);
    EXPECT_EQ(Temp(3), 77);
    EXPECT_EQ(Temp(4), 3); // local at the table's first word reads its count
    // The table's words are its count 3 followed by the entries, the first of them now 77.
    EXPECT_EQ(std::vector<int32_t>(scriptCode, scriptCode + 4), (std::vector<int32_t>{3, 77, 20, 30}))
        << "a write past the table's end changes nothing";

    // A static value written by the script is read back by the next run.
    Run("publicvalue Count = 4\n" + Event("Count += 1\ntemp0 = Count\n"));
    EXPECT_EQ(Temp(0), 5);
    RunAgain();
    EXPECT_EQ(Temp(0), 6);
}

struct NativeCall {
    bool textSecond;
    int32_t first;
    std::string text;
    int32_t second;
};
// Filled by RecordingNative; cleared at the start of the test that reads it.
std::vector<NativeCall> nativeCalls;

// Tells a text argument from a number by comparing the pointer with scriptText. It records the
// arguments, then adds 1000 to the first and 2000 to a numeric second, so write-back shows in the
// temps.
void RecordingNative(void *first, void *second, void *, void *)
{
    int32_t *a = (int32_t *)first;
    const char *text = (const char *)second;
    const bool isText = text == Legacy::v4::scriptText;
    nativeCalls.push_back({isText, *a, isText ? std::string(text) : "", isText ? 0 : *(int32_t *)second});
    *a += 1000;
    if (!isText)
        *(int32_t *)second += 2000;
}

TEST_F(InterpreterV4, NativeFunctionsSeeTheirArgumentsAndWriteBack)
{
    nativeCalls.clear();
    nativeFunctions[3] = RecordingNative;
    // Slot 60 and the empty slot 7 make no call, so three calls are recorded. temp0 goes 1 to
    // 1001. temp1 goes 2 to 2002 in the first call and to 3002 in the text call, where it is the
    // first argument. The four-argument call turns temp2 and temp3 into 1000 and 2000.
    Run(Event("temp0 = 1\ntemp1 = 2\nCallNativeFunction2(3,temp0,temp1)\nCallNativeFunction2(3,\"hello\",temp1)\n"
              "CallNativeFunction2(60,temp0,temp1)\nCallNativeFunction2(7,temp0,temp1)\n"
              "CallNativeFunction4(3,temp2,temp3,temp4,temp5)\n"));
    ASSERT_EQ(nativeCalls.size(), 3u);
    EXPECT_FALSE(nativeCalls[0].textSecond);
    EXPECT_EQ(nativeCalls[0].first, 1);
    EXPECT_EQ(nativeCalls[0].second, 2);
    EXPECT_TRUE(nativeCalls[1].textSecond);
    EXPECT_EQ(nativeCalls[1].first, 2002) << "with a text the first argument is the slot after it";
    EXPECT_EQ(nativeCalls[1].text, "hello");
    EXPECT_EQ(Temp(0), 1001);
    EXPECT_EQ(Temp(1), 3002);
    EXPECT_EQ(Temp(2), 1000);
    EXPECT_EQ(Temp(3), 2000);
}

TEST_F(InterpreterV4, ArithmeticPaletteAndRanges)
{
    // Abs of INT_MIN stays INT_MIN. CopyPalette(7,254,6,255,3) writes bank 6 entry 255 and then
    // runs on into bank 7 from entry 0, so bank 7 entry 0 takes entry 255's value.
    Run(Event("temp0 = -5\nAbs(temp0)\ntemp1 = 0x80000000\nAbs(temp1)\n"
              "SetPaletteEntry(2,9,0xFFFFFF)\nGetPaletteEntry(2,9,temp2)\n"
              "SetPaletteEntry(1,0,0x123456)\nCopyPalette(1,0,3,0,256)\n"
              "SetPaletteEntry(7,254,0x00FF00)\nSetPaletteEntry(7,255,0x0000FF)\nCopyPalette(7,254,6,255,3)\n"
              "SetPaletteEntry(8,0,0xFFFFFF)\n"
              "SetObjectRange(screen.xsize)\n"));
    EXPECT_EQ(Temp(0), 5);
    EXPECT_EQ(Temp(1), INT_MIN);
    // White reads back with the low bits lost: 0xF8 red and blue, 0xFC green.
    EXPECT_EQ(Temp(2), 0xF8FCF8);
    EXPECT_EQ(palettes.banks[3][0], 0) << "a count of 256 copies nothing";
    EXPECT_EQ(palettes.banks[6][255], palettes.banks[7][254]);
    EXPECT_EQ(palettes.banks[7][0], palettes.banks[7][255]) << "the spill goes on into bank 7";
    // With a range of 424 the outer borders lie 128 beyond each side and the inner ones 32.
    EXPECT_EQ(objectBorderX1, 128);
    EXPECT_EQ(objectBorderX2, 424 + 128);
    EXPECT_EQ(objectBorderX3, 32);
    EXPECT_EQ(objectBorderX4, 424 + 32);
}

TEST_F(InterpreterV4, EntitiesValuesCopiesAndControl)
{
    entityList4[4].values[47] = 9;
    entityList4[4].xpos = 0x30000;
    controllers[1].keyLeft.down = 1;
    controllers[1].keyRight.down = 1;
    controllers[1].keyB.press = 1;
    controllers[1].keyB.down = 1;
    stickL[1].keyUp.down = 1;
    // Value 48 lies past the values, so temp1 keeps 3. CopyObject(10,4,2) gives slot 10 entity 4's
    // value 47 and xpos. A copy to 1183 or with a count of -1 changes nothing.
    Run(Event("GetObjectValue(temp0,47,4)\ntemp1 = 3\nGetObjectValue(temp1,48,4)\nSetObjectValue(5,2,6)\n"
              "CopyObject(10,4,2)\nCopyObject(1183,4,2)\nCopyObject(10,4,-1)\n"
              "ResetObjectEntity(20,3,7,0x10000,0x20000)\nProcessObjectControl\n"));
    EXPECT_EQ(Temp(0), 9);
    EXPECT_EQ(Temp(1), 3);
    EXPECT_EQ(entityList4[6].values[2], 5);
    EXPECT_EQ(entityList4[10].values[47], 9);
    EXPECT_EQ(entityList4[10].xpos, 0x30000);
    EXPECT_EQ(entityList4[11].values[2], 0);
    EXPECT_EQ(entityList4[1183].xpos, 0) << "a copy past the last slot does nothing";
    const v4::Entity &reset = entityList4[20];
    EXPECT_EQ(reset.type, 3);
    EXPECT_EQ(reset.propertyValue, 7);
    EXPECT_EQ(reset.xpos, 0x10000);
    // A reset entity gets scale 512, draw order 3, and visible, tileCollisions and interaction all
    // set.
    EXPECT_EQ(reset.scale, 512);
    EXPECT_EQ(reset.drawOrder, 3);
    EXPECT_EQ(reset.visible + reset.tileCollisions + reset.interaction, 3);
    const v4::Entity &self = entityList4[0];
    // Left and right held together give neither. B pressed and held gives both jump values.
    EXPECT_EQ(self.left, 0);
    EXPECT_EQ(self.right, 0);
    EXPECT_EQ(self.up, 1) << "the left stick counts";
    EXPECT_EQ(self.jumpPress, 1);
    EXPECT_EQ(self.jumpHold, 1);
}

TEST_F(InterpreterV4, TemporaryEntitiesAndStartupFrames)
{
    // The temporary position (array position 8) moves on only past a taken slot: the second call
    // overwrites the taken slot after the first.
    entityList4[1057].type = 9;
    entityList4[1057].values[3] = 4;
    scriptEng.arrayPos[8] = 1056;
    Run(Event("CreateTempObject(5,1,0x10000,0x20000)\nCreateTempObject(6,2,0,0)\n"
              "SpriteFrame(-8,-8,16,16,32,48)\n"));
    // Slot 1056 is free and takes the first object. Slot 1057 is taken, so the second object
    // overwrites it and its value 3 is cleared; the position ends at 1057.
    EXPECT_EQ(scriptEng.arrayPos[8], 1057);
    EXPECT_EQ(entityList4[1056].type, 5);
    EXPECT_EQ(entityList4[1056].priority, 1);
    EXPECT_EQ(entityList4[1057].type, 6);
    EXPECT_EQ(entityList4[1057].values[3], 0);
    EXPECT_EQ(scriptFrameCount, 0) << "frames are added only at start-up";

    // Run as the start-up event (index 2), so the frame is added.
    Run(Event("SpriteFrame(-8,-4,16,8,32,48)\n", "ObjectStartup"), 0, 2);
    ASSERT_EQ(scriptFrameCount, 1);
    EXPECT_EQ(scriptFrames[0].sprX, 32);
    EXPECT_EQ(scriptFrames[0].pivotY, -4);
    EXPECT_EQ(scriptFrames[0].height, 8);
}

TEST_F(InterpreterV4, PrintWritesTheValueOrTheTextWithoutFormatting)
{
    // Print(42,1,1) writes 42 and a line break. The text goes out as written, with no line break.
    // 7 follows with no line break either.
    Run(Event("Print(42,1,1)\nPrint(\"a,b(c) %s\",0,0)\nPrint(7,1,0)\n"));
    const std::string log = ReadWholeFile("log.txt");
    // The expected tail starts with the end of the line logged before the prints.
    const std::string printed = ".txt\n42\na,b(c) %s7";
    ASSERT_GE(log.size(), printed.size());
    EXPECT_EQ(log.substr(log.size() - printed.size()), printed);
    EXPECT_TRUE(engineCore.logLineBreak);
}

TEST_F(InterpreterV4, CameraProximityLooksAtTheCamerasInUse)
{
    const int32_t savedCount = videoSettings.screenCount;
    videoSettings.screenCount = 1;
    // Camera 0 is at (100, 200) and camera 1 at (1000, 1000).
    cameras[0] = {100, 200, 0, 0, 1, 0};
    cameras[1] = {1000, 1000, 0, 0, 1, 0};
    struct Case {
        int32_t x, y, rangeX, rangeY, screens, near;
    } cases[] = {
        {150, 900, 51, 0, 1, 1},   // only x counts
        {150, 900, 50, 0, 1, 0},   // strictly inside
        {900, 250, 0, 51, 1, 1},   // only y counts
        {150, 250, 0, 0, 1, 0},    // no range: nothing is near
        {150, 250, 60, 40, 1, 0},  // both must hold
        {990, 990, 20, 20, 1, 0},  // the second camera is not in use with one screen
        {990, 990, 20, 20, 2, 1},
        {990, 990, 20, 20, 4, 1},  // never more than the two cameras
    };
    for (const Case &c : cases) {
        videoSettings.screenCount = c.screens;
        scriptEng.checkResult = -1;
        Run(Event("CheckCameraProximity(" + std::to_string(c.x) + "," + std::to_string(c.y) + "," +
                  std::to_string(c.rangeX) + "," + std::to_string(c.rangeY) + ")\n"));
        EXPECT_EQ(scriptEng.checkResult, c.near) << c.x << "," << c.y << " " << c.rangeX << "," << c.rangeY;
    }
    // Screen count is global video state, so the test puts it back.
    videoSettings.screenCount = savedCount;
}

// A plain device with no behaviour of its own, enough for AddInputDevice to register it.
class TestDevice : public InputDevice {};

TEST_F(InterpreterV4, InputSlotsAndDevices)
{
    ReleaseInputDevices();
    ResetInputSlotAssignments();
    // The second argument is the id read back by the script; the third is the type
    // GetInputDeviceType returns.
    InputDevice *a = AddInputDevice(new TestDevice, 0x111, 0x10000);
    InputDevice *b = AddInputDevice(new TestDevice, 0x222, 0x20000);
    InputDevice *c = AddInputDevice(new TestDevice, 0x333, 0x30000);
    a->framesSinceAnyPress = 50;
    b->framesSinceAnyPress = 10;
    c->framesSinceAnyPress = 30;
    a->framesSinceConfirmPress = 5;
    b->framesSinceConfirmPress = 90;
    c->framesSinceConfirmPress = 70;

    // Counter 0 uses frames since any press, where b has the smallest count (10). Counter 1 uses
    // confirm presses, where a has 5. After slot 1 takes 0x222, leaving out assigned devices makes
    // c (30) the smallest over a (50).
    Run(Event("GetFilteredInputDeviceID(temp0,0,0,100)\nGetFilteredInputDeviceID(temp1,1,0,0)\n"
              "GetFilteredInputDeviceID(temp2,0,0,5)\nGetFilteredInputDeviceID(temp3,9,0,100)\n"
              "AssignInputSlotToDevice(1,0x222)\nGetFilteredInputDeviceID(temp4,0,1,100)\n"
              "GetInputDeviceID(temp5,1)\nIsInputSlotAssigned(1)\ntemp6 = checkResult\n"
              "GetInputDeviceType(temp7,0x333)\n"));
    EXPECT_EQ(Temp(0), 0x222) << "the smallest count";
    EXPECT_EQ(Temp(1), 0x111) << "counter 1 counts confirm presses";
    EXPECT_EQ(Temp(2), 0x222) << "past the limit the smallest count is still the answer";
    EXPECT_EQ(Temp(3), 0x222) << "another counter counts as counter 0";
    EXPECT_EQ(Temp(4), 0x333) << "assigned devices left out";
    EXPECT_EQ(Temp(5), 0x222);
    EXPECT_EQ(Temp(6), 1);
    EXPECT_EQ(Temp(7), 0x30000);
    EXPECT_TRUE(b->isAssigned);

    // -2 marks the slot, 0 and -1 release the device and keep the id (-1 waits for a press).
    struct Case {
        int32_t id;
        uint32_t slotID;
        int32_t assigned;
    } cases[] = {{-2, 0xFFFFFFFE, 1}, {-1, 0xFFFFFFFF, 1}, {0, 0, 0}};
    for (const Case &k : cases) {
        ResetInputSlotAssignments();
        Run(Event("AssignInputSlotToDevice(2,0x111)\nAssignInputSlotToDevice(2," + std::to_string(k.id) +
                  ")\nIsInputSlotAssigned(2)\n"));
        // Slot 2's id is stored at index 1.
        EXPECT_EQ(inputSlotIDs[1], k.slotID) << k.id;
        EXPECT_EQ(a->isAssigned, k.id == -2) << k.id;
        EXPECT_EQ(scriptEng.checkResult, k.assigned) << k.id;
    }
    ReleaseInputDevices();
    ResetInputSlotAssignments();
}

TEST_F(InterpreterV4, Variables)
{
    entityList4[10].xpos = 0x7770000;
    entityList4[0].xpos = 0x1110000;
    // Position 10 makes object.ixpos read entity 10: 0x7770000 >> 16 = 0x777. The position 5000 is
    // refused, so 10 stays. Alpha 300 is stored and read back as written.
    Run(Event("stage.entityPos = 10\ntemp0 = object.ixpos\nstage.entityPos = 5000\ntemp1 = stage.entityPos\n"
              "object.alpha = 300\ntemp2 = object.alpha\ntemp3 = object.entityPos\n"));
    EXPECT_EQ(Temp(0), 0x777);
    EXPECT_EQ(Temp(1), 10) << "a slot outside the entities is not taken";
    EXPECT_EQ(entityList4[10].alpha, 300);
    EXPECT_EQ(Temp(2), 300);
    EXPECT_EQ(Temp(3), 10);

    // keyPress.buttonL reads the left bumper's press value of the controller.
    triggerL[0].keyBumper.press = 1;
    triggerL[0].keyBumper.down = 1;
    Run(Event("temp0 = keyPress.buttonL\ntemp1 = keyDown.buttonL\ntemp2 = keyPress.buttonR\n"), 0);
    EXPECT_EQ(Temp(0), 1);
    EXPECT_EQ(Temp(1), 1);
    EXPECT_EQ(Temp(2), 0);
    triggerL[0].keyBumper.press = 0;
    // With the press cleared, keyPress reads 0 while keyDown still reads 1.
    RunAgain();
    EXPECT_EQ(Temp(0), 0);
    EXPECT_EQ(Temp(1), 1);

    // Stage lists are taken by number; a number outside the lists changes nothing.
    sceneCategories.assign(4, SceneListCategory{});
    Run(Event("stage.activeList = 3\ntemp0 = stage.activeList\nstage.activeList = 9\ntemp1 = stage.activeList\n"
              "temp2 = camera.xpos[5]\ncamera.xpos[1] = 33\n"));
    EXPECT_EQ(Temp(0), 3);
    EXPECT_EQ(Temp(1), 3);
    EXPECT_EQ(Temp(2), 0);
    EXPECT_EQ(cameras[1].xpos, 33);
    sceneCategories.clear();
}

TEST_F(InterpreterV4, OutOfBoundsByPriorityAndTwoPlayerRule)
{
    struct Case {
        const char *what;
        int32_t state, priority, x, y, out;
    } cases[] = {
        {"small range, beyond the inner border", 1, 6, 424 + 100, 100, 1},
        {"wide range, within the outer border", 1, 0, 424 + 100, 100, 0},
        {"wide range, beyond the outer border", 1, 0, 424 + 128, 100, 1},
        {"small range, below the inner bottom", 1, 7, 100, 368, 1},
        {"two players: near entity 1", 4, 0, 2000 + 511, 0, 0},
        {"two players: far from both", 4, 0, 2000 + 512, 0, 1},
        {"two players, small range: far from both", 4, 6, 2000 + 384, 0, 1},
        {"two players, small range: near entity 0", 4, 6, 383, 0, 0},
    };
    // Entity 1 sits at x 2000; entity 0, zeroed, sits at 0. Positions are whole pixels shifted
    // into 16.16.
    entityList4[1].xpos = 2000 << 16;
    // Wide range: out from 424 + 128 = 552 on, and with two players from 512 away from both
    // entities. Small range: 424 + 100 is out, and with two players 384 away is out while 383 is
    // near.
    for (const Case &c : cases) {
        stageState = c.state;
        entityList4[40].priority = (uint8_t)c.priority;
        entityList4[40].xpos = c.x << 16;
        entityList4[40].ypos = c.y << 16;
        Run(Event("temp0 = object.outOfBounds[40]\n"));
        EXPECT_EQ(Temp(0), c.out) << c.what;
    }
}

TEST_F(InterpreterV4, WorldStatementsPassTheirOperands)
{
    const int32_t savedCount = videoSettings.screenCount;
    // Sound effect 4 plays once on channel 5; streams are off, so the swaps only store the tracks.
    channels[5] = ChannelInfo{nullptr, 0, 1.0f, 0x10000, 0, 0, 0, -1, 4, 0, ChannelSfx};
    engineCore.streamsEnabled = 0;
    Run(Event("SwapMusicTrack(\"Boss.ogg\",2,1,5000)\nSwapMusicTrack(\"Calm.ogg\",3,44100,10000)\n"
              "SetSfxAttributes(4,1,-20)\nObjectTileCollision(5,5000,12,0)\n"
              "SetScreenVertices(1,2,3,4,300)\nSetScreenCount(2)\n"));
    // A loop point of 1 or less means the start of the track.
    EXPECT_STREQ(musicTracks[2].name, "Boss.ogg");
    EXPECT_EQ(musicTracks[2].loopPoint, 0u);
    EXPECT_STREQ(musicTracks[3].name, "Calm.ogg");
    EXPECT_EQ(musicTracks[3].loopPoint, 44100u);
    EXPECT_EQ(currentMusicTrack, 3);
    EXPECT_FLOAT_EQ(channels[5].pan, -0.2f);
    EXPECT_EQ(channels[5].loop, 0); // looping from the first sample
    EXPECT_EQ(twoScreenVertexStart[0], 1);
    EXPECT_EQ(twoScreenVertexStart[1], 2);
    // Only the low byte of 300 is kept: 44.
    EXPECT_EQ(threeScreenVertexStart[2], 300 & 255);
    EXPECT_EQ(videoSettings.screenCount, 2);
    // Screen count, music tracks, channel 5 and streams are global, so they are put back for later
    // tests.
    videoSettings.screenCount = savedCount;
    musicTracks[2] = musicTracks[3] = {};
    currentMusicTrack = 0;
    musicChannel = 0;
    channels[5] = ChannelInfo{nullptr, 0, 0, 0, 0, 0, 0, 0, -1, 0, ChannelFree};
    engineCore.streamsEnabled = 1;
}

// One script run from its text and from the bytecode file written from the same compiled words
// (before any run changed its static values): both leave the same values and log.
TEST_F(InterpreterV4, TextAndBytecodeRunAlike)
{
    NameObjectType(1, "Walker");
    const std::string source =
        "publicvalue Steps = 2\npublictable Bonus\n5,7,11,13\nendtable\n"
        "publicfunction Twice\nif temp2 > 100\nreturn\nendif\ntemp2 *= 2\nendfunction\n" +
        Event("temp0 = object.value7\nwhile temp0 > 0\ntemp0--\ntemp2 += Steps\nCallFunction(Twice)\nloop\n"
              "GetTableValue(object.value1,object.entityPos,Bonus)\nswitch object.entityPos\ncase 0:\n"
              "object.value2 = 10\nbreak\ncase 2:\nobject.value2 = 12\ndefault:\nobject.value3 = temp2\n"
              "endswitch\nforeach(TypeName[Walker],arrayPos0,ALL)\nobject.value4[arrayPos0] += 1\nnext\n"
              "Steps += 1\nPrint(temp2,1,1)\n");
    // Compiles once as type 1 ("Walker"). The code and jump words are copied before any run, so
    // the file holds Steps = 2 as the fresh compile does.
    CompileV4("Walker.txt", source, 1);
    ASSERT_FALSE(ScriptErrorShown());
    BytecodeData data;
    data.code = CodeV4();
    data.jump = JumpV4();
    const ObjectScript &script = objectScriptList[1];
    std::vector<BytecodeEntry> entries;
    // Stores each event's code and jump offsets, then every function's, to build the bytecode file
    // from the same compiled words.
    for (const ScriptPtr &entry : {script.eventUpdate, script.eventDraw, script.eventStartup})
        entries.push_back({(uint32_t)entry.scriptCodePtr, (uint32_t)entry.jumpTablePtr});
    data.types = {entries};
    for (int32_t f = 0; f < scriptFunctionCount; ++f)
        data.functions.push_back({(uint32_t)scriptFunctionList[f].scriptCodePtr,
                                  (uint32_t)scriptFunctionList[f].jumpTablePtr});

    struct Result {
        int32_t temps[8];
        int32_t values[4][8];
        std::string log;
    };
    // Resets the temps and four Walker entities with value7 = slot * 3, empties the log, runs two
    // frames over the four slots and gathers temps, entity values and the log.
    auto runAll = [] {
        memset(scriptEng.tempValue, 0, sizeof(scriptEng.tempValue));
        for (int32_t slot = 0; slot < 4; ++slot) {
            entityList4[slot] = {};
            entityList4[slot].type = 1;
            entityList4[slot].values[7] = slot * 3;
        }
        WriteWholeFile("log.txt", "");
        for (int32_t frame = 0; frame < 2; ++frame)
            for (int32_t slot = 0; slot < 4; ++slot)
                RunAgain(slot);
        Result result;
        memcpy(result.temps, scriptEng.tempValue, sizeof(result.temps));
        for (int32_t slot = 0; slot < 4; ++slot)
            memcpy(result.values[slot], entityList4[slot].values, sizeof(result.values[slot]));
        result.log = ReadWholeFile("log.txt");
        return result;
    };
    const Result fromText = runAll();
    // Slot 2 takes case 2 and runs on into default. Slot 3 reads Bonus[3] = 13. Each of the eight
    // runs adds 1 to every Walker's value4, giving 8.
    EXPECT_EQ(fromText.values[2][2], 12);
    EXPECT_EQ(fromText.values[3][1], 13);
    EXPECT_EQ(fromText.values[1][4], 8);

    WriteWholeFile("Bytecode/GlobalCode.bin", WriteBytecode(data));
    ClearScriptData();
    // The same scripts are loaded back from the file after clearing the compiled data; both runs
    // must leave identical temps, values and log.
    LoadBytecode(1, 1);
    const Result fromBytecode = runAll();
    EXPECT_EQ(memcmp(fromText.temps, fromBytecode.temps, sizeof(fromText.temps)), 0);
    EXPECT_EQ(memcmp(fromText.values, fromBytecode.values, sizeof(fromText.values)), 0);
    EXPECT_EQ(fromText.log, fromBytecode.log);
}

} // namespace
