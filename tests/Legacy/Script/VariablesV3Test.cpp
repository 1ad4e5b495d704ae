// Generation 3 script variables: widths, computed reads, side effects of writes and the index bounds.

#include <gtest/gtest.h>

#include "Core/GameConfig.hpp"
#include "Legacy/Script/InterpreterSeams.hpp"
#include "Legacy/Script/InterpreterTestSupport.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "Legacy/Script/VariablesV3.hpp"
#include "Legacy/World/GlobalVariables.hpp"
#include "Legacy/World/ScreenValues.hpp"
#include "Legacy/World/StageGlobals.hpp"
#include "Legacy/World/StageLayers.hpp"
#include "Scene/SceneInfo.hpp"

namespace {

using namespace Legacy;
using namespace Legacy::v3;

class VariablesV3 : public InterpreterV3Test {};

TEST_F(VariablesV3, FieldWidthsAndIntegerPositions)
{
    // A write to iXPos stores the value shifted by 16 (100 becomes 6553600). State keeps only 8
    // bits, so 300 reads back as 44. Value3[2] round-trips the signed -5.
    Run(Sub("Object.iXPos = 100\nObject.State = 300\nObject.Value3[2] = -5\nTempValue0 = Object.Value3[2]\n"));
    EXPECT_EQ(objectList3[0].XPos, 100 * 65536);
    EXPECT_EQ(objectList3[0].State, 44);
    EXPECT_EQ(Temp(0), -5);

    // RunAgain writes 100 over this XPos again. The second -65536 shows the integer read keeps the
    // sign and gives -1.
    objectList3[0].XPos = -65536;
    playerList3[0].ControlMode = -1;
    RunAgain();
    EXPECT_EQ(ReadScriptVariable(VarObjectIXPos, 0), 100);
    objectList3[0].XPos = -65536;
    EXPECT_EQ(ReadScriptVariable(VarObjectIXPos, 0), -1);
    EXPECT_EQ(ReadScriptVariable(VarPlayerControlMode, 0), -1);
    // EntityNo gives back the index it is read with, so index 77 reads 77.
    EXPECT_EQ(ReadScriptVariable(VarObjectEntityNo, 77), 77);
    // The reserved slot and the unknown number 999 both read 0, and a write to the reserved slot
    // is dropped.
    EXPECT_EQ(ReadScriptVariable(VarReserved, 0), 0);
    WriteScriptVariable(VarReserved, 0, 5);
    EXPECT_EQ(ReadScriptVariable(VarReserved, 0), 0);
    EXPECT_EQ(ReadScriptVariable(999, 0), 0);
}

TEST_F(VariablesV3, PlayerFieldsGoThroughTheActivePlayerAndItsObject)
{
    // Player 1 is bound to object 12. Value1 and State land on object 12, while Value9, Flailing
    // and XPos belong to the player record: 5 << 16 reads as iXPos 5.
    playerList3[1].objectPtr = &objectList3[12];
    playerList3[1].XPos = 5 << 16;
    activePlayer = 1;
    Run(Sub("Player.Value1 = 8\nPlayer.Value9 = 9\nPlayer.State = 3\nTempValue0 = Player.iXPos\nPlayer.Flailing[2] = 1\n"
            "TempValue1 = Player.EntityNo\nStage.ActivePlayer = 0\nPlayer.Value1 = 4\n"));
    EXPECT_EQ(objectList3[12].Value1, 8);
    EXPECT_EQ(playerList3[1].Value9, 9);
    EXPECT_EQ(objectList3[12].State, 3);
    EXPECT_EQ(Temp(0), 5);
    EXPECT_EQ(playerList3[1].Flailing[2], 1);
    EXPECT_EQ(Temp(1), 1);             // the binding the reset gave player 2
    EXPECT_EQ(objectList3[0].Value1, 4); // the new active player counts from the next access

    activePlayer = 7; // no such player: reads 0, writes vanish
    EXPECT_EQ(ReadScriptVariable(VarPlayerXPos, 0), 0);
    WriteScriptVariable(VarPlayerXPos, 0, 1);
}

TEST_F(VariablesV3, StageListsAndBoundaries)
{
    // Four categories start at 0, 2, 6 and 9 with 2, 4, 3 and 1 stages. listPos is absolute, so
    // ListPos reads relative to the active category: 4 - 2 = 2.
    sceneCategories.assign(4, {});
    const int32_t starts[4] = {0, 2, 6, 9};
    const int32_t sizes[4] = {2, 4, 3, 1};
    for (int32_t l = 0; l < 4; ++l) {
        sceneCategories[l].sceneOffsetStart = (uint16_t)starts[l];
        sceneCategories[l].sceneCount = (uint8_t)sizes[l];
        sceneCategories[l].sceneOffsetEnd = (uint16_t)(starts[l] + sizes[l] - 1);
    }
    sceneInfo.activeCategory = 1;
    sceneInfo.listPos = 4;
    EXPECT_EQ(ReadScriptVariable(VarStageListPos, 0), 2);
    EXPECT_EQ(ReadScriptVariable(VarStageListSize, 0), 4);
    WriteScriptVariable(VarStageActiveList, 0, 2); // list 3: one stage, the position drops to it
    EXPECT_EQ(ReadScriptVariable(VarStageActiveList, 0), 3);
    EXPECT_EQ(sceneInfo.listPos, 9);
    WriteScriptVariable(VarStageActiveList, 0, 3);
    EXPECT_EQ(sceneInfo.activeCategory, 2);
    EXPECT_EQ(sceneInfo.listPos, 6);
    // Category 2 has three stages, so 5 is out of range. A write of 2 gives 6 + 2 = 8.
    WriteScriptVariable(VarStageListPos, 0, 5); // beyond the list: ignored
    EXPECT_EQ(sceneInfo.listPos, 6);
    WriteScriptVariable(VarStageListPos, 0, 2);
    EXPECT_EQ(sceneInfo.listPos, 8);
    sceneCategories.clear();

    // Writing the current value leaves newXBoundary1 untouched. Writing another value sets both
    // boundaries.
    curXBoundary1 = newXBoundary1 = 0;
    newXBoundary1 = 40;
    WriteScriptVariable(VarStageXBoundary1, 0, 0); // its current value: the new boundary stays
    EXPECT_EQ(newXBoundary1, 40);
    WriteScriptVariable(VarStageXBoundary1, 0, 64);
    EXPECT_EQ(curXBoundary1, 64);
    EXPECT_EQ(newXBoundary1, 64);
}

TEST_F(VariablesV3, OutOfBoundsAndScreenValues)
{
    // With xScrollOffset at 1000, an X of 872 (128 left of the offset) counts as out and 873 as
    // in. A Y of 496 is also out.
    SetScreenValues(320);
    xScrollOffset = 1000;
    objectList3[2].XPos = (1000 - 128) << 16;
    EXPECT_EQ(ReadScriptVariable(VarObjectOutOfBounds, 2), 1);
    objectList3[2].XPos = (1000 - 127) << 16;
    EXPECT_EQ(ReadScriptVariable(VarObjectOutOfBounds, 2), 0);
    objectList3[2].YPos = 496 << 16;
    EXPECT_EQ(ReadScriptVariable(VarObjectOutOfBounds, 2), 1);

    // Moving the offset also moves the camera window: left 50, right 50 + 320 = 370.
    WriteScriptVariable(VarScreenXOffset, 0, 50);
    EXPECT_EQ(xScrollOffset, 50);
    EXPECT_EQ(cameraWindow.left, 50);
    EXPECT_EQ(cameraWindow.right, 370);
    EXPECT_EQ(ReadScriptVariable(VarScreenCenterX, 0), 160);
    EXPECT_EQ(ReadScriptVariable(VarScreenYSize, 0), 240);
}

TEST_F(VariablesV3, LayerAngleWrapsAndIndexesStayInTheirArrays)
{
    // The angle is masked with 511: -1 becomes 511 and 1000 becomes 488.
    WriteScriptVariable(VarTileLayerAngle, 3, -1);
    EXPECT_EQ(tileLayers[3].Angle, 511);
    WriteScriptVariable(VarTileLayerAngle, 3, 1000);
    EXPECT_EQ(tileLayers[3].Angle, 1000 & 511);
    tileLayers[3].Angle = 0;

    struct OutOfRange {
        int32_t variable;
        int32_t index;
    };
    // Each index is one past its array or negative. The write must be dropped and the read must
    // give 0.
    const OutOfRange cases[] = {
        {VarObjectValue0, OBJECT_COUNT}, {VarObjectValue0, -1},     {VarKeyDownUp, 5},
        {VarTileLayerXPos, 9},           {VarGlobal, 256},          {VarSaveRAM, 8192},
        {VarStageDeformationData0, 576}, {VarHParallaxScrollPos, 256}, {VarScreenDrawListSize, 8},
        {VarStageActiveLayer, 4},        {VarVertexBufferX, 4096},  {VarFaceBufferColor, 1024},
        {VarTouchScreenXPos, 16},        {VarObjectSpriteSheet, OBJECT_COUNT},
    };
    for (const OutOfRange &c : cases) {
        SCOPED_TRACE(c.variable);
        WriteScriptVariable(c.variable, c.index, 123);
        EXPECT_EQ(ReadScriptVariable(c.variable, c.index), 0);
    }

    // An index in range reads the stored value, so the zeros above come from the bounds checks and
    // not from empty storage.
    globalVariables[4].value = 17;
    EXPECT_EQ(ReadScriptVariable(VarGlobal, 4), 17);
    globalVariables[4].value = 0;
}

TEST_F(VariablesV3, EngineValues)
{
    // The script writes Engine.PlatformID, yet it stays 3. Object.SpriteSheet writes the sheet of
    // the object type's script, not of the object.
    keyPressAnyStart = 1;
    platformID = 3;
    Run(Sub("TempValue0 = KeyPress.AnyStart\nTempValue1 = Engine.PlatformID\nEngine.PlatformID = 9\n"
            "Music.Volume = 150\nTempValue2 = Music.Volume\nObject.SpriteSheet = 6\n"));
    EXPECT_EQ(Temp(0), 1);
    EXPECT_EQ(Temp(1), 3);
    EXPECT_EQ(platformID, 3);
    EXPECT_EQ(Temp(2), 100); // the audio side clamps the volume
    EXPECT_EQ(objectScriptList[objectList3[0].Type].spriteSheetID, 6);
    keyPressAnyStart = 0;
    platformID = 0;
}

} // namespace
