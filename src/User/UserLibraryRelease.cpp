#include "User/UserLibraryRelease.hpp"

#include "Core/Log.hpp"
#include "User/Leaderboards.hpp"
#include "User/UserDB.hpp"
#include "User/UserStorage.hpp"

void ReleaseUserWorkInto(Platform::LibraryHandle library)
{
    const Platform::LibraryImage image = Platform::FindLibraryImage(library);
    if (image.start == image.end) {
        PrintLog(LogNormal, "WARNING: The image of a library about to be released is unknown; pending user-file "
                            "work is left as it is");
        return;
    }
    if (userStorage)
        userStorage->ReleaseRequestsInto(image);
    ForgetUserDBCallbacksInto(image);
    if (leaderboards)
        leaderboards->ForgetCallbacksInto(image);
}
