// "TileConfig.bin": the signature "TIL\0", a u32 block size (counting the raw-size word), the
// big-endian raw size, then zlib data inflating to 2 x 1024 tile records of 38 bytes: heights
// (16), has-collision flags (16), the ceiling flag, the floor, left-wall, right-wall and roof
// angles and the flag byte.

#include <cstring>
#include <zlib.h>

#include "Core/DataFile.hpp"
#include "Core/Log.hpp"
#include "Core/Storage.hpp"
#include "Scene/CollisionTables.hpp"

namespace {

constexpr uint32_t TileConfigSignature = 0x004C4954; // "TIL\0"
constexpr uint8_t None = COLLISION_MASK_NONE;

// 15 - value, with "no solid pixel" kept as it is (byte arithmetic).
uint8_t Reflect(uint8_t value) { return value == None ? None : (uint8_t)(15 - value); }

void BuildUnflipped(const uint8_t *record, CollisionMask &mask, TileInfo &info)
{
    const uint8_t *heights = record;
    const uint8_t *hasCollision = record + 16;
    const bool isCeiling = record[32] != 0;
    info = {record[33], record[34], record[35], record[36], record[37]};

    for (int32_t c = 0; c < 16; ++c) {
        if (!hasCollision[c]) {
            mask.floorMask[c] = None;
            mask.roofMask[c] = None;
        }
        else if (isCeiling) {
            mask.floorMask[c] = 0;
            mask.roofMask[c] = heights[c];
        }
        else {
            mask.floorMask[c] = heights[c];
            mask.roofMask[c] = 15;
        }
    }

    // A row is solid from the first column whose solid part reaches it: below the hanging
    // heights of a ceiling, from the surface down for a floor.
    const uint8_t *columns = isCeiling ? mask.roofMask : mask.floorMask;
    auto reaches = [&](int32_t c, int32_t r) {
        return columns[c] != None && (isCeiling ? columns[c] >= r : columns[c] <= r);
    };
    for (int32_t r = 0; r < 16; ++r) {
        mask.leftWallMask[r] = None;
        for (int32_t c = 0; c < 16; ++c) {
            if (reaches(c, r)) {
                mask.leftWallMask[r] = (uint8_t)c;
                break;
            }
        }
        mask.rightWallMask[r] = None;
        for (int32_t c = 15; c >= 0; --c) {
            if (reaches(c, r)) {
                mask.rightWallMask[r] = (uint8_t)c;
                break;
            }
        }
    }
}

void MirrorX(const CollisionMask &mask, const TileInfo &info, CollisionMask &out, TileInfo &outInfo)
{
    for (int32_t i = 0; i < 16; ++i) {
        out.floorMask[i] = mask.floorMask[15 - i];
        out.roofMask[i] = mask.roofMask[15 - i];
        out.leftWallMask[i] = Reflect(mask.rightWallMask[i]);
        out.rightWallMask[i] = Reflect(mask.leftWallMask[i]);
    }
    outInfo.floorAngle = (uint8_t)-info.floorAngle;
    outInfo.roofAngle = (uint8_t)-info.roofAngle;
    outInfo.leftWallAngle = (uint8_t)-info.rightWallAngle;
    outInfo.rightWallAngle = (uint8_t)-info.leftWallAngle;
    outInfo.flags = info.flags;
}

void MirrorY(const CollisionMask &mask, const TileInfo &info, CollisionMask &out, TileInfo &outInfo)
{
    for (int32_t i = 0; i < 16; ++i) {
        out.floorMask[i] = Reflect(mask.roofMask[i]);
        out.roofMask[i] = Reflect(mask.floorMask[i]);
        out.leftWallMask[i] = mask.leftWallMask[15 - i];
        out.rightWallMask[i] = mask.rightWallMask[15 - i];
    }
    outInfo.floorAngle = (uint8_t)(0x80 - info.roofAngle);
    outInfo.roofAngle = (uint8_t)(0x80 - info.floorAngle);
    outInfo.leftWallAngle = (uint8_t)(0x80 - info.leftWallAngle);
    outInfo.rightWallAngle = (uint8_t)(0x80 - info.rightWallAngle);
    outInfo.flags = info.flags;
}

// Inflates the whole zlib stream: its first TILE_CONFIG_RAW_SIZE bytes into raw, whatever it holds
// beyond the records into a scratch block that is dropped, so that the stream is read to its end
// and its checksum checked; a stream that gives more than rawSize bytes is refused. Null when the
// stream is whole and holds the records, else what is wrong with it; produced is how many bytes of
// records it gave.
const char *InflateTileRecords(const uint8_t *packed, uint32_t packedSize, uint32_t rawSize, uint8_t *raw,
                               uint32_t *produced)
{
    z_stream stream = {};
    stream.next_in = const_cast<uint8_t *>(packed); // zlib reads it only
    stream.avail_in = packedSize;
    stream.next_out = raw;
    stream.avail_out = TILE_CONFIG_RAW_SIZE;
    *produced = 0;
    if (inflateInit(&stream) != Z_OK)
        return "zlib: no memory";
    uint8_t beyond[4096];
    bool recordsFull = false;
    const char *fault = nullptr;
    for (;;) {
        const int result = inflate(&stream, Z_NO_FLUSH);
        *produced = recordsFull ? (uint32_t)TILE_CONFIG_RAW_SIZE : (uint32_t)(stream.next_out - raw);
        if (stream.total_out > rawSize) {
            // Inflating stops at the declared size, however much the stream would give.
            fault = "the stream holds more than its declared raw size";
            break;
        }
        if (result == Z_STREAM_END)
            break;
        if (result == Z_NEED_DICT || result == Z_DATA_ERROR || result == Z_MEM_ERROR || result == Z_STREAM_ERROR) {
            fault = stream.msg ? stream.msg : result == Z_NEED_DICT ? "needs a preset dictionary" : zError(result);
            break;
        }
        if (stream.avail_out == 0) {
            recordsFull = true;
            stream.next_out = beyond;
            stream.avail_out = sizeof(beyond);
            continue;
        }
        // Room to write and nothing more to read: the file ends inside the stream.
        fault = "the stream is cut short";
        break;
    }
    inflateEnd(&stream);
    if (!fault && *produced < (uint32_t)TILE_CONFIG_RAW_SIZE)
        fault = "the stream holds too few bytes";
    return fault;
}

} // namespace

