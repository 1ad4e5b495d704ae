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

// A load request reads the file and, when it starts like a zlib stream (deflate at the default or
// the fastest level) and the buffer holds more than 3 bytes, inflates it into the buffer. The
// whole stream is read for that, up to the largest a buffer's worth of data compresses to, so a
// save that compression made larger than its data still loads back. When inflation fails the
// buffer keeps the file's first bytes as read.
bool32 LoadRequestedFile(UserFileRequest &request)
{
    const uint32_t size = request.buffer ? request.size : 0;
    const uLong bound = compressBound(size);
    std::vector<uint8_t> file(bound > size ? bound : size);
    uint32_t read = 0;
    if (!LoadUserFileCounted(request.name.c_str(), file.data(), (uint32_t)file.size(), &read))
        return 0;
    uint8_t *bytes = (uint8_t *)request.buffer;
    const uint32_t kept = read < size ? read : size;
    if (kept)
        memcpy(bytes, file.data(), kept);
    userFileLoadedSize = kept;
    if (size <= 3 || read < 2 || file[0] != 0x78 || (file[1] != 0x01 && file[1] != 0x9C))
        return 1;

    uLongf inflatedSize = size;
    if (uncompress(bytes, &inflatedSize, file.data(), read) != Z_OK) {
        memset(bytes, 0, size);
        memcpy(bytes, file.data(), kept);
        PrintLog(LogNormal, "WARNING: User file %s could not be inflated; its bytes are kept as read",
                 request.name.c_str());
        return 1;
    }
    memset(bytes + inflatedSize, 0, size - inflatedSize);
    userFileLoadedSize = (uint32_t)inflatedSize;
    return 1;
}

} // namespace

int32_t CarryOutUserFileRequest(UserFileRequest &request)
{
    switch (request.type) {
        case UserFileLoad:
            userFileLoadedSize = 0;
            userFileLoadedBuffer = request.buffer;
            return LoadRequestedFile(request) ? 200 : 404;
        case UserFileSave: {
            int32_t status = 500;
            if (!request.compressFailed && SaveUserFile(request.name.c_str(), request.buffer, request.size))
                status = 200;
            request.owned = std::vector<uint8_t>();
            request.buffer = nullptr;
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
        const int32_t status = CarryOutUserFileRequest(request);
        if (request.callback)
            request.callback(status);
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

bool32 DummyUserStorage::TryLoadUserFile(const char *name, void *buffer, uint32_t size, ServiceCallback callback)
{
    if (buffer)
        memset(buffer, 0, size);
    if (noSave) {
        PrintLog(LogNormal, "%s: TryLoadUserFile() # TryLoadUserFile(%s, ...) failing due to noSave \r\n",
                 StorageSource, name ? name : "");
        userFileLoadedSize = 0;
        userFileLoadedBuffer = buffer;
        if (callback)
            callback(500);
        return 0;
    }
    UserFileRequest &request = requests.emplace_back();
    request.callback = callback;
    request.type = UserFileLoad;
    request.name = RequestName(name);
    request.buffer = buffer;
    request.size = buffer ? size : 0;
    request.delay = SystemValue("SYSTEM_USERSTORAGE_STORAGE_LOAD_TIME");
    return 1;
}

bool32 DummyUserStorage::TrySaveUserFile(const char *name, void *buffer, uint32_t size, ServiceCallback callback,
                                         bool32 compressed)
{
    if (noSave) {
        PrintLog(LogNormal, "%s: TrySaveUserFile() # TrySaveUserFile(%s, ...) failing due to noSave \r\n",
                 StorageSource, name ? name : "");
        if (callback)
            callback(500);
        return 0;
    }
    UserFileRequest &request = requests.emplace_back();
    request.callback = callback;
    request.type = UserFileSave;
    request.name = RequestName(name);
    request.delay = SystemValue("SYSTEM_USERSTORAGE_STORAGE_SAVE_TIME");
    if (!buffer)
        size = 0;
    if (compressed) {
        uLongf packedSize = compressBound(size);
        request.owned.resize(packedSize);
        if (compress2(request.owned.data(), &packedSize, (const Bytef *)buffer, size, Z_DEFAULT_COMPRESSION) != Z_OK) {
            PrintLog(LogNormal, "WARNING: User file %s could not be compressed", request.name.c_str());
            request.compressFailed = true;
            packedSize = 0;
        }
        request.owned.resize(packedSize);
        request.buffer = request.owned.data();
        request.size = (uint32_t)packedSize;
    }
    else {
        request.buffer = buffer;
        request.size = size;
    }
    return 1;
}

bool32 DummyUserStorage::TryDeleteUserFile(const char *name, ServiceCallback callback)
{
    if (noSave) {
        PrintLog(LogNormal, "%s: TryDeleteUserFile() # TryDeleteUserFile(%s, ...) failing due to noSave \r\n",
                 StorageSource, name ? name : "");
        if (callback)
            callback(500);
        return 1;
    }
    UserFileRequest &request = requests.emplace_back();
    request.callback = callback;
    request.type = UserFileDelete;
    request.name = RequestName(name);
    request.delay = SystemValue("SYSTEM_USERSTORAGE_STORAGE_DELETE_TIME");
    return 1;
}

void DummyUserStorage::ReleaseRequestsInto(const Platform::LibraryImage &image)
{
    for (UserFileRequest &request : requests) {
        const bool callbackInside = request.callback && ImageHolds(image, (const void *)request.callback, 1);
        const bool bufferInside = request.buffer && request.size && request.buffer != request.owned.data() &&
                                  ImageHolds(image, request.buffer, request.size);
        if (!callbackInside && !bufferInside)
            continue;
        // What a save would write is in the buffer now: the library cannot change it any more.
        if (bufferInside) {
            const uint8_t *bytes = (const uint8_t *)request.buffer;
            request.owned.assign(bytes, bytes + request.size);
            request.buffer = request.owned.data();
        }
        if (callbackInside)
            request.callback = nullptr;
        PrintLog(LogNormal, "User file request for %s outlives its library:%s%s", request.name.c_str(),
                 callbackInside ? " its callback is dropped" : "",
                 bufferInside ? (callbackInside ? ", its data copied" : " its data is copied") : "");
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
