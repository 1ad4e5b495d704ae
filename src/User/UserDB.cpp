/*
 * Keeps the eight user-table slots in userDBStorage and runs the platform-services table
 * operations on them: declaring a table, loading and saving it through the user-storage service,
 * and adding, reading, changing and removing rows. Loads and saves are asynchronous. LoadUserDB
 * and SaveUserDB hand the service a per-slot relay, which passes the status and the slot to
 * LoadDone or SaveDone. Those parse or release the slot's buffer and pass the status once to the
 * slot's user callback. Each slot's transfer keeps its buffers alive until the service reports.
 * Clearing a slot whose load is pending moves that buffer aside, so the late report is recognised
 * and dropped.
 */
#include "User/UserDB.hpp"

#include <cstdarg>
#include <cstring>

#include "Core/Hash.hpp"
#include "Core/Log.hpp"
#include "User/RequestOrigin.hpp"
#include "User/UserStorage.hpp"

// Each operation below that reaches a slot through this pointer checks it first, directly or
// through UsedDB or LoadedUserDB.
UserDBStorage *userDBStorage = nullptr;

namespace {

// A null text hashes as the empty text, so a null file or column name matches whatever an empty
// name matches.
uint32_t TextCrc(const char *text)
{
    uint32_t crc = 0;
    Crc32Text(&crc, text ? text : "");
    return crc;
}

// Returns the slot of a table id whether it is taken or not, and null without the store or for ids
// of 8 or more, USERDB_NONE included.
UserDB *UsedDB(uint16_t table)
{
    if (!userDBStorage || table >= USERDB_SLOT_COUNT)
        return nullptr;
    return &userDBStorage->tables[table];
}

UserDBRow *RowOf(UserDB *db, uint16_t row)
{
    return db && row < USERDB_ROW_COUNT ? &db->rows[row] : nullptr;
}

// Empties the table's columns and rows; the slot stays as taken as it was.
void ClearContents(UserDB &db)
{
    db.rowList.clear();
    db.loaded = 0;
    db.rowCount = 0;
    db.columnCount = 0;
    memset(db.columnTypes, 0, sizeof(db.columnTypes));
    memset(db.columnNames, 0, sizeof(db.columnNames));
    memset(db.columnCrcs, 0, sizeof(db.columnCrcs));
    memset(db.rows, 0, sizeof(db.rows));
    // rowsChanged is set so that sorted reads refuse the old row list until SetupUserDBRowSorting
    // rebuilds it.
    db.rowsChanged = 1;
}

// Frees a taken slot for InitUserDB and LoadUserDB to reuse and leaves a free slot alone. Its name
// CRC goes to 0, but LoadUserDB compares CRCs of taken slots only.
void ClearSlot(int32_t slot)
{
    UserDB &db = userDBStorage->tables[slot];
    if (!db.used)
        return;
    ClearContents(db);
    db.used = 0;
    db.nameCrc = 0;
}

// Clearing a table whose load is still pending abandons the load: the storage service still
// fills its buffer, which is kept until then, but what it reports no longer reaches the slot, nor
// the load's callback.
void AbandonPendingLoad(int32_t slot)
{
    UserDBTransfer &transfer = userDBStorage->transfers[slot];
    // An empty read buffer means no load is pending, because LoadDone empties it once the load
    // reports.
    if (transfer.readBuffer.empty())
        return;
    transfer.abandonedReads.push_back(std::move(transfer.readBuffer));
    transfer.readBuffer = std::vector<uint8_t>();
    // Load and save share one callback, so abandoning the load also silences a pending save's
    // report.
    transfer.callback = nullptr;
    transfer.callbackOrigin = nullptr;
}

// The report of an abandoned load: its buffer is let go. False when the buffer is not one of them.
bool ReleaseAbandonedRead(UserDBTransfer &transfer, const void *buffer)
{
    // Matching is by data pointer: moving a vector into the list keeps its heap block, so the
    // address the service reports is still found.
    for (size_t b = 0; b < transfer.abandonedReads.size(); ++b) {
        if (transfer.abandonedReads[b].data() == buffer) {
            transfer.abandonedReads.erase(transfer.abandonedReads.begin() + (ptrdiff_t)b);
            return true;
        }
    }
    return false;
}

// Hands the status to the slot's user callback once and forgets it.
void ReportToUser(int32_t slot, int32_t status)
{
    UserDBTransfer &transfer = userDBStorage->transfers[slot];
    ServiceCallback callback = transfer.callback;
    // The callback is taken and cleared before it runs, so a callback that starts a new load or
    // save on this slot keeps the callback it installs.
    transfer.callback = nullptr;
    transfer.callbackOrigin = nullptr;
    if (!callback)
        return;
    // A library closed while the work waited took the callback's code with it.
    if (!RequestHomesLoaded(transfer.callbackHomes)) {
        PrintLog(LogNormal, "User table %s outlives the code that asked for its load or save: its callback is dropped",
                 userDBStorage->tables[slot].name.c_str());
        return;
    }
    CallHandedCode(callback, status);
}

// A load of the slot reports; buffer is the one it was read into.
void LoadDone(int32_t slot, int32_t status, const void *buffer)
{
    if (!userDBStorage)
        return;
    UserDB &db = userDBStorage->tables[slot];
    UserDBTransfer &transfer = userDBStorage->transfers[slot];
    // A buffer other than the slot's current one is either an abandoned load's, released here, or
    // unknown; neither touches the table.
    if (transfer.readBuffer.empty() || buffer != transfer.readBuffer.data()) {
        if (!ReleaseAbandonedRead(transfer, buffer))
            PrintLog(LogNormal, "WARNING: User table slot %d got the report of a load it did not ask for", slot);
        return;
    }
    bool parsed = false;
    if (status == 200) {
        // The parser sees at most the buffer's length: with userFileLoadedSize 400000 and the
        // 356608-byte buffer, 356608 bytes are parsed.
        const uint32_t size = userFileLoadedSize < transfer.readBuffer.size() ? userFileLoadedSize
                                                                               : (uint32_t)transfer.readBuffer.size();
        parsed = ParseUserDBImage(db, transfer.readBuffer.data(), size);
        if (parsed) {
            RebuildUserDBRowList(db);
        }
        else {
            // What was read before the fault goes; the slot stays taken by its name, not loaded,
            // until the game clears it.
            PrintLog(LogNormal, "WARNING: User table file %s is not a valid table", db.name.c_str());
            ClearContents(db);
        }
    }
    else if (!transfer.asking) {
        ClearSlot(slot);
    }
    transfer.readBuffer = std::vector<uint8_t>();
    // Only a parsed image passes its status on. Every other outcome reaches the user as 500, for
    // example a read reported as 404.
    ReportToUser(slot, parsed ? status : 500);
}

void SaveDone(int32_t slot, int32_t status)
{
    if (!userDBStorage)
        return;
    // The written image is kept until the service reports, then let go.
    userDBStorage->transfers[slot].writeBuffer = std::vector<uint8_t>();
    ReportToUser(slot, status);
}

// One fixed relay per slot for each direction: the storage service calls back with the status
// only, the relay adds the slot.
template <int32_t Slot>
void LoadRelay(int32_t status)
{
    // userFileLoadedBuffer names the buffer that was read into, which LoadDone needs to tell the
    // current load from an abandoned one.
    LoadDone(Slot, status, userFileLoadedBuffer);
}

template <int32_t Slot>
void SaveRelay(int32_t status)
{
    SaveDone(Slot, status);
}

// A ServiceCallback carries only a status, so each slot needs its own function. Entry n is the one
// handed to the service for slot n.
const ServiceCallback loadRelays[USERDB_SLOT_COUNT] = {LoadRelay<0>, LoadRelay<1>, LoadRelay<2>, LoadRelay<3>,
                                                       LoadRelay<4>, LoadRelay<5>, LoadRelay<6>, LoadRelay<7>};
const ServiceCallback saveRelays[USERDB_SLOT_COUNT] = {SaveRelay<0>, SaveRelay<1>, SaveRelay<2>, SaveRelay<3>,
                                                       SaveRelay<4>, SaveRelay<5>, SaveRelay<6>, SaveRelay<7>};

} // namespace

