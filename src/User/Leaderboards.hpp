#pragma once
// Leaderboards: a fetched board is held as a list of pages of up to 20 entries in rank order
// (at most 10 pages), seen by game logic through a view of up to 200 entries; loads complete as
// timed events counted in frames.

#include <cstdint>

#include "KOBU/FunctionTables.hpp"
#include "KOBU/UserServices.hpp"
#include "Platform/Library.hpp"
#include "User/RecordList.hpp"
#include "User/RequestOrigin.hpp"

constexpr int32_t LEADERBOARD_PAGE_ENTRIES = 20;
constexpr int32_t LEADERBOARD_PAGE_LIMIT = 10;
constexpr int32_t LEADERBOARD_VIEW_ENTRIES = 200;
constexpr int32_t LEADERBOARD_NAME_SIZE = 128;

// One page of entries. The entries' strings point at the page's own character arrays, so a page
// holds nothing of the memory pools and lives on the heap until it is freed.
struct LeaderboardPage {
    int32_t status; // 200 once filled
    int32_t startRank;
    int32_t entryCount; // at most 20
    LeaderboardEntry entries[LEADERBOARD_PAGE_ENTRIES];
    uint8_t atTop; // starts at rank 1
    LeaderboardPage *prev;
    LeaderboardPage *next;
    uint16_t nameChars[LEADERBOARD_PAGE_ENTRIES][LEADERBOARD_NAME_SIZE];
    uint16_t idChars[LEADERBOARD_PAGE_ENTRIES][16];
};

struct LeaderboardPageList {
    int32_t count;
    LeaderboardPage *first;
    LeaderboardPage *last;
};

struct LeaderboardView {
    int32_t requestType;
    int32_t requestStart;
    int32_t requestLength;
    int32_t loadedStart;
    int32_t loadedCount;
    LeaderboardEntry *entries[LEADERBOARD_VIEW_ENTRIES];
};

enum LeaderboardEventType : uint8_t {
    LeaderboardFetchDone = 0,
    LeaderboardEntriesLoaded = 1,
    LeaderboardScoreTracked = 2,
    LeaderboardEventCancelled = 0xFF, // its page went away; removed at the next frame
};

struct LeaderboardEvent {
    uint8_t type;
    int32_t delay;
    int32_t isUser;          // fetch done
    LeaderboardPage *page;   // entries loaded
    int32_t rank;            // score tracked
    ScoreCallback callback;  // score tracked
    const void *origin;      // score tracked: the code address that asked for it
    RequestHomes homes;      // score tracked: the objects that code and the callback lay in
};

class UserLeaderboards {
public:
    // Frees every page.
    virtual ~UserLeaderboards();
    virtual void StageLoad() = 0;
    virtual void FrameInit() = 0;
    virtual void OnEvent() = 0;
    virtual int32_t ReservedQuery() = 0;
    virtual void FetchLeaderboard(LeaderboardID *board, int32_t isUser) = 0;
    virtual void LoadLeaderboardEntries(LeaderboardPage *page) = 0;
    // origin: the code address the report came from.
    virtual void TrackScore(LeaderboardID *board, int32_t score, ScoreCallback callback, const void *origin) = 0;
    virtual int32_t GetLeaderboardsStatus() = 0;

    // A new zero-filled page; null when memory runs out.
    LeaderboardPage *NewPage();
    // Unlinks the page when it is linked, cancels its queued fill and frees it.
    void FreePage(LeaderboardPage *page);
    // Frees every linked page.
    void FreeAllPages();
    void LinkFirst(LeaderboardPage *page);
    void LinkLast(LeaderboardPage *page);
    // The view from the linked pages: loaded start and count and the entry pointers in rank order.
    void RebuildView();
    void QueueEvent(const LeaderboardEvent &event);
    // The objects were released: queued score reports that came from their code, or whose
    // callback lies in them, still complete, reporting to nobody.
    void ForgetCallbacksOf(const std::vector<Platform::LoadedObject> &released);

    LeaderboardID *board = nullptr;
    LeaderboardPageList pages = {};
    LeaderboardView view = {};
    int32_t status = 0; // 0 idle, 100 fetching, 200 fetched
    int32_t userRank = 0;
    int32_t isUserBoard = 0;
    RecordList<LeaderboardEvent> events;
};

extern UserLeaderboards *leaderboards;

// Platform-services table operations.
int32_t LeaderboardsReservedQuery();
void FetchLeaderboard(void *board, int32_t isUser);
// Takes its origin from the address it is called from.
void TrackScore(void *board, int32_t score, ScoreCallback callback);
int32_t GetLeaderboardsStatus();
LeaderboardRange GetLeaderboardLoadedRange();
LeaderboardRange GetLeaderboardRequestRange();
void SetLeaderboardEntryRange(int32_t start, int32_t length, int32_t type);
void ResetLeaderboardInfo();
LeaderboardEntry *ReadLeaderboardEntry(int32_t rank);
