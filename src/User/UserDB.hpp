#pragma once
// User tables: up to 8 small typed tables the game keeps for the player, each with up to 8 named
// columns and up to 1024 rows carrying a unique random id and their creation and change times.
// Tables are saved to and loaded from user files through the user-storage service, compressed.
//
// Table image (little-endian; the file holds it in zlib format):
//   u32 signature 0x80074B1E; u32 total size; u16 row count; u8 column count C;
//   per column: u8 type, name in 16 bytes (zero-filled after the text);
//   per used row: u32 id, creation time and change time (9 int32 each), per column: u8 size and
//   that many data bytes; zero bytes up to the total size, which counts all 1024 row slots
//   (11 + 17 C + the sum over the 1024 slots of 76 + the sum over the columns of 1 + value size).

#include <cstdint>
#include <string>
#include <vector>

#include "KOBU/FunctionTables.hpp"
#include "Platform/Library.hpp"
#include "User/RecordList.hpp"
#include "User/RequestOrigin.hpp"
#include "User/UserClock.hpp"

constexpr int32_t USERDB_SLOT_COUNT = 8;
constexpr int32_t USERDB_COLUMN_COUNT = 8;
constexpr int32_t USERDB_ROW_COUNT = 1024;
constexpr int32_t USERDB_VALUE_SIZE = 16;
constexpr int32_t USERDB_TEXT_SIZE = 15;
constexpr int32_t USERDB_NAME_SIZE = 16;
constexpr uint16_t USERDB_NONE = 0xFFFF;
constexpr uint32_t USERDB_SIGNATURE = 0x80074B1E;
// What a load reads of a table file and inflates at most.
constexpr uint32_t USERDB_READ_SIZE = 356608;

enum UserDBColumnType : int32_t {
    UserDBUInt8 = 1,
    UserDBBool = 2,
    UserDBUInt16 = 3,
    UserDBUInt32 = 4,
    UserDBInt8 = 6,
    UserDBInt16 = 7,
    UserDBInt32 = 8,
    UserDBFloat = 10,
    UserDBColor = 15,
    UserDBText = 16,
};

struct UserDBValue {
    uint8_t size; // bytes of data in use
    uint8_t data[USERDB_VALUE_SIZE];
};

struct UserDBRow {
    uint32_t uuid;
    UserTime createTime;
    UserTime changeTime;
    UserDBValue values[USERDB_COLUMN_COUNT]; // in column order
};

struct UserDB {
    std::string name; // also the file name SaveUserDB writes
    uint32_t nameCrc;
    uint8_t used;
    uint8_t loaded;
    uint8_t rowsChanged; // rows added, removed or cleared since the row list was last rebuilt
    RecordList<int32_t> rowList;        // working list of row indices: sorted and filtered
    int32_t sortedRows[USERDB_ROW_COUNT]; // the row list as last rebuilt, sorted or filtered
    int32_t sortedCount;
    int32_t columnCount;
    int32_t columnTypes[USERDB_COLUMN_COUNT];
    char columnNames[USERDB_COLUMN_COUNT][USERDB_NAME_SIZE];
    uint32_t columnCrcs[USERDB_COLUMN_COUNT];
    uint16_t rowCount;
    UserDBRow rows[USERDB_ROW_COUNT];
};

// A slot's load and save in flight: the buffers the storage service reads into or writes from,
// and the one user callback the slot's load and save share. A load still pending when its table
// is cleared is abandoned: its buffer waits here until the storage service has filled it and
// reported, and the report is then ignored.
struct UserDBTransfer {
    std::vector<uint8_t> readBuffer;
    std::vector<uint8_t> writeBuffer;
    ServiceCallback callback;
    const void *callbackOrigin; // the code address that gave the callback
    RequestHomes callbackHomes; // the objects that code and the callback lay in
    std::vector<std::vector<uint8_t>> abandonedReads;
    // LoadUserDB is asking the storage service for the load: a report now is a refusal, which
    // leaves the slot in use and not loaded.
    bool asking;
};

struct UserDBStorage {
    UserDB tables[USERDB_SLOT_COUNT];
    UserDBTransfer transfers[USERDB_SLOT_COUNT];
};

// Created by InitUserCore, destroyed by ReleaseUserCore; null otherwise.
extern UserDBStorage *userDBStorage;

// The loaded table of id t, or null (no store, an id of 8 or more, a table not loaded).
UserDB *LoadedUserDB(uint16_t table);
// The column whose name has the name's CRC-32, or -1.
int32_t FindUserDBColumn(const UserDB &db, const char *columnName);
// Bytes a value of the type occupies (texts: 15 at most), 0 for types without storage.
int32_t UserDBValueSize(int32_t type);
// Sets a value slot from the value pointer by type (null: an empty value).
void StoreUserDBValue(UserDBValue &value, int32_t type, const void *source);

// The image of a loaded table: its size, and the image itself.
uint32_t UserDBImageSize(const UserDB &db);
std::vector<uint8_t> WriteUserDBImage(const UserDB &db);
// Fills the table from an image of size bytes. False, leaving the table partly filled, when the
// image breaks the format or the table's limits; the caller then clears the table.
bool ParseUserDBImage(UserDB &db, const uint8_t *image, uint32_t size);

// The row list back to 0 .. row count - 1, copied into the sorted rows; rows changed cleared.
void RebuildUserDBRowList(UserDB &db);

// The objects were released: every slot's user callback that lies in them, or that their code gave,
// is forgotten, so the slot's pending load or save reports to nobody.
void ForgetUserDBCallbacksOf(const std::vector<Platform::LoadedObject> &released);

// Platform-services table operations.
uint16_t InitUserDB(const char *name, ...);
uint16_t LoadUserDB(const char *fileName, ServiceCallback callback);
void SaveUserDB(uint16_t table, ServiceCallback callback);
void ClearUserDB(uint16_t table);
void ClearAllUserDBs();
int32_t SetupUserDBRowSorting(uint16_t table);
int32_t GetUserDBRowsChanged(uint16_t table);
int32_t AddUserDBSortFilter(uint16_t table, int32_t type, const char *columnName, void *value);
int32_t SortUserDBRows(uint16_t table, int32_t type, const char *columnName, bool32 order);
int32_t GetSortedUserDBRowCount(uint16_t table);
int32_t GetSortedUserDBRowID(uint16_t table, uint16_t position);
int32_t AddUserDBRow(uint16_t table);
int32_t SetUserDBValue(uint16_t table, uint16_t row, int32_t type, const char *columnName, void *value);
int32_t GetUserDBValue(uint16_t table, uint16_t row, int32_t type, const char *columnName, void *value);
uint32_t GetUserDBRowUUID(uint16_t table, uint16_t row);
uint16_t GetUserDBRowByID(uint16_t table, uint32_t uuid);
int32_t GetUserDBRowCreationTime(uint16_t table, uint16_t row, char *text, uint32_t size, const char *format);
int32_t RemoveUserDBRow(uint16_t table, uint16_t row);
int32_t RemoveAllUserDBRows(uint16_t table);
