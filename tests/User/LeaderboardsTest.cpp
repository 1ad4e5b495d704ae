/*
 * Drives the dummy leaderboard service frame by frame through the fixture's Frames calls and
 * checks what the public leaderboard calls report. The fixture replaces the service's random
 * source with FixedRand so each test picks the user's rank. RecordScore collects score callbacks
 * into a global list. Both globals outlive a test, so SetUp resets them. A fetch or page fill
 * completes 121 frames after it starts, so tests count frames to see the pending status (100), the
 * loaded status (200), paging, the page cap and cancellation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/EngineStrings.hpp"
#include "Core/Settings.hpp"
#include "KOBU/UserServices.hpp"
#include "User/Leaderboards.hpp"
#include "UserTestSupport.hpp"

namespace {

// Value handed to the service as its random number; in these tests a value v puts the user at rank
// v + 1.
int32_t fixedRand = 0;
int32_t FixedRand()
{
    return fixedRand;
}

std::vector<std::pair<int32_t, int32_t>> scores;
// Score callback that stores each (status, rank) pair in call order, so a test can compare the
// whole sequence at once.
void RecordScore(int32_t status, int32_t rank)
{
    scores.push_back({status, rank});
}

// Copies exactly length units of userName into a narrow string, casting each unit, so names
// compare against plain literals.
std::string Name(const LeaderboardEntry &entry)
{
    std::string text;
    for (int32_t c = 0; c < entry.userName.length; ++c)
        text += (char)entry.userName.chars[c];
    return text;
}

class LeaderboardsTest : public UserServicesTest {
protected:
    void SetUp() override
    {
        UserServicesTest::SetUp();
        // This name is what the fetch log line prints.
        board.name = "Stage1";
        // userRand is a global hook, so it is pointed at FixedRand for every test, and the two
        // globals are cleared with it.
        userRand = FixedRand;
        fixedRand = 0;
        scores.clear();
    }

    // A fetch and the 121 frames it takes.
    void Fetch(int32_t isUser, int32_t randValue)
    {
        // Set first so the fetch that follows sees this value.
        fixedRand = randValue;
        FetchLeaderboard(&board, isUser);
        // The 121st frame is the first on which a fetch reports 200, as the first test shows.
        Frames(121);
    }

    LeaderboardID board = {};
};

TEST_F(LeaderboardsTest, ABoardFetchYieldsTheTopTwentyAfter121Frames)
{
    FetchLeaderboard(&board, 0);
    // 100 means the fetch is still pending.
    EXPECT_EQ(GetLeaderboardsStatus(), 100);
    EXPECT_EQ(Log(), "DUMMY FetchLeaderboard(Stage1, false)\n");
    // A second fetch while one is pending is refused with a logged error and does not restart the
    // count, since completion still comes 121 frames after the first.
    FetchLeaderboard(&board, 1);
    EXPECT_NE(Log().find("User/Dummy/DummyLeaderboards: FetchLeaderboard() # ERROR Attemped to fetch leaderboard "
                         "when fetch currently in progress. \r\n"),
              std::string::npos);
    // After 120 frames the fetch is still pending and no entry is readable; one more frame
    // completes it.
    Frames(120);
    EXPECT_EQ(GetLeaderboardsStatus(), 100);
    EXPECT_EQ(ReadLeaderboardEntry(1), nullptr);
    Frames(1);
    EXPECT_EQ(GetLeaderboardsStatus(), 200);

    const LeaderboardRange loaded = GetLeaderboardLoadedRange();
    EXPECT_EQ(loaded.start, 1);
    EXPECT_EQ(loaded.length, 20);
    const LeaderboardRange request = GetLeaderboardRequestRange();
    EXPECT_EQ(request.start, 1);
    EXPECT_EQ(request.length, 20);
    for (int32_t rank = 1; rank <= 20; ++rank) {
        const LeaderboardEntry *entry = ReadLeaderboardEntry(rank);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->rank, rank);
        // The dummy scores grow with rank: rank 1 scores 2404 and rank 20 scores 2480.
        EXPECT_EQ(entry->score, 2400 + 4 * rank);
        EXPECT_EQ(entry->status, 200);
        EXPECT_EQ(entry->isUser, 0);
        EXPECT_EQ(entry->userID.length, 13);
    }
    // Ranks are 1-based, and 0 and 21 lie outside the loaded page.
    EXPECT_EQ(ReadLeaderboardEntry(0), nullptr);
    EXPECT_EQ(ReadLeaderboardEntry(21), nullptr);
    EXPECT_EQ(LeaderboardsReservedQuery(), 0);
}

TEST_F(LeaderboardsTest, AUserFetchCentresOnThePlayersRank)
{
    // settingsValues is global, so the name is saved and restored around the change.
    char saved[sizeof(settingsValues.username)];
    memcpy(saved, settingsValues.username, sizeof(saved));
    strcpy(settingsValues.username, "Ada");
    Fetch(1, 499); // user rank 500
    // Rank 500 lands ten rows into a page that starts at 490.
    EXPECT_EQ(GetLeaderboardLoadedRange().start, 490);
    const LeaderboardEntry *mine = ReadLeaderboardEntry(500);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->isUser, 1);
    EXPECT_EQ(Name(*mine), "Ada");
    EXPECT_EQ(ReadLeaderboardEntry(501)->isUser, 0);
    // Only the user's own row carries the name from the settings.
    EXPECT_NE(Name(*ReadLeaderboardEntry(501)), "Ada");
    memcpy(settingsValues.username, saved, sizeof(saved));

    // Ten rows above rank 7 would fall below rank 1, so the page starts at the top instead.
    Fetch(1, 6); // user rank 7: the board starts at the top
    EXPECT_EQ(GetLeaderboardLoadedRange().start, 1);
    EXPECT_EQ(ReadLeaderboardEntry(7)->isUser, 1);
}

TEST_F(LeaderboardsTest, ScoresWrapBelow59999)
{
    // Builds a page by hand through the service's own calls, to reach ranks that no fetch here
    // would load.
    leaderboards->board = &board;
    LeaderboardPage *page = leaderboards->NewPage();
    page->startRank = 14399;
    page->entryCount = 2;
    leaderboards->LinkFirst(page);
    leaderboards->LoadLeaderboardEntries(page);
    // A page's entries stay pending (100) until its fill completes.
    EXPECT_EQ(page->entries[1].status, 100);
    Frames(121);
    // 2400 + 4 × 14399 = 59996; rank 14400 would give 60000, which comes back as 1.
    EXPECT_EQ(page->entries[0].score, 59996);
    EXPECT_EQ(page->entries[1].score, 1);
    EXPECT_EQ(page->status, 200);
}

TEST_F(LeaderboardsTest, RequestedRanges)
{
    struct Case {
        int32_t start, length, type, wantStart, wantLength;
    };
    // Each case gives start, length and type, then the expected request range. A start below 1
    // becomes 1, and a length over 200 or below 1 becomes 200. With type 2, a start of 100 and a
    // length of 150 moves the start up to 50 so the range spans 200 rows.
    for (const Case &c : {Case{0, 500, 1, 1, 200}, Case{100, 150, 2, 50, 200}, Case{100, 50, 2, 100, 50},
                          Case{-5, -1, 1, 1, 200}, Case{7, 9, 3, 7, 9}}) {
        SetLeaderboardEntryRange(c.start, c.length, c.type);
        const LeaderboardRange range = GetLeaderboardRequestRange();
        EXPECT_EQ(range.start, c.wantStart) << c.start << " " << c.length << " " << c.type;
        EXPECT_EQ(range.length, c.wantLength) << c.start << " " << c.length << " " << c.type;
    }
}

TEST_F(LeaderboardsTest, PagingUpStopsAtTheTopAndNeverHoldsMoreThanTenPages)
{
    Fetch(1, 50); // user rank 51: a page from 41
    ASSERT_EQ(GetLeaderboardLoadedRange().start, 41);
    // Asking for ranks above the loaded page links a new page ahead of it after one frame; that
    // page stays pending until its fill ends.
    SetLeaderboardEntryRange(5, 20, 1);
    Frames(1);
    EXPECT_EQ(leaderboards->pages.count, 2);
    EXPECT_EQ(leaderboards->pages.first->startRank, 21);
    EXPECT_EQ(leaderboards->pages.first->atTop, 0);
    EXPECT_EQ(ReadLeaderboardEntry(21)->status, 100);
    Frames(121); // filled on the 121st; the next page is asked for in the frame after
    Frames(1);
    EXPECT_EQ(leaderboards->pages.first->startRank, 1);
    EXPECT_EQ(leaderboards->pages.first->entryCount, 20);
    EXPECT_EQ(leaderboards->pages.first->atTop, 1);
    // The third page fills; loaded ranks 1 to 60 are three pages of 20.
    Frames(200);
    EXPECT_EQ(leaderboards->pages.count, 3);
    EXPECT_EQ(GetLeaderboardLoadedRange().start, 1);
    EXPECT_EQ(GetLeaderboardLoadedRange().length, 60);

    // Downwards without an end in reach: ten pages at most, the top ones dropped.
    SetLeaderboardEntryRange(1, 100000, 3);
    // Twelve rounds of one 121-frame fill plus the frame that asks for the next page.
    Frames(122 * 12);
    // The list is capped at ten pages of 20 rows, hence a loaded length of 200.
    EXPECT_EQ(leaderboards->pages.count, 10);
    EXPECT_EQ(GetLeaderboardLoadedRange().length, 200);
    EXPECT_GT(GetLeaderboardLoadedRange().start, 1);
}

TEST_F(LeaderboardsTest, EventsDueTogetherRunLastQueuedFirst)
{
    // fixedRand is 0 for the first track and 60 for the second, so the two report different ranks.
    TrackScore(&board, 10, RecordScore);
    fixedRand = 60;
    TrackScore(&board, 20, RecordScore);
    // A null callback is still logged and queued; a null board is neither.
    TrackScore(&board, 30, nullptr);
    TrackScore(nullptr, 40, RecordScore);
    EXPECT_EQ(Log(), "User/Dummy/DummyLeaderboards: TrackScore() # TrackScore 10 \r\n\n"
                     "User/Dummy/DummyLeaderboards: TrackScore() # TrackScore 20 \r\n\n"
                     "User/Dummy/DummyLeaderboards: TrackScore() # TrackScore 30 \r\n\n");
    Frames(121);
    // Both fills end on the same frame; the track queued second (score 20) reports first.
    EXPECT_EQ(scores, (std::vector<std::pair<int32_t, int32_t>>{{1, 90}, {1, 30}}));
}

TEST_F(LeaderboardsTest, ASceneLoadOrResetWithAFillPendingFreesThePagesAndCancelsTheFill)
{
    Fetch(0, 0);
    // Asking for 60 rows after a 20-row fetch queues one fill for a second page.
    SetLeaderboardEntryRange(1, 60, 2);
    Frames(1);
    ASSERT_EQ(leaderboards->pages.count, 2);
    ASSERT_EQ(leaderboards->events.size(), 1u);
    // A stage load with that fill outstanding clears the pages, the status and the loaded range at
    // once.
    userCore->StageLoad();
    EXPECT_EQ(leaderboards->pages.count, 0);
    EXPECT_EQ(GetLeaderboardsStatus(), 0);
    EXPECT_EQ(GetLeaderboardLoadedRange().length, 0);
    Frames(200); // the cancelled fill must not touch the freed page
    EXPECT_TRUE(leaderboards->events.empty());

    Fetch(0, 0);
    SetLeaderboardEntryRange(1, 60, 2);
    Frames(1);
    // ResetLeaderboardInfo does the same as a stage load when a fill is pending.
    ResetLeaderboardInfo();
    EXPECT_EQ(leaderboards->pages.count, 0);
    Frames(200);
    EXPECT_EQ(ReadLeaderboardEntry(1), nullptr);
}

} // namespace
