#pragma once
// The local user-storage service: authorisation and storage always succeed after their countdown,
// and file requests are carried out on the user files after SYSTEM_USERSTORAGE_STORAGE_*_TIME
// frames, from the last queued to the first when several fall due together.

#include <string>
#include <vector>

#include "User/RecordList.hpp"
#include "User/RequestOrigin.hpp"
#include "User/UserStorage.hpp"

enum UserFileRequestType : int32_t {
    UserFileLoad = 1,
    UserFileSave = 2,
    UserFileDelete = 3,
};

// A queued request. Its data is its own: a save holds the bytes to write as they were when it was
// queued (compressed for a compressed save), and a load reads into its own bytes and copies them
// into the caller's buffer when it completes.
struct UserFileRequest {
    ServiceCallback callback = nullptr;
    int32_t type = 0;
    std::string name;           // as given, at most 64 characters (64 is refused when carried out)
    void *target = nullptr;     // a load's destination, the caller's buffer; null once the code
                                // that asked for it is released
    uint32_t size = 0;          // a load's buffer size; a save's byte count
    int32_t delay = 0;
    std::vector<uint8_t> data;  // a save's bytes; a load's bytes while it is carried out
    const void *origin = nullptr; // the code address that queued it; null for the engine's own
    RequestHomes homes;           // the objects its origin, callback and buffer lay in
    bool compressFailed = false;
};

class DummyUserStorage : public UserStorage {
public:
    // Saves and deletes still queued are carried out (without their callbacks); loads are dropped.
    ~DummyUserStorage() override;
    void FrameInit() override;
    void StageLoad() override;
    void OnEvent() override;
    int32_t TryAuth() override;
    int32_t TryInitStorage() override;
    bool32 GetUserName(EngineString *name) override;
    bool32 TryLoadUserFile(const char *name, void *buffer, uint32_t size, ServiceCallback callback,
                           const void *origin) override;
    bool32 TrySaveUserFile(const char *name, void *buffer, uint32_t size, ServiceCallback callback,
                           bool32 compressed, const void *origin) override;
    bool32 TryDeleteUserFile(const char *name, ServiceCallback callback, const void *origin) override;
    void ResetFailedStatus() override;
    // Requests stay queued and keep their delay. One that came from the released code, or whose
    // callback or load buffer lies in it, loses its callback and, for a load, its buffer: a save
    // still writes its bytes, a delete still deletes, a load reads and keeps nothing.
    // A request carried out after an object its homes name went (a library its mod closed
    // itself) is treated the same way, with the same log line.
    void ReleaseRequestsOf(const std::vector<Platform::LoadedObject> &released) override;

    RecordList<UserFileRequest> requests;

private:
    void ProcessFileRequests();
};

// The user name the service gives when the settings name none.
extern const char *const placeholderUserName;

// Carries out one due request and answers its status (200, 404, 500; 0 for an unknown type).
int32_t CarryOutUserFileRequest(UserFileRequest &request);
