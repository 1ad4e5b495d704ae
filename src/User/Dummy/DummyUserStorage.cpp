#include "User/Dummy/DummyUserStorage.hpp"

#include <zlib.h>

#include <cstring>

#include "Core/EngineStrings.hpp"
#include "Core/Log.hpp"
#include "Core/Settings.hpp"
#include "User/Dummy/DummyCore.hpp"
#include "User/UserFiles.hpp"

const char *const placeholderUserName = "Player";

namespace {

constexpr const char *StorageSource = "User/Dummy/DummyStorage";

int32_t SystemValue(const char *name)
{
    return GetSystemValue(HashSystemValueName(name));
}

std::string RequestName(const char *name)
{
    return name ? std::string(name, strnlen(name, USER_FILE_NAME_SIZE)) : std::string();
}

// A load request reads the file into its own bytes, size of them, and, when it starts like a zlib
// stream (deflate at the default or the fastest level) and the buffer holds more than 3 bytes,
// inflates it there. The whole stream is read for that, up to the largest a buffer's worth of data
// compresses to, so a save that compression made larger than its data still loads back. When
// inflation fails the bytes are the file's first bytes as read. filled: how many of the bytes the
// caller's buffer takes (what was read, or all of them once inflation was tried). False when the
// file did not open.
bool LoadRequestedFile(UserFileRequest &request, uint32_t *filled)
{
    const uint32_t size = request.size;
    const uLong bound = compressBound(size);
    std::vector<uint8_t> file(bound > size ? bound : size);
    uint32_t read = 0;
    if (!LoadUserFileCounted(request.name.c_str(), file.data(), (uint32_t)file.size(), &read))
        return false;
    request.data.assign(size, 0);
    uint8_t *bytes = request.data.data();
    const uint32_t kept = read < size ? read : size;
    if (kept)
        memcpy(bytes, file.data(), kept);
    userFileLoadedSize = kept;
    *filled = kept;
    if (size <= 3 || read < 2 || file[0] != 0x78 || (file[1] != 0x01 && file[1] != 0x9C))
        return true;

    *filled = size;
    uLongf inflatedSize = size;
    if (uncompress(bytes, &inflatedSize, file.data(), read) != Z_OK) {
        memset(bytes, 0, size);
        memcpy(bytes, file.data(), kept);
        PrintLog(LogNormal, "WARNING: User file %s could not be inflated; its bytes are kept as read",
                 request.name.c_str());
        return true;
    }
    memset(bytes + inflatedSize, 0, size - inflatedSize);
    userFileLoadedSize = (uint32_t)inflatedSize;
    return true;
}

// The request reports to nobody and fills nothing from now on: the code or memory it came with is
// gone or about to go.
void DropRequestReports(UserFileRequest &request)
{
    if (!request.callback && !request.target)
        return;
    PrintLog(LogNormal, "User file request for %s outlives the code that made it: it completes%s%s",
             request.name.c_str(), request.callback ? " without its callback" : "",
             request.target ? (request.callback ? " and fills nothing" : " filling nothing") : "");
    request.callback = nullptr;
    request.target = nullptr;
}

} // namespace

int32_t CarryOutUserFileRequest(UserFileRequest &request)
{
    switch (request.type) {
        case UserFileLoad: {
            userFileLoadedSize = 0;
            userFileLoadedBuffer = request.target;
            uint32_t filled = 0;
            const bool opened = LoadRequestedFile(request, &filled);
            if (request.target && filled)
                memcpy(request.target, request.data.data(), filled);
            request.data = std::vector<uint8_t>();
            return opened ? 200 : 404;
        }
        case UserFileSave: {
            int32_t status = 500;
            if (!request.compressFailed && SaveUserFile(request.name.c_str(), request.data.data(), request.size))
                status = 200;
            request.data = std::vector<uint8_t>();
            return status;
        }
        case UserFileDelete: return DeleteUserFile(request.name.c_str()) ? 200 : 500;
        default: return 0;
    }
}

DummyUserStorage::~DummyUserStorage()
{
    // The same order as the frames would have carried them out: the nearest first, and of those
    // falling due together the last queued first.
    while (!requests.empty()) {
        for (size_t r = requests.size(); r-- > 0;) {
            if (requests[r].delay) {
                --requests[r].delay;
                continue;
            }
            UserFileRequest request = std::move(requests[r]);
            requests.erase(requests.begin() + (ptrdiff_t)r);
            if (request.type != UserFileLoad)
                CarryOutUserFileRequest(request);
        }
    }
}

void DummyUserStorage::ProcessFileRequests()
{
    // Requests a callback queues go to the end of the list and wait for the next frame.
    for (size_t r = requests.size(); r-- > 0;) {
        if (requests[r].delay) {
            --requests[r].delay;
            continue;
        }
        UserFileRequest request = std::move(requests[r]);
        requests.erase(requests.begin() + (ptrdiff_t)r);
        // A library that was closed while the request waited takes its code and image with it.
        if (!RequestHomesLoaded(request.homes))
            DropRequestReports(request);
        const int32_t status = CarryOutUserFileRequest(request);
        if (request.callback)
            CallHandedCode(request.callback, status);
    }
}

void DummyUserStorage::FrameInit()
{
    ProcessFileRequests();

    if (authStatus == 100) {
        if (authTime > 0)
            --authTime;
        else
            authStatus = SystemValue("SYSTEM_USERSTORAGE_AUTH_STATUS");
    }
    if (storageStatus == 100) {
        if (storageTime > 0)
            --storageTime;
        else
            storageStatus = SystemValue("SYSTEM_USERSTORAGE_STORAGE_STATUS");
    }
    if (saveStatus == 0) {
        if (authStatus == 500 || storageStatus == 500)
            saveStatus = 500;
        else if (storageStatus == 200)
            saveStatus = 200;
    }
}

