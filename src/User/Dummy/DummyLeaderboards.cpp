/*
 * Simulates leaderboards locally. Requests are queued as events with a countdown of
 * SYSTEM_LEADERBOARD_LOAD_TIME frames, and FrameInit counts them down and runs them. A fetch sets
 * status to 100 until its event sets the status from the system-value table and builds a first
 * page of made-up entries around the user's random rank. While the view asks for rows above or
 * below the loaded pages, more pages are linked and filled the same way. A score report gets a
 * random rank, passed to the caller's callback if that callback's code is still loaded. Entry
 * names and ids are written into each page's own character arrays.
 */
#include "User/Dummy/DummyLeaderboards.hpp"

#include "Core/EngineStrings.hpp"
#include "Core/Log.hpp"
#include "User/Dummy/DummyCore.hpp"
#include "User/UserClock.hpp"
#include "User/UserStorage.hpp"

// Names are picked by an entry's position within its page (e % 100), not by its rank.
const char *const placeholderPlayerNames[100] = {
    "AmberFox", "AmberHeron", "AmberLynx", "AmberOtter", "AmberRaven", "AmberBadger", "AmberFalcon",
    "AmberMarten", "AmberWren", "AmberComet", "BriskFox", "BriskHeron", "BriskLynx", "BriskOtter",
    "BriskRaven", "BriskBadger", "BriskFalcon", "BriskMarten", "BriskWren", "BriskComet", "CobaltFox",
    "CobaltHeron", "CobaltLynx", "CobaltOtter", "CobaltRaven", "CobaltBadger", "CobaltFalcon", "CobaltMarten",
    "CobaltWren", "CobaltComet", "DustyFox", "DustyHeron", "DustyLynx", "DustyOtter", "DustyRaven",
    "DustyBadger", "DustyFalcon", "DustyMarten", "DustyWren", "DustyComet", "EmberFox", "EmberHeron",
    "EmberLynx", "EmberOtter", "EmberRaven", "EmberBadger", "EmberFalcon", "EmberMarten", "EmberWren",
    "EmberComet", "FrostyFox", "FrostyHeron", "FrostyLynx", "FrostyOtter", "FrostyRaven", "FrostyBadger",
    "FrostyFalcon", "FrostyMarten", "FrostyWren", "FrostyComet", "GildedFox", "GildedHeron", "GildedLynx",
    "GildedOtter", "GildedRaven", "GildedBadger", "GildedFalcon", "GildedMarten", "GildedWren", "GildedComet",
    "HazelFox", "HazelHeron", "HazelLynx", "HazelOtter", "HazelRaven", "HazelBadger", "HazelFalcon",
    "HazelMarten", "HazelWren", "HazelComet", "IvoryFox", "IvoryHeron", "IvoryLynx", "IvoryOtter",
    "IvoryRaven", "IvoryBadger", "IvoryFalcon", "IvoryMarten", "IvoryWren", "IvoryComet", "JadeFox",
    "JadeHeron", "JadeLynx", "JadeOtter", "JadeRaven", "JadeBadger", "JadeFalcon", "JadeMarten", "JadeWren",
    "JadeComet",
};

namespace {

constexpr const char *LeaderboardSource = "User/Dummy/DummyLeaderboards";

// The user name the storage service gives, read through a pool string that lives for the process.
EngineString userNameString;

int32_t LoadTime()
{
    return GetSystemValue(HashSystemValueName("SYSTEM_LEADERBOARD_LOAD_TIME"));
}

// The text into the entry's own character array (bytes widened as signed values).
void SetEntryText(EngineString &string, uint16_t *chars, int32_t capacity, const char *text)
{
    // Copying stops at capacity with no terminator; the length field carries the count. Bytes
    // above 0x7F widen with their sign, so 0xE9 becomes 0xFFE9.
    int32_t length = 0;
    for (; text && text[length] && length < capacity; ++length)
        chars[length] = (uint16_t)(int16_t)(int8_t)text[length];
    string.chars = chars;
    string.length = (uint16_t)length;
    string.capacity = (uint16_t)capacity;
}

void SetEntryString(EngineString &string, uint16_t *chars, int32_t capacity, const EngineString &source)
{
    // A source with no characters gives an empty string, and a longer source is cut at capacity.
    int32_t length = source.chars ? source.length : 0;
    if (length > capacity)
        length = capacity;
    for (int32_t c = 0; c < length; ++c)
        chars[c] = source.chars[c];
    string.chars = chars;
    string.length = (uint16_t)length;
    string.capacity = (uint16_t)capacity;
}

const char *BoardName(const LeaderboardID *board)
{
    return board && board->name ? board->name : "";
}

} // namespace

