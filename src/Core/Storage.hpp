#pragma once
// The five memory pools. A block belongs to the pointer variables that hold it (its owners):
// the pool records each owner's address with the payload address it handed out, keeps the
// block while an owner still holds that address, and rewrites every owner when it compacts.
//
// Replacing a buffer is allocating into the same owner variable; the old block is reclaimed
// by the next compaction. A pointer copied into a variable that is not an owner is not
// rewritten and must not be used across an allocation in the same pool.

#include <cstdint>

#include "KOBU/Types.hpp"

enum StoragePoolId : int32_t {
    PoolStage = 0,   // global variables, class statics, layers, animations, models, legacy stage data
    PoolMusic = 1,   // music stream buffer, file image and decoder work buffer
    PoolSfx = 2,     // sound-effect samples
    PoolStrings = 3, // engine string characters
    PoolTemp = 4,    // short-lived loader buffers
};

constexpr int32_t STORAGE_POOL_COUNT = 5;
constexpr uint32_t STORAGE_ENTRY_COUNT = 4096;

// Capacity in bytes of each pool, in pool order.
extern const uint32_t storagePoolSizes[STORAGE_POOL_COUNT];

// Sits directly in front of every payload; all four are 32-bit words.
struct StorageBlockHeader {
    uint32_t inUse;      // 1 while the block is live
    uint32_t poolId;
    uint32_t dataOffset; // word index of the payload from the pool's data
    uint32_t blockSize;  // payload bytes, a multiple of 8
};

struct StoragePool {
    uint32_t *data;     // pool memory; null before InitStorage and after ReleaseStorage
    uint32_t usedWords; // headers and payloads from the pool start, in 4-byte words
    uint32_t size;      // capacity in bytes; 0 while the pool has no memory
    void **entries[STORAGE_ENTRY_COUNT];         // owner variable addresses
    uint32_t *dataPointers[STORAGE_ENTRY_COUNT]; // payload recorded with each owner
    uint32_t entryCount;
};

static_assert(sizeof(StorageBlockHeader) == 16);

extern StoragePool storagePools[STORAGE_POOL_COUNT];

// Test hook: when set to a pool id, InitStorage acts as if that pool's memory could not be had.
// -1 (the default) lets every pool be created.
extern int32_t storageInitFailPool;

// Creates the five pools in pool order. 1 on success; 0 as soon as one cannot be created
// (the pools taken before it stay taken).
bool32 InitStorage();

// At shutdown: gives the pool memory back, then unloads the data packs (freeing their
// in-memory images). Every pool is left with no data, size 0 and an empty owner table, so
// any later allocation fails cleanly with a null owner.
void ReleaseStorage();

// Empties a pool: no blocks and no owners. The owner variables are not touched; their
// addresses become invalid and the next allocations reuse the memory. Every place that
// throws a pool's contents away goes through this.
void ResetStorage(int32_t pool);

// The owner variable receives a block of size bytes (rounded up to 8) or null when the pool
// has no room even after compacting, or already has 4096 owners. A clear flag of 1 zeroes it.
void AllocStorage(void **owner, uint32_t size, int32_t pool, bool32 clear);

// The owner variable receives the block held by the source variable and becomes a second
// owner of it. When the block cannot take another owner, the owner variable is set to null.
void ShareStorage(void **owner, void **source);

// Hands the block held by source over to owner: the owner takes source's place in the owner
// table and source becomes null. No table entry is added.
void TransferStorage(void **owner, void **source);

// Drops the block the owner variable holds: every owner of it is set to null and unregistered.
void FreeStorage(void **owner);

// Removes owners that no longer hold the block recorded with them.
void CleanStorageTable(int32_t pool);

// Drops dead blocks, slides the live ones towards the pool start and rewrites their owners.
void CompactStorage(int32_t pool);

// The pool a payload address lies in, or -1.
int32_t FindStoragePool(const void *payload);

// Typed owners: any pointer variable can own a block.
template <typename T>
inline void AllocStorage(T **owner, uint32_t size, int32_t pool, bool32 clear)
{
    AllocStorage((void **)owner, size, pool, clear);
}

template <typename T, typename U>
inline void ShareStorage(T **owner, U **source)
{
    ShareStorage((void **)owner, (void **)source);
}

template <typename T, typename U>
inline void TransferStorage(T **owner, U **source)
{
    TransferStorage((void **)owner, (void **)source);
}

template <typename T>
inline void FreeStorage(T **owner)
{
    FreeStorage((void **)owner);
}
