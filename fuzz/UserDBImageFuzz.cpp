// Fuzz target: any bytes as an inflated user-table image, through the parser; a table that parses
// is written back and its rows sorted and filtered.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzSupport.hpp"
#include "User/UserDB.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    // One store for every run: slot 0 is cleared after each.
    static std::unique_ptr<UserDBStorage> store = std::make_unique<UserDBStorage>();
    userDBStorage = store.get();
    UserDB &db = store->tables[0];
    db.used = 1;
    if (!ParseUserDBImage(db, data, (uint32_t)size)) {
        ClearUserDB(0);
        FuzzCheck(!db.used && !db.rowCount, "a failed parse leaves the slot cleared");
        return 0;
    }
    FuzzCheck(db.rowCount <= USERDB_ROW_COUNT && db.columnCount <= USERDB_COLUMN_COUNT, "table within its limits");
    RebuildUserDBRowList(db);
    const std::vector<uint8_t> image = WriteUserDBImage(db);
    FuzzCheck(image.size() == UserDBImageSize(db), "image of its own size");
    for (int32_t c = 0; c < db.columnCount; ++c) {
        SortUserDBRows(0, db.columnTypes[c], db.columnNames[c], c & 1);
        uint8_t value[16] = {};
        GetUserDBValue(0, 0, db.columnTypes[c], db.columnNames[c], value);
        AddUserDBSortFilter(0, 0, db.columnNames[c], value);
    }
    SortUserDBRows(0, 0, nullptr, 1);
    ClearUserDB(0);
    userDBStorage = nullptr;
    return 0;
}
