#pragma once
// The user-storage service: the player's authorisation, storage and save statuses, and load, save
// and delete requests on user files that complete after a delay and report to a callback.

#include <cstdint>

#include "KOBU/FunctionTables.hpp"
#include "KOBU/Types.hpp"
#include "Platform/Library.hpp"

class UserStorage {
public:
    virtual ~UserStorage() = default;
    virtual void FrameInit() = 0;
    virtual void StageLoad() = 0;
    virtual void OnEvent() = 0;
    virtual int32_t TryAuth() = 0;
    virtual int32_t TryInitStorage() = 0;
    virtual bool32 GetUserName(EngineString *name) = 0;
    virtual bool32 TryLoadUserFile(const char *name, void *buffer, uint32_t size, ServiceCallback callback) = 0;
    virtual bool32 TrySaveUserFile(const char *name, void *buffer, uint32_t size, ServiceCallback callback,
                                   bool32 compressed) = 0;
    virtual bool32 TryDeleteUserFile(const char *name, ServiceCallback callback) = 0;
    virtual void ResetFailedStatus() = 0;
    // Before the library of the image is released: no request keeps a callback or a buffer in it.
    virtual void ReleaseRequestsInto(const Platform::LibraryImage &image) = 0;

    int32_t authStatus = 0;    // 0 idle, 100 in progress, 200 done, 500 failed
    int32_t storageStatus = 0; // the same values
    int32_t saveStatus = 0;    // 0, 100, 200, 403, 500
    int32_t noSave = 0;        // refuse every load, save and delete while set
    int32_t authTime = 0;      // countdowns in frames
    int32_t storageTime = 0;
};

extern UserStorage *userStorage;

// Bytes the load request being reported delivered into its buffer (after inflation when it was
// inflated); set before a load's callback runs.
extern uint32_t userFileLoadedSize;
// The buffer of the load request being reported (the one its caller passed); set with
// userFileLoadedSize, and also before a refused load's callback runs.
extern void *userFileLoadedBuffer;

// Platform-services table operations.
int32_t ResetFailedStatus();
int32_t TryAuth();
int32_t GetAuthStatus();
int32_t GetUserName(EngineString *name);
int32_t TryInitStorage();
int32_t GetStorageStatus();
int32_t GetSaveStatus();
void ResetSaveStatus();
void SetSaveStatusInProgress();
void SetSaveStatusOK();
void SetSaveStatusForbidden();
void SetSaveStatusError();
void SetNoSave(int32_t noSave);
int32_t GetNoSave();
int32_t TryLoadUserFile(const char *name, void *buffer, uint32_t size, ServiceCallback callback);
int32_t TrySaveUserFile(const char *name, void *buffer, uint32_t size, ServiceCallback callback, int32_t compressed);
int32_t TryDeleteUserFile(const char *name, ServiceCallback callback);
