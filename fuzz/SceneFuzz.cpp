// Fuzz target: any bytes as a scene file, through LoadSceneFile, for a scene whose class list holds
// a class with editable attributes of every value type (FuzzClasses.hpp). Afterwards every text
// attribute of a placed entity must be a sound engine string in the strings pool, before and after
// the pool compacts, and every owner the pool knows must still hold its block.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Core/GameConfig.hpp"
#include "Core/Storage.hpp"
#include "FuzzClasses.hpp"
#include "FuzzSupport.hpp"
#include "Scene/Entity.hpp"
#include "Scene/Object.hpp"
#include "Scene/SceneFile.hpp"
#include "Scene/SceneInfo.hpp"

namespace {

uint16_t moverClass = 2; // FuzzClassNames[0], registered after the two built-in classes

void MoverSerialize()
{
    for (const FuzzAttribute &attribute : FuzzMoverAttributes)
        AddEditableVariable(attribute.type, attribute.name, 0, attribute.offset);
}

// A text field that holds characters must be their one block of the strings pool, big enough.
void CheckText(const uint8_t *record, int32_t offset)
{
    if (offset < 0 || offset + (int32_t)sizeof(EngineString) > ENTITY_SLOT_SIZE)
        return;
    EngineString text;
    memcpy(&text, record + offset, sizeof(text));
    if (!text.chars)
        return;
    // A value of another type may have been written over a declared text: only strings the
    // reader made are checked, and those are the ones the pool has an owner for.
    const StoragePool &pool = storagePools[PoolStrings];
    void **owner = (void **)(const_cast<uint8_t *>(record) + offset + offsetof(EngineString, chars));
    bool owned = false;
    for (uint32_t e = 0; e < pool.entryCount; ++e)
        owned = owned || (pool.entries[e] == owner && pool.dataPointers[e] == (uint32_t *)text.chars);
    if (!owned)
        return;
    FuzzCheck(text.length <= text.capacity, "a scene text is longer than its capacity");
    const StorageBlockHeader *header = (const StorageBlockHeader *)((const uint8_t *)text.chars - sizeof(StorageBlockHeader));
    FuzzCheck(header->inUse == 1 && header->poolId == PoolStrings, "a scene text's block header is damaged");
    FuzzCheck(header->blockSize >= (uint32_t)text.capacity * 2, "a scene text's block is smaller than its capacity");
    volatile uint32_t sum = 0;
    for (uint16_t c = 0; c < text.length; ++c)
        sum = sum + text.chars[c];
}

void CheckEntities()
{
    for (int32_t slot = SCENE_ENTITY_START; slot < TEMP_ENTITY_START; ++slot) {
        const uint8_t *record = objectEntityList[slot].bytes;
        if (((const Entity *)record)->classID != moverClass)
            continue;
        for (const FuzzAttribute &attribute : FuzzMoverAttributes)
            CheckText(record, attribute.offset);
    }
}

// Every owner of the strings pool holds the block recorded with it, and that block is live.
void CheckStringOwners()
{
    CleanStorageTable(PoolStrings);
    const StoragePool &pool = storagePools[PoolStrings];
    for (uint32_t e = 0; e < pool.entryCount; ++e) {
        void *held = nullptr;
        memcpy(&held, pool.entries[e], sizeof(held));
        FuzzCheck(held == pool.dataPointers[e], "a strings pool owner lost its block");
        const StorageBlockHeader *header = (const StorageBlockHeader *)((const uint8_t *)held - sizeof(StorageBlockHeader));
        FuzzCheck(header->inUse == 1 && header->poolId == PoolStrings, "a strings pool block header is damaged");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzRegisterClasses(MoverSerialize);
    FuzzResetEngine();
    FuzzUseClasses();
    sceneInfo.filter = 0x05;
    SceneListEntry entry{};
    FillSceneListEntry(&entry, "Fuzz Scene", "Fuzz", "1", 0x05);
    sceneList = {entry};
    SceneListCategory category{};
    CopyToField(category.name, sizeof(category.name), "Fuzz");
    category.sceneCount = 1;
    sceneCategories = {category};
    sceneInfo.categoryCount = 1;
    PointSceneInfoAtLists();

    FuzzDataFile("Data/Stages/Fuzz/Scene1.bin", data, size);
    LoadSceneFile();

    CheckEntities();
    CheckStringOwners();
    CompactStorage(PoolStrings);
    CheckEntities();
    CheckStringOwners();
    return 0;
}
