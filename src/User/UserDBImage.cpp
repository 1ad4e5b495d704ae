// The user-table image a table file holds (inflated): writing it from a table and reading it back
// with every count, size and name checked against the table's limits and every read kept inside
// the image.

#include <cstring>

#include "Core/Hash.hpp"
#include "User/UserDB.hpp"

namespace {

// The header is a 4-byte signature, a 4-byte total size, a 2-byte row count and a 1-byte column
// count.
constexpr uint32_t HeaderSize = 11;
// Each column is a type byte and its 16-byte name.
constexpr uint32_t ColumnSize = 1 + USERDB_NAME_SIZE;
// Each row has an id and two times of nine int32 each: 4 + 72 = 76 bytes.
constexpr uint32_t RowFixedSize = 4 + 2 * sizeof(UserTime);

class ImageWriter {
public:
    explicit ImageWriter(std::vector<uint8_t> &bytes) : bytes(bytes) {}
    void Bytes(const void *data, size_t size)
    {
        // The vector must already hold position + size bytes: writes go in place at the running
        // position and never grow it.
        memcpy(&bytes[position], data, size);
        position += size;
    }
    void U8(uint8_t value) { Bytes(&value, 1); }
    void U16(uint16_t value)
    {
        const uint8_t data[2] = {(uint8_t)value, (uint8_t)(value >> 8)};
        Bytes(data, 2);
    }
    void U32(uint32_t value)
    {
        const uint8_t data[4] = {(uint8_t)value, (uint8_t)(value >> 8), (uint8_t)(value >> 16), (uint8_t)(value >> 24)};
        Bytes(data, 4);
    }
    void Time(const UserTime &time)
    {
        // The nine fields are walked as consecutive int32 in declaration order, each written
        // little-endian.
        const int32_t *fields = &time.second;
        for (int32_t f = 0; f < 9; ++f)
            U32((uint32_t)fields[f]);
    }

private:
    std::vector<uint8_t> &bytes;
    size_t position = 0;
};

class ImageReader {
public:
    ImageReader(const uint8_t *image, uint32_t size) : image(image), size(size) {}
    bool Bytes(void *data, uint32_t count)
    {
        // Comparing count > size - position keeps the sum from wrapping, and position never passes
        // size, so the subtraction cannot wrap either. A null image fails every read.
        if (!image || count > size - position)
            return false;
        memcpy(data, image + position, count);
        position += count;
        return true;
    }
    bool U8(uint8_t &value) { return Bytes(&value, 1); }
    bool U16(uint16_t &value)
    {
        uint8_t data[2];
        if (!Bytes(data, 2))
            return false;
        value = (uint16_t)(data[0] | data[1] << 8);
        return true;
    }
    bool U32(uint32_t &value)
    {
        uint8_t data[4];
        if (!Bytes(data, 4))
            return false;
        value = (uint32_t)data[0] | (uint32_t)data[1] << 8 | (uint32_t)data[2] << 16 | (uint32_t)data[3] << 24;
        return true;
    }
    bool Time(UserTime &time)
    {
        int32_t *fields = &time.second;
        for (int32_t f = 0; f < 9; ++f) {
            uint32_t field;
            if (!U32(field))
                return false;
            fields[f] = (int32_t)field;
        }
        return true;
    }

private:
    const uint8_t *image;
    uint32_t size;
    uint32_t position = 0;
};

int32_t ColumnsOf(const UserDB &db)
{
    // The count is clamped to 0..8, so a damaged column count can neither index past the arrays
    // nor run negative.
    return db.columnCount < 0 ? 0 : db.columnCount > USERDB_COLUMN_COUNT ? USERDB_COLUMN_COUNT : db.columnCount;
}

} // namespace

