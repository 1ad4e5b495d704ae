#pragma once
// HID report descriptors and reports, the same on every system: whether a device is a game pad
// and how its reports are framed.

#include <cstdint>

namespace Platform {

struct HidDescriptorInfo {
    bool gamePad = false;    // a top-level application collection of usage page 1, usage 5
    bool reportIds = false;  // reports start with a report id byte
    int32_t applications = 0; // top-level application collections seen
};

// Reads a report descriptor (short and long items, nested collections, the usage-page stack).
// Fills info from every item read; false when an item runs past the end (info then holds what
// came before it).
bool ReadHidDescriptor(const uint8_t *descriptor, int32_t size, HidDescriptorInfo *info);

// Copies a report as the device delivered it into out with a leading report id byte: unchanged
// when the device numbers its reports, else behind a 0. Returns the bytes written (cut to
// capacity); 0 for an empty report.
int32_t FrameHidReport(bool reportIds, const uint8_t *report, int32_t size, uint8_t *out, int32_t capacity);

} // namespace Platform
