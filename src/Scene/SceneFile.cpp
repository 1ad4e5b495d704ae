#include "Scene/SceneFile.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>
#include <zlib.h>

#include "Core/DataFile.hpp"
#include "Core/GameXml.hpp"
#include "Core/Log.hpp"
#include "Core/Storage.hpp"
#include "Graphics/Palette.hpp"
#include "Graphics/Screens.hpp"
#include "KOBU/SceneList.hpp"
#include "Scene/Entity.hpp"
#include "Scene/Object.hpp"
#include "Scene/Scene.hpp"
#include "Scene/SceneInfo.hpp"
#include "Scene/TileLayer.hpp"

EditableVariable *editableVarList = nullptr;
int32_t editableVarCount = 0;

namespace {

constexpr int32_t OverflowCount = 2048;
constexpr int32_t SceneSlotLimit = SCENE_ENTITY_COUNT + OverflowCount; // 4096
constexpr int32_t TextValueSize = (int32_t)sizeof(EngineString);

// One attribute of a class record: where its values go, when the class declared it.
struct AttributeSlot {
    int32_t offset;
    uint8_t type;
    bool active;
};

// Everything one reading of a scene file keeps besides the engine tables.
struct SceneReadState {
    OpenFileState file{};
    uint8_t *overflow = nullptr; // OverflowCount slot-sized records in the temporary pool
    // Offsets of the text attributes written into each record: scene slots 0-2047, then the
    // overflow records. Each one holds a registered string whose fields are whole (a value written
    // over one drops it first). Moving a record moves the ownership of these strings with it.
    std::vector<std::vector<int32_t>> textOffsets;
    bool slotRangeReported = false;
};

int64_t BytesLeft(const OpenFileState *file) { return (int64_t)file->size - file->readPos; }
bool AtEnd(const OpenFileState *file) { return file->readPos >= file->size; }

void SkipBytes(OpenFileState *file, int64_t count)
{
    if (count <= 0)
        return;
    if (count >= BytesLeft(file))
        Seek(file, file->size);
    else
        Skip(file, (int32_t)count);
}

// Reads one compressed block and inflates up to capacity bytes of it into destination (which may
// be null to skip the block). The file is left after the block, or at its end when the block runs
// past it. Returns the number of bytes inflated.
uint32_t ReadCompressedBlock(OpenFileState *file, uint8_t *destination, uint32_t capacity, int32_t layer,
                             const char *what)
{
    const uint32_t length = (uint32_t)ReadInt32(file, false);
    if (length < 4) {
        PrintLog(LogNormal, "Scene: layer %d %s block is too short (%u bytes)", layer, what, length);
        SkipBytes(file, length);
        return 0;
    }
    ReadInt32(file, true); // the uncompressed size: only the capacity below is ever inflated
    const uint32_t packedSize = length - 4;
    if ((int64_t)packedSize > BytesLeft(file)) {
        PrintLog(LogNormal, "Scene: layer %d %s block runs past the end of the file", layer, what);
        Seek(file, file->size);
        return 0;
    }
    if (!destination || capacity == 0) {
        SkipBytes(file, packedSize);
        return 0;
    }

    uint8_t *packed = nullptr;
    AllocStorage(&packed, packedSize ? packedSize : 1, PoolTemp, false);
    if (!packed) {
        PrintLog(LogNormal, "Scene: no room to read layer %d %s block (%u bytes)", layer, what, packedSize);
        SkipBytes(file, packedSize);
        return 0;
    }
    const int32_t got = ReadBytes(file, packed, (int32_t)packedSize);
    uLongf produced = capacity;
    const int result = uncompress(destination, &produced, packed, (uLong)(got > 0 ? got : 0));
    FreeStorage(&packed);
    if (result != Z_OK && result != Z_BUF_ERROR)
        PrintLog(LogNormal, "Scene: layer %d %s block is damaged", layer, what);
    if (produced < capacity)
        PrintLog(LogNormal, "Scene: layer %d %s block holds %lu of %u bytes", layer, what, (unsigned long)produced,
                 capacity);
    return (uint32_t)produced;
}

void EmptyLayer(TileLayer *layer)
{
    FreeStorage(&layer->layout);
    FreeStorage(&layer->lineScroll);
    layer->xsize = 0;
    layer->ysize = 0;
}

// Gives the layer its layout (all empty) and line-scroll table; false, with the layer emptied,
// when they do not fit.
bool AllocateLayer(TileLayer *layer, int32_t index)
{
    const uint64_t cells = ((uint64_t)1 << layer->widthShift) << layer->heightShift;
    const uint64_t layoutBytes = cells * sizeof(uint16_t);
    const uint64_t lineBytes = (uint64_t)std::max(layer->xsize, layer->ysize) * 16;
    if (layoutBytes > storagePoolSizes[PoolStage]) {
        PrintLog(LogNormal, "Scene: layer %d (%d x %d tiles) does not fit in memory", index, layer->xsize,
                 layer->ysize);
        EmptyLayer(layer);
        return false;
    }
    AllocStorage(&layer->layout, (uint32_t)layoutBytes, PoolStage, true);
    AllocStorage(&layer->lineScroll, (uint32_t)lineBytes, PoolStage, true);
    if (!layer->layout || !layer->lineScroll) {
        PrintLog(LogNormal, "Scene: no room for layer %d (%d x %d tiles)", index, layer->xsize, layer->ysize);
        EmptyLayer(layer);
        return false;
    }
    for (uint64_t c = 0; c < cells; ++c)
        layer->layout[c] = LAYER_EMPTY_TILE;
    return true;
}

// Reads the layout block into the layer's grid; row y of the file is row y of the grid.
void ReadLayout(OpenFileState *file, TileLayer *layer, int32_t index)
{
    const uint64_t needed = (uint64_t)layer->xsize * layer->ysize * sizeof(uint16_t);
    if (!layer->layout || needed == 0 || needed > storagePoolSizes[PoolTemp]) {
        ReadCompressedBlock(file, nullptr, 0, index, "layout");
        return;
    }
    uint8_t *raw = nullptr;
    AllocStorage(&raw, (uint32_t)needed, PoolTemp, true);
    if (!raw) {
        PrintLog(LogNormal, "Scene: no room to read layer %d layout", index);
        ReadCompressedBlock(file, nullptr, 0, index, "layout");
        return;
    }
    const uint32_t produced = ReadCompressedBlock(file, raw, (uint32_t)needed, index, "layout");
    const uint32_t words = produced / 2;
    for (uint32_t w = 0; w < words; ++w) {
        const uint32_t x = w % layer->xsize;
        const uint32_t y = w / layer->xsize;
        layer->layout[(y << layer->widthShift) + x] = (uint16_t)(raw[w * 2] | (raw[w * 2 + 1] << 8));
    }
    FreeStorage(&raw);
}

// Reads one layer record into layer, or past it when layer is null.
void ReadLayer(OpenFileState *file, TileLayer *layer, int32_t index)
{
    TileLayer skipped{};
    const bool keep = layer != nullptr;
    if (!keep)
        layer = &skipped;

    ReadInt8(file);
    char name[256];
    const int32_t nameLength = ReadInt8(file);
    const int32_t got = ReadBytes(file, name, nameLength);
    name[got > 0 ? got : 0] = 0;

    layer->type = (uint8_t)ReadInt8(file);
    memset(layer->drawGroup, (uint8_t)ReadInt8(file), sizeof(layer->drawGroup));
    layer->xsize = (uint16_t)ReadInt16(file);
    layer->ysize = (uint16_t)ReadInt16(file);
    layer->widthShift = LayerSizeShift(layer->xsize);
    layer->heightShift = LayerSizeShift(layer->ysize);
    layer->parallaxFactor = (int16_t)ReadInt16(file);
    layer->scrollSpeed = (int16_t)ReadInt16(file) << 8;
    layer->scrollPos = 0;
    if (keep) {
        const HashMD5 hash = HashName(name);
        memcpy(layer->hash, hash.bytes, sizeof(layer->hash));
    }

    bool sized = keep && (layer->xsize || layer->ysize);
    if (sized)
        sized = AllocateLayer(layer, index);

    const int32_t bandCount = ReadInt16(file);
    if (bandCount > LAYER_SCROLLINFO_COUNT)
        PrintLog(LogNormal, "Scene: layer %d has %d scroll bands; the first %d are used", index, bandCount,
                 LAYER_SCROLLINFO_COUNT);
    layer->scrollInfoCount = (uint16_t)std::min(bandCount, LAYER_SCROLLINFO_COUNT);
    for (int32_t b = 0; b < bandCount; ++b) {
        if (b >= LAYER_SCROLLINFO_COUNT) {
            SkipBytes(file, 6);
            continue;
        }
        ScrollInfo &band = layer->scrollInfo[b];
        band.tilePos = 0;
        band.parallaxFactor = (int16_t)ReadInt16(file);
        band.scrollSpeed = (int16_t)ReadInt16(file) << 8;
        band.scrollPos = 0;
        band.deform = (uint8_t)ReadInt8(file);
        band.unknown = (uint8_t)ReadInt8(file);
    }

    const uint32_t lineBytes = sized ? (uint32_t)std::max(layer->xsize, layer->ysize) * 16 : 0;
    ReadCompressedBlock(file, sized ? layer->lineScroll : nullptr, lineBytes, index, "line-scroll");
    if (sized)
        ReadLayout(file, layer, index);
    else
        ReadCompressedBlock(file, nullptr, 0, index, "layout");
}

// The record a scene slot number lands in, or null.
uint8_t *TargetRecord(SceneReadState &state, uint32_t sceneSlot, int32_t *recordIndex)
{
    if (sceneSlot < (uint32_t)SCENE_ENTITY_COUNT) {
        *recordIndex = (int32_t)sceneSlot;
        return objectEntityList[SCENE_ENTITY_START + sceneSlot].bytes;
    }
    if (sceneSlot < (uint32_t)SceneSlotLimit && state.overflow) {
        *recordIndex = (int32_t)sceneSlot;
        return state.overflow + (size_t)(sceneSlot - SCENE_ENTITY_COUNT) * ENTITY_SLOT_SIZE;
    }
    return nullptr;
}

bool FitsInRecord(int32_t offset, int32_t size) { return offset >= 0 && offset <= ENTITY_SLOT_SIZE - size; }

// Bytes a value of the type takes in the file (text values are read apart).
int32_t ValueSize(uint8_t type)
{
    switch (type) {
    case 0:
    case 3:
        return 1;
    case 1:
    case 4:
        return 2;
    case 2:
    case 5:
    case 6:
    case 7:
    case 10:
    case 11:
        return 4;
    case 9:
        return 8;
    default:
        return 0;
    }
}

// Bytes of a text value that hold the string: its characters pointer, length and capacity.
constexpr int32_t TextFieldBytes = (int32_t)(offsetof(EngineString, capacity) + sizeof(uint16_t));

// Before bytes [offset, offset + size) of a record are written: every text of the record that they
// would reach is dropped while its pointer is still whole (its characters freed, its fields
// zeroed). So a record never holds a registered string whose pointer a later value of the file
// wrote over, whatever the order, size or repetition of the values.
void DropOverlappedTexts(SceneReadState &state, uint8_t *record, int32_t recordIndex, int32_t offset, int32_t size)
{
    std::vector<int32_t> &offsets = state.textOffsets[(size_t)recordIndex];
    for (size_t t = 0; t < offsets.size();) {
        const int32_t text = offsets[t];
        if (text < offset + size && offset < text + TextFieldBytes) {
            FreeStorage((void **)(record + text + offsetof(EngineString, chars)));
            memset(record + text, 0, (size_t)TextFieldBytes);
            offsets.erase(offsets.begin() + (std::ptrdiff_t)t);
        }
        else {
            ++t;
        }
    }
}

// Writes bytes into a record at offset (the caller has checked that they fit).
void WriteRecordBytes(SceneReadState &state, uint8_t *record, int32_t recordIndex, int32_t offset, const void *bytes,
                      int32_t size)
{
    DropOverlappedTexts(state, record, recordIndex, offset, size);
    memcpy(record + offset, bytes, (size_t)size);
}

// A text value: an engine string at the offset whose characters live in the strings pool, owned
// by the string's `chars` field inside the record.
void ReadTextValue(SceneReadState &state, uint8_t *record, int32_t recordIndex, const AttributeSlot &attribute)
{
    OpenFileState *file = &state.file;
    const uint32_t length = (uint32_t)ReadInt16(file);
    if (!record || !attribute.active || !FitsInRecord(attribute.offset, TextValueSize)) {
        SkipBytes(file, (int64_t)length * 2);
        return;
    }

    DropOverlappedTexts(state, record, recordIndex, attribute.offset, TextFieldBytes);
    uint8_t *field = record + attribute.offset;
    void **owner = (void **)(field + offsetof(EngineString, chars));
    const uint16_t capacity = (uint16_t)std::max<uint32_t>(length, 1);
    AllocStorage(owner, (uint32_t)capacity * sizeof(uint16_t), PoolStrings, false);
    uint16_t *chars = nullptr;
    memcpy(&chars, owner, sizeof(chars));
    uint16_t storedLength = 0;
    uint16_t storedCapacity = 0;
    if (chars) {
        storedCapacity = capacity;
        const int32_t got = ReadBytes(file, chars, (int32_t)length * 2);
        storedLength = (uint16_t)(got > 0 ? got / 2 : 0);
        state.textOffsets[(size_t)recordIndex].push_back(attribute.offset);
    }
    else {
        SkipBytes(file, (int64_t)length * 2);
    }
    memcpy(field + offsetof(EngineString, length), &storedLength, sizeof(storedLength));
    memcpy(field + offsetof(EngineString, capacity), &storedCapacity, sizeof(storedCapacity));
}

void ReadValue(SceneReadState &state, uint8_t *record, int32_t recordIndex, const AttributeSlot &attribute)
{
    if (attribute.type == 8) {
        ReadTextValue(state, record, recordIndex, attribute);
        return;
    }
    const int32_t size = ValueSize(attribute.type);
    if (size == 0)
        return;
    uint8_t bytes[8];
    ReadBytes(&state.file, bytes, size);
    if (record && attribute.active && FitsInRecord(attribute.offset, size))
        WriteRecordBytes(state, record, recordIndex, attribute.offset, bytes, size);
}

void ReadClass(SceneReadState &state, int32_t position)
{
    OpenFileState *file = &state.file;
    HashMD5 hash{};
    ReadBytes(file, hash.bytes, 16);
    const uint16_t classID = FindObjectByHash(hash);
    if (classID == 0 && position >= 2)
        PrintLog(LogNormal, "Object Class %d is unimplemented!", position);

    const int32_t attributeCount = ReadInt8(file);
    if (attributeCount == 0)
        PrintLog(LogNormal, "Scene: class record %d declares no attributes", position);

    editableVarCount = 0;
    if (classID != 0) {
        AddEditableVariable(0, "filter", 0, (int32_t)offsetof(Entity, filter));
        ObjectClass *objectClass = GetSceneClass(classID);
        if (objectClass && objectClass->Serialize)
            objectClass->Serialize();
    }

    AttributeSlot attributes[255];
    const int32_t recordCount = attributeCount > 0 ? attributeCount - 1 : 0;
    for (int32_t a = 0; a < recordCount; ++a) {
        HashMD5 name{};
        ReadBytes(file, name.bytes, 16);
        attributes[a] = {0, 0, false};
        for (int32_t v = 0; editableVarList && v < editableVarCount; ++v) {
            if (editableVarList[v].hash == name) {
                attributes[a].offset = editableVarList[v].offset;
                attributes[a].active = true;
                break;
            }
        }
        attributes[a].type = (uint8_t)ReadInt8(file);
    }

    const int32_t entityCount = ReadInt16(file);
    for (int32_t e = 0; e < entityCount && !AtEnd(file); ++e) {
        const uint32_t sceneSlot = (uint32_t)ReadInt16(file);
        const int32_t x = ReadInt32(file, false);
        const int32_t y = ReadInt32(file, false);

        int32_t recordIndex = -1;
        uint8_t *record = TargetRecord(state, sceneSlot, &recordIndex);
        if (!record && !state.slotRangeReported) {
            PrintLog(LogNormal, "Scene: entity slot %u cannot be placed; its entity is skipped", sceneSlot);
            state.slotRangeReported = true;
        }
        if (record) {
            const uint8_t filter = 0xFF;
            const Vector2 position = {x, y};
            WriteRecordBytes(state, record, recordIndex, (int32_t)offsetof(Entity, classID), &classID, sizeof(classID));
            WriteRecordBytes(state, record, recordIndex, (int32_t)offsetof(Entity, filter), &filter, sizeof(filter));
            WriteRecordBytes(state, record, recordIndex, (int32_t)offsetof(Entity, position), &position,
                             sizeof(position));
        }
        for (int32_t a = 0; a < recordCount; ++a)
            ReadValue(state, record, recordIndex, attributes[a]);
    }
}

// Moves the strings of the text attributes of one record to another record (or, with a null
// destination, drops them).
void MoveTextOwners(SceneReadState &state, int32_t recordIndex, uint8_t *from, uint8_t *to)
{
    for (int32_t offset : state.textOffsets[(size_t)recordIndex]) {
        void **source = (void **)(from + offset + offsetof(EngineString, chars));
        if (to)
            TransferStorage((void **)(to + offset + offsetof(EngineString, chars)), source);
        else
            FreeStorage(source);
    }
}

// Keeps the entities whose filter matches the scene's, in order, in slots 64 upwards; scene
// entities first, then overflow entities while the scene range has room.
void ApplySceneFilter(SceneReadState &state)
{
    const uint8_t filter = sceneInfo.filter;
    int32_t write = SCENE_ENTITY_START;
    for (int32_t s = 0; s < SCENE_ENTITY_COUNT; ++s) {
        const int32_t slot = SCENE_ENTITY_START + s;
        uint8_t *record = objectEntityList[slot].bytes;
        if (!(((Entity *)record)->filter & filter)) {
            MoveTextOwners(state, s, record, nullptr);
            memset(record, 0, ENTITY_SLOT_SIZE);
            continue;
        }
        if (slot != write) {
            uint8_t *target = objectEntityList[write].bytes;
            memcpy(target, record, ENTITY_SLOT_SIZE);
            MoveTextOwners(state, s, record, target);
            memset(record, 0, ENTITY_SLOT_SIZE);
        }
        ++write;
    }

    if (!state.overflow)
        return;
    for (int32_t o = 0; o < OverflowCount; ++o) {
        uint8_t *record = state.overflow + (size_t)o * ENTITY_SLOT_SIZE;
        const int32_t recordIndex = SCENE_ENTITY_COUNT + o;
        if ((((Entity *)record)->filter & filter) && write < TEMP_ENTITY_START) {
            uint8_t *target = objectEntityList[write].bytes;
            memcpy(target, record, ENTITY_SLOT_SIZE);
            MoveTextOwners(state, recordIndex, record, target);
            ++write;
        }
        else {
            MoveTextOwners(state, recordIndex, record, nullptr);
        }
        memset(record, 0, ENTITY_SLOT_SIZE);
    }
}

void ResetPaletteBanks()
{
    for (int32_t bank = 0; bank < PALETTE_BANK_COUNT; ++bank) {
        for (int32_t row = 0; row < 16; ++row) {
            uint16_t *colours = &paletteBanks[bank][row * 16];
            if (globalPaletteRows[bank] & (1 << row))
                memcpy(colours, &globalPalette[bank][row * 16], 16 * sizeof(uint16_t));
            if (stagePaletteRows[bank] & (1 << row))
                memcpy(colours, &stagePalette[bank][row * 16], 16 * sizeof(uint16_t));
        }
    }
}

void ReadSceneBody(SceneReadState &state)
{
    OpenFileState *file = &state.file;
    SkipBytes(file, 16);
    SkipBytes(file, (int64_t)ReadInt8(file) + 1);

    const int32_t layerCount = ReadInt8(file);
    if (layerCount > LAYER_COUNT)
        PrintLog(LogNormal, "Scene: %d layer records; the first %d are used", layerCount, LAYER_COUNT);
    for (int32_t l = 0; l < layerCount && !AtEnd(file); ++l)
        ReadLayer(file, l < LAYER_COUNT ? &tileLayers[l] : nullptr, l);

    const int32_t classCount = ReadInt8(file);
    AllocStorage(&editableVarList, EDITABLE_VARIABLE_CAPACITY * sizeof(EditableVariable), PoolTemp, true);
    AllocStorage(&state.overflow, (uint32_t)OverflowCount * ENTITY_SLOT_SIZE, PoolTemp, true);
    if (!state.overflow)
        PrintLog(LogNormal, "Scene: no room for entities beyond scene slot %d", SCENE_ENTITY_COUNT - 1);
    state.textOffsets.resize(SceneSlotLimit);
    editableVarCount = 0;

    for (int32_t c = 0; c < classCount && !AtEnd(file); ++c)
        ReadClass(state, c);

    ApplySceneFilter(state);
    FreeStorage(&state.overflow);
    FreeStorage(&editableVarList);
    editableVarCount = 0;
}

} // namespace

