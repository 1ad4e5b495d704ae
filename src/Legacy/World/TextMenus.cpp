// Text menu rows and their drawing as 8 x 8 character cells.

#include "Legacy/World/TextMenus.hpp"

#include <algorithm>

#include "Legacy/World/SpriteDraw.hpp"

namespace Legacy {

TextMenu textMenus[TEXTMENU_COUNT];
int32_t textMenuSurface = 0;

namespace {

constexpr int32_t Highlighted = 128;

// A text byte as a menu character: widened as a signed byte.
uint16_t MenuCharacter(char byte) { return (uint16_t)(int16_t)(int8_t)byte; }

// The code of character k of a row, or -1 when it lies outside the text.
int32_t RowCharacter(const TextMenu &menu, int32_t row, int32_t k)
{
    const int64_t at = (int64_t)menu.entryStart[row] + k;
    return at >= 0 && at < TEXTDATA_SIZE ? menu.text[at] : -1;
}

// x and y in 64 bits: a row's cells run on from a position a script gave.
void DrawCell(int32_t code, int64_t x, int64_t y, int32_t highlight)
{
    DrawSprite(ScreenPosition(x), ScreenPosition(y), 8, 8, (code & 15) * 8, (code >> 4) * 8 + highlight,
               textMenuSurface);
}

bool ValidRow(int32_t row) { return row >= 0 && row < TEXTENTRY_COUNT; }

} // namespace

void SetupTextMenu(TextMenu *menu, int32_t rows)
{
    if (!menu)
        return;
    menu->textPos = 0;
    menu->rowCount = (uint16_t)std::clamp(rows, 0, TEXTENTRY_COUNT);
}

void AddTextMenuEntry(TextMenu *menu, const char *text)
{
    if (!menu || !text || menu->rowCount >= TEXTENTRY_COUNT)
        return;
    const int32_t row = menu->rowCount;
    menu->entryStart[row] = menu->textPos;
    menu->entrySize[row] = 0;
    menu->entryHighlight[row] = 0;
    for (const char *c = text; *c && menu->textPos >= 0 && menu->textPos < TEXTDATA_SIZE; ++c) {
        menu->text[menu->textPos++] = MenuCharacter(*c);
        ++menu->entrySize[row];
    }
    ++menu->rowCount;
}

void EditTextMenuEntry(TextMenu *menu, const char *text, int32_t row)
{
    if (!menu || !text || !ValidRow(row))
        return;
    menu->entrySize[row] = 0;
    menu->entryHighlight[row] = 0;
    int64_t at = menu->entryStart[row];
    for (const char *c = text; *c && at >= 0 && at < TEXTDATA_SIZE; ++c, ++at) {
        menu->text[at] = MenuCharacter(*c);
        ++menu->entrySize[row];
    }
}

void DrawTextMenuEntry(const TextMenu *menu, int32_t row, int32_t x, int32_t y, int32_t highlight)
{
    if (!menu || !ValidRow(row))
        return;
    const int32_t size = menu->entrySize[row];
    // An odd row of a centred menu sits half a cell further left.
    const int32_t shift = menu->alignment == MENU_ALIGN_CENTER && (size & 1) ? -4 : 0;
    for (int32_t k = 0; k < size; ++k) {
        const int32_t code = RowCharacter(*menu, row, k);
        if (code < 0)
            break;
        DrawCell(code, (int64_t)x + 8 * k + shift, y, highlight);
    }
}

void DrawTextMenuEntryHighlighted(const TextMenu *menu, int32_t row, int32_t x, int32_t y, int32_t highlight)
{
    if (!menu || !ValidRow(row))
        return;
    const int32_t size = menu->entrySize[row];
    for (int32_t k = 0; k < size; ++k) {
        const int32_t code = RowCharacter(*menu, row, k);
        if (code < 0)
            break;
        DrawCell(code, (int64_t)x + 8 * k, y, k + 1 < size ? highlight : 0);
    }
}

void DrawTextMenu(TextMenu *menu, int32_t x, int32_t y)
{
    if (!menu)
        return;
    const int32_t rows = std::min<int32_t>(menu->rowCount, TEXTENTRY_COUNT);
    int32_t first = 0, end = rows;
    if (menu->visibleRowCount) {
        first = std::min<int32_t>(menu->visibleRowOffset, rows);
        end = std::min<int32_t>(first + menu->visibleRowCount, rows);
    }
    else {
        menu->visibleRowOffset = 0;
    }

    if (menu->selectionCount == 3) {
        menu->selection2 = -1;
        const int32_t last = std::min(menu->selection1, TEXTENTRY_COUNT - 1);
        for (int32_t i = 0; i <= last; ++i) {
            if (menu->entryHighlight[i])
                menu->selection2 = i;
        }
    }

    // Rows and alignments move on from the script's position in 64 bits; each row's start is then
    // held to 32 (a far-off row stays off the frame).
    int64_t rowY = y;
    for (int32_t i = first; i < end; ++i, rowY += 8) {
        const int64_t size = menu->entrySize[i];
        int64_t rowX = x;
        switch (menu->alignment) {
            case MENU_ALIGN_LEFT: break;
            case MENU_ALIGN_RIGHT: rowX = x - 8 * size; break;
            case MENU_ALIGN_CENTER: rowX = x - 4 * (size & ~1); break;
            default: continue;
        }
        const int32_t left = ScreenPosition(rowX), top = ScreenPosition(rowY);
        const bool chosen = i == menu->selection1, alsoChosen = i == menu->selection2;
        switch (menu->selectionCount) {
            case 1: DrawTextMenuEntry(menu, i, left, top, chosen ? Highlighted : 0); break;
            case 2: DrawTextMenuEntry(menu, i, left, top, chosen || alsoChosen ? Highlighted : 0); break;
            case 3:
                DrawTextMenuEntry(menu, i, left, top, chosen ? Highlighted : 0);
                if (alsoChosen && !chosen)
                    DrawTextMenuEntryHighlighted(menu, i, left, top, Highlighted);
                break;
            default: break;
        }
    }
}

} // namespace Legacy
