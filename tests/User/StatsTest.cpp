/*
 * Checks the stats and rich-presence services through their public calls, reading the fixture's
 * log to see what each call reached. Int and Float copy a 4-byte value into the first bytes of a
 * pointer-sized slot, the form StatInfo's argument array holds, and the rest of the slot stays
 * zero.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Core/EngineStrings.hpp"
#include "KOBU/UserServices.hpp"
#include "User/Stats.hpp"
#include "UserTestSupport.hpp"

namespace {

void *Int(int32_t value)
{
    void *slot = nullptr;
    memcpy(&slot, &value, sizeof(value));
    return slot;
}

void *Float(float value)
{
    void *slot = nullptr;
    memcpy(&slot, &value, sizeof(value));
    return slot;
}

using StatsTest = UserServicesTest;

TEST_F(StatsTest, EachKindLogsItsLine)
{
    StatInfo act = {StatActClear, "ActClear", {(void *)"zone", (void *)"act", (void *)"hero", nullptr, Int(1), Int(2), Int(3)}};
    StatInfo ta = {StatTAClear, "TAClear", {(void *)"a", (void *)"b", (void *)"c", (void *)"d", Int(-4)}};
    StatInfo enemy = {StatEnemyDefeat, "Enemy", {(void *)"a", (void *)"b", (void *)"c", Int(1), Int(5), Int(6)}};
    StatInfo progress = {StatGameProgress, "Progress", {Float(0.5f)}};
    // Kind 9 is logged as tracked but produces no line of its own.
    StatInfo other = {9, "Other", {}};
    for (StatInfo *stat : {&act, &ta, &enemy, &progress, &other})
        TrackStat(stat);
    // The act-clear line prints its three integers in reverse order and leaves out the null slot;
    // the enemy flag 1 prints as true, and progress 0.5 prints as 50 percent.
    EXPECT_EQ(Log(), "User/Dummy/DummyStats: TrackStat() # TrackStat ActClear \r\n\n"
                     "DUMMY TrackActClear(zone, act, hero, 3, 2, 1)\n"
                     "User/Dummy/DummyStats: TrackStat() # TrackStat TAClear \r\n\n"
                     "DUMMY TrackTAClear(a, b, c, d, -4)\n"
                     "User/Dummy/DummyStats: TrackStat() # TrackStat Enemy \r\n\n"
                     "DUMMY TrackEnemyDefeat(a, b, c, true, 5, 6)\n"
                     "User/Dummy/DummyStats: TrackStat() # TrackStat Progress \r\n\n"
                     "DUMMY TrackGameProgress() -> 50.000000 percent complete\n"
                     "User/Dummy/DummyStats: TrackStat() # TrackStat Other \r\n\n");
}

TEST_F(StatsTest, DisabledStatsAreSkippedUntilTheNextSceneLoad)
{
    // Disabling lasts only until the next StageLoad, which turns stats back on.
    SetStatsEnabled(0);
    EXPECT_EQ(GetStatsEnabled(), 0);
    StatInfo progress = {StatGameProgress, "Progress", {Float(1.0f)}};
    TrackStat(&progress);
    // Only the skip line is logged; the stat itself is not tracked.
    EXPECT_EQ(Log(), "User/Dummy/DummyStats: TryTrackStat() # Track stat SKIPPED. Stats are disabled. \r\n\n");
    userCore->StageLoad();
    EXPECT_EQ(GetStatsEnabled(), 1);
}

TEST_F(StatsTest, PresenceDropsATrailingCarriageReturn)
{
    static EngineString text;
    for (const char *value : {"In the caves\r", "", "Plain"}) {
        // The string is set up again for each value; the presence ID ends as the last one set.
        InitString(&text, value, 0);
        SetPresence(4, &text);
    }
    EXPECT_EQ(richPresence->presenceID, 4);
    // The first value's own trailing \r is dropped, so every line ends with a single \r before the
    // log's newlines.
    EXPECT_EQ(Log(), "User/Dummy/DummyPresence: SetPresence() # Set rich presence string to In the caves\r\n\n"
                     "User/Dummy/DummyPresence: SetPresence() # Set rich presence string to \r\n\n"
                     "User/Dummy/DummyPresence: SetPresence() # Set rich presence string to Plain\r\n\n");
}

} // namespace
