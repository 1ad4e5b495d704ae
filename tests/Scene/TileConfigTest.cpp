/*
 * Tests how the tile collision tables are built from tile-config records and loaded from files.
 * Build turns a record set into a body and hands it to BuildTileCollision, which fills
 * collisionMasks and tileInfos for both planes in four variants (plain, mirrored in x, in y, in
 * both), indexed as tile + 1024 * variant. Later tests call the angle and flag accessors and
 * CopyCollisionMask, then LoadTileConfig, where damaged input must leave the tables as they were,
 * and finally a scene load. The fixtures reset the collision tables around each test, so every
 * case starts empty.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>
#include <zlib.h>

#include "Core/Log.hpp"
#include "Scene/CollisionCourse.hpp"
#include "Scene/StageTestSupport.hpp"
#include "support/TempDir.hpp"

namespace {

// Short name for the no-collision mask value, so expected rows stay readable.
constexpr uint8_t N = COLLISION_MASK_NONE;

// For {{0, N}, {8, 0}}, indices 0 to 7 hold N and 8 to 15 hold 0. Runs must come in rising order:
// a run whose successor starts earlier fills nothing.
std::vector<uint8_t> Mask16(std::initializer_list<std::pair<int, uint8_t>> ranges)
{
    // Ranges given as (first index, value) runs: each run lasts until the next one starts.
    std::vector<uint8_t> out(16, N);
    std::vector<std::pair<int, uint8_t>> runs(ranges);
    for (size_t i = 0; i < runs.size(); ++i) {
        const int end = i + 1 < runs.size() ? runs[i + 1].first : 16;
        for (int j = runs[i].first; j < end; ++j)
            out[j] = runs[i].second;
    }
    return out;
}

// Copies exactly 16 bytes from a mask table, so whole rows compare as vectors.
std::vector<uint8_t> Row(const uint8_t *values) { return std::vector<uint8_t>(values, values + 16); }

class TileConfig : public testing::Test {
protected:
    void SetUp() override
    {
        ResetTileCollision();
        // Clearing the last log line means later log checks see only what this test produced.
        lastLogLine[0] = 0;
    }
    void TearDown() override { ResetTileCollision(); }

    static void Build(const TileConfigData &data)
    {
        const std::vector<uint8_t> body = TileConfigBody(data);
        BuildTileCollision(body.data());
    }
    // Each plane holds four variants of 1024 tiles, so variant 1 of tile 2 is entry 1026.
    static const CollisionMask &Mask(int32_t tile, int32_t variant, int32_t plane = 0)
    {
        return collisionMasks[plane][tile + 1024 * variant];
    }
    static const TileInfo &Info(int32_t tile, int32_t variant, int32_t plane = 0)
    {
        return tileInfos[plane][tile + 1024 * variant];
    }
};

TEST_F(TileConfig, WriterOutputDecodedByHand)
{
    TileConfigData data;
    TileCollisionRecord &record = data.tiles[1];
    for (int c = 0; c < 16; ++c) {
        record.heights[c] = (uint8_t)c;
        record.hasCollision[c] = (uint8_t)(c & 1);
    }
    record.isCeiling = 1;
    record.floorAngle = 0x11;
    record.leftWallAngle = 0x22;
    record.rightWallAngle = 0x33;
    record.roofAngle = 0x44;
    record.flags = 0x55;
    data.tiles[1024].flags = 0x66; // plane 1, tile 0
    // Writer layout: a "TIL\0" signature, a little-endian block length counting every byte after
    // the first 8, a big-endian raw size, then a zlib stream of the records.
    const std::string file = WriteTileConfig(data);

    ASSERT_GT(file.size(), 12u);
    EXPECT_EQ(file.substr(0, 4), std::string("TIL\0", 4));
    const auto byte = [&](size_t i) { return (uint32_t)(uint8_t)file[i]; };
    EXPECT_EQ(byte(4) | byte(5) << 8 | byte(6) << 16 | byte(7) << 24, file.size() - 8);
    // 77824 is 2048 records (two planes of 1024) of 38 bytes each.
    EXPECT_EQ(byte(8) << 24 | byte(9) << 16 | byte(10) << 8 | byte(11), 77824u);

    // The 16 spare bytes let uncompress report a stream that holds more than the declared records.
    std::vector<uint8_t> raw(77824 + 16);
    uLongf size = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &size, (const Bytef *)file.data() + 12, file.size() - 12), Z_OK);
    ASSERT_EQ(size, 77824u);
    // Each record is 16 heights and 16 collision bytes, then isCeiling, four angles and flags.
    // Tile 1 therefore starts at byte 38, with those last six fields at 32 to 37.
    const uint8_t *tile1 = raw.data() + 38;
    for (int c = 0; c < 16; ++c) {
        EXPECT_EQ(tile1[c], c);
        EXPECT_EQ(tile1[16 + c], c & 1);
    }
    EXPECT_EQ(std::vector<uint8_t>(tile1 + 32, tile1 + 38), (std::vector<uint8_t>{1, 0x11, 0x22, 0x33, 0x44, 0x55}));
    // Plane 1 tile 0 is record 1024, and 37 is the flags byte within it.
    EXPECT_EQ(raw[1024 * 38 + 37], 0x66);
}

TEST_F(TileConfig, EmptyRecordHasNoShapeInAnyVariant)
{
    // A record with no collision columns gives N in every side table of every variant.
    Build(TileConfigData{});
    for (int32_t variant = 0; variant < 4; ++variant) {
        const CollisionMask &mask = Mask(7, variant);
        for (const uint8_t *table : {mask.floorMask, mask.leftWallMask, mask.rightWallMask, mask.roofMask})
            EXPECT_EQ(Row(table), std::vector<uint8_t>(16, N)) << "variant " << variant;
    }
}

TEST_F(TileConfig, FloorAndCeilingRecordsInAllFourVariants)
{
    TileConfigData data;
    data.tiles[1] = SolidTileRecord(8);
    // Flags 0x5A are later checked to reach all four variants unchanged.
    data.tiles[1].flags = 0x5A;
    data.tiles[2] = SolidTileRecord(7);
    data.tiles[2].isCeiling = 1;
    Build(data);

    // Walls of a half-height block: rows 8 to 15 hit at column 0 from the left and at column 15
    // from the right.
    const std::vector<uint8_t> lowerHalf = Mask16({{0, N}, {8, 0}});
    const std::vector<uint8_t> lowerHalfRight = Mask16({{0, N}, {8, 15}});
    const std::vector<uint8_t> upperHalf = Mask16({{0, 0}, {8, N}});
    const std::vector<uint8_t> upperHalfRight = Mask16({{0, 15}, {8, N}});
    struct Case {
        int tile, variant;
        uint8_t floor, roof;
        std::vector<uint8_t> left, right;
    } cases[] = {
        // A floor 8 pixels down: the mirror in x keeps it, the mirror in y hangs it from the top.
        {1, 0, 8, 15, lowerHalf, lowerHalfRight},
        {1, 1, 8, 15, lowerHalf, lowerHalfRight},
        {1, 2, 0, 7, upperHalf, upperHalfRight},
        {1, 3, 0, 7, upperHalf, upperHalfRight},
        // A ceiling hanging 8 pixels: floor 0, roof 7, walls on the upper rows.
        {2, 0, 0, 7, upperHalf, upperHalfRight},
        {2, 1, 0, 7, upperHalf, upperHalfRight},
        {2, 2, 8, 15, lowerHalf, lowerHalfRight},
    };
    for (const Case &c : cases) {
        const CollisionMask &mask = Mask(c.tile, c.variant);
        SCOPED_TRACE(testing::Message() << "tile " << c.tile << " variant " << c.variant);
        EXPECT_EQ(Row(mask.floorMask), std::vector<uint8_t>(16, c.floor));
        EXPECT_EQ(Row(mask.roofMask), std::vector<uint8_t>(16, c.roof));
        EXPECT_EQ(Row(mask.leftWallMask), c.left);
        EXPECT_EQ(Row(mask.rightWallMask), c.right);
    }
    // A flat block's floor 0 and roof 0x80 survive every mirroring.
    for (int32_t variant = 0; variant < 4; ++variant) {
        EXPECT_EQ(Info(1, variant).flags, 0x5A);
        EXPECT_EQ(Info(1, variant).floorAngle, 0x00);
        EXPECT_EQ(Info(1, variant).roofAngle, 0x80);
    }
}

TEST_F(TileConfig, SlopeMirrorsItsShapeAndAngles)
{
    TileConfigData data;
    // The course's slope record is placed at tile 2, with distinct wall angles so that the
    // mirroring of each side can be told apart.
    data.tiles[2] = CourseTileConfig().tiles[kSlopeTile];
    data.tiles[2].leftWallAngle = 0xC4;
    data.tiles[2].rightWallAngle = 0x3C;
    // A copy on plane 1 with floor 0x20 checks that each plane is mirrored from its own record.
    data.tiles[1025] = data.tiles[2]; // plane 1, tile 1
    data.tiles[1025].floorAngle = 0x20;
    Build(data);

    std::vector<uint8_t> rising(16), falling(16), fifteen(16, 15), zero(16, 0);
    for (int i = 0; i < 16; ++i) {
        rising[i] = (uint8_t)(15 - i);
        falling[i] = (uint8_t)i;
    }
    // Variant 0 rises to the right, with column i's surface at 15 - i. In the x mirror it becomes
    // i: every row is solid from column 0, and row r's right wall sits at column r.
    EXPECT_EQ(Row(Mask(2, 0).floorMask), rising);
    EXPECT_EQ(Row(Mask(2, 0).leftWallMask), rising); // row r is solid from column 15 - r
    EXPECT_EQ(Row(Mask(2, 0).rightWallMask), fifteen);
    EXPECT_EQ(Row(Mask(2, 1).floorMask), falling);
    EXPECT_EQ(Row(Mask(2, 1).leftWallMask), zero);
    EXPECT_EQ(Row(Mask(2, 1).rightWallMask), falling);

    // Mirroring in x negates the angles (swapping the walls), in y subtracts them from 0x80
    // (swapping floor and roof); 0 and 0x80 stay as they are.
    struct Case {
        int tile, variant, plane;
        uint8_t floor, left, right, roof;
    } cases[] = {
        {2, 0, 0, 0xE0, 0xC4, 0x3C, 0x80}, {2, 1, 0, 0x20, 0xC4, 0x3C, 0x80}, {2, 2, 0, 0x00, 0xBC, 0x44, 0xA0},
        {2, 3, 0, 0x00, 0xBC, 0x44, 0x60}, {1, 1, 1, 0xE0, 0xC4, 0x3C, 0x80}, {1, 2, 1, 0x00, 0xBC, 0x44, 0x60},
    };
    // Worked from floor 0xE0, roof 0x80, left 0xC4, right 0x3C. The x mirror gives left -0x3C =
    // 0xC4 and right -0xC4 = 0x3C, so the walls look unchanged. Variant 2 gives floor 0x80 - 0x80
    // = 0, roof 0x80 - 0xE0 = 0xA0 and left 0x80 - 0x3C = 0x44 on the right. Variant 3 first turns
    // the floor into 0x20, so its roof is 0x60.
    for (const Case &c : cases) {
        const TileInfo &info = Info(c.tile, c.variant, c.plane);
        SCOPED_TRACE(testing::Message() << "tile " << c.tile << " variant " << c.variant << " plane " << c.plane);
        EXPECT_EQ(info.floorAngle, c.floor);
        EXPECT_EQ(info.leftWallAngle, c.left);
        EXPECT_EQ(info.rightWallAngle, c.right);
        EXPECT_EQ(info.roofAngle, c.roof);
    }
}

TEST_F(TileConfig, AngleAndFlagAccessors)
{
    TileConfigData data;
    data.tiles[2] = CourseTileConfig().tiles[kSlopeTile];
    data.tiles[2].flags = 3;
    Build(data);
    // The flip bit selects variant 1 and the solid bits are ignored by the lookups. The low bits
    // of kSlopeTile name tile 2, where the record was placed.
    const uint16_t flipped = kSlopeTile | TileFlipX | kSolidBits;

    EXPECT_EQ(GetTileAngle(kSlopeTile, 0, CSIDE_FLOOR), 0xE0);
    EXPECT_EQ(GetTileAngle(flipped, 0, CSIDE_FLOOR), 0x20);
    EXPECT_EQ(GetTileAngle(flipped, 0, CSIDE_LWALL), 0xC0);
    EXPECT_EQ(GetTileAngle(flipped, 0, CSIDE_ROOF), 0x80);
    EXPECT_EQ(GetTileAngle(flipped, 0, CSIDE_RWALL), 0x40);
    // Side 4 lies past the four sides and reads as 0.
    EXPECT_EQ(GetTileAngle(kSlopeTile, 0, 4), 0);
    EXPECT_EQ(GetTileAngle(kSlopeTile, 3, CSIDE_FLOOR), 0); // plane 3 is plane 1, which is empty

    SetTileAngle(flipped, 2, CSIDE_FLOOR, 0x33); // plane 2 is plane 0; only the unflipped tile changes
    EXPECT_EQ(Info(2, 0).floorAngle, 0x33);
    EXPECT_EQ(Info(2, 1).floorAngle, 0x20);
    SetTileAngle(kSlopeTile, 0, CSIDE_RWALL, 0x41);
    EXPECT_EQ(Info(2, 0).rightWallAngle, 0x41);

    EXPECT_EQ(GetTileFlags(flipped, 0), 3);
    // Like SetTileAngle, SetTileFlags writes only the unflipped entry, so variant 1 keeps its 3.
    SetTileFlags(flipped, 0, 9);
    EXPECT_EQ(Info(2, 0).flags, 9);
    EXPECT_EQ(Info(2, 1).flags, 3);

    // A side of 4 or more changes nothing anywhere.
    std::vector<uint8_t> before((uint8_t *)tileInfos, (uint8_t *)tileInfos + sizeof(tileInfos));
    // Both whole tables are copied byte for byte, so any stray write shows in the comparison.
    std::vector<uint8_t> masksBefore((uint8_t *)collisionMasks, (uint8_t *)collisionMasks + sizeof(collisionMasks));
    SetTileAngle(kSlopeTile, 0, 4, 0x99);
    CopyCollisionMask(1, kSlopeTile, 0, 4);
    EXPECT_EQ(0, memcmp(before.data(), tileInfos, sizeof(tileInfos)));
    EXPECT_EQ(0, memcmp(masksBefore.data(), collisionMasks, sizeof(collisionMasks)));
}

TEST_F(TileConfig, CopyCollisionMaskCopiesOneSideInEveryVariant)
{
    TileConfigData data;
    data.tiles[2] = CourseTileConfig().tiles[kSlopeTile];
    data.tiles[2].flags = 7;
    // The slope also sits at plane 1 tile 2, for the second copy below.
    data.tiles[1024 + 2] = data.tiles[2];
    Build(data);
    // Tile 9's infos before the copy, to show that its roof angle is left alone.
    TileInfo infoBefore[4];
    for (int32_t variant = 0; variant < 4; ++variant)
        infoBefore[variant] = Info(9, variant);

    CopyCollisionMask(9 | TileFlipY, 2 | TileFlipX, 2, CSIDE_FLOOR); // flip bits ignored, plane 2 is plane 0
    for (int32_t variant = 0; variant < 4; ++variant) {
        SCOPED_TRACE(variant);
        // Only the floor mask and floor angle follow tile 2 in each variant. Tile 9's roof mask,
        // roof angle and flags stay as they were.
        EXPECT_EQ(Row(Mask(9, variant).floorMask), Row(Mask(2, variant).floorMask));
        EXPECT_EQ(Info(9, variant).floorAngle, Info(2, variant).floorAngle);
        EXPECT_EQ(Row(Mask(9, variant).roofMask), std::vector<uint8_t>(16, N));
        EXPECT_EQ(Info(9, variant).roofAngle, infoBefore[variant].roofAngle);
        EXPECT_EQ(Info(9, variant).flags, 0);
    }
    EXPECT_EQ(Row(Mask(9, 0, 1).floorMask), std::vector<uint8_t>(16, N)); // plane 1 untouched

    // Plane 1 is used as given. Variant 1 of the copy carries tile 2's mirrored right-wall angle,
    // 0x40.
    CopyCollisionMask(9, 2, 1, CSIDE_RWALL);
    EXPECT_EQ(Row(Mask(9, 1, 1).rightWallMask), Row(Mask(2, 1, 1).rightWallMask));
    EXPECT_EQ(Info(9, 1, 1).rightWallAngle, 0x40);
}

TEST_F(TileConfig, CollisionInfoAndTunables)
{
    CollisionMask *masks = nullptr;
    TileInfo *infos = nullptr;
    // Hands out the start of each table. Offset 4096 being plane 1 shows that each plane holds 4 x
    // 1024 entries.
    GetCollisionInfo(&masks, &infos);
    EXPECT_EQ(masks, &collisionMasks[0][0]);
    EXPECT_EQ(infos, &tileInfos[0][0]);
    EXPECT_EQ(&masks[4096], &collisionMasks[1][0]); // [plane][variant], plane 0 first
    // Either out-pointer may be null.
    GetCollisionInfo(nullptr, &infos);
    GetCollisionInfo(&masks, nullptr);

#if KOBU_LEGACY
    // The first argument is stored shifted left 16 bits, so 10 becomes 0xA0000. The tolerances are
    // stored as given.
    SetCollisionConfig(10, 1, 2, 3, 4, 5);
    EXPECT_EQ(collisionConfig.minDistance, 0xA0000);
    EXPECT_EQ(collisionConfig.lowTolerance, 1);
    EXPECT_EQ(collisionConfig.highTolerance, 2);
    EXPECT_EQ(collisionConfig.floorAngleTolerance, 3);
    EXPECT_EQ(collisionConfig.wallAngleTolerance, 4);
    EXPECT_EQ(collisionConfig.roofAngleTolerance, 5);
#endif
}

// Adds a temp storage pool and a known starting shape (tile 4, height 3, floor angle 0x12)
// captured byte for byte. Each load can then be checked for whether it replaced the tables or kept
// them.
class TileConfigFile : public TileConfig {
protected:
    void SetUp() override
    {
        TileConfig::SetUp();
        if (!storagePools[PoolTemp].data)
            InitStorage();
        ResetStorage(PoolTemp);
        // The tables hold a known shape before every load.
        TileConfigData before;
        before.tiles[4] = SolidTileRecord(3);
        before.tiles[4].floorAngle = 0x12;
        Build(before);
        snapshotMasks.assign((uint8_t *)collisionMasks, (uint8_t *)collisionMasks + sizeof(collisionMasks));
        snapshotInfos.assign((uint8_t *)tileInfos, (uint8_t *)tileInfos + sizeof(tileInfos));
    }
    // Whether the loader wrote a line of its own (the data-file layer logs opens too).
    static bool Logged() { return std::string(lastLogLine).rfind("TileConfig: ", 0) == 0; }
    bool Unchanged() const
    {
        return memcmp(snapshotMasks.data(), collisionMasks, sizeof(collisionMasks)) == 0 &&
               memcmp(snapshotInfos.data(), tileInfos, sizeof(tileInfos)) == 0;
    }

    TempDir dir{"tileconfig"};
    std::vector<uint8_t> snapshotMasks, snapshotInfos;
};

// Only tile 2 of plane 0 holds a shape; every other record is empty.
TileConfigData SlopeConfig()
{
    TileConfigData data;
    data.tiles[2] = CourseTileConfig().tiles[kSlopeTile];
    return data;
}

TEST_F(TileConfigFile, WholeFileReplacesTheTables)
{
    ASSERT_TRUE(WriteDataFile("Data/Stages/Zone/TileConfig.bin", WriteTileConfig(SlopeConfig())));
    // A good load replaces both tables and gives back every temp buffer.
    LoadTileConfig("Data/Stages/Zone/TileConfig.bin");
    EXPECT_EQ(Info(2, 1).floorAngle, 0x20);
    EXPECT_EQ(Mask(2, 0).floorMask[0], 15);
    EXPECT_EQ(Info(4, 0).floorAngle, 0); // the previous stage's shapes are gone
    EXPECT_EQ(Mask(4, 0).floorMask[0], N);
    EXPECT_FALSE(Logged());
    EXPECT_EQ(storagePools[PoolTemp].entryCount, 0u) << "temporary buffers are given back";

    // A stream holding more than the records: the first 77824 bytes are whole, so they are read.
    TileConfigData longer = SlopeConfig();
    // 2051 records, three past the 2048 that the tables hold.
    longer.tiles.resize(2048 + 3);
    longer.tiles[1].floorAngle = 0x07;
    ASSERT_TRUE(WriteDataFile("Data/Stages/Zone/TileConfig.bin", WriteTileConfig(longer)));
    LoadTileConfig("Data/Stages/Zone/TileConfig.bin");
    // tiles[1] is plane 0 tile 1, which shows in variant 0.
    EXPECT_EQ(Info(1, 0).floorAngle, 0x07);
}

TEST_F(TileConfigFile, DamagedFilesKeepThePreviousTables)
{
    const std::string good = WriteTileConfig(SlopeConfig());
    // Overrides the block length written after the signature and leaves the stream itself intact.
    auto withBlockLength = [&](int64_t length) {
        TileConfigData data = SlopeConfig();
        data.shape.length = length;
        return WriteTileConfig(data);
    };
    TileConfigData rawTooLarge = SlopeConfig();
    rawTooLarge.shape.rawSize = 0xFFFFFFFF;
    TileConfigData shortBody = SlopeConfig();
    // The body holds one byte fewer than the 77824 it declares.
    shortBody.bodySize = 77823;
    shortBody.shape.rawSize = 77824; // declared as whole
    // Drops the last 40 bytes and rewrites the block length to match, so the cut shows only inside
    // the stream.
    std::string truncatedStream = good.substr(0, good.size() - 40);
    const uint32_t truncatedLength = (uint32_t)(truncatedStream.size() - 8);
    memcpy(&truncatedStream[4], &truncatedLength, 4);
    std::string corrupt = good;
    // Flips bits in every 7th byte from 14 on, which is inside the zlib stream past its two-byte
    // header.
    for (size_t i = 14; i < corrupt.size(); i += 7)
        corrupt[i] = (char)(corrupt[i] ^ 0x5C);
    TileConfigData rawZero = SlopeConfig();
    rawZero.shape.rawSize = 0;
    TileConfigData rawShort = SlopeConfig();
    rawShort.shape.rawSize = 77823;
    // The stream without the last bytes of its checksum, the block size saying so.
    auto withoutLast = [](std::string file, size_t bytes) {
        file.resize(file.size() - bytes);
        const uint32_t length = (uint32_t)(file.size() - 8);
        memcpy(&file[4], &length, 4);
        return file;
    };
    TileConfigData longer = SlopeConfig();
    longer.tiles.resize(2048 + 3);
    std::string badChecksum = good;
    // Flipping the low bit of the final byte spoils the stream's Adler-32 trailer while the data
    // still inflate in full.
    badChecksum.back() = (char)(badChecksum.back() ^ 1);
    // A longer stream that declares only the tile records: inflating stops at the declared size.
    TileConfigData longerDeclaredShort = longer;
    longerDeclaredShort.shape.rawSize = 77824;
    // A zlib header asking for a preset dictionary (FDICT set, dictionary id 1).
    const std::string needsDictionary =
        withoutLast(good.substr(0, 12) + std::string("\x78\x20\x00\x00\x00\x01", 6) + good.substr(14), 0);

    struct Case {
        const char *name;
        std::string bytes;
        bool logged;
        // An empty string is found in any line, so cases with "" check only whether the loader
        // logged.
        std::string says; // part of the loader's line
    } cases[] = {
        {"wrong signature", std::string("TIM", 4) + good.substr(4), false, ""},
        {"empty file", "", false, ""},
        {"signature only", good.substr(0, 4), true, "a block of 0 bytes, below the 5"},
        {"block size 4", withBlockLength(4), true, "a block of 4 bytes, below the 5"},
        {"block size 0", withBlockLength(0), true, "a block of 0 bytes, below the 5"},
        {"block past the end", withBlockLength((int64_t)good.size()), true,
         "a block of " + std::to_string(good.size()) + " bytes where " + std::to_string(good.size() - 8) + " are left"},
        {"block size 0xFFFFFFFF", withBlockLength(0xFFFFFFFF), true, "a block of 4294967295 bytes where"},
        {"raw size too large", WriteTileConfig(rawTooLarge), true, ""},
        {"stream cut short", truncatedStream, true, ""},
        {"stream too short", WriteTileConfig(shortBody), true, "too few bytes; 77823 of 77824"},
        {"stream damaged", corrupt, true, ""},
        {"raw size 0", WriteTileConfig(rawZero), true, "declares 0 raw bytes"},
        {"raw size below the records", WriteTileConfig(rawShort), true, "declares 77823 raw bytes"},
        {"checksum cut off", withoutLast(good, 4), true, "(the stream is cut short; 77824 of 77824 bytes)"},
        {"checksum cut in half", withoutLast(good, 2), true, "the stream is cut short"},
        {"longer stream's checksum cut off", withoutLast(WriteTileConfig(longer), 4), true, "the stream is cut short"},
        {"checksum wrong", badChecksum, true, "(incorrect data check; 77824 of 77824 bytes)"},
        {"stream longer than declared", WriteTileConfig(longerDeclaredShort), true,
         "the stream holds more than its declared raw size"},
        {"stream needs a dictionary", needsDictionary, true, "dictionary"},
    };
    // The block-size cases show the loader needs at least 5 bytes in the block. Every case must
    // leave the tables as captured and free every temp buffer.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        lastLogLine[0] = 0;
        ASSERT_TRUE(WriteDataFile("Data/Stages/Zone/TileConfig.bin", c.bytes));
        LoadTileConfig("Data/Stages/Zone/TileConfig.bin");
        EXPECT_TRUE(Unchanged());
        EXPECT_EQ(Logged(), c.logged) << lastLogLine;
        EXPECT_NE(std::string(lastLogLine).find(c.says), std::string::npos) << lastLogLine;
        EXPECT_EQ(storagePools[PoolTemp].entryCount, 0u);
    }

    lastLogLine[0] = 0;
    // A missing file and a null path are both ignored, with no loader line.
    LoadTileConfig("Data/Stages/Nowhere/TileConfig.bin");
    LoadTileConfig(nullptr);
    EXPECT_TRUE(Unchanged());
    EXPECT_FALSE(Logged());
}

// A plain test that resets stage and collision state itself at start and end, since no fixture
// does it.
TEST(TileConfigScene, StageChangeReadsTheStagesTileConfig)
{
    TempDir dir{"tileconfigscene"};
    ResetStageState();
    ResetTileCollision();
    // Two scenes that share the stage folder "Zone".
    SetSceneList({{"Cat", "One", "Zone", "1", 1}, {"Cat", "Two", "Zone", "2", 1}});
    StageConfigData stage;
    ASSERT_TRUE(WriteDataFile(StagePath("Zone", "StageConfig.bin"), WriteStageConfig(stage)));
    ASSERT_TRUE(WriteDataFile(StagePath("Zone", "TileConfig.bin"), WriteTileConfig(SlopeConfig())));

    LoadScene();
    // Entry 2 + 1024 is tile 2 in variant 1, where the x mirror turned the floor into 0x20.
    EXPECT_EQ(tileInfos[0][2 + 1024].floorAngle, 0x20);

    // The next scene of the same stage keeps what game logic changed.
    SetTileAngle(2, 0, CSIDE_FLOOR, 0x44);
    // Moving to the second scene of the same folder must not reload the tile config.
    sceneInfo.listPos = 1;
    LoadScene();
    EXPECT_EQ(tileInfos[0][2].floorAngle, 0x44);

    ResetStageState();
    ResetTileCollision();
}

} // namespace
