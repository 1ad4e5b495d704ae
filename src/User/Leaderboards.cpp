/*
 * Keeps the leaderboard service's shared page list, view and event queue, and forwards the
 * platform-services table operations to the service held in leaderboards, answering zero, null or
 * an empty range while none is set. Pages form a doubly linked list whose ends and count are kept
 * in step by FreePage, LinkFirst and LinkLast. RebuildView gathers the linked pages' entries, in
 * list order, into the view that ReadLeaderboardEntry indexes by rank. Freeing a page also cancels
 * any queued fill that names it, so a later event does not write into it.
 */
#include "User/Leaderboards.hpp"

#include <new>

#include "Core/Log.hpp"
#include "User/RequestOrigin.hpp"

UserLeaderboards *leaderboards = nullptr;

UserLeaderboards::~UserLeaderboards()
{
    FreeAllPages();
}

LeaderboardPage *UserLeaderboards::NewPage()
{
    return new (std::nothrow) LeaderboardPage{};
}

void UserLeaderboards::FreePage(LeaderboardPage *page)
{
    if (!page)
        return;
    // A page counts as linked when it has a neighbour or is the only page at the head. A page
    // fresh from NewPage has none of these, so only its memory is freed and the count is left
    // alone.
    const bool linked = page->prev || page->next || pages.first == page;
    // Each neighbour pointer, or the list end where there is no neighbour, is pointed past the
    // page. Unlinking the only page leaves first and last null.
    if (linked) {
        (page->prev ? page->prev->next : pages.first) = page->next;
        (page->next ? page->next->prev : pages.last) = page->prev;
        --pages.count;
    }
    // Fills naming this page are turned into cancelled events with no page rather than erased;
    // other event types are left untouched.
    for (LeaderboardEvent &event : events) {
        if (event.type == LeaderboardEntriesLoaded && event.page == page) {
            event.type = LeaderboardEventCancelled;
            event.page = nullptr;
        }
    }
    delete page;
}

void UserLeaderboards::FreeAllPages()
{
    // Each FreePage call moves pages.first on, so the loop ends once the list is empty; the reset
    // then leaves first, last and count at zero whatever they held.
    while (pages.first)
        FreePage(pages.first);
    pages = {};
}

void UserLeaderboards::LinkFirst(LeaderboardPage *page)
{
    // In an empty list the page becomes last as well as first; otherwise the old head points back
    // at it.
    page->prev = nullptr;
    page->next = pages.first;
    (pages.first ? pages.first->prev : pages.last) = page;
    pages.first = page;
    ++pages.count;
}

void UserLeaderboards::LinkLast(LeaderboardPage *page)
{
    // Mirrors LinkFirst: in an empty list the page becomes first as well as last.
    page->next = nullptr;
    page->prev = pages.last;
    (pages.last ? pages.last->next : pages.first) = page;
    pages.last = page;
    ++pages.count;
}

void UserLeaderboards::RebuildView()
{
    // Every slot is cleared first, so slots past the new count hold null, not pointers into pages
    // freed since the last build.
    for (LeaderboardEntry *&entry : view.entries)
        entry = nullptr;
    // Ranks in the view run on from the head page's startRank through the entries in list order.
    // For example, a head at rank 21 followed by pages of 20 and 5 entries gives ranks 21 to 45 in
    // slots 0 to 24. With no pages the start and count are 0.
    view.loadedStart = pages.first ? pages.first->startRank : 0;
    int32_t count = 0;
    for (LeaderboardPage *page = pages.first; page; page = page->next) {
        // entryCount is capped at the page size. Entries past the 200th in total stay in their
        // pages but are not in the view.
        for (int32_t e = 0; e < page->entryCount && e < LEADERBOARD_PAGE_ENTRIES; ++e) {
            if (count < LEADERBOARD_VIEW_ENTRIES)
                view.entries[count++] = &page->entries[e];
        }
    }
    view.loadedCount = count;
}

void UserLeaderboards::QueueEvent(const LeaderboardEvent &event)
{
    events.push_back(event);
}