// A taken slot that is not loaded, such as one whose load is pending or failed, counts as absent
// for every value and row operation.
UserDB *LoadedUserDB(uint16_t table)
{
    UserDB *db = UsedDB(table);
    return db && db->loaded ? db : nullptr;
}

// Columns are matched by CRC alone, scanning from the first, so of two names with the same CRC the
// earlier column wins. The scan stops at 8 even if the count is larger.
int32_t FindUserDBColumn(const UserDB &db, const char *columnName)
{
    const uint32_t crc = TextCrc(columnName);
    for (int32_t c = 0; c < db.columnCount && c < USERDB_COLUMN_COUNT; ++c) {
        if (db.columnCrcs[c] == crc)
            return c;
    }
    return -1;
}

int32_t UserDBValueSize(int32_t type)
{
    switch (type) {
        case UserDBUInt8:
        case UserDBBool:
        case UserDBInt8: return 1;
        case UserDBUInt16:
        case UserDBInt16: return 2;
        case UserDBUInt32:
        case UserDBInt32:
        case UserDBFloat:
        case UserDBColor: return 4;
        case UserDBText: return USERDB_TEXT_SIZE;
        // Any type outside the enumeration gets 0, which StoreUserDBValue stores as an empty
        // value.
        default: return 0;
    }
}

