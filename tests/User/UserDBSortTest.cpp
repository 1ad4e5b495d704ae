/*
 * Checks how a user table's sorted list is built, sorted, filtered and reset. Each test gets a
 * table with signed and unsigned byte columns, a text column, a 32-bit column and one of type 9. A
 * clock fixed through clockNow sets each row's creation time. SetupUserDBRowSorting must run after
 * rows change before sorting works; sorts and filters then act on the list it built, and
 * GetSortedUserDBRowID reads that list by position.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "User/UserDB.hpp"
#include "UserTestSupport.hpp"

namespace {

// Every row creation reads the time through userClock; AddRows and the last test set this before
// each AddUserDBRow.
time_t clockNow = 0;
time_t StepClock()
{
    return clockNow;
}

class UserDBSortTest : public UserServicesTest {
protected:
    void SetUp() override
    {
        UserServicesTest::SetUp();
        userClock = StepClock;
        // Columns are given as type and name pairs, ended by 0.
        table = InitUserDB("Sort", UserDBInt8, "signed", UserDBUInt8, "unsigned", UserDBText, "name", UserDBUInt32,
                           "group", 9, "odd", 0);
    }

    // Rows with these signed bytes (the same bytes in the unsigned column), names and groups,
    // created an hour apart in reverse row order.
    void AddRows(const std::vector<int8_t> &values, const std::vector<const char *> &names,
                 const std::vector<uint32_t> &groups)
    {
        for (size_t r = 0; r < values.size(); ++r) {
            // With three rows, row 0 is created at +10800 s, row 1 at +7200 s and row 2 at +3600
            // s, so sorting by time ascending gives 2, 1, 0.
            clockNow = 1700000000 + 3600 * (time_t)(values.size() - r);
            const uint16_t row = (uint16_t)AddUserDBRow(table);
            int8_t value = values[r];
            // The same int8 goes into the unsigned column, so -1 is stored there as 255.
            SetUserDBValue(table, row, UserDBInt8, "signed", &value);
            SetUserDBValue(table, row, UserDBUInt8, "unsigned", &value);
            SetUserDBValue(table, row, UserDBText, "name", (void *)names[r]);
            uint32_t group = groups[r];
            SetUserDBValue(table, row, UserDBUInt32, "group", &group);
        }
    }

    std::vector<int32_t> Sorted() const
    {
        std::vector<int32_t> rows;
        for (int32_t p = 0; p < GetSortedUserDBRowCount(table); ++p)
            rows.push_back(GetSortedUserDBRowID(table, (uint16_t)p));
        return rows;
    }

    uint16_t table = USERDB_NONE;
};

TEST_F(UserDBSortTest, ChangedRowsBlockSortingUntilTheListIsRebuilt)
{
    AddRows({-1, 5, 0}, {"b", "c", "a"}, {1, 1, 1});
    // Adding rows marks the table changed; until setup runs, the list is empty and sorting returns
    // 0.
    EXPECT_EQ(GetUserDBRowsChanged(table), 1);
    EXPECT_EQ(GetSortedUserDBRowID(table, 0), -1);
    EXPECT_EQ(SortUserDBRows(table, UserDBInt8, "signed", 0), 0);
    EXPECT_EQ(SetupUserDBRowSorting(table), 3);
    EXPECT_EQ(GetUserDBRowsChanged(table), 0);
    // Setup lists every row in row order.
    EXPECT_EQ(Sorted(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(SetupUserDBRowSorting(USERDB_NONE), 0);
    EXPECT_EQ(GetSortedUserDBRowID(table, 3), -1);
}

TEST_F(UserDBSortTest, OrdersBySignednessTextAndCreationTime)
{
    AddRows({-1, 5, 0}, {"b", "c", "a"}, {1, 1, 1});
    SetupUserDBRowSorting(table);
    struct Case {
        int32_t type;
        const char *column;
        int32_t order;
        std::vector<int32_t> rows;
    };
    // Signed ascending orders -1, 0, 5 (rows 0, 2, 1), while unsigned reads row 0 as 255 and puts
    // it last. On the text column, order 0 gives c, b, a. A null column sorts by creation time.
    for (const Case &c : {Case{UserDBInt8, "signed", 0, {0, 2, 1}}, Case{UserDBInt8, "signed", 1, {1, 2, 0}},
                          Case{UserDBUInt8, "unsigned", 0, {2, 1, 0}}, Case{UserDBText, "name", 0, {1, 0, 2}},
                          Case{UserDBText, "name", 1, {2, 0, 1}}, Case{0, nullptr, 0, {2, 1, 0}},
                          Case{0, nullptr, 1, {0, 1, 2}}}) {
        SetupUserDBRowSorting(table);
        EXPECT_EQ(SortUserDBRows(table, c.type, c.column, c.order), 3);
        EXPECT_EQ(Sorted(), c.rows) << c.type << " " << (c.column ? c.column : "time") << " " << c.order;
    }
    // A type that is not the column's, an unknown column, or a type without a column: no change.
    SetupUserDBRowSorting(table);
    // The list is sorted descending first (1, 2, 0), so the invalid sorts below can be seen to
    // leave it alone while still returning the row count.
    SortUserDBRows(table, UserDBInt8, "signed", 1);
    for (const Case &c : {Case{UserDBUInt8, "signed", 0, {}}, Case{UserDBInt8, "missing", 0, {}},
                          Case{UserDBInt8, nullptr, 0, {}}}) {
        EXPECT_EQ(SortUserDBRows(table, c.type, c.column, c.order), 3);
        EXPECT_EQ(Sorted(), (std::vector<int32_t>{1, 2, 0}));
    }
    EXPECT_EQ(SortUserDBRows(USERDB_NONE, UserDBInt8, "signed", 0), 0);
}

TEST_F(UserDBSortTest, FiltersKeepMatchingRowsAndCombineWithSorting)
{
    // Group 7 keeps rows 0, 1, 3 and 4; name x then leaves rows 0 and 3.
    AddRows({3, 1, 3, 2, 3}, {"x", "y", "x", "x", "z"}, {7, 7, 8, 7, 7});
    SetupUserDBRowSorting(table);
    uint32_t group = 7;
    EXPECT_EQ(AddUserDBSortFilter(table, 0, "group", &group), 4);
    EXPECT_EQ(AddUserDBSortFilter(table, 0, "name", (void *)"x"), 2);
    EXPECT_EQ(Sorted(), (std::vector<int32_t>{0, 3}));
    // Only the two filtered rows are ordered: signed 2 (row 3) before 3 (row 0).
    EXPECT_EQ(SortUserDBRows(table, UserDBInt8, "signed", 0), 2);
    EXPECT_EQ(Sorted(), (std::vector<int32_t>{3, 0}));
    // An unknown column changes nothing; a column type without storage never matches.
    EXPECT_EQ(AddUserDBSortFilter(table, 0, "missing", &group), 2);
    EXPECT_EQ(AddUserDBSortFilter(table, 0, "odd", &group), 0);
    // Setup lists all five rows again, discarding the filters.
    EXPECT_EQ(SetupUserDBRowSorting(table), 5);
    EXPECT_EQ(AddUserDBSortFilter(USERDB_NONE, 0, "group", &group), 0);
}

TEST_F(UserDBSortTest, SortingByCreationTimeOrdersAsEachPairOfTimesCompares)
{
    // Rows created over four years (across changes of daylight saving), many at the same second,
    // and some with times a file could hold: fields out of their range, the daylight-saving flag
    // unknown.
    constexpr int32_t Rows = 320;
    std::mt19937 random(5);
    for (int32_t r = 0; r < Rows; ++r) {
        // There are 600 possible times, 200000 s apart, spanning about 3.8 years, so 320 draws
        // repeat many seconds.
        clockNow = 1600000000 + (time_t)(random() % 600) * 200000;
        ASSERT_EQ(AddUserDBRow(table), r);
    }
    UserDB &db = userDBStorage->tables[table];
    // Every seventh row gets fields out of range: daylight saving unknown, the minute moved by up
    // to 100 either way, and a day of month from 0 to 39.
    for (int32_t r = 0; r < Rows; r += 7) {
        UserTime &time = db.rows[r].createTime;
        time.daylightSaving = -1;
        time.minute += (int32_t)(random() % 200) - 100;
        time.monthDay = (int32_t)(random() % 40);
    }
    for (int32_t order : {0, 1}) {
        SetupUserDBRowSorting(table);
        // Every pair compared by converting both times, as one exchange sort would.
        std::vector<int32_t> expected = db.rowList;
        for (size_t j = 0; j < expected.size(); ++j) {
            for (size_t l = j + 1; l < expected.size(); ++l) {
                const double difference =
                    UserTimeDifference(db.rows[expected[j]].createTime, db.rows[expected[l]].createTime);
                if (order ? difference < 0.0 : difference > 0.0)
                    std::swap(expected[j], expected[l]);
            }
        }
        // The table's sort must match this result exactly, ties included.
        EXPECT_EQ(SortUserDBRows(table, 0, nullptr, order), Rows);
        EXPECT_EQ(Sorted(), expected) << order;
    }
}

} // namespace
