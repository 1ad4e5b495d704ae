/*
 * Turns one HID report into a button word and six axis values using a game-pad map's entries. Each
 * entry reads a bit or a byte at its bit offset, and entries falling outside the report are
 * skipped.
 */
#include "Input/HidReport.hpp"

#include "Input/InputDevice.hpp"

namespace {

// Hat directions 0-7 in HID order, clockwise from up; 8-15 is centred.
constexpr uint32_t hatDirections[8] = {
    MaskUp, MaskUp | MaskRight, MaskRight, MaskDown | MaskRight,
    MaskDown, MaskDown | MaskLeft, MaskLeft, MaskUp | MaskLeft,
};

// The report byte holding a bit offset; null when it lies outside the report.
const uint8_t *ReportByte(const uint8_t *report, int32_t size, int16_t offset)
{
    // Offset 21 reads byte 2, bit 5. A negative offset, or one whose byte is at or past size,
    // reads nothing.
    if (offset < 0 || (offset >> 3) >= size)
        return nullptr;
    return &report[offset >> 3];
}

} // namespace

void DecodeHidReport(const GamePadMappingEntry entries[GamePadMappingEntryCount], const uint8_t *report,
                     int32_t size, uint32_t *buttons, float axes[HidAxisCount])
{
    uint32_t flags = 0;
    // Only entries 0-17 are read as buttons, and an axis type among them does nothing.
    for (int32_t e = 0; e < GamePadMappingButtonCount; ++e) {
        const GamePadMappingEntry &entry = entries[e];
        const uint8_t *byte = ReportByte(report, size, entry.offset);
        if (!byte)
            continue;
        const bool set = (*byte >> (entry.offset & 7)) & 1;
        switch (entry.mappingType) {
            case MappingButton:
                if (set)
                    flags |= (uint32_t)entry.maskVal;
                break;
            case MappingButtonInverted:
                if (!set)
                    flags |= (uint32_t)entry.maskVal;
                break;
            case MappingHat:
                // A hat reads the low four bits of the entry's byte and ignores the bit position.
                // For example, 3 gives down and right, while 8-15 add no direction.
                if ((*byte & 0xF) < 8)
                    flags |= hatDirections[*byte & 0xF];
                break;
            default: break;
        }
    }
    *buttons = flags;

    for (int32_t a = 0; a < HidAxisCount; ++a) {
        const GamePadMappingEntry &entry = entries[GamePadMappingButtonCount + a];
        const uint8_t *byte = ReportByte(report, size, entry.offset);
        float value = 0.0f;
        // The byte is centred on 128: 0 gives -1, 128 gives 0 and 255 about 0.99, and the inverted
        // form flips the sign. Any other type leaves 0.
        if (byte && entry.mappingType == MappingAxisInverted)
            value = -((float)*byte - 128.0f) / 128.0f;
        else if (byte && entry.mappingType == MappingAxis)
            value = ((float)*byte - 128.0f) / 128.0f;
        axes[a] = value;
    }
}