void StoreUserDBValue(UserDBValue &value, int32_t type, const void *source)
{
    value.size = 0;
    // The value is emptied first, so a null source or a type of size 0 leaves size 0 and all-zero
    // data.
    memset(value.data, 0, sizeof(value.data));
    if (!source)
        return;
    if (type == UserDBText) {
        // Texts are stored without their terminator, 15 characters at most: a 20-character text
        // keeps its first 15 and size 15.
        const size_t length = strnlen((const char *)source, USERDB_TEXT_SIZE);
        memcpy(value.data, source, length);
        value.size = (uint8_t)length;
        return;
    }
    const int32_t size = UserDBValueSize(type);
    memcpy(value.data, source, (size_t)size);
    value.size = (uint8_t)size;
}

void RebuildUserDBRowList(UserDB &db)
{
    // Discards any filter or sort and restores row order, for example 0, 1, 2 for a three-row
    // table, in both the list and its sorted copy.
    db.rowList.clear();
    for (int32_t r = 0; r < db.rowCount && r < USERDB_ROW_COUNT; ++r)
        db.rowList.push_back(r);
    db.rowsChanged = 0;
    db.sortedCount = (int32_t)db.rowList.size();
    if (!db.rowList.empty())
        memcpy(db.sortedRows, db.rowList.data(), db.rowList.size() * sizeof(int32_t));
}

