#pragma once
// The user-storage service: the player's authorisation, storage and save statuses, and load, save
// and delete requests on user files that complete after a delay and report to a callback.

#include <cstdint>
#include <vector>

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
    // The file requests. origin is the code address the request came from (null for the engine's
    // own), so that the requests of a library can be told apart when it is released.
    virtual bool32 TryLoadUserFile(const char *name, void *buffer, uint32_t size, ServiceCallback callback,
                                   const void *origin) = 0;
    virtual bool32 TrySaveUserFile(const char *name, void *buffer, uint32_t size, ServiceCallback callback,
                                   bool32 compressed, const void *origin) = 0;
    virtual bool32 TryDeleteUserFile(const char *name, ServiceCallback callback, const void *origin) = 0;
    virtual void ResetFailedStatus() = 0;
    // The objects were released (mod libraries and what went with them): requests that came from
    // their code, or whose callback or load buffer lies in them, report to nobody and leave the
    // buffer alone; they are still carried out when due.
    virtual void ReleaseRequestsOf(const std::vector<Platform::LoadedObject> &released) = 0;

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
// The buffer of the load request being reported (the one its caller passed; null when the request
// outlived the library it came from and so filled nothing); set with userFileLoadedSize, and also
// before a refused load's callback runs.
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
// The file requests take their origin from the address they are called from: game logic or a mod
// calling through the table.
int32_t TryLoadUserFile(const char *name, void *buffer, uint32_t size, ServiceCallback callback);
int32_t TrySaveUserFile(const char *name, void *buffer, uint32_t size, ServiceCallback callback, int32_t compressed);
int32_t TryDeleteUserFile(const char *name, ServiceCallback callback);

// The same requests with their origin given: null for the engine's own work (user tables).
int32_t TryLoadUserFileFrom(const void *origin, const char *name, void *buffer, uint32_t size,
                            ServiceCallback callback);
int32_t TrySaveUserFileFrom(const void *origin, const char *name, void *buffer, uint32_t size,
                            ServiceCallback callback, int32_t compressed);
