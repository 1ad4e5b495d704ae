#include <gtest/gtest.h>

#include "Platform/HidDescriptor.hpp"
#include "fixtures/HidWriter.hpp"

namespace {

using Platform::HidDescriptorInfo;

HidBytes Truncated(HidBytes bytes, size_t drop)
{
    bytes.resize(drop < bytes.size() ? bytes.size() - drop : 0);
    return bytes;
}

// A game pad usage inside a collection that is not top level: a keyboard with a nested pad.
HidBytes NestedPadInKeyboard()
{
    HidBytes out;
    PutHidItem(out, HidUsagePage, 1);
    PutHidItem(out, HidUsage, 6);
    PutHidItem(out, HidCollection, HidApplication);
    PutHidItem(out, HidUsage, 5);
    PutHidItem(out, HidCollection, HidApplication);
    PutHidItem(out, HidEndCollection, 0);
    PutHidItem(out, HidEndCollection, 0);
    return out;
}

// A keyboard first, then a game pad as a second top-level collection.
HidBytes KeyboardThenPad()
{
    HidBytes out = WriteHidDescriptor(1, 6, 1);
    const HidBytes pad = WriteGamePadDescriptor(2);
    out.insert(out.end(), pad.begin(), pad.end());
    return out;
}

// Vendor long items around the pad, an extended (four-byte) usage naming its own page, and the
// usage page kept across a push and pop.
HidBytes LongItemsAndExtendedUsage()
{
    HidBytes out;
    PutHidLongItem(out, 0x10, HidBytes(20, 0xAB));
    PutHidItem(out, HidUsagePage, 2, 0xFF00);
    PutHidItem(out, HidUsage, 4, 0x00010005);
    PutHidItem(out, HidCollection, HidApplication);
    PutHidItem(out, HidPush, 0, 0);
    PutHidItem(out, HidUsagePage, 9);
    PutHidItem(out, HidPop, 0, 0);
    PutHidItem(out, HidEndCollection, 0);
    PutHidLongItem(out, 0x11, HidBytes(3, 0));
    return out;
}

// A pad usage that only holds after a pop restores the desktop page.
HidBytes PadAfterPop()
{
    HidBytes out;
    PutHidItem(out, HidUsagePage, 1);
    PutHidItem(out, HidPush, 0, 0);
    PutHidItem(out, HidUsagePage, 9);
    PutHidItem(out, HidPop, 0, 0);
    PutHidItem(out, HidUsage, 5);
    PutHidItem(out, HidCollection, HidApplication);
    PutHidItem(out, HidEndCollection, 0);
    return out;
}

// More end collections than collections, then a pad: the extra ends change nothing.
HidBytes StrayEndsThenPad()
{
    HidBytes out;
    PutHidItem(out, HidEndCollection, 0);
    PutHidItem(out, HidEndCollection, 0);
    const HidBytes pad = WriteGamePadDescriptor();
    out.insert(out.end(), pad.begin(), pad.end());
    return out;
}

TEST(HidDescriptor, ReadsUsageReportIdsAndStopsAtTruncatedItems)
{
    HidBytes longCut;
    PutHidLongItem(longCut, 0x10, HidBytes(8, 1));
    longCut.resize(6);

    struct Case {
        const char *name;
        HidBytes bytes;
        bool complete, gamePad, reportIds;
        int32_t applications;
    };
    const Case cases[] = {
        {"pad", WriteGamePadDescriptor(), true, true, false, 1},
        {"pad with report ids", WriteGamePadDescriptor(3), true, true, true, 1},
        {"joystick", WriteHidDescriptor(1, 4), true, false, false, 1},
        {"keyboard", WriteHidDescriptor(1, 6, 1), true, false, true, 1},
        {"pad usage on another page", WriteHidDescriptor(0xFF00, 5), true, false, false, 1},
        {"nested pad in a keyboard", NestedPadInKeyboard(), true, false, false, 1},
        {"keyboard then pad", KeyboardThenPad(), true, true, true, 2},
        {"long items, extended usage", LongItemsAndExtendedUsage(), true, true, false, 1},
        {"usage page after pop", PadAfterPop(), true, true, false, 1},
        {"stray end collections", StrayEndsThenPad(), true, true, false, 1},
        {"empty", HidBytes(), true, false, false, 0},
        {"last end collection missing", Truncated(WriteGamePadDescriptor(), 1), true, true, false, 1},
        {"cut inside a two-byte item", {0x05, 0x01, 0x09, 0x05, 0xA1, 0x01, 0x26, 0xFF}, false, true, false, 1},
        {"cut before the collection", {0x05, 0x01, 0x09}, false, false, false, 0},
        {"cut long item", longCut, false, false, false, 0},
        {"long item header only", {0xFE}, false, false, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HidDescriptorInfo info;
        info.gamePad = !c.gamePad; // overwritten
        EXPECT_EQ(Platform::ReadHidDescriptor(c.bytes.data(), (int32_t)c.bytes.size(), &info), c.complete);
        EXPECT_EQ(info.gamePad, c.gamePad);
        EXPECT_EQ(info.reportIds, c.reportIds);
        EXPECT_EQ(info.applications, c.applications);
    }
}

TEST(HidDescriptor, ReportsGetALeadingReportIdByte)
{
    const uint8_t numbered[] = {3, 0x10, 0x20};
    uint8_t out[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    ASSERT_EQ(Platform::FrameHidReport(true, numbered, 3, out, 8), 3);
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(out[2], 0x20);

    ASSERT_EQ(Platform::FrameHidReport(false, numbered, 3, out, 8), 4);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 3);
    EXPECT_EQ(out[3], 0x20);
    EXPECT_EQ(out[4], 0xEE);

    // Cut to the capacity; nothing for an empty report or no room.
    EXPECT_EQ(Platform::FrameHidReport(false, numbered, 3, out, 2), 2);
    EXPECT_EQ(out[1], 3);
    EXPECT_EQ(Platform::FrameHidReport(true, numbered, 3, out, 1), 1);
    EXPECT_EQ(Platform::FrameHidReport(false, numbered, 0, out, 8), 0);
    EXPECT_EQ(Platform::FrameHidReport(false, numbered, 3, out, 0), 0);
}

} // namespace