// The variable arguments are pairs of a column type and a column name, ended by a type of 0. The
// first free slot is taken without comparing names, and the table is loaded at once with no rows,
// so rows can be added without a file.
uint16_t InitUserDB(const char *name, ...)
{
    if (!userDBStorage)
        return USERDB_NONE;
    int32_t slot = 0;
    while (slot < USERDB_SLOT_COUNT && userDBStorage->tables[slot].used)
        ++slot;
    // When all eight slots are taken the result is USERDB_NONE and no argument is read.
    if (slot == USERDB_SLOT_COUNT)
        return USERDB_NONE;

    UserDB &db = userDBStorage->tables[slot];
    db.used = 1;
    db.name = name ? name : "";
    db.nameCrc = TextCrc(db.name.c_str());

    va_list columns;
    va_start(columns, name);
    int32_t count = 0;
    for (;;) {
        // The name is read only after a nonzero type, so the list must end with a 0 type for
        // reading to stop.
        const int32_t type = va_arg(columns, int32_t);
        if (!type)
            break;
        const char *columnName = va_arg(columns, const char *);
        // Columns past the eighth are left out; names keep their first 15 characters.
        if (count == USERDB_COLUMN_COUNT) {
            PrintLog(LogNormal, "WARNING: User table %s has more than %d columns", db.name.c_str(),
                     USERDB_COLUMN_COUNT);
            // Breaking here leaves the remaining pairs unread.
            break;
        }
        db.columnTypes[count] = type;
        memset(db.columnNames[count], 0, USERDB_NAME_SIZE);
        if (columnName)
            memcpy(db.columnNames[count], columnName, strnlen(columnName, USERDB_NAME_SIZE - 1));
        // The CRC is taken of the stored, possibly shortened name, so a column declared with a
        // longer name is found only by its first 15 characters.
        db.columnCrcs[count] = TextCrc(db.columnNames[count]);
        ++count;
    }
    va_end(columns);

    db.columnCount = count;
    db.rowCount = 0;
    memset(db.rows, 0, sizeof(db.rows));
    db.loaded = 1;
    RebuildUserDBRowList(db);
    return (uint16_t)slot;
}

// The table entries are never inlined: the address they return to is in the code that called them.
__attribute__((noinline)) uint16_t LoadUserDB(const char *fileName, ServiceCallback callback)
{
    const void *origin = RequestOrigin(__builtin_return_address(0));
    if (!userDBStorage)
        return USERDB_NONE;
    const uint32_t crc = TextCrc(fileName);
    int32_t freeSlot = -1;
    // A taken slot with the same name CRC is returned at once, whether it is loaded or not, and
    // the callback is not called for it.
    for (int32_t slot = 0; slot < USERDB_SLOT_COUNT; ++slot) {
        const UserDB &db = userDBStorage->tables[slot];
        if (db.used && db.nameCrc == crc)
            return (uint16_t)slot;
        if (!db.used && freeSlot < 0)
            freeSlot = slot;
    }
    // With no free slot, the callback hears 500 at once and no slot is returned.
    if (freeSlot < 0) {
        if (callback)
            CallHandedCode(callback, 500);
        return USERDB_NONE;
    }

    // The slot is taken before the storage service is asked, so that nothing the callback does on
    // a refusal, which reports at once, takes it. A refused load (no saving, or no storage service)
    // calls back 500 before this returns, and its slot stays in use and not loaded until cleared.
    UserDB &db = userDBStorage->tables[freeSlot];
    UserDBTransfer &transfer = userDBStorage->transfers[freeSlot];
    db.used = 1;
    db.name = fileName ? fileName : "";
    db.nameCrc = crc;
    // The buffer gets its full read size before the request, and its data pointer is what LoadDone
    // later matches against.
    transfer.readBuffer.assign(USERDB_READ_SIZE, 0);
    transfer.callback = callback;
    transfer.callbackOrigin = origin;
    transfer.callbackHomes = MarkRequestHomes(origin, (const void *)callback, nullptr);
    transfer.asking = true;
    const uint8_t *buffer = transfer.readBuffer.data();
    // LoadDone empties the read buffer whenever it handles this load. An unchanged data pointer
    // after a refused request therefore means the service has not reported, so LoadDone is called
    // here, and a refusal already reported is not reported twice.
    if (!TryLoadUserFileFrom(nullptr, db.name.c_str(), transfer.readBuffer.data(), USERDB_READ_SIZE,
                             loadRelays[freeSlot]) &&
        transfer.readBuffer.data() == buffer) {
        // A refusal the service did not report.
        LoadDone(freeSlot, 500, buffer);
    }
    // This is cleared after the request, so a report arriving later counts as a finished load,
    // whose failure frees the slot.
    transfer.asking = false;
    return (uint16_t)freeSlot;
}

