// The row list of a user table: rebuilt, filtered by column values and sorted, then read by
// position. Sorting is an exchange sort, so rows that compare equal keep a fixed, known order.

#include <cstring>

#include "User/UserDB.hpp"

namespace {

// Reads a value as GetUserDBValue reads it with the type.
struct ReadValue {
    int64_t integer = 0;
    float real = 0.0f;
    char text[USERDB_VALUE_SIZE + 1] = {};
};

ReadValue Read(const UserDBValue &value, int32_t type)
{
    ReadValue result;
    switch (type) {
        case UserDBUInt8:
        case UserDBBool: result.integer = value.data[0]; break;
        case UserDBInt8: result.integer = (int8_t)value.data[0]; break;
        case UserDBUInt16: {
            uint16_t v;
            memcpy(&v, value.data, 2);
            result.integer = v;
            break;
        }
        case UserDBInt16: {
            int16_t v;
            memcpy(&v, value.data, 2);
            result.integer = v;
            break;
        }
        case UserDBUInt32:
        case UserDBColor: {
            uint32_t v;
            memcpy(&v, value.data, 4);
            result.integer = v;
            break;
        }
        case UserDBInt32: {
            int32_t v;
            memcpy(&v, value.data, 4);
            result.integer = v;
            break;
        }
        case UserDBFloat: memcpy(&result.real, value.data, 4); break;
        case UserDBText: memcpy(result.text, value.data, value.size < USERDB_VALUE_SIZE ? value.size : 15); break;
        default: break;
    }
    return result;
}

// True when a must come after b in the requested order.
bool ComesAfter(const UserDBValue &a, const UserDBValue &b, int32_t type, bool32 order)
{
    const ReadValue x = Read(a, type);
    const ReadValue y = Read(b, type);
    switch (type) {
        case UserDBUInt8:
        case UserDBBool:
        case UserDBUInt16:
        case UserDBUInt32:
        case UserDBColor:
        case UserDBInt8:
        case UserDBInt16:
        case UserDBInt32: return order ? x.integer < y.integer : x.integer > y.integer;
        case UserDBFloat: return order ? x.real < y.real : x.real > y.real;
        // Texts run the other way: order 0 puts the greatest first.
        case UserDBText: return order ? strcmp(x.text, y.text) > 0 : strcmp(x.text, y.text) < 0;
        default: return false;
    }
}

bool SameValue(const UserDBValue &a, const UserDBValue &b, int32_t type)
{
    switch (type) {
        case UserDBUInt8:
        case UserDBBool:
        case UserDBInt8: return memcmp(a.data, b.data, 1) == 0;
        case UserDBUInt16:
        case UserDBInt16: return memcmp(a.data, b.data, 2) == 0;
        case UserDBUInt32:
        case UserDBInt32:
        case UserDBFloat:
        case UserDBColor: return memcmp(a.data, b.data, 4) == 0;
        case UserDBText: return strcmp(Read(a, type).text, Read(b, type).text) == 0;
        default: return false;
    }
}

void CopyToSorted(UserDB &db)
{
    const size_t count = db.rowList.size() < (size_t)USERDB_ROW_COUNT ? db.rowList.size() : USERDB_ROW_COUNT;
    if (count)
        memcpy(db.sortedRows, db.rowList.data(), count * sizeof(int32_t));
    db.sortedCount = (int32_t)count;
}

// Row indices in the list always name a row slot; the list only ever holds 0 .. 1023.
uint32_t SlotOf(int32_t index)
{
    return (uint32_t)index < (uint32_t)USERDB_ROW_COUNT ? (uint32_t)index : 0;
}

const UserDBRow &RowAt(const UserDB &db, int32_t index)
{
    return db.rows[SlotOf(index)];
}

// mustFollow(a, b) is given two row indices of the list.
template <typename AfterFunction>
void ExchangeSort(UserDB &db, AfterFunction mustFollow)
{
    std::vector<int32_t> &list = db.rowList;
    for (size_t j = 0; j < list.size(); ++j) {
        for (size_t l = j + 1; l < list.size(); ++l) {
            if (mustFollow(list[j], list[l]))
                std::swap(list[j], list[l]);
        }
    }
}

// Orders the row list by creation time. Each row's time is converted to calendar time once, not
// at every comparison: the conversion reads the local time zone, which costs far more than the
// comparison itself.
void SortByCreationTime(UserDB &db, bool32 order)
{
    time_t created[USERDB_ROW_COUNT] = {};
    for (int32_t index : db.rowList)
        created[SlotOf(index)] = UserCalendarTime(RowAt(db, index).createTime);
    ExchangeSort(db, [&](int32_t a, int32_t b) {
        const double difference = difftime(created[SlotOf(a)], created[SlotOf(b)]);
        return order ? difference < 0.0 : difference > 0.0;
    });
}

} // namespace

int32_t SetupUserDBRowSorting(uint16_t table)
{
    if (!userDBStorage || table >= USERDB_SLOT_COUNT)
        return 0;
    UserDB &db = userDBStorage->tables[table];
    RebuildUserDBRowList(db);
    return db.sortedCount;
}

int32_t GetUserDBRowsChanged(uint16_t table)
{
    if (!userDBStorage || table >= USERDB_SLOT_COUNT)
        return 0;
    return userDBStorage->tables[table].rowsChanged;
}

int32_t AddUserDBSortFilter(uint16_t table, int32_t, const char *columnName, void *value)
{
    UserDB *db = LoadedUserDB(table);
    if (!db)
        return 0;
    const int32_t column = FindUserDBColumn(*db, columnName);
    if (column >= 0 && db->sortedCount) {
        const int32_t type = db->columnTypes[column];
        UserDBValue wanted;
        StoreUserDBValue(wanted, type, value);
        for (size_t p = db->rowList.size(); p-- > 0;) {
            if (!SameValue(RowAt(*db, db->rowList[p]).values[column], wanted, type))
                db->rowList.erase(db->rowList.begin() + (ptrdiff_t)p);
        }
        CopyToSorted(*db);
    }
    return db->sortedCount;
}

int32_t SortUserDBRows(uint16_t table, int32_t type, const char *columnName, bool32 order)
{
    UserDB *db = LoadedUserDB(table);
    if (!db)
        return 0;
    if (db->rowsChanged || !db->sortedCount)
        return db->sortedCount;

    if (!columnName) {
        // Without a column only type 0 means something: the creation time.
        if (type != 0)
            return db->sortedCount;
        SortByCreationTime(*db, order);
    }
    else {
        const int32_t column = FindUserDBColumn(*db, columnName);
        if (column < 0)
            return db->sortedCount;
        if (db->columnTypes[column] != type)
            return db->sortedCount;
        ExchangeSort(*db, [&](int32_t a, int32_t b) {
            return ComesAfter(RowAt(*db, a).values[column], RowAt(*db, b).values[column], type, order);
        });
    }
    CopyToSorted(*db);
    return db->sortedCount;
}

int32_t GetSortedUserDBRowCount(uint16_t table)
{
    const UserDB *db = LoadedUserDB(table);
    return db ? db->sortedCount : 0;
}

int32_t GetSortedUserDBRowID(uint16_t table, uint16_t position)
{
    const UserDB *db = LoadedUserDB(table);
    if (!db || db->rowsChanged || position >= db->sortedCount)
        return -1;
    return db->sortedRows[position];
}
