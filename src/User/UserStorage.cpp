/*
 * Platform-table functions that forward to the single userStorage and return 0, or do nothing,
 * while it is null. The getters combine states: a save error shows through the storage status, and
 * noSave reads as a finished save. The save status moves from 0 to 100 through
 * SetSaveStatusInProgress, and then to 200, 403 or 500 only through FinishSaveStatus. The
 * file-request entries record the caller's return address as the origin, so a released library's
 * requests can be told apart.
 */
#include "User/UserStorage.hpp"

#include "User/RequestOrigin.hpp"

UserStorage *userStorage = nullptr;
uint32_t userFileLoadedSize = 0;
void *userFileLoadedBuffer = nullptr;

int32_t ResetFailedStatus()
{
    if (userStorage)
        userStorage->ResetFailedStatus();
    return 0;
}

int32_t TryAuth()
{
    return userStorage ? userStorage->TryAuth() : 0;
}

int32_t GetAuthStatus()
{
    return userStorage ? userStorage->authStatus : 0;
}

int32_t GetUserName(EngineString *name)
{
    return userStorage ? userStorage->GetUserName(name) : 0;
}

int32_t TryInitStorage()
{
    return userStorage ? userStorage->TryInitStorage() : 0;
}

int32_t GetStorageStatus()
{
    if (!userStorage)
        return 0;
    // A failed save overrides the storage status: storage 200 with save 500 reports 500.
    return userStorage->saveStatus == 500 ? 500 : userStorage->storageStatus;
}

int32_t GetSaveStatus()
{
    if (!userStorage)
        return 0;
    // While noSave is set, callers see 200 whatever saveStatus holds.
    return userStorage->noSave ? 200 : userStorage->saveStatus;
}

void ResetSaveStatus()
{
    if (userStorage)
        userStorage->saveStatus = 0;
}

void SetSaveStatusInProgress()
{
    if (userStorage)
        userStorage->saveStatus = 100;
}

namespace {

void FinishSaveStatus(int32_t status)
{
    // Only a save in progress is finished. SetSaveStatusOK followed by SetSaveStatusError keeps
    // 200, and a finish after ResetSaveStatus leaves 0.
    if (userStorage && userStorage->saveStatus == 100)
        userStorage->saveStatus = status;
}

} // namespace

void SetSaveStatusOK()
{
    FinishSaveStatus(200);
}

void SetSaveStatusForbidden()
{
    FinishSaveStatus(403);
}

void SetSaveStatusError()
{
    FinishSaveStatus(500);
}

void SetNoSave(int32_t noSave)
{
    if (userStorage)
        userStorage->noSave = noSave;
}

int32_t GetNoSave()
{
    return userStorage ? userStorage->noSave : 0;
}

int32_t TryLoadUserFileFrom(const void *origin, const char *name, void *buffer, uint32_t size,
                            ServiceCallback callback)
{
    return userStorage ? userStorage->TryLoadUserFile(name, buffer, size, callback, origin) : 0;
}

int32_t TrySaveUserFileFrom(const void *origin, const char *name, void *buffer, uint32_t size,
                            ServiceCallback callback, int32_t compressed)
{
    return userStorage ? userStorage->TrySaveUserFile(name, buffer, size, callback, compressed, origin) : 0;
}

// The table entries are never inlined: the address they return to is in the code that called them.
__attribute__((noinline)) int32_t TryLoadUserFile(const char *name, void *buffer, uint32_t size,
                                                  ServiceCallback callback)
{
    // noinline keeps this function's own frame, so the return address lies in the table caller's
    // code and not in some wrapper here.
    return TryLoadUserFileFrom(RequestOrigin(__builtin_return_address(0)), name, buffer, size, callback);
}

__attribute__((noinline)) int32_t TrySaveUserFile(const char *name, void *buffer, uint32_t size,
                                                  ServiceCallback callback, int32_t compressed)
{
    return TrySaveUserFileFrom(RequestOrigin(__builtin_return_address(0)), name, buffer, size, callback, compressed);
}

__attribute__((noinline)) int32_t TryDeleteUserFile(const char *name, ServiceCallback callback)
{
    // The origin is taken before the null check, because only in this frame does the return
    // address belong to the caller.
    const void *origin = RequestOrigin(__builtin_return_address(0));
    return userStorage ? userStorage->TryDeleteUserFile(name, callback, origin) : 0;
}