void DummyUserStorage::StageLoad()
{
    saveStatus = 0;
}

void DummyUserStorage::OnEvent() {}

int32_t DummyUserStorage::TryAuth()
{
    if (authStatus == 100) {
        PrintLog(LogNormal, "%s: TryAuth() # WARNING TryAuth() when auth currently in progress. \r\n", StorageSource);
    }
    else if (authStatus == 0) {
        authStatus = 100;
        authTime = SystemValue("SYSTEM_USERSTORAGE_AUTH_TIME");
    }
    return authStatus;
}

int32_t DummyUserStorage::TryInitStorage()
{
    if (storageStatus == 100) {
        PrintLog(LogNormal, "%s: TryInitStorage() # WARNING TryInitStorage() when auth currently in progress. \r\n",
                 StorageSource);
    }
    else {
        storageStatus = 100;
        storageTime = SystemValue("SYSTEM_USERSTORAGE_STORAGE_INIT_TIME");
    }
    return storageStatus;
}

bool32 DummyUserStorage::GetUserName(EngineString *name)
{
    InitString(name, settingsValues.username[0] ? settingsValues.username : placeholderUserName, 0);
    return 1;
}

bool32 DummyUserStorage::TryLoadUserFile(const char *name, void *buffer, uint32_t size, ServiceCallback callback,
                                         const void *origin)
{
    if (buffer)
        memset(buffer, 0, size);
    if (noSave) {
        PrintLog(LogNormal, "%s: TryLoadUserFile() # TryLoadUserFile(%s, ...) failing due to noSave \r\n",
                 StorageSource, name ? name : "");
        userFileLoadedSize = 0;
        userFileLoadedBuffer = buffer;
        if (callback)
            CallHandedCode(callback, 500);
        return 0;
    }
    UserFileRequest &request = requests.emplace_back();
    request.callback = callback;
    request.type = UserFileLoad;
    request.name = RequestName(name);
    request.target = buffer;
    request.size = buffer ? size : 0;
    request.origin = origin;
    request.homes = MarkRequestHomes(origin, (const void *)callback, buffer);
    request.delay = SystemValue("SYSTEM_USERSTORAGE_STORAGE_LOAD_TIME");
    return 1;
}

bool32 DummyUserStorage::TrySaveUserFile(const char *name, void *buffer, uint32_t size, ServiceCallback callback,
                                         bool32 compressed, const void *origin)
{
    if (noSave) {
        PrintLog(LogNormal, "%s: TrySaveUserFile() # TrySaveUserFile(%s, ...) failing due to noSave \r\n",
                 StorageSource, name ? name : "");
        if (callback)
            CallHandedCode(callback, 500);
        return 0;
    }
    UserFileRequest &request = requests.emplace_back();
    request.callback = callback;
    request.type = UserFileSave;
    request.name = RequestName(name);
    request.delay = SystemValue("SYSTEM_USERSTORAGE_STORAGE_SAVE_TIME");
    request.origin = origin;
    request.homes = MarkRequestHomes(origin, (const void *)callback, nullptr);
    if (!buffer)
        size = 0;
    // The bytes are taken now: the caller's buffer is free for other use as soon as this returns.
    const Bytef *bytes = (const Bytef *)buffer;
    if (compressed) {
        uLongf packedSize = compressBound(size);
        request.data.resize(packedSize);
        if (compress2(request.data.data(), &packedSize, bytes, size, Z_DEFAULT_COMPRESSION) != Z_OK) {
            PrintLog(LogNormal, "WARNING: User file %s could not be compressed", request.name.c_str());
            request.compressFailed = true;
            packedSize = 0;
        }
        request.data.resize(packedSize);
    }
    else if (size) {
        request.data.assign(bytes, bytes + size);
    }
    request.size = (uint32_t)request.data.size();
    return 1;
}

bool32 DummyUserStorage::TryDeleteUserFile(const char *name, ServiceCallback callback, const void *origin)
{
    if (noSave) {
        PrintLog(LogNormal, "%s: TryDeleteUserFile() # TryDeleteUserFile(%s, ...) failing due to noSave \r\n",
                 StorageSource, name ? name : "");
        if (callback)
            CallHandedCode(callback, 500);
        return 1;
    }
    UserFileRequest &request = requests.emplace_back();
    request.callback = callback;
    request.type = UserFileDelete;
    request.name = RequestName(name);
    request.origin = origin;
    request.homes = MarkRequestHomes(origin, (const void *)callback, nullptr);
    request.delay = SystemValue("SYSTEM_USERSTORAGE_STORAGE_DELETE_TIME");
    return 1;
}

void DummyUserStorage::ReleaseRequestsOf(const std::vector<Platform::LoadedObject> &released)
{
    for (UserFileRequest &request : requests) {
        // The origin is where the table was called from; a library that jumps to the table as its
        // last act leaves its own caller's address there instead, so a callback or a buffer in the
        // released objects marks the request as theirs too.
        const bool fromReleased = (request.origin && ObjectsHold(released, request.origin, 1)) ||
                                  (request.callback && ObjectsHold(released, (const void *)request.callback, 1)) ||
                                  (request.target && ObjectsHold(released, request.target, request.size));
        if (fromReleased)
            DropRequestReports(request);
    }
}

void DummyUserStorage::ResetFailedStatus()
{
    if (authStatus != 200)
        authStatus = 0;
    authTime = 0;
    if (storageStatus != 200)
        storageStatus = 0;
}
