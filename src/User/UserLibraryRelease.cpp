/*
 * Passes released objects to each user service that holds pending work: storage requests,
 * user-table callbacks and leaderboard callbacks. An empty list returns at once, and missing
 * services are skipped.
 */
#include "User/UserLibraryRelease.hpp"

#include "User/Leaderboards.hpp"
#include "User/UserDB.hpp"
#include "User/UserStorage.hpp"

void ReleaseUserWorkOf(const std::vector<Platform::LoadedObject> &released)
{
    if (released.empty())
        return;
    if (userStorage)
        userStorage->ReleaseRequestsOf(released);
    ForgetUserDBCallbacksOf(released);
    if (leaderboards)
        leaderboards->ForgetCallbacksOf(released);
}