__attribute__((noinline)) void SaveUserDB(uint16_t table, ServiceCallback callback)
{
    const void *origin = RequestOrigin(__builtin_return_address(0));
    // Only a loaded table is saved; otherwise the callback hears 500 straight away.
    UserDB *db = LoadedUserDB(table);
    if (!db) {
        if (callback)
            CallHandedCode(callback, 500);
        return;
    }
    UserDBTransfer &transfer = userDBStorage->transfers[table];
    // The image is built now, so rows changed after this call are not in the saved file.
    transfer.writeBuffer = WriteUserDBImage(*db);
    // This replaces whatever callback the slot held, a pending load's included.
    transfer.callback = callback;
    transfer.callbackOrigin = origin;
    transfer.callbackHomes = MarkRequestHomes(origin, (const void *)callback, nullptr);
    TrySaveUserFileFrom(nullptr, db->name.c_str(), transfer.writeBuffer.data(), (uint32_t)transfer.writeBuffer.size(),
                        saveRelays[table], 1);
}

// Only the callback and its origin are cleared. The buffers stay, so the pending transfer still
// finishes and reports to nobody.
void ForgetUserDBCallbacksOf(const std::vector<Platform::LoadedObject> &released)
{
    if (!userDBStorage)
        return;
    for (UserDBTransfer &transfer : userDBStorage->transfers) {
        if (!transfer.callback)
            continue;
        if ((transfer.callbackOrigin && ObjectsHold(released, transfer.callbackOrigin, 1)) ||
            ObjectsHold(released, (const void *)transfer.callback, 1)) {
            transfer.callback = nullptr;
            transfer.callbackOrigin = nullptr;
        }
    }
}

void ClearUserDB(uint16_t table)
{
    // The load is abandoned first because ClearSlot leaves the transfer alone. Otherwise a later
    // report would match the kept buffer and parse into the freed or reused slot.
    if (UsedDB(table) && userDBStorage->tables[table].used) {
        AbandonPendingLoad(table);
        ClearSlot(table);
    }
}

void ClearAllUserDBs()
{
    if (!userDBStorage)
        return;
    for (uint16_t slot = 0; slot < USERDB_SLOT_COUNT; ++slot)
        ClearUserDB(slot);
}

int32_t AddUserDBRow(uint16_t table)
{
    UserDB *db = LoadedUserDB(table);
    if (!db || db->rowCount >= USERDB_ROW_COUNT)
        return -1;
    uint32_t uuid = 0;
    // Drawing repeats until the id matches no existing row of this table.
    for (bool taken = true; taken;) {
        uint32_t parts[4];
        for (uint32_t &part : parts)
            part = (uint32_t)userRand() & 0xFF;
        uuid = parts[3] << 24 | parts[2] << 16 | parts[1] << 8 | parts[0];
        // Ids below 0x10000000 get that bit set, so no id is 0, the value GetUserDBRowByID
        // refuses. Bytes 0x12, 0x34, 0x05, 0x00 give 0x00053412, which is stored as 0x10053412.
        if (uuid < 0x10000000)
            uuid |= 0x10000000;
        taken = false;
        for (int32_t r = 0; r < db->rowCount && !taken; ++r)
            taken = db->rows[r].uuid == uuid;
    }
    UserDBRow &row = db->rows[db->rowCount];
    // The new row starts from zeroed values, so every column reads as empty until it is set.
    row = UserDBRow{};
    row.uuid = uuid;
    row.createTime = UserLocalTimeNow();
    row.changeTime = row.createTime;
    ++db->rowCount;
    db->rowsChanged = 1;
    return db->rowCount - 1;
}

