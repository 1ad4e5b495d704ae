/*
 * Tests the pool allocator declared in Core/Storage.hpp, where each block's payload follows a
 * header and each pool counts its use in 32-bit words from pool.data. Callers register pointer
 * variables as owners through AllocStorage, ShareStorage and TransferStorage. CompactStorage drops
 * blocks that no owner points at any longer, slides later blocks down and rewrites their owners.
 * ResetStorage empties a pool and forgets its owners. Every test starts from a fresh InitStorage
 * and ends with every pool reset by the fixture.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Core/Storage.hpp"

namespace {

class Storage : public testing::Test {
protected:
    void SetUp() override
    {
        // Clears any forced failure a test may have left, so InitStorage sets up every pool.
        storageInitFailPool = -1;
        ASSERT_TRUE(InitStorage());
    }

    void TearDown() override
    {
        storageInitFailPool = -1;
        // A test that released storage, or made InitStorage fail, leaves pool 0 without data;
        // storage is set up again before the pools are reset.
        if (!storagePools[0].data)
            InitStorage();
        for (int32_t p = 0; p < STORAGE_POOL_COUNT; ++p)
            ResetStorage(p);
    }

    // The header sits immediately before the payload, so stepping back its size reaches it.
    static StorageBlockHeader *HeaderOf(void *payload)
    {
        return reinterpret_cast<StorageBlockHeader *>(static_cast<uint8_t *>(payload) - sizeof(StorageBlockHeader));
    }
};

TEST_F(Storage, BlocksAreRoundedToEightBytesAndLaidBackToBack)
{
    StoragePool &pool = storagePools[PoolTemp];
    struct Case {
        uint32_t request;
        uint32_t blockSize;
    } cases[] = {{0, 0}, {1, 8}, {8, 8}, {9, 16}, {13, 16}};

    uint32_t expectedWords = 0;
    for (const Case &c : cases) {
        void *block = nullptr;
        AllocStorage(&block, c.request, PoolTemp, 0);
        ASSERT_NE(block, nullptr) << c.request;
        // Each block takes four header words and then its payload, so requests 0, 1, 8, 9 and 13
        // put payloads at words 4, 8, 14, 20 and 28, and leave usedWords at 4, 10, 16, 24 and 32.
        EXPECT_EQ(block, pool.data + expectedWords + 4) << c.request;
        StorageBlockHeader *header = HeaderOf(block);
        EXPECT_EQ(header->inUse, 1u);
        EXPECT_EQ(header->poolId, uint32_t(PoolTemp));
        EXPECT_EQ(header->dataOffset, expectedWords + 4);
        EXPECT_EQ(header->blockSize, c.blockSize) << c.request;
        expectedWords += 4 + c.blockSize / 4;
        EXPECT_EQ(pool.usedWords, expectedWords);
    }
}

TEST_F(Storage, ClearFlagOfOneZeroesThePayload)
{
    uint8_t *first = nullptr;
    AllocStorage(&first, 64, PoolTemp, 0);
    memset(first, 0xAB, 64);
    first = nullptr;
    // Resetting the pool makes the next block reuse the bytes just filled with 0xAB, so only the
    // clear flag can zero them.
    ResetStorage(PoolTemp);

    uint8_t *second = nullptr;
    AllocStorage(&second, 64, PoolTemp, 1);
    ASSERT_NE(second, nullptr);
    for (int32_t i = 0; i < 64; ++i)
        ASSERT_EQ(second[i], 0) << i;
}

TEST_F(Storage, ReassigningAnOwnerLetsCompactionMoveLaterBlocksDown)
{
    StoragePool &pool = storagePools[PoolStage];
    uint32_t *first = nullptr;
    uint32_t *middle = nullptr;
    uint32_t *third = nullptr;
    // Payloads land at words 4, 12 and 24, so the 32-byte middle block spans 4 header words and 8
    // payload words.
    AllocStorage(&first, 16, PoolStage, 0);
    AllocStorage(&middle, 32, PoolStage, 0);
    AllocStorage(&third, 8, PoolStage, 0);
    first[0] = 0x11111111;
    third[0] = 0x33333333;
    third[1] = 0x44444444;
    uint32_t *oldMiddle = middle;

    // The middle owner takes a new block: its old one is dead from now on.
    AllocStorage(&middle, 8, PoolStage, 0);
    middle[0] = 0x55555555;
    uint32_t usedBefore = pool.usedWords;

    CompactStorage(PoolStage);

    // Only the dead middle block's 12 words go, and the third block slides from word 24 to word
    // 12.
    EXPECT_EQ(pool.usedWords, usedBefore - (4 + 32 / 4));
    EXPECT_EQ(first[0], 0x11111111u);
    EXPECT_EQ(third, oldMiddle); // moved down into the dead block's place and rewritten
    EXPECT_EQ(third[0], 0x33333333u);
    EXPECT_EQ(third[1], 0x44444444u);
    EXPECT_EQ(HeaderOf(third)->dataOffset, uint32_t(third - pool.data));
    EXPECT_EQ(middle, third + 2 + 4); // behind the third block's 8 bytes and the next header
    EXPECT_EQ(middle[0], 0x55555555u);
    // The dead block's registration is gone, leaving first, third and the new middle.
    EXPECT_EQ(pool.entryCount, 3u);
}

TEST_F(Storage, FullPoolCompactsThenRefusesABlockEndingAtThePoolEnd)
{
    StoragePool &pool = storagePools[PoolStrings];
    // A request of pool.size - 16 is refused and 8 bytes less is accepted.
    uint32_t room = pool.size - 16;

    void *block = nullptr;
    AllocStorage(&block, room, PoolStrings, 0);
    EXPECT_EQ(block, nullptr) << "a block ending exactly at the pool end is refused";
    EXPECT_EQ(pool.usedWords, 0u);

    AllocStorage(&block, room - 8, PoolStrings, 0);
    ASSERT_NE(block, nullptr);

    // Room is found again by compaction once the big block's owner lets go.
    void *other = nullptr;
    AllocStorage(&other, 64, PoolStrings, 0);
    // Here the big block is still owned, so this request fails although allocation may compact
    // first.
    EXPECT_EQ(other, nullptr);
    block = nullptr;
    AllocStorage(&other, 64, PoolStrings, 0);
    ASSERT_NE(other, nullptr);
    // Once the big block's owner is null, the allocator drops that block, and the 64-byte block
    // (16 words) goes at the start.
    EXPECT_EQ(other, pool.data + 4);
    EXPECT_EQ(pool.usedWords, 4u + 16u);
}

TEST_F(Storage, RequestsNearFourGigabytesAreRefusedWithoutWrapping)
{
    StoragePool &pool = storagePools[PoolSfx];
    for (uint32_t size : {0xFFFFFFFFu, 0xFFFFFFF9u, 0xFFFFFFF0u, 0x80000000u}) {
        // A non-null start value shows that a refusal writes null into the owner.
        void *block = reinterpret_cast<void *>(1);
        // Rounding 0xFFFFFFF9 up to a multiple of 8 would wrap to 0 in 32 bits, and adding a
        // 16-byte header to 0xFFFFFFF0 would too.
        AllocStorage(&block, size, PoolSfx, 1);
        EXPECT_EQ(block, nullptr) << size;
        EXPECT_EQ(pool.usedWords, 0u) << size;
        EXPECT_EQ(pool.entryCount, 0u) << size;
    }
}

TEST_F(Storage, SharedBlockLivesWhileEitherOwnerHoldsItAndFreeClearsBoth)
{
    StoragePool &pool = storagePools[PoolSfx];
    uint32_t *dead = nullptr;
    uint32_t *original = nullptr;
    uint32_t *alias = nullptr;
    AllocStorage(&dead, 8, PoolSfx, 0);
    AllocStorage(&original, 8, PoolSfx, 0);
    ShareStorage(&alias, &original);
    ASSERT_EQ(alias, original);
    // The alias is a third registered owner, next to dead and original.
    EXPECT_EQ(pool.entryCount, 3u);
    original[0] = 77;

    // Only the alias holds it now: it survives and the alias is rewritten.
    dead = nullptr;
    original = nullptr;
    CompactStorage(PoolSfx);
    // The dead block at word 4 is dropped, so the shared block moves there.
    ASSERT_EQ(alias, pool.data + 4);
    EXPECT_EQ(alias[0], 77u);

    uint32_t *second = nullptr;
    ShareStorage(&second, &alias);
    // Freeing through one owner nulls every owner of the block, empties the table and marks the
    // header unused.
    FreeStorage(&second);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(alias, nullptr);
    EXPECT_EQ(pool.entryCount, 0u);
    EXPECT_EQ(pool.entries[0], nullptr);
    EXPECT_EQ(HeaderOf(pool.data + 4)->inUse, 0u);

    FreeStorage(&second); // an owner holding null does nothing
    FreeStorage(static_cast<void **>(nullptr));
}

TEST_F(Storage, FullOwnerTableRefusesBlocksAndAliasesWhileRoomIsLeft)
{
    StoragePool &pool = storagePools[PoolTemp];
    // Owners stay registered for the whole test; the loop at the end nulls each of them before
    // TearDown.
    static void *owners[STORAGE_ENTRY_COUNT];
    for (uint32_t i = 0; i < STORAGE_ENTRY_COUNT; ++i) {
        AllocStorage(&owners[i], 8, PoolTemp, 0);
        ASSERT_NE(owners[i], nullptr) << i;
    }
    EXPECT_EQ(pool.entryCount, STORAGE_ENTRY_COUNT);
    uint32_t used = pool.usedWords;

    void *extra = nullptr;
    AllocStorage(&extra, 8, PoolTemp, 0);
    EXPECT_EQ(extra, nullptr);
    // The refusal comes from the owner table alone: pool words remain, and usedWords does not
    // change.
    EXPECT_EQ(pool.usedWords, used);

    // A second owner could not be registered, so none is handed out.
    void *alias = reinterpret_cast<void *>(1);
    ShareStorage(&alias, &owners[5]);
    EXPECT_EQ(alias, nullptr);

    // Once an owner lets go, the table has room again.
    owners[0] = nullptr;
    // owners[0] no longer points at its block, so the table has room for this owner again.
    AllocStorage(&extra, 8, PoolTemp, 0);
    EXPECT_NE(extra, nullptr);
    for (void *&owner : owners)
        owner = nullptr;
}

TEST_F(Storage, ResetForgetsOwnersSoNoStaleOwnerIsRewritten)
{
    StoragePool &pool = storagePools[PoolStage];
    uint32_t *staleFirst = nullptr;
    uint32_t *staleSecond = nullptr;
    AllocStorage(&staleFirst, 8, PoolStage, 0);
    AllocStorage(&staleSecond, 8, PoolStage, 0);
    uint32_t *staleAddress = staleSecond;

    ResetStorage(PoolStage);
    EXPECT_EQ(pool.usedWords, 0u);
    EXPECT_EQ(pool.entryCount, 0u);
    EXPECT_EQ(pool.entries[0], nullptr);
    // The reset clears the owner table and dataPointers alike.
    EXPECT_EQ(pool.dataPointers[1], nullptr);
    staleFirst = nullptr; // its variable is reused; the second still holds its old address

    uint32_t *first = nullptr;
    uint32_t *second = nullptr;
    AllocStorage(&first, 8, PoolStage, 0);
    AllocStorage(&second, 8, PoolStage, 0);
    // The new second block takes the old address, so a compaction that still knew the stale owner
    // would move its value too.
    ASSERT_EQ(second, staleAddress);
    first = nullptr;
    CompactStorage(PoolStage);

    EXPECT_EQ(second, pool.data + 4);
    EXPECT_EQ(staleSecond, staleAddress) << "a forgotten owner was written by compaction";
    EXPECT_EQ(pool.entryCount, 1u);
}

TEST_F(Storage, TransferHandsTheRegistrationToTheNewOwner)
{
    StoragePool &pool = storagePools[PoolStrings];
    uint16_t *dead = nullptr;
    uint16_t *temporary = nullptr;
    uint16_t *kept = nullptr;
    AllocStorage(&dead, 8, PoolStrings, 0);
    AllocStorage(&temporary, 8, PoolStrings, 0);
    temporary[0] = 9;

    TransferStorage(&kept, &temporary);
    EXPECT_EQ(temporary, nullptr);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(pool.entryCount, 2u);
    for (uint32_t i = 0; i < pool.entryCount; ++i)
        EXPECT_NE(pool.entries[i], reinterpret_cast<void **>(&temporary));

    dead = nullptr;
    CompactStorage(PoolStrings);
    // The block is read through a uint16_t owner, so pool.data + 4 is cast to compare addresses.
    EXPECT_EQ(kept, reinterpret_cast<uint16_t *>(pool.data + 4));
    EXPECT_EQ(kept[0], 9);
    EXPECT_EQ(pool.entryCount, 1u);
}

TEST_F(Storage, InitFailureAndReleaseLeaveAllocationsFailingCleanly)
{
    ReleaseStorage();
    for (int32_t p = 0; p < STORAGE_POOL_COUNT; ++p) {
        EXPECT_EQ(storagePools[p].data, nullptr);
        EXPECT_EQ(storagePools[p].size, 0u);
        EXPECT_EQ(storagePools[p].usedWords, 0u);
        EXPECT_EQ(storagePools[p].entryCount, 0u);
    }
    void *block = reinterpret_cast<void *>(1);
    AllocStorage(&block, 8, PoolStage, 1);
    EXPECT_EQ(block, nullptr);
    // Compacting a released pool must do nothing.
    CompactStorage(PoolStage);

    // Forcing InitStorage to fail at PoolSfx leaves that pool without data, while PoolStage and
    // PoolMusic still get theirs.
    storageInitFailPool = PoolSfx;
    EXPECT_FALSE(InitStorage());
    EXPECT_NE(storagePools[PoolStage].data, nullptr);
    EXPECT_NE(storagePools[PoolMusic].data, nullptr);
    EXPECT_EQ(storagePools[PoolSfx].data, nullptr);
    AllocStorage(&block, 8, PoolSfx, 1);
    EXPECT_EQ(block, nullptr);

    storageInitFailPool = -1;
    EXPECT_TRUE(InitStorage());
    AllocStorage(&block, 8, PoolSfx, 1);
    EXPECT_NE(block, nullptr);
    // Nulling the owner keeps TearDown's reset from meeting a pointer into the reset pool.
    block = nullptr;
}

TEST_F(Storage, BadPoolNumbersAreIgnored)
{
    void *block = reinterpret_cast<void *>(1);
    AllocStorage(&block, 8, STORAGE_POOL_COUNT, 0);
    EXPECT_EQ(block, nullptr);
    AllocStorage(&block, 8, -1, 0);
    EXPECT_EQ(block, nullptr);
    CompactStorage(STORAGE_POOL_COUNT);
    CleanStorageTable(-1);
    ResetStorage(99);

    // A pointer that is no pool block is neither freed nor shared.
    uint32_t local = 0;
    uint32_t *outside = &local;
    uint32_t *alias = nullptr;
    ShareStorage(&alias, &outside);
    EXPECT_EQ(alias, nullptr);
    // The local value stays 0, which shows that FreeStorage does not write through a pointer
    // outside the pool.
    FreeStorage(&outside);
    EXPECT_EQ(local, 0u);
}

} // namespace