void UserLeaderboards::ForgetCallbacksOf(const std::vector<Platform::LoadedObject> &released)
{
    // Only events with a callback are checked. When the origin is null, the callback's address
    // alone decides.
    for (LeaderboardEvent &event : events) {
        if (event.callback && ((event.origin && ObjectsHold(released, event.origin, 1)) ||
                               ObjectsHold(released, (const void *)event.callback, 1))) {
            event.callback = nullptr;
            PrintLog(LogNormal, "Score report outlives its library: its callback is dropped");
        }
    }
}

int32_t LeaderboardsReservedQuery()
{
    return leaderboards ? leaderboards->ReservedQuery() : 0;
}

void FetchLeaderboard(void *board, int32_t isUser)
{
    if (leaderboards)
        leaderboards->FetchLeaderboard((LeaderboardID *)board, isUser);
}

// Never inlined: the address it returns to is in the code that called it.
__attribute__((noinline)) void TrackScore(void *board, int32_t score, ScoreCallback callback)
{
    // The return address lies in the code that called TrackScore. RequestOrigin replaces it with
    // the running mod code when that address lies in the program itself.
    const void *origin = RequestOrigin(__builtin_return_address(0));
    if (leaderboards)
        leaderboards->TrackScore((LeaderboardID *)board, score, callback, origin);
}

int32_t GetLeaderboardsStatus()
{
    return leaderboards ? leaderboards->GetLeaderboardsStatus() : 0;
}

LeaderboardRange GetLeaderboardLoadedRange()
{
    if (!leaderboards)
        return {0, 0};
    return {leaderboards->view.loadedStart, leaderboards->view.loadedCount};
}

LeaderboardRange GetLeaderboardRequestRange()
{
    if (!leaderboards)
        return {0, 0};
    return {leaderboards->view.requestStart, leaderboards->view.requestLength};
}

void SetLeaderboardEntryRange(int32_t start, int32_t length, int32_t type)
{
    if (!leaderboards)
        return;
    LeaderboardView &view = leaderboards->view;
    view.requestType = type;
    switch (type) {
        case 1:
            // The comparison is unsigned, so a negative length also becomes 200 (for example, -1
            // compares as 0xFFFFFFFF). A start below 1 becomes 1.
            view.requestStart = start < 1 ? 1 : start;
            view.requestLength = (uint32_t)length > (uint32_t)LEADERBOARD_VIEW_ENTRIES ? LEADERBOARD_VIEW_ENTRIES : length;
            break;
        case 2: {
            // The end rank start+length stays fixed, and the arithmetic is done unsigned so that
            // it wraps. When length minus start is below 200, the start moves to 200 ranks before
            // that end. For example, start 10 and length 30 give end 40, requestStart -160 and
            // requestLength 200.
            const int32_t end = (int32_t)((uint32_t)start + (uint32_t)length);
            view.requestStart = (uint32_t)length - (uint32_t)start >= (uint32_t)LEADERBOARD_VIEW_ENTRIES
                                    ? start
                                    : (int32_t)((uint32_t)end - (uint32_t)LEADERBOARD_VIEW_ENTRIES);
            view.requestLength = (int32_t)((uint32_t)end - (uint32_t)view.requestStart);
            break;
        }
        default:
            // Any other type keeps start and length exactly as given.
            view.requestStart = start;
            view.requestLength = length;
            break;
    }
}

void ResetLeaderboardInfo()
{
    if (!leaderboards)
        return;
    // The pages are freed, cancelling their queued fills, and then the view is rebuilt so that it
    // holds no pointers into them; status 0 is idle.
    leaderboards->status = 0;
    leaderboards->board = nullptr;
    leaderboards->FreeAllPages();
    leaderboards->RebuildView();
}

LeaderboardEntry *ReadLeaderboardEntry(int32_t rank)
{
    if (!leaderboards)
        return nullptr;
    const LeaderboardView &view = leaderboards->view;
    // The offset is taken in 64 bits so that a rank far from loadedStart cannot overflow. For
    // example, loadedStart 21 and rank 25 read slot 4; ranks outside the loaded span give null.
    const int64_t position = (int64_t)rank - view.loadedStart;
    if (position < 0 || position >= view.loadedCount || position >= LEADERBOARD_VIEW_ENTRIES)
        return nullptr;
    return view.entries[position];
}