void DummyLeaderboards::StageLoad()
{
    // A stage load drops the board, the status and all pages; queued events are not cleared here.
    board = nullptr;
    status = 0;
    FreeAllPages();
    RebuildView();
}

void DummyLeaderboards::FrameInit()
{
    // Pages are extended before events run, so a page linked here gets its fill event queued this
    // frame with a full delay.
    LoadMoreLeaderboardEntries();
    // A running event may cancel others (their pages freed) or queue new ones at the end; both
    // are safe for this walk from the last event down.
    for (size_t e = events.size(); e-- > 0;) {
        if (events[e].type == LeaderboardEventCancelled) {
            events.erase(events.begin() + (ptrdiff_t)e);
            continue;
        }
        // An event with delay 2 is counted down on two frames and run on the third.
        if (events[e].delay) {
            --events[e].delay;
            continue;
        }
        // The event is copied out before the erase, because the erase destroys the element and
        // RunEvent may add to events.
        const LeaderboardEvent event = events[e];
        events.erase(events.begin() + (ptrdiff_t)e);
        RunEvent(event);
    }
}

void DummyLeaderboards::OnEvent() {}

int32_t DummyLeaderboards::ReservedQuery()
{
    return 0;
}

void DummyLeaderboards::FetchLeaderboard(LeaderboardID *descriptor, int32_t isUser)
{
    if (!descriptor)
        return;
    // Only one fetch runs at a time: 100 is the value this method sets and RunEvent replaces.
    if (status == 100) {
        PrintLog(LogNormal,
                 "%s: FetchLeaderboard() # ERROR Attemped to fetch leaderboard when fetch currently in progress. \r\n",
                 LeaderboardSource);
        return;
    }
    PrintLog(LogNormal, "DUMMY FetchLeaderboard(%s, %s)", BoardName(descriptor), isUser ? "true" : "false");
    board = descriptor;
    FreeAllPages();
    RebuildView();
    isUserBoard = isUser;
    // 1 plus a value from 0 to 9998 gives a rank from 1 to 9999. Other boards get 0, which matches
    // no entry because ranks start at 1.
    userRank = isUser ? 1 + userRand() % 9999 : 0;
    status = 100;
    LeaderboardEvent event = {};
    event.type = LeaderboardFetchDone;
    event.delay = LoadTime();
    event.isUser = isUser;
    QueueEvent(event);
}

void DummyLeaderboards::LoadLeaderboardEntries(LeaderboardPage *page)
{
    if (!page)
        return;
    for (int32_t e = 0; e < page->entryCount && e < LEADERBOARD_PAGE_ENTRIES; ++e) {
        // Entries get status 100 and their ranks right away. Their names and scores come from
        // FillPage when the event runs.
        page->entries[e].status = 100;
        page->entries[e].rank = page->startRank + e;
    }
    LeaderboardEvent event = {};
    event.type = LeaderboardEntriesLoaded;
    event.delay = LoadTime();
    event.page = page;
    QueueEvent(event);
}

void DummyLeaderboards::TrackScore(LeaderboardID *descriptor, int32_t score, ScoreCallback callback,
                                   const void *origin)
{
    if (!descriptor)
        return;
    PrintLog(LogNormal, "%s: TrackScore() # TrackScore %d \r\n", LeaderboardSource, score);
    LeaderboardEvent event = {};
    event.type = LeaderboardScoreTracked;
    event.delay = LoadTime();
    // 30 plus a value from 0 to 60 gives a rank from 30 to 90. The score itself is only logged.
    event.rank = 30 + userRand() % 61;
    event.callback = callback;
    event.origin = origin;
    // The homes are recorded here so that RunEvent can check, before calling, that the callback's
    // code is still loaded.
    event.homes = MarkRequestHomes(origin, (const void *)callback, nullptr);
    QueueEvent(event);
}

int32_t DummyLeaderboards::GetLeaderboardsStatus()
{
    return status;
}

