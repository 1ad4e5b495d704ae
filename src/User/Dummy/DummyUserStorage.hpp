#pragma once
// The local user-storage service: authorisation and storage always succeed after their countdown,
// and file requests are carried out on the user files after SYSTEM_USERSTORAGE_STORAGE_*_TIME
// frames, from the last queued to the first when several fall due together.

#include <string>
#include <vector>

#include "User/RecordList.hpp"
#include "User/UserStorage.hpp"

enum UserFileRequestType : int32_t {
    UserFileLoad = 1,
    UserFileSave = 2,
    UserFileDelete = 3,
};

struct UserFileRequest {
    ServiceCallback callback = nullptr;
    int32_t type = 0;
    std::string name;          // as given, at most 64 characters (64 is refused when carried out)
    void *buffer = nullptr;    // the caller's buffer, or owned.data() for a compressed save
    uint32_t size = 0;
    int32_t delay = 0;
    std::vector<uint8_t> owned; // the compressed copy a compressed save writes, or the request's own
                                // copy of a buffer whose library was released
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
    bool32 TryLoadUserFile(const char *name, void *buffer, uint32_t size, ServiceCallback callback) override;
    bool32 TrySaveUserFile(const char *name, void *buffer, uint32_t size, ServiceCallback callback,
                           bool32 compressed) override;
    bool32 TryDeleteUserFile(const char *name, ServiceCallback callback) override;
    void ResetFailedStatus() override;
    // Requests stay queued and keep their delay: a callback in the image is dropped, and a buffer
    // in it is copied into the request, which then reads or fills its copy.
    void ReleaseRequestsInto(const Platform::LibraryImage &image) override;

    RecordList<UserFileRequest> requests;

private:
    void ProcessFileRequests();
};

// The user name the service gives when the settings name none.
extern const char *const placeholderUserName;

// Carries out one due request and answers its status (200, 404, 500; 0 for an unknown type).
int32_t CarryOutUserFileRequest(UserFileRequest &request);
