/*
 * Reads stage data from an open file: a run-length coded line-scroll table and a grid of 16-bit
 * layout entries. Both readers consume all of the input's bytes even when the destination is null
 * or too small, so the file position ends after the data.
 */
#include "Legacy/World/LayoutReader.hpp"

#include "Legacy/World/StageLayers.hpp"

namespace Legacy {

// A byte other than 0xFF is stored as it is, 0xFF 0xFF ends the table, and 0xFF value count
// repeats value count-1 times, so FF 05 03 stores 5 twice.
void ReadLineScroll(OpenFileState *file, uint8_t *lineScroll)
{
    int32_t line = 0;
    auto store = [&](uint8_t entry) {
        if (lineScroll && line < LINE_SCROLL_SIZE)
            lineScroll[line] = entry;
        if (line < LINE_SCROLL_SIZE)
            ++line;
    };
    while (!AtFileEnd(file)) {
        const uint8_t byte = ReadU8(file);
        if (byte != 0xFF) {
            store(byte);
            continue;
        }
        const uint8_t value = ReadU8(file);
        if (value == 0xFF)
            break;
        const int32_t count = ReadU8(file);
        for (int32_t k = 1; k < count; ++k)
            store(value);
    }
}

void ReadLayout(OpenFileState *file, uint16_t *layout, int32_t xSize, int32_t ySize, ByteOrder order)
{
    uint8_t row[LAYOUT_SIZE * 2];
    for (int32_t y = 0; y < ySize; ++y) {
        // The row is read before the skip test so the next row starts at the right place.
        ReadBlock(file, row, xSize * 2);
        if (!layout || y >= LAYOUT_SIZE)
            continue;
        for (int32_t x = 0; x < xSize && x < LAYOUT_SIZE; ++x) {
            const uint8_t first = row[x * 2], second = row[x * 2 + 1];
            // Bytes 0x12 0x34 give 0x1234 when big-endian and 0x3412 otherwise.
            layout[y * LAYOUT_SIZE + x] = order == BigEndian ? (uint16_t)((first << 8) | second)
                                                             : (uint16_t)((second << 8) | first);
        }
    }
}

} // namespace Legacy
