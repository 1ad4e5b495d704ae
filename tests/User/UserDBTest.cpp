/*
 * Exercises the user table API (InitUserDB, row and value access, SaveUserDB and LoadUserDB)
 * against the test user services, with the random source and the clock swapped for scripted
 * functions so that ids and creation times are predictable. Each test gets slot numbers from
 * InitUserDB or LoadUserDB and reads the shared userDBStorage directly to check slot state. Saves
 * and loads are requests: the Save and Load helpers pump 31 frames after queuing so the callback
 * has run before they return. Every callback appends its status to statuses, which SetUp empties.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "User/Dummy/DummyCore.hpp"
#include "User/UserDB.hpp"
#include "User/UserStorage.hpp"
#include "UserTestSupport.hpp"
#include "fixtures/UserDBWriter.hpp"

namespace {

// Statuses in the order callbacks delivered them. Tests clear it again before each step whose
// reports they check.
std::vector<int32_t> statuses;
void Record(int32_t status)
{
    statuses.push_back(status);
}

// A sequence of rand values, repeated.
std::vector<int32_t> randValues;
// SetUp does not reset this, so a test that installs ScriptedRand sets it to 0 itself.
size_t randPosition = 0;
int32_t ScriptedRand()
{
    // The modulo cycles through randValues for any number of draws, so randValues must hold at
    // least one value before this runs.
    return randValues[randPosition++ % randValues.size()];
}

// FixedClock returns this for every row creation. Tests may move it, and SetUp leaves it as the
// last test set it.
time_t clockNow = 1700000000;
time_t FixedClock()
{
    return clockNow;
}

class UserDBTest : public UserServicesTest {
protected:
    void SetUp() override
    {
        UserServicesTest::SetUp();
        statuses.clear();
        // Rows created from here on take clockNow as their creation time.
        userClock = FixedClock;
    }

    static void Save(uint16_t table)
    {
        SaveUserDB(table, Record);
        // A queued storage request completes on the 31st frame, so statuses holds the save's
        // report when this returns.
        Frames(31);
    }

    static uint16_t Load(const char *name)
    {
        const uint16_t table = LoadUserDB(name, Record);
        Frames(31);
        return table;
    }
};

TEST_F(UserDBTest, RowsGetUniqueIdsAboveBit28AndTheirTimes)
{
    const uint16_t table = InitUserDB("Scores.bin", UserDBInt32, "score", 0);
    ASSERT_EQ(table, 0);
    // The first draw gives an id already taken by the second row's first draw: drawn again.
    randValues = {0x01, 0x02, 0x03, 0x04, 0x01, 0x02, 0x03, 0x04, 0x11, 0x22, 0x33, 0xF4};
    randPosition = 0;
    userRand = ScriptedRand;
    // The expected ids read four draws as bytes, low byte first, with bit 28 forced on: 01 02 03
    // 04 give 0x14030201, while 11 22 33 F4 already has bit 28 set and stays 0xF4332211.
    EXPECT_EQ(AddUserDBRow(table), 0);
    EXPECT_EQ(AddUserDBRow(table), 1);
    EXPECT_EQ(GetUserDBRowUUID(table, 0), 0x14030201u);
    EXPECT_EQ(GetUserDBRowUUID(table, 1), 0xF4332211u);
    EXPECT_EQ(GetUserDBRowByID(table, 0xF4332211u), 1);
    // No row has id 0, and slot 9 holds no table, so both lookups answer USERDB_NONE.
    EXPECT_EQ(GetUserDBRowByID(table, 0), USERDB_NONE);
    EXPECT_EQ(GetUserDBRowByID(9, 0xF4332211u), USERDB_NONE);

    char text[32];
    // With clockNow at 1700000000, %Y formats to "2023", and the return of 4 is the number of
    // characters written.
    EXPECT_EQ(GetUserDBRowCreationTime(table, 0, text, sizeof(text), "%Y"), 4);
    EXPECT_STREQ(text, "2023");
    // 0xFFFF answers both a missing table and row 2000, far past the two rows.
    EXPECT_EQ(GetUserDBRowCreationTime(USERDB_NONE, 0, text, sizeof(text), "%Y"), 0xFFFF);
    EXPECT_EQ(GetUserDBRowCreationTime(table, 2000, text, sizeof(text), "%Y"), 0xFFFF);
}

TEST_F(UserDBTest, ValuesAreStoredByColumnTypeAndTextsCutTo15)
{
    const uint16_t table = InitUserDB("T", UserDBText, "name", UserDBInt16, "delta", UserDBFloat, "time", 0);
    AddUserDBRow(table);
    EXPECT_EQ(SetUserDBValue(table, 0, UserDBText, "name", (void *)"seventeen letters"), 1);
    char text[20];
    memset(text, '#', sizeof(text));
    // 17 characters go in and the first 15 come back. The '#' fill shows that a terminator is
    // written after them.
    EXPECT_EQ(GetUserDBValue(table, 0, UserDBText, "name", text), 1);
    EXPECT_STREQ(text, "seventeen lette");
    int16_t delta = -300;
    EXPECT_EQ(SetUserDBValue(table, 0, UserDBInt16, "delta", &delta), 1);
    int16_t back = 0;
    EXPECT_EQ(GetUserDBValue(table, 0, UserDBInt16, "delta", &back), 1);
    EXPECT_EQ(back, -300);
    // Wrong type, unknown column, no table, no row: refused.
    EXPECT_EQ(SetUserDBValue(table, 0, UserDBInt32, "delta", &delta), 0);
    EXPECT_EQ(GetUserDBValue(table, 0, UserDBInt16, "nope", &back), 0);
    EXPECT_EQ(GetUserDBValue(USERDB_NONE, 0, UserDBInt16, "delta", &back), 0);
    // Slot 8 holds no table, and row 1024 is past every row the table can hold.
    EXPECT_EQ(GetUserDBValue(8, 0, UserDBInt16, "delta", &back), 0);
    EXPECT_EQ(SetUserDBValue(table, 1024, UserDBInt16, "delta", &delta), 0);
}

TEST_F(UserDBTest, RemovingARowMovesTheLaterRowsDown)
{
    const uint16_t table = InitUserDB("T", UserDBUInt8, "v", 0);
    for (int32_t r = 0; r < 3; ++r)
        AddUserDBRow(table);
    const uint32_t second = GetUserDBRowUUID(table, 1), third = GetUserDBRowUUID(table, 2);
    // The later rows shift down one index and keep their ids, and the freed last row reads id 0.
    EXPECT_EQ(RemoveUserDBRow(table, 0), 1);
    EXPECT_EQ(GetUserDBRowUUID(table, 0), second);
    EXPECT_EQ(GetUserDBRowUUID(table, 1), third);
    EXPECT_EQ(GetUserDBRowUUID(table, 2), 0u);
    // A row past rowCount still answers 1. Only a missing table answers 0, as RemoveAllUserDBRows
    // does for unused slot 3.
    EXPECT_EQ(RemoveUserDBRow(table, 5), 1);
    EXPECT_EQ(RemoveUserDBRow(USERDB_NONE, 0), 0);
    EXPECT_EQ(RemoveAllUserDBRows(table), 1);
    EXPECT_EQ(GetUserDBRowUUID(table, 0), 0u);
    EXPECT_EQ(RemoveAllUserDBRows(3), 0);
}

TEST_F(UserDBTest, InitStopsAtEightColumnsAndSlotsRunOut)
{
    // Nine columns are offered, and only the first eight are kept.
    const uint16_t table = InitUserDB("Wide", 1, "c1", 1, "c2", 1, "c3", 1, "c4", 1, "c5", 1, "c6", 1, "c7", 1, "c8",
                                      1, "c9", 0);
    EXPECT_EQ(userDBStorage->tables[table].columnCount, 8);
    // Column names are cut to 15 characters, and SetUserDBValue finds the column by its cut name.
    const uint16_t named = InitUserDB("Long", 1, "a column name of 26 chars", 0);
    EXPECT_STREQ(userDBStorage->tables[named].columnNames[0], "a column name o");
    uint8_t one = 1;
    AddUserDBRow(named);
    EXPECT_EQ(SetUserDBValue(named, 0, 1, "a column name o", &one), 1);
    // Wide and Long hold slots 0 and 1, so six more tables fill slots 2 to 7 and a ninth is
    // refused.
    for (int32_t t = 2; t < 8; ++t)
        EXPECT_EQ(InitUserDB("More", 1, "x", 0), t);
    EXPECT_EQ(InitUserDB("Full", 1, "x", 0), USERDB_NONE);
    // With no slot free, LoadUserDB reports 500 through the callback before it returns, with no
    // frames pumped.
    EXPECT_EQ(LoadUserDB("Other.bin", Record), USERDB_NONE);
    EXPECT_EQ(statuses, std::vector<int32_t>{500});
    // ClearAllUserDBs frees every slot, so the next table takes slot 0 again.
    ClearAllUserDBs();
    EXPECT_EQ(InitUserDB("Again", 1, "x", 0), 0);
}

TEST_F(UserDBTest, SavedImagesHaveTheirSizeAndLoadBackWithIdsTimesAndValues)
{
    const uint16_t table = InitUserDB("Table.bin", UserDBUInt32, "id", UserDBText, "name", UserDBUInt8, "flag", 0);
    const char *names[3] = {"ab", "cdef", ""};
    for (uint32_t r = 0; r < 3; ++r) {
        // Rows are created an hour apart, so the memcmp after the reload also checks that each row
        // keeps its own creation time.
        clockNow = 1700000000 + 3600 * r;
        AddUserDBRow(table);
        SetUserDBValue(table, (uint16_t)r, UserDBUInt32, "id", &r);
        SetUserDBValue(table, (uint16_t)r, UserDBText, "name", (void *)names[r]);
    }
    // Value sizes: 4 + 2 + 0, 4 + 4 + 0, 4 + 0 + 0 (no flag set).
    EXPECT_EQ(UserDBImageSize(userDBStorage->tables[table]), 11u + 51u + 1024u * 79u + 18u);
    Save(table);
    EXPECT_EQ(statuses, std::vector<int32_t>{200});
    const std::string file = ReadWholeFile("Table.bin");
    ASSERT_GE(file.size(), 2u);
    // 0x78 is the zlib header byte for deflate with a 32 KiB window, so the file holds the image
    // as a zlib stream.
    EXPECT_EQ((uint8_t)file[0], 0x78);
    // USERDB_READ_SIZE bounds the inflated image, and uncompress sets imageSize to the number of
    // bytes it produced.
    std::vector<uint8_t> image(USERDB_READ_SIZE);
    uLongf imageSize = (uLongf)image.size();
    ASSERT_EQ(uncompress(image.data(), &imageSize, (const Bytef *)file.data(), (uLong)file.size()), Z_OK);
    EXPECT_EQ(imageSize, 11u + 51u + 1024u * 79u + 18u);

    // Copied by value so the rows can still be compared after ClearUserDB wipes the slot.
    const UserDB saved = userDBStorage->tables[table];
    ClearUserDB(table);
    EXPECT_EQ(GetSortedUserDBRowCount(table), 0);
    statuses.clear();
    const uint16_t loaded = Load("Table.bin");
    // The cleared slot 0 is free again, so the load lands there.
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(statuses, std::vector<int32_t>{200});
    const UserDB &db = userDBStorage->tables[loaded];
    EXPECT_EQ(db.rowCount, 3);
    EXPECT_EQ(db.columnCount, 3);
    // Comparing the whole rows array checks ids, creation times and values, including the unused
    // rows past the third.
    EXPECT_EQ(memcmp(db.rows, saved.rows, sizeof(db.rows)), 0);
    EXPECT_EQ(GetSortedUserDBRowCount(loaded), 3);
    char name[16];
    EXPECT_EQ(GetUserDBValue(loaded, 1, UserDBText, "name", name), 1);
    EXPECT_STREQ(name, "cdef");
    // Loading a name already in use answers its slot at once, without a callback.
    statuses.clear();
    EXPECT_EQ(LoadUserDB("Table.bin", Record), loaded);
    EXPECT_TRUE(statuses.empty());
}

TEST_F(UserDBTest, FailedLoadsReport500)
{
    // A missing file reports 500 and frees its slot, unlike the malformed images below, which keep
    // it held.
    EXPECT_EQ(Load("Missing.bin"), 0);
    EXPECT_EQ(statuses, std::vector<int32_t>{500});
    EXPECT_EQ(userDBStorage->tables[0].used, 0);

    statuses.clear();
    SaveUserDB(USERDB_NONE, Record);
    EXPECT_EQ(statuses, std::vector<int32_t>{500});

    // Malformed images: each fails whole and leaves no rows; the slot stays in use by its name and
    // not loaded until it is cleared.
    UserDBImageSpec base;
    base.columns = {{UserDBUInt8, "v"}};
    base.rows = {{0x10000001, {}, {}, {{7}}}};
    std::vector<UserDBImageSpec> bad(7, base);
    // Seven copies of one valid image, each broken one way: 5000 rows, 20 columns, a 200-byte
    // value, a wrong signature, a count of 3 over one stored row, a column with fillName set, and
    // 16 text bytes against the 15-character limit.
    bad[0].rowCountOverride = 5000;
    bad[1].columnCountOverride = 20;
    bad[2].rows[0].values[0] = std::vector<uint8_t>(200, 1);
    bad[3].signature = 0x12345678;
    bad[4].rowCountOverride = 3;
    bad[4].pad = false; // two rows named that are not there
    bad[5].columns[0].fillName = true;
    bad[6].columns[0].type = UserDBText;
    bad[6].rows[0].values[0] = std::vector<uint8_t>(16, 'x');
    for (size_t b = 0; b < bad.size(); ++b) {
        const std::vector<uint8_t> packed = ZlibCompress(BuildUserDBImage(bad[b]));
        WriteWholeFile("Bad.bin", std::string(packed.begin(), packed.end()));
        statuses.clear();
        EXPECT_EQ(Load("Bad.bin"), 0) << b;
        EXPECT_EQ(statuses, std::vector<int32_t>{500}) << b;
        // used 1 with loaded 0 is the held state: the name still owns slot 0, but the table takes
        // no rows, hence AddUserDBRow's -1.
        EXPECT_EQ(userDBStorage->tables[0].used, 1) << b;
        EXPECT_EQ(userDBStorage->tables[0].loaded, 0) << b;
        EXPECT_EQ(userDBStorage->tables[0].columnCount, 0) << b;
        EXPECT_EQ(userDBStorage->tables[0].rowCount, 0) << b;
        EXPECT_EQ(userDBStorage->tables[0].rows[0].uuid, 0u) << b;
        EXPECT_EQ(AddUserDBRow(0), -1) << b;
        // Asked again, the name answers its slot at once, without a callback.
        statuses.clear();
        EXPECT_EQ(LoadUserDB("Bad.bin", Record), 0) << b;
        EXPECT_TRUE(statuses.empty()) << b;
        // Only ClearUserDB releases a held slot, so each case starts from a free slot 0.
        ClearUserDB(0);
        EXPECT_EQ(userDBStorage->tables[0].used, 0) << b;
    }
    // The same image unbroken loads.
    const std::vector<uint8_t> packed = ZlibCompress(BuildUserDBImage(base));
    WriteWholeFile("Good.bin", std::string(packed.begin(), packed.end()));
    statuses.clear();
    // The base image loads with its row id, which shows that each failure above came from its one
    // change.
    EXPECT_EQ(Load("Good.bin"), 0);
    EXPECT_EQ(statuses, std::vector<int32_t>{200});
    EXPECT_EQ(GetUserDBRowUUID(0, 0), 0x10000001u);
}

// Set by the callback: whether the table slot was in use and not loaded when it ran.
bool slotHeldAtCallback = false;
void RecordSlotZero(int32_t status)
{
    statuses.push_back(status);
    slotHeldAtCallback = userDBStorage->tables[0].used && !userDBStorage->tables[0].loaded;
}

TEST_F(UserDBTest, WithoutSavingALoadIsRefusedAtOnceAndItsSlotStaysInUseNotLoaded)
{
    // This prior content lets the test check that the refused save below leaves Next.bin
    // untouched.
    WriteWholeFile("Next.bin", "the previous file");
    // From here until SetNoSave(0), storage requests fail at once.
    SetNoSave(1);

    // The callback hears 500 before LoadUserDB returns; the slot is the caller's to clear.
    EXPECT_EQ(LoadUserDB("Any.bin", RecordSlotZero), 0);
    EXPECT_EQ(statuses, std::vector<int32_t>{500});
    EXPECT_TRUE(slotHeldAtCallback);
    EXPECT_EQ(userDBStorage->tables[0].used, 1);
    EXPECT_EQ(userDBStorage->tables[0].loaded, 0);
    EXPECT_EQ(AddUserDBRow(0), -1);
    // The name is in use: asked again, the slot answers at once without a callback.
    EXPECT_EQ(LoadUserDB("Any.bin", Record), 0);
    // Any.bin still holds slot 0, so the new table takes slot 1.
    EXPECT_EQ(InitUserDB("Next.bin", UserDBUInt8, "n", 0), 1);
    Frames(31);
    // No further report arrives after the frames, so the refused load queued nothing.
    EXPECT_EQ(statuses, std::vector<int32_t>{500});
    EXPECT_EQ(userDBStorage->tables[0].used, 1);

    // A save of a loaded table is refused at once too, and its file is left alone.
    statuses.clear();
    ASSERT_EQ(AddUserDBRow(1), 0);
    SaveUserDB(1, Record);
    EXPECT_EQ(statuses, std::vector<int32_t>{500});
    Frames(31);
    EXPECT_EQ(statuses, std::vector<int32_t>{500});
    // The refused save wrote nothing, so the earlier content is still there.
    EXPECT_EQ(ReadWholeFile("Next.bin"), "the previous file");

    // This releases the held slot, and SetNoSave(0) lets later tests save again.
    ClearUserDB(0);
    EXPECT_EQ(userDBStorage->tables[0].used, 0);
    SetNoSave(0);
}

// A one-column table file of one row holding value under the column name.
void WriteTableFile(const char *name, const char *column, uint32_t uuid, uint8_t value)
{
    UserDBImageSpec spec;
    spec.columns = {{UserDBUInt8, column}};
    spec.rows = {{uuid, {}, {}, {{value}}}};
    const std::vector<uint8_t> packed = ZlibCompress(BuildUserDBImage(spec));
    WriteWholeFile(name, std::string(packed.begin(), packed.end()));
}

TEST_F(UserDBTest, ALoadStillPendingWhenItsTableIsClearedIsIgnored)
{
    WriteTableFile("A.bin", "a", 0x10000001, 1);
    WriteTableFile("B.bin", "b", 0x10000002, 2);
    // Kept so the test can check that saving a table created in A.bin's former slot never rewrites
    // A.bin.
    const std::string fileA = ReadWholeFile("A.bin");
    uint8_t value = 0;

    // Load, clear, load another name into the same slot: only the second file arrives.
    EXPECT_EQ(LoadUserDB("A.bin", Record), 0);
    // Clearing right after the call leaves A.bin's read pending. B.bin reuses slot 0, and only B's
    // result and a single 200 arrive.
    ClearUserDB(0);
    EXPECT_EQ(LoadUserDB("B.bin", Record), 0);
    Frames(31);
    EXPECT_EQ(statuses, std::vector<int32_t>{200});
    EXPECT_EQ(GetUserDBRowUUID(0, 0), 0x10000002u);
    EXPECT_EQ(GetUserDBValue(0, 0, UserDBUInt8, "b", &value), 1);
    EXPECT_EQ(value, 2);
    // Column a is absent, so nothing of A.bin reached the slot.
    EXPECT_EQ(GetUserDBValue(0, 0, UserDBUInt8, "a", &value), 0);

    // Load, clear every table (as unloading the mods does): the slot stays free.
    statuses.clear();
    // B.bin holds slot 0, so this load takes slot 1.
    EXPECT_EQ(LoadUserDB("A.bin", Record), 1);
    ClearAllUserDBs();
    // The pending read completes into nothing: no callback, and slot 1 stays free and empty.
    Frames(31);
    EXPECT_TRUE(statuses.empty());
    EXPECT_EQ(userDBStorage->tables[1].used, 0);
    EXPECT_EQ(userDBStorage->tables[1].loaded, 0);
    EXPECT_EQ(GetUserDBRowUUID(1, 0), 0u);

    // Load, clear, create a table in that slot: the load leaves it alone, and a save writes the
    // created table under its own name.
    EXPECT_EQ(LoadUserDB("A.bin", Record), 0);
    ClearUserDB(0);
    // The new table takes the cleared slot 0 while A.bin's read is still pending.
    EXPECT_EQ(InitUserDB("New.bin", UserDBUInt8, "n", 0), 0);
    ASSERT_EQ(AddUserDBRow(0), 0);
    value = 9;
    SetUserDBValue(0, 0, UserDBUInt8, "n", &value);
    const uint32_t uuid = GetUserDBRowUUID(0, 0);
    // Pumping frames after the table has a row shows that the late read changes neither its name
    // nor its rows and reports nothing.
    Frames(31);
    EXPECT_TRUE(statuses.empty());
    EXPECT_EQ(userDBStorage->tables[0].name, "New.bin");
    EXPECT_EQ(userDBStorage->tables[0].rowCount, 1);
    EXPECT_EQ(GetUserDBRowUUID(0, 0), uuid);
    Save(0);
    EXPECT_EQ(statuses, std::vector<int32_t>{200});
    // A.bin is byte for byte as before, because the save went to New.bin.
    EXPECT_EQ(ReadWholeFile("A.bin"), fileA);
    ClearAllUserDBs();
    statuses.clear();
    EXPECT_EQ(Load("New.bin"), 0);
    EXPECT_EQ(statuses, std::vector<int32_t>{200});
    EXPECT_EQ(GetUserDBRowUUID(0, 0), uuid);
    EXPECT_EQ(GetUserDBValue(0, 0, UserDBUInt8, "n", &value), 1);
    EXPECT_EQ(value, 9);
    // No transfer still holds an abandoned read once the ignored loads have completed.
    for (const UserDBTransfer &transfer : userDBStorage->transfers)
        EXPECT_TRUE(transfer.abandonedReads.empty());
}

} // namespace
