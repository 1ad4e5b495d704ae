#include "Core/Storage.hpp"

#include <cstdlib>
#include <cstring>

#include "Core/DataPack.hpp"

const uint32_t storagePoolSizes[STORAGE_POOL_COUNT] = {
    24 * 1024 * 1024, // PoolStage
    8 * 1024 * 1024,  // PoolMusic
    32 * 1024 * 1024, // PoolSfx
    2 * 1024 * 1024,  // PoolStrings
    8 * 1024 * 1024,  // PoolTemp
};

StoragePool storagePools[STORAGE_POOL_COUNT];
int32_t storageInitFailPool = -1;

namespace {

constexpr uint32_t HEADER_WORDS = sizeof(StorageBlockHeader) / 4;

// Owner variables may be declared with any pointer type; they are read and written as raw
// pointer-sized values so that no type is assumed for them.
inline void *ReadOwner(void **owner)
{
    void *value;
    memcpy(&value, owner, sizeof(value));
    return value;
}

inline void WriteOwner(void **owner, const void *value)
{
    memcpy(owner, &value, sizeof(value));
}

inline bool ValidPool(int32_t pool) { return pool >= 0 && pool < STORAGE_POOL_COUNT; }

inline StorageBlockHeader *HeaderAt(StoragePool &pool, uint32_t word)
{
    return reinterpret_cast<StorageBlockHeader *>(pool.data + word);
}

inline uint32_t BlockWords(const StorageBlockHeader *header) { return HEADER_WORDS + header->blockSize / 4; }

// Appends an owner; the caller has checked that the table has room.
void RegisterOwner(StoragePool &pool, int32_t poolId, void **owner, uint32_t *payload)
{
    pool.entries[pool.entryCount] = owner;
    pool.dataPointers[pool.entryCount] = payload;
    pool.entryCount++;
    if (pool.entryCount >= STORAGE_ENTRY_COUNT)
        CleanStorageTable(poolId);
}

// Moves the non-null entries down over the null ones, keeping their order. Entries from
// entryCount on are always empty, so only the places the packing vacates are cleared.
void PackOwnerTable(StoragePool &pool)
{
    const uint32_t count = pool.entryCount < STORAGE_ENTRY_COUNT ? pool.entryCount : STORAGE_ENTRY_COUNT;
    uint32_t kept = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (!pool.entries[i])
            continue;
        pool.entries[kept] = pool.entries[i];
        pool.dataPointers[kept] = pool.dataPointers[i];
        ++kept;
    }
    for (uint32_t i = kept; i < count; ++i) {
        pool.entries[i] = nullptr;
        pool.dataPointers[i] = nullptr;
    }
    pool.entryCount = kept;
}

// Every pool's memory goes back to the heap and every pool is emptied.
void FreePools()
{
    for (int32_t p = 0; p < STORAGE_POOL_COUNT; ++p) {
        StoragePool &pool = storagePools[p];
        free(pool.data);
        pool.data = nullptr;
        pool.size = 0;
        ResetStorage(p);
    }
}

} // namespace

bool32 InitStorage()
{
    FreePools();

    for (int32_t p = 0; p < STORAGE_POOL_COUNT; ++p) {
        StoragePool &pool = storagePools[p];
        if (p != storageInitFailPool)
            pool.data = static_cast<uint32_t *>(malloc(storagePoolSizes[p]));
        if (!pool.data)
            return 0;
        pool.size = storagePoolSizes[p];
    }
    return 1;
}

void ReleaseStorage()
{
    FreePools();
    // The in-memory images of the data packs go back to the heap at the same time.
    UnloadDataPacks();
}

void ResetStorage(int32_t pool)
{
    if (!ValidPool(pool))
        return;
    StoragePool &target = storagePools[pool];
    // Entries from entryCount on are already empty.
    const uint32_t count = target.entryCount < STORAGE_ENTRY_COUNT ? target.entryCount : STORAGE_ENTRY_COUNT;
    memset(target.entries, 0, count * sizeof(target.entries[0]));
    memset(target.dataPointers, 0, count * sizeof(target.dataPointers[0]));
    target.usedWords = 0;
    target.entryCount = 0;
}

int32_t FindStoragePool(const void *payload)
{
    if (!payload)
        return -1;
    const uint8_t *address = static_cast<const uint8_t *>(payload);
    for (int32_t p = 0; p < STORAGE_POOL_COUNT; ++p) {
        const StoragePool &pool = storagePools[p];
        if (!pool.data || pool.usedWords < HEADER_WORDS)
            continue;
        const uint8_t *first = reinterpret_cast<const uint8_t *>(pool.data + HEADER_WORDS);
        const uint8_t *end = reinterpret_cast<const uint8_t *>(pool.data + pool.usedWords);
        if (address >= first && address <= end)
            return p;
    }
    return -1;
}

void AllocStorage(void **owner, uint32_t size, int32_t poolId, bool32 clear)
{
    if (!owner)
        return;
    WriteOwner(owner, nullptr);
    if (!ValidPool(poolId))
        return;

    StoragePool &pool = storagePools[poolId];
    if (!pool.data)
        return;

    // Every size is worked out in 64 bits: a request near 4 GiB must be refused, not wrap.
    uint64_t rounded = (uint64_t(size) + 7) & ~uint64_t(7);
    // A full owner table may hold owners that have let go since it filled: drop those first.
    if (pool.entryCount >= STORAGE_ENTRY_COUNT)
        CleanStorageTable(poolId);
    if (pool.entryCount >= STORAGE_ENTRY_COUNT)
        return;

    auto fits = [&] { return uint64_t(pool.usedWords) * 4 + sizeof(StorageBlockHeader) + rounded < pool.size; };
    if (!fits()) {
        CompactStorage(poolId);
        if (!fits()) {
            if (pool.entryCount >= STORAGE_ENTRY_COUNT)
                CleanStorageTable(poolId);
            return;
        }
    }

    uint32_t headerWord = pool.usedWords;
    StorageBlockHeader *header = HeaderAt(pool, headerWord);
    header->inUse = 1;
    header->poolId = uint32_t(poolId);
    header->dataOffset = headerWord + HEADER_WORDS;
    header->blockSize = uint32_t(rounded);
    pool.usedWords += HEADER_WORDS + uint32_t(rounded / 4);

    uint32_t *payload = pool.data + header->dataOffset;
    WriteOwner(owner, payload);
    RegisterOwner(pool, poolId, owner, payload);

    if (clear == 1)
        memset(payload, 0, size_t(rounded));
}

