#pragma once
// The local leaderboard service: made-up boards whose scores follow the rank, delivered
// SYSTEM_LEADERBOARD_LOAD_TIME frames after they are asked for; scores get a random rank.

#include "User/Leaderboards.hpp"

class DummyLeaderboards : public UserLeaderboards {
public:
    void StageLoad() override;
    void FrameInit() override;
    void OnEvent() override;
    int32_t ReservedQuery() override;
    void FetchLeaderboard(LeaderboardID *board, int32_t isUser) override;
    void LoadLeaderboardEntries(LeaderboardPage *page) override;
    void TrackScore(LeaderboardID *board, int32_t score, ScoreCallback callback, const void *origin) override;
    int32_t GetLeaderboardsStatus() override;

private:
    void LoadMoreLeaderboardEntries();
    void FillPage(LeaderboardPage *page);
    void RunEvent(const LeaderboardEvent &event);
};

// The names given to the other players' entries.
extern const char *const placeholderPlayerNames[100];
