// Fuzz target: any bytes as a user file, loaded as a user table through the storage service's
// load request, which inflates what looks like a zlib stream before the table parses it; the
// same file is then loaded into a small buffer.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzSupport.hpp"
#include "User/Dummy/DummyUserStorage.hpp"
#include "User/UserDB.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    FuzzLooseFile("Fuzz.bin", data, size);
    // One store for every run: its slot is cleared after each.
    static std::unique_ptr<UserDBStorage> store = std::make_unique<UserDBStorage>();
    static std::unique_ptr<DummyUserStorage> storage;
    storage = std::make_unique<DummyUserStorage>();
    userDBStorage = store.get();
    userStorage = storage.get();

    const uint16_t table = LoadUserDB("Fuzz.bin", nullptr);
    FuzzCheck(table == 0, "the first slot takes the load");
    uint8_t small[64];
    TryLoadUserFile("Fuzz.bin", small, sizeof(small), nullptr);
    for (int32_t frame = 0; frame < 31; ++frame)
        storage->FrameInit();
    const UserDB &db = store->tables[0];
    // A load ends loaded, or with nothing in the table: its slot freed when the file could not be
    // read, kept in use when what was read is not a table image.
    FuzzCheck(db.loaded ? db.used : db.rowCount == 0 && db.columnCount == 0,
              "a load ends loaded or with an empty table");
    if (db.loaded)
        SetupUserDBRowSorting(0);
    ClearUserDB(0);

    userStorage = nullptr;
    userDBStorage = nullptr;
    storage.reset();
    return 0;
}