void ShareStorage(void **owner, void **source)
{
    if (!owner || !source)
        return;
    if (owner == source)
        return;

    void *payload = ReadOwner(source);
    int32_t poolId = FindStoragePool(payload);
    if (poolId < 0) {
        WriteOwner(owner, nullptr);
        return;
    }

    StoragePool &pool = storagePools[poolId];
    if (pool.entryCount >= STORAGE_ENTRY_COUNT)
        CleanStorageTable(poolId);
    if (pool.entryCount >= STORAGE_ENTRY_COUNT) {
        // An alias nobody knows of would be left pointing into memory that moves.
        WriteOwner(owner, nullptr);
        return;
    }

    WriteOwner(owner, payload);
    RegisterOwner(pool, poolId, owner, static_cast<uint32_t *>(payload));
}

void TransferStorage(void **owner, void **source)
{
    if (!owner || !source || owner == source)
        return;

    void *payload = ReadOwner(source);
    int32_t poolId = FindStoragePool(payload);
    if (poolId < 0) {
        WriteOwner(owner, nullptr);
        WriteOwner(source, nullptr);
        return;
    }

    StoragePool &pool = storagePools[poolId];
    bool moved = false;
    for (uint32_t i = 0; i < pool.entryCount; ++i) {
        if (pool.entries[i] == source && pool.dataPointers[i] == payload) {
            pool.entries[i] = owner;
            moved = true;
        }
    }

    if (moved)
        WriteOwner(owner, payload);
    else
        ShareStorage(owner, source);
    WriteOwner(source, nullptr);
}

void FreeStorage(void **owner)
{
    if (!owner)
        return;
    void *payload = ReadOwner(owner);
    if (!payload)
        return;

    WriteOwner(owner, nullptr);
    int32_t poolId = FindStoragePool(payload);
    if (poolId < 0)
        return;

    StoragePool &pool = storagePools[poolId];
    for (uint32_t i = 0; i < pool.entryCount; ++i) {
        void **entry = pool.entries[i];
        if (!entry)
            continue;
        if (entry == owner || ReadOwner(entry) == payload) {
            WriteOwner(entry, nullptr);
            pool.entries[i] = nullptr;
        }
    }
    PackOwnerTable(pool);

    StorageBlockHeader *header = reinterpret_cast<StorageBlockHeader *>(static_cast<uint8_t *>(payload) - sizeof(StorageBlockHeader));
    header->inUse = 0;
}

void CleanStorageTable(int32_t poolId)
{
    if (!ValidPool(poolId))
        return;
    StoragePool &pool = storagePools[poolId];
    for (uint32_t i = 0; i < pool.entryCount; ++i) {
        void **entry = pool.entries[i];
        if (entry && ReadOwner(entry) != pool.dataPointers[i])
            pool.entries[i] = nullptr;
    }
    PackOwnerTable(pool);
}

void CompactStorage(int32_t poolId)
{
    if (!ValidPool(poolId))
        return;
    CleanStorageTable(poolId);

    StoragePool &pool = storagePools[poolId];
    if (!pool.data || pool.usedWords == 0)
        return;

    // Mark and slide: live blocks are copied down over the dead ones.
    uint32_t readPos = 0;
    uint32_t writePos = 0;
    uint32_t freed = 0;
    while (readPos + HEADER_WORDS <= pool.usedWords) {
        StorageBlockHeader *header = HeaderAt(pool, readPos);
        uint32_t words = BlockWords(header);
        if (readPos + words > pool.usedWords)
            break; // a damaged header: keep what lies before it

        uint32_t *address = pool.data + header->dataOffset;
        bool live = false;
        for (uint32_t i = 0; i < pool.entryCount; ++i) {
            if (pool.dataPointers[i] == address) {
                live = true;
                break;
            }
        }
        header->inUse = live ? 1 : 0;

        if (live) {
            if (writePos < readPos)
                memmove(pool.data + writePos, pool.data + readPos, size_t(words) * 4);
            writePos += words;
        } else {
            freed += words;
        }
        readPos += words;
    }

    if (freed == 0)
        return;
    pool.usedWords = writePos;
    if (pool.usedWords == 0)
        return;

    // Rewrite the owners of every block that now lies elsewhere.
    uint32_t pos = 0;
    while (pos + HEADER_WORDS <= pool.usedWords) {
        StorageBlockHeader *header = HeaderAt(pool, pos);
        uint32_t *oldAddress = pool.data + header->dataOffset;
        uint32_t *newAddress = pool.data + pos + HEADER_WORDS;
        if (oldAddress != newAddress) {
            for (uint32_t i = 0; i < pool.entryCount; ++i) {
                if (pool.dataPointers[i] == oldAddress && pool.entries[i]) {
                    WriteOwner(pool.entries[i], newAddress);
                    pool.dataPointers[i] = newAddress;
                }
            }
        }
        header->dataOffset = pos + HEADER_WORDS;
        pos += BlockWords(header);
    }
}
