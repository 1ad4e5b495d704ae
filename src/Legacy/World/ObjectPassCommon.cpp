// What the object passes of both generations share: the activity boxes, the draw lists, the
// object-type names and the generation 4 line palettes.

#include "Legacy/World/ObjectPasses.hpp"

#include "Core/Log.hpp"
#include "Graphics/Palette.hpp"
#include "Legacy/World/ScreenValues.hpp"
#include "Legacy/World/StageGlobals.hpp"

namespace Legacy {

namespace {

// Set by the first pass that runs out of visits, so later runaway passes stay silent until
// ResetPassVisitWarning clears it.
bool passVisitWarned = false;

// Nothing is stored for a type outside 0-255 or a null name. Spaces are dropped and the copy stops
// at 63 characters so the terminator fits; "Ring Box" is stored as "RingBox", though the log shows
// the name as given.
void StoreTypeName(char (*table)[TYPE_NAME_SIZE], const char *name, int32_t type)
{
    if (type < 0 || type >= 256 || !name)
        return;
    char *stored = table[type];
    int32_t length = 0;
    for (const char *c = name; *c && length < TYPE_NAME_SIZE - 1; ++c) {
        if (*c != ' ')
            stored[length++] = *c;
    }
    stored[length] = 0;
    PrintLog(LogNormal, "Set Object (%d) name to: %s", type, name);
}

} // namespace

bool InWideBoxX(int32_t x)
{
    // The 64-bit casts keep the scroll offset plus or minus a border from overflowing. Both bounds
    // are strict, so x exactly at xScrollOffset + objectBorderX2 is outside.
    return (int64_t)x > (int64_t)xScrollOffset - objectBorderX1 && (int64_t)x < (int64_t)xScrollOffset + objectBorderX2;
}

bool InWideBox(int32_t x, int32_t y)
{
    // Vertically the wide box reaches from 256 pixels above yScrollOffset to 496 below it, both
    // ends excluded.
    return InWideBoxX(x) && (int64_t)y > (int64_t)yScrollOffset - 256 && (int64_t)y < (int64_t)yScrollOffset + 496;
}

bool InNarrowBox(int32_t x, int32_t y)
{
    return (int64_t)x > (int64_t)xScrollOffset - objectBorderX3 && (int64_t)x < (int64_t)xScrollOffset + objectBorderX4
        && (int64_t)y > (int64_t)yScrollOffset - 128 && (int64_t)y < (int64_t)yScrollOffset + 368;
}

void AddToDrawList(int32_t list, int32_t slot)
{
    if (list < 0 || list >= DRAW_LIST_COUNT)
        return;
    DrawList &drawList = drawLists[list];
    // A full list (OBJECT_COUNT entries) or a corrupt negative size drops the slot with no report.
    if (drawList.listSize < 0 || drawList.listSize >= OBJECT_COUNT)
        return;
    drawList.entityRefs[drawList.listSize++] = slot;
}

void ClearDrawLists()
{
    // Only the sizes are reset; old slot numbers stay in entityRefs but lie past listSize.
    for (DrawList &list : drawLists)
        list.listSize = 0;
}

bool NextPassVisit(int32_t &visits, const char *pass)
{
    // Allows PASS_VISIT_LIMIT calls per pass; after that every call returns false, whatever the
    // caller does.
    if (visits < PASS_VISIT_LIMIT) {
        ++visits;
        return true;
    }
    if (!passVisitWarned) {
        passVisitWarned = true;
        PrintLog(LogNormal,
                 "WARNING: %s ended after %d slot visits: a script keeps moving the current object back",
                 pass, PASS_VISIT_LIMIT);
    }
    return false;
}

void ResetPassVisitWarning() { passVisitWarned = false; }

namespace v3 {
char typeNames[256][TYPE_NAME_SIZE];
void SetObjectTypeName(const char *name, int32_t type) { StoreTypeName(typeNames, name, type); }
} // namespace v3

namespace v4 {
char typeNames[256][TYPE_NAME_SIZE];
void SetObjectTypeName(const char *name, int32_t type) { StoreTypeName(typeNames, name, type); }

void SetActivePalette(uint8_t bank, int32_t startLine, int32_t endLine)
{
    if (bank < PALETTE_BANK_COUNT) {
        // A negative startLine starts at 0, endLine is exclusive and capped at SCREEN_LINES, and a
        // bank of 8 or more changes no line.
        for (int32_t line = startLine < 0 ? 0 : startLine; line < endLine && line < SCREEN_LINES; ++line)
            palettes.lines[line] = bank;
    }
    palettes.active = palettes.banks[palettes.lines[0] & (PALETTE_BANK_COUNT - 1)];
}
} // namespace v4

} // namespace Legacy
