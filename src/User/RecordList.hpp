#pragma once
// The growable list of fixed-size records the platform services keep their queues in (leaderboard
// events, user-file requests) and the user tables their row lists: appending adds a zero-filled
// record at the end, removing one moves the later records down.

#include <vector>

template <typename Record>
using RecordList = std::vector<Record>;