void AddEditableVariable(uint8_t type, const char *name, uint8_t unused, int32_t offset)
{
    (void)unused;
    if (!editableVarList || !name || editableVarCount < 0 || editableVarCount >= EDITABLE_VARIABLE_LIMIT)
        return;
    EditableVariable &variable = editableVarList[editableVarCount++];
    variable.hash = HashName(name);
    variable.offset = offset;
    variable.active = 1;
    variable.type = type;
}

void LoadSceneFile()
{
    ClearEntities();
    for (ScreenBuffer &screen : screens)
        screen.waterLine = screen.size.y;
    ResetStorage(PoolTemp);
    editableVarList = nullptr;
    editableVarCount = 0;
    // Screen 0's rows draw with bank 0 again; rows below it keep what they had.
    const int32_t rows = screens[0].size.y < PALETTE_LINE_COUNT ? screens[0].size.y : PALETTE_LINE_COUNT;
    if (rows > 0)
        memset(activePaletteLines, 0, (size_t)rows);
    ClearTileLayers();
    ResetPaletteBanks();

    const SceneListEntry *entry = CurrentSceneEntry();
    char path[64];
    SceneReadState state;
    bool opened = false;
    if (!entry) {
        PrintLog(LogNormal, "Scene: no scene at list position %d", sceneInfo.listPos);
    }
    else if (!StageNameIsSafe(entry->folder) || !StageNameIsSafe(entry->id)) {
        PrintLog(LogNormal, "Scene: refused scene file of folder \"%s\", id \"%s\"", entry->folder, entry->id);
    }
    else {
        snprintf(path, sizeof(path), "Data/Stages/%s/Scene%s.bin", entry->folder, entry->id);
        opened = OpenFile(&state.file, path, FileModeRead);
    }

    if (opened) {
        uint8_t signature[4] = {};
        if (ReadBytes(&state.file, signature, 4) != 4 || memcmp(signature, "SCN", 4) != 0) {
            CloseFile(&state.file);
            return;
        }
        ReadSceneBody(state);
        CloseFile(&state.file);
    }
    LoadGameXML(true);
}