uint32_t UserDBImageSize(const UserDB &db)
{
    const int32_t columns = ColumnsOf(db);
    uint32_t size = HeaderSize + ColumnSize * (uint32_t)columns;
    // All 1024 row slots are counted, used or not, with each value's stored size: two columns of
    // empty values give 11 + 34 + 1024 × 78 = 79917 bytes.
    for (const UserDBRow &row : db.rows) {
        size += RowFixedSize;
        for (int32_t c = 0; c < columns; ++c)
            size += 1 + row.values[c].size;
    }
    return size;
}

std::vector<uint8_t> WriteUserDBImage(const UserDB &db)
{
    const int32_t columns = ColumnsOf(db);
    // The vector is zero-filled at that size, so the slots past the row count stay zeros after the
    // loop.
    std::vector<uint8_t> bytes(UserDBImageSize(db), 0);
    ImageWriter out(bytes);
    out.U32(USERDB_SIGNATURE);
    out.U32((uint32_t)bytes.size());
    out.U16(db.rowCount);
    out.U8((uint8_t)columns);
    for (int32_t c = 0; c < columns; ++c) {
        out.U8((uint8_t)db.columnTypes[c]);
        out.Bytes(db.columnNames[c], USERDB_NAME_SIZE);
    }
    for (int32_t r = 0; r < db.rowCount && r < USERDB_ROW_COUNT; ++r) {
        const UserDBRow &row = db.rows[r];
        out.U32(row.uuid);
        out.Time(row.createTime);
        out.Time(row.changeTime);
        for (int32_t c = 0; c < columns; ++c) {
            // Value sizes over 16 are written as 16, never more than UserDBImageSize counted for
            // them.
            const uint8_t size = row.values[c].size <= USERDB_VALUE_SIZE ? row.values[c].size : USERDB_VALUE_SIZE;
            out.U8(size);
            out.Bytes(row.values[c].data, size);
        }
    }
    return bytes;
}

bool ParseUserDBImage(UserDB &db, const uint8_t *image, uint32_t size)
{
    ImageReader in(image, size);
    uint32_t signature = 0, totalSize = 0;
    uint16_t rowCount = 0;
    uint8_t columnCount = 0;
    // A wrong signature, more than 1024 rows or more than 8 columns fails before anything in the
    // table changes.
    if (!in.U32(signature) || signature != USERDB_SIGNATURE || !in.U32(totalSize) || !in.U16(rowCount) ||
        !in.U8(columnCount) || rowCount > USERDB_ROW_COUNT || columnCount > USERDB_COLUMN_COUNT)
        return false;

    db.columnCount = columnCount;
    for (int32_t c = 0; c < columnCount; ++c) {
        uint8_t type = 0;
        char name[USERDB_NAME_SIZE];
        // A name without a zero byte in its 16 fails, which keeps the strlen below within the
        // name.
        if (!in.U8(type) || !in.Bytes(name, USERDB_NAME_SIZE) || !memchr(name, 0, USERDB_NAME_SIZE))
            return false;
        db.columnTypes[c] = type;
        memset(db.columnNames[c], 0, USERDB_NAME_SIZE);
        memcpy(db.columnNames[c], name, strlen(name));
        Crc32Text(&db.columnCrcs[c], db.columnNames[c]);
    }

    for (int32_t r = 0; r < rowCount; ++r) {
        UserDBRow &row = db.rows[r];
        if (!in.U32(row.uuid) || !in.Time(row.createTime) || !in.Time(row.changeTime))
            return false;
        for (int32_t c = 0; c < columnCount; ++c) {
            UserDBValue &value = row.values[c];
            // Texts may store 15 bytes and other types 16; a larger size fails the parse.
            const int32_t limit = db.columnTypes[c] == UserDBText ? USERDB_TEXT_SIZE : USERDB_VALUE_SIZE;
            memset(value.data, 0, sizeof(value.data));
            if (!in.U8(value.size) || value.size > limit || !in.Bytes(value.data, value.size))
                return false;
        }
    }
    // The row count and loaded flag are set only after every row reads cleanly. A failed parse
    // leaves them as they were, though columns and earlier rows may already be overwritten.
    db.rowCount = rowCount;
    db.loaded = 1;
    return true;
}