void BuildTileShape(int32_t plane, int32_t tile, const uint8_t *record)
{
    CollisionMask *masks = collisionMasks[plane & 1];
    TileInfo *infos = tileInfos[plane & 1];
    const int32_t t = tile & TileIndexMask;
    constexpr int32_t FlipX = COLLISION_TILE_COUNT, FlipY = 2 * COLLISION_TILE_COUNT, FlipXY = 3 * COLLISION_TILE_COUNT;
    BuildUnflipped(record, masks[t], infos[t]);
    MirrorX(masks[t], infos[t], masks[t + FlipX], infos[t + FlipX]);
    MirrorY(masks[t], infos[t], masks[t + FlipY], infos[t + FlipY]);
    MirrorX(masks[t + FlipY], infos[t + FlipY], masks[t + FlipXY], infos[t + FlipXY]);
}

void BuildTileCollision(const uint8_t *raw)
{
    for (int32_t plane = 0; plane < COLLISION_PLANE_COUNT; ++plane) {
        for (int32_t t = 0; t < COLLISION_TILE_COUNT; ++t) {
            BuildTileShape(plane, t, raw);
            raw += TILE_CONFIG_RECORD_SIZE;
        }
    }
}

void LoadTileConfig(const char *path)
{
    OpenFileState file{};
    if (!path || !OpenFile(&file, path, FileModeRead))
        return;
    if ((uint32_t)ReadInt32(&file, false) != TileConfigSignature) {
        CloseFile(&file);
        return;
    }

    const uint32_t blockSize = (uint32_t)ReadInt32(&file, false);
    const int64_t left = (int64_t)file.size - file.readPos;
    // The block holds the 4-byte raw size and at least one byte of the stream.
    if (blockSize < 5) {
        PrintLog(LogNormal,
                 "TileConfig: \"%s\" declares a block of %u bytes, below the 5 that a raw size and a stream need; "
                 "tile collision unchanged",
                 path, blockSize);
        CloseFile(&file);
        return;
    }
    if ((int64_t)blockSize > left) {
        PrintLog(LogNormal, "TileConfig: \"%s\" declares a block of %u bytes where %lld are left; tile collision unchanged",
                 path, blockSize, (long long)(left > 0 ? left : 0));
        CloseFile(&file);
        return;
    }
    // The raw size has to be one the loader could hold and cover the tile records; the body is
    // always read as exactly TILE_CONFIG_RAW_SIZE bytes.
    const uint32_t rawSize = (uint32_t)ReadInt32(&file, true);
    if (rawSize < (uint32_t)TILE_CONFIG_RAW_SIZE || rawSize > storagePoolSizes[PoolTemp]) {
        PrintLog(LogNormal, "TileConfig: \"%s\" declares %u raw bytes where the tile records take %d; tile collision unchanged",
                 path, rawSize, TILE_CONFIG_RAW_SIZE);
        CloseFile(&file);
        return;
    }

    uint8_t *packed = nullptr;
    uint8_t *raw = nullptr;
    const uint32_t packedSize = blockSize - 4;
    AllocStorage(&packed, packedSize, PoolTemp, false);
    AllocStorage(&raw, (uint32_t)TILE_CONFIG_RAW_SIZE, PoolTemp, false);
    if (!packed || !raw) {
        PrintLog(LogNormal, "TileConfig: no room to read \"%s\"; tile collision unchanged", path);
    }
    else {
        const int32_t got = ReadBytes(&file, packed, (int32_t)packedSize);
        uint32_t produced = 0;
        // A stream that holds more than the tile records is read whole; the records are its start.
        const char *fault = InflateTileRecords(packed, (uint32_t)(got > 0 ? got : 0), rawSize, raw, &produced);
        if (!fault)
            BuildTileCollision(raw);
        else
            PrintLog(LogNormal, "TileConfig: \"%s\" is not a whole zlib stream of the tile records (%s; %u of %d bytes); tile collision unchanged",
                     path, fault, produced, TILE_CONFIG_RAW_SIZE);
    }
    FreeStorage(&packed);
    FreeStorage(&raw);
    CloseFile(&file);
}
