/*
 * Reads a HID report descriptor item by item, keeping only what decides two things: whether a
 * top-level application collection is a desktop game pad, and whether reports carry id bytes.
 * Global items set the usage page, flag report ids, and push or pop the page on a small stack.
 * Local items contribute only the first usage since the last main item. Main items open and close
 * collections and clear that usage. FrameHidReport then uses the reportIds answer to give every
 * report a leading id byte.
 */
#include "Platform/HidDescriptor.hpp"

#include <cstring>

namespace Platform {

namespace {

enum HidItemType { ItemMain = 0, ItemGlobal = 1, ItemLocal = 2 };

// Tag values repeat across item types (0xA is both Collection and Push), so a tag only means
// something after the type check in the parser.
enum HidItemTag {
    TagCollection = 0xA,    // main
    TagEndCollection = 0xC, // main
    TagUsagePage = 0x0,     // global
    TagReportId = 0x8,      // global
    TagPush = 0xA,          // global
    TagPop = 0xB,           // global
    TagUsage = 0x0,         // local
};

constexpr uint8_t LongItemPrefix = 0xFE;
constexpr uint32_t CollectionApplication = 1;
constexpr uint32_t UsagePageDesktop = 1;
constexpr uint32_t UsageGamePad = 5;
constexpr int32_t UsagePageStackDepth = 16;

} // namespace

bool ReadHidDescriptor(const uint8_t *descriptor, int32_t size, HidDescriptorInfo *info)
{
    *info = HidDescriptorInfo();
    uint32_t usagePage = 0;
    uint32_t pageStack[UsagePageStackDepth];
    int32_t pushed = 0;
    // The first usage declared since the last main item: it names the next collection.
    bool haveUsage = false;
    uint32_t usage = 0, usageOwnPage = 0;
    bool usageHasPage = false;
    int32_t depth = 0;

    int32_t at = 0;
    while (at < size) {
        const uint8_t prefix = descriptor[at];
        if (prefix == LongItemPrefix) {
            // Long items carry vendor data: a size byte and a tag byte, then the data.
            if (size - at < 3 || size - at - 3 < descriptor[at + 1])
                return false;
            // Skips the three header bytes plus the data length given in the size byte.
            at += 3 + descriptor[at + 1];
            continue;
        }
        // The low two bits give the data size, with code 3 meaning 4 bytes. Prefix 0x05, for
        // example, gives size 1, type (0x05 >> 2) & 3 = 1 (global) and tag 0 (usage page).
        const int32_t dataSize = (prefix & 3) == 3 ? 4 : (prefix & 3);
        if (size - at - 1 < dataSize)
            return false;
        uint32_t data = 0;
        for (int32_t b = 0; b < dataSize; ++b)
            data |= (uint32_t)descriptor[at + 1 + b] << (8 * b);
        const int32_t type = (prefix >> 2) & 3;
        const int32_t tag = prefix >> 4;
        at += 1 + dataSize;

        if (type == ItemGlobal) {
            if (tag == TagUsagePage) {
                usagePage = data;
            }
            else if (tag == TagReportId) {
                info->reportIds = true;
            }
            else if (tag == TagPush) {
                // Pushes past the stack depth are counted but not saved, so the pops that match
                // them leave usagePage as it is and the count stays balanced.
                if (pushed < UsagePageStackDepth)
                    pageStack[pushed] = usagePage;
                ++pushed;
            }
            else if (tag == TagPop && pushed > 0) {
                // A pop with nothing pushed is ignored by the condition above.
                --pushed;
                if (pushed < UsagePageStackDepth)
                    usagePage = pageStack[pushed];
            }
        }
        else if (type == ItemLocal) {
            // Only the first usage counts; later usages before the same main item are ignored.
            if (tag == TagUsage && !haveUsage) {
                haveUsage = true;
                // A four-byte usage names its own page in the high half.
                usageHasPage = dataSize == 4;
                usage = usageHasPage ? (data & 0xFFFF) : data;
                usageOwnPage = data >> 16;
            }
        }
        else if (type == ItemMain) {
            if (tag == TagCollection) {
                // Only top-level collections count. Usage page 1, usage 5, then Collection(1) at
                // depth 0 sets gamePad.
                if (depth == 0 && data == CollectionApplication) {
                    info->applications++;
                    const uint32_t page = usageHasPage ? usageOwnPage : usagePage;
                    if (haveUsage && page == UsagePageDesktop && usage == UsageGamePad)
                        info->gamePad = true;
                }
                ++depth;
            }
            else if (tag == TagEndCollection && depth > 0) {
                // An End Collection at depth 0 is ignored, so depth never goes negative.
                --depth;
            }
            // Local items last until the next main item.
            haveUsage = false;
            usageHasPage = false;
        }
    }
    return true;
}

int32_t FrameHidReport(bool reportIds, const uint8_t *report, int32_t size, uint8_t *out, int32_t capacity)
{
    if (size <= 0 || capacity <= 0)
        return 0;
    if (reportIds) {
        // With report ids the report is copied unchanged, cut to capacity.
        const int32_t count = size < capacity ? size : capacity;
        memcpy(out, report, (size_t)count);
        return count;
    }
    out[0] = 0;
    const int32_t count = size < capacity - 1 ? size : capacity - 1;
    if (count > 0)
        memcpy(out + 1, report, (size_t)count);
    // Adds the 0 byte to the count. An 8-byte report with capacity 64 returns 9; with capacity 1
    // only the 0 byte is written and 1 is returned.
    return count + 1;
}

} // namespace Platform