void DummyLeaderboards::FillPage(LeaderboardPage *page)
{
    for (int32_t e = 0; e < page->entryCount && e < LEADERBOARD_PAGE_ENTRIES; ++e) {
        LeaderboardEntry &entry = page->entries[e];
        entry.status = 200;
        entry.rank = page->startRank + e;
        // The score follows the rank and is computed in unsigned arithmetic. Rank 1 gives 2404,
        // and rank 14400 gives 60000 % 59999 = 1.
        entry.score = (int32_t)((uint32_t)entry.rank * 4u + 2400u) % 59999;
        entry.isUser = isUserBoard && entry.rank == userRank;
        if (entry.isUser && userStorage) {
            userStorage->GetUserName(&userNameString);
            SetEntryString(entry.userName, page->nameChars[e], LEADERBOARD_NAME_SIZE, userNameString);
        }
        else {
            SetEntryText(entry.userName, page->nameChars[e], LEADERBOARD_NAME_SIZE, placeholderPlayerNames[e % 100]);
        }
        SetEntryText(entry.userID, page->idChars[e], 16, "DUMMY_USER_ID");
    }
    page->status = 200;
}

void DummyLeaderboards::RunEvent(const LeaderboardEvent &event)
{
    switch (event.type) {
        case LeaderboardFetchDone: {
            status = GetSystemValue(HashSystemValueName("SYSTEM_LEADERBOARD_STATUS"));
            if (status != 200)
                break;
            // For a user rank of 57 the page starts at 47, so the user's row is the 11th. Ranks 1
            // to 10 start the page at 1.
            const int32_t start = event.isUser && userRank > 10 ? userRank - 10 : 1;
            LeaderboardPage *page = NewPage();
            FreeAllPages();
            if (!page)
                break;
            page->startRank = start;
            page->entryCount = LEADERBOARD_PAGE_ENTRIES;
            page->atTop = start == 1;
            FillPage(page);
            LinkFirst(page);
            RebuildView();
            // The request is set to the loaded range, so LoadMoreLeaderboardEntries finds nothing
            // further asked for.
            view.requestStart = view.loadedStart;
            view.requestLength = view.loadedCount;
            break;
        }
        case LeaderboardEntriesLoaded:
            if (event.page) {
                FillPage(event.page);
                RebuildView();
            }
            break;
        case LeaderboardScoreTracked:
            if (!event.callback)
                break;
            // A library closed while the report waited took the callback's code with it.
            if (!RequestHomesLoaded(event.homes)) {
                PrintLog(LogNormal, "Score report outlives its library: its callback is dropped");
                break;
            }
            // The callback receives 1 and the rank drawn in TrackScore.
            CallHandedCode(event.callback, 1, event.rank);
            break;
        default: break;
    }
}

void DummyLeaderboards::LoadMoreLeaderboardEntries()
{
    // Nothing happens without a board, a pending request, or at least one page.
    if (!board || !view.requestType || !pages.first || !pages.last)
        return;
    LeaderboardPage *page = nullptr;
    if (view.requestType == 1) {
        LeaderboardPage *first = pages.first;
        // Stops when the first page already starts at the requested rank, is the top, or is not
        // yet filled (status other than 200). Only one page therefore loads at a time at this end.
        if (first->startRank == view.requestStart || first->atTop || first->status != 200)
            return;
        const int32_t above = first->startRank;
        // When the page limit is reached, the page at the far end is freed first.
        if (pages.count >= LEADERBOARD_PAGE_LIMIT)
            FreePage(pages.last);
        if (!(page = NewPage()))
            return;
        // With above = 5, the new page holds ranks 1 to 4: count 4, marked as the top.
        if (above <= LEADERBOARD_PAGE_ENTRIES) {
            page->startRank = 1;
            page->entryCount = above - 1;
            page->atTop = 1;
        }
        else {
            page->startRank = above - LEADERBOARD_PAGE_ENTRIES;
            page->entryCount = LEADERBOARD_PAGE_ENTRIES;
            page->atTop = above == LEADERBOARD_PAGE_ENTRIES + 1;
        }
        LinkFirst(page);
    }
    else {
        LeaderboardPage *last = pages.last;
        // Growth downward stops when the last page ends at requestStart + requestLength. There is
        // no lower bound on rank.
        if (last->startRank + last->entryCount == view.requestStart + view.requestLength || last->status != 200)
            return;
        const int32_t below = last->startRank + last->entryCount;
        if (pages.count >= LEADERBOARD_PAGE_LIMIT)
            FreePage(pages.first);
        if (!(page = NewPage()))
            return;
        page->startRank = below;
        page->entryCount = LEADERBOARD_PAGE_ENTRIES;
        LinkLast(page);
    }
    // The new page gets placeholder ranks now and is filled when its event runs.
    LoadLeaderboardEntries(page);
    RebuildView();
}
