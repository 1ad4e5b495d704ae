// The accessors both generations' variable lists share: a slot of each list that names the same
// accessor reads and writes the same thing.

#include <gtest/gtest.h>

#include "Legacy/Script/ScriptTables.hpp"
#include "Legacy/Script/VariablesV3.hpp"
#include "Legacy/Script/VariablesV4.hpp"
#include "Legacy/World/StageGlobals.hpp"
#include "Legacy/World/StageLayers.hpp"

namespace {

using namespace Legacy;

// The slot of a list that names `access`, or -1.
int32_t SlotOf(const VariableAccess *list, int32_t count, VariableAccess access)
{
    // Linear scan that gives the first slot holding the accessor.
    for (int32_t v = 0; v < count; ++v) {
        if (list[v] == access)
            return v;
    }
    return -1;
}

// Accessors whose value each generation keeps in its own storage (the same field of another record).
bool KeptPerGeneration(int32_t access)
{
    // For these accessors only the base pointer differs between generations; every other
    // descriptor field must still agree.
    return (access >= AccessTemp0 && access <= AccessArrayPos7) || access == AccessStagePlayerListPos ||
           (access >= AccessVertexBufferX && access <= AccessFaceBufferColor) || access == AccessEngineSfxVolume ||
           access == AccessEngineBgmVolume || access == AccessEngineHapticsEnabled;
}

// Checks every accessor after AccessOwn. Each one must sit in at least one list. Where it sits in
// both, the two table rows must describe the same layout.
TEST(VariableAccess, SlotsOfOneAccessorDescribeTheSameField)
{
    int32_t shared = 0;
    for (int32_t a = AccessOwn + 1; a < AccessCount; ++a) {
        const int32_t v3Slot = SlotOf(v3::variableAccess, v3::VariableCount, (VariableAccess)a);
        const int32_t v4Slot = SlotOf(v4::variableAccess, v4::VariableCount, (VariableAccess)a);
        // ASSERT ends the whole test at the first accessor that appears in neither list.
        ASSERT_TRUE(v3Slot >= 0 || v4Slot >= 0) << "accessor " << a << " is in neither list";
        if (v3Slot < 0 || v4Slot < 0)
            continue;
        ++shared;
        const VariableInfo &one = v3::VariableTable()[v3Slot];
        const VariableInfo &other = v4::VariableTable()[v4Slot];
        SCOPED_TRACE(std::string(v3::variableNames[v3Slot]) + " / " + v4::variableNames[v4Slot]);
        EXPECT_EQ(one.family, other.family);
        EXPECT_EQ(one.width, other.width);
        EXPECT_EQ(one.isSigned, other.isSigned);
        EXPECT_EQ(one.indexed, other.indexed);
        EXPECT_EQ(one.bound, other.bound);
        EXPECT_EQ(one.stride, other.stride);
        EXPECT_EQ(one.offset, other.offset);
        // The base is compared only where both generations point at one shared storage.
        if (!KeptPerGeneration(a)) {
            EXPECT_EQ(one.base, other.base);
        }
    }
    // Keeps the check from passing when the two lists hardly overlap.
    EXPECT_GT(shared, 100);
}

// Values are saved first and restored at the end because these are process-wide globals.
TEST(VariableAccess, AWriteThroughOneGenerationReadsBackThroughTheOther)
{
    const int32_t savedCurrent = curXBoundary1, savedNew = newXBoundary1;
    const int32_t savedAngle = tileLayers[1].Angle;

    // A v3 write of current+64 moves the current boundary, which v4 reads, and the new boundary
    // too.
    v3::WriteScriptVariable(v3::VarStageXBoundary1, 0, curXBoundary1 + 64);
    EXPECT_EQ(v4::ReadScriptVariable(v4::VarStageCurXBoundary1, 0), savedCurrent + 64);
    EXPECT_EQ(newXBoundary1, savedCurrent + 64);

    // -1 & 511 gives 511, and 513 & 511 gives 1, whichever generation writes.
    v4::WriteScriptVariable(v4::VarTileLayerAngle, 1, -1); // wraps into 0-511
    EXPECT_EQ(v3::ReadScriptVariable(v3::VarTileLayerAngle, 1), 511);
    v3::WriteScriptVariable(v3::VarTileLayerAngle, 1, 513);
    EXPECT_EQ(v4::ReadScriptVariable(v4::VarTileLayerAngle, 1), 1);

    // The SFX volume is kept per generation, so each side reads its own copy.
    EXPECT_EQ(v3::ReadScriptVariable(v3::VarEngineSFXVolume, 0), v3::engineSfxVolume);
    EXPECT_EQ(v4::ReadScriptVariable(v4::VarEngineSfxVolume, 0), v4::engineSfxVolume);

    curXBoundary1 = savedCurrent;
    newXBoundary1 = savedNew;
    tileLayers[1].Angle = savedAngle;
}

} // namespace