int32_t SetUserDBValue(uint16_t table, uint16_t row, int32_t type, const char *columnName, void *value)
{
    UserDB *db = LoadedUserDB(table);
    UserDBRow *target = RowOf(db, row);
    if (!target)
        return 0;
    const int32_t column = FindUserDBColumn(*db, columnName);
    // The column name and the type must both match the declaration; a mismatch returns 0 and
    // changes nothing. A successful set renews the row's change time but leaves rowsChanged as it
    // is.
    if (column < 0 || db->columnTypes[column] != type)
        return 0;
    StoreUserDBValue(target->values[column], type, value);
    target->changeTime = UserLocalTimeNow();
    return 1;
}

int32_t GetUserDBValue(uint16_t table, uint16_t row, int32_t type, const char *columnName, void *value)
{
    UserDB *db = LoadedUserDB(table);
    UserDBRow *source = RowOf(db, row);
    if (!source)
        return 0;
    const int32_t column = FindUserDBColumn(*db, columnName);
    if (column < 0 || db->columnTypes[column] != type)
        return 0;
    // A null destination only tests that the column exists with this type.
    if (!value)
        return 1;
    const UserDBValue &stored = source->values[column];
    if (type == UserDBText) {
        // The destination must hold size + 1 bytes, 16 at most: a 15-character text writes 15
        // characters and a terminator.
        const size_t size = stored.size < USERDB_VALUE_SIZE ? stored.size : USERDB_VALUE_SIZE - 1;
        memset(value, 0, size + 1);
        memcpy(value, stored.data, size);
        return 1;
    }
    // Other types copy exactly their size, so a Bool fills one byte of the destination.
    memcpy(value, stored.data, (size_t)UserDBValueSize(type));
    return 1;
}

uint32_t GetUserDBRowUUID(uint16_t table, uint16_t row)
{
    const UserDBRow *source = RowOf(LoadedUserDB(table), row);
    return source ? source->uuid : 0;
}

uint16_t GetUserDBRowByID(uint16_t table, uint32_t uuid)
{
    const UserDB *db = LoadedUserDB(table);
    // 0 is never an id AddUserDBRow hands out, so it is refused before the row-order search.
    if (!db || !uuid)
        return USERDB_NONE;
    for (int32_t r = 0; r < db->rowCount; ++r) {
        if (db->rows[r].uuid == uuid)
            return (uint16_t)r;
    }
    return USERDB_NONE;
}

int32_t GetUserDBRowCreationTime(uint16_t table, uint16_t row, char *text, uint32_t size, const char *format)
{
    if (table >= USERDB_SLOT_COUNT || row >= USERDB_ROW_COUNT)
        return USERDB_NONE;
    const UserDBRow *source = RowOf(LoadedUserDB(table), row);
    if (!source)
        return 0;
    // The format follows strftime rules, and the result is FormatUserTime's character count.
    // Without a loaded table the result is 0.
    return FormatUserTime(source->createTime, text, size, format);
}

int32_t RemoveUserDBRow(uint16_t table, uint16_t row)
{
    UserDB *db = LoadedUserDB(table);
    if (!db || row == USERDB_NONE)
        return 0;
    // A row index at or past the count removes nothing but still reports 1.
    if (row >= db->rowCount)
        return 1;
    // Later rows shift down one place, so their indices drop by one while their ids stay: removing
    // row 1 of 4 moves rows 2 and 3 to 1 and 2.
    memmove(&db->rows[row], &db->rows[row + 1], sizeof(UserDBRow) * (size_t)(db->rowCount - row - 1));
    // The freed last slot is zeroed so it holds no old values.
    db->rows[db->rowCount - 1] = UserDBRow{};
    --db->rowCount;
    db->rowsChanged = 1;
    return 1;
}

int32_t RemoveAllUserDBRows(uint16_t table)
{
    UserDB *db = LoadedUserDB(table);
    if (!db)
        return 0;
    // Empties the rows but keeps the columns, and the table stays loaded.
    db->rowCount = 0;
    memset(db->rows, 0, sizeof(db->rows));
    return 1;
}
