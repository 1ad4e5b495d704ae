#pragma once
// The two legacy text menus (MENU_1, MENU_2): buffers of 16-bit characters divided into rows, with a
// highlight flag per row, selections and layout settings. Scripts fill them row by row or from text
// files and draw them as 8 x 8 character cells of the text-menu surface, or (generation 3) through a
// bitmap font read from a font file. Menus, font and surface live for the whole process.
//
// Limits: 512 rows and 10240 characters per menu (rows and characters past them are left out), 1024
// font records; a font character code of 1024 or more draws nothing.

#include <cstdint>

namespace Legacy {

constexpr int32_t TEXTMENU_COUNT = 2;
constexpr int32_t TEXTDATA_SIZE = 10240;
constexpr int32_t TEXTENTRY_COUNT = 512;
constexpr int32_t FONTCHAR_COUNT = 1024;

struct TextMenu {
    uint16_t text[TEXTDATA_SIZE];
    int32_t entryStart[TEXTENTRY_COUNT];  // index in text where each row begins
    int32_t entrySize[TEXTENTRY_COUNT];   // characters of each row
    uint8_t entryHighlight[TEXTENTRY_COUNT];
    int32_t textPos;                      // next free index in text
    int32_t selection1;
    int32_t selection2;
    uint16_t rowCount;
    uint16_t visibleRowCount;             // rows drawn, from visibleRowOffset; 0: all
    uint16_t visibleRowOffset;
    uint8_t alignment;                    // 0 left, 1 right, 2 centred
    uint8_t selectionCount;               // highlight mode of drawing, 1-3
    int32_t timer;
};
static_assert(sizeof(TextMenu) == 25112);

enum TextMenuAlignment : uint8_t {
    MENU_ALIGN_LEFT = 0,
    MENU_ALIGN_RIGHT = 1,
    MENU_ALIGN_CENTER = 2,
};

// One character of the bitmap font: the character code it stands for and its rectangle on the
// text-menu surface, pivot and advance.
struct FontCharacter {
    int32_t id;
    int16_t srcX, srcY, width, height;
    int16_t pivotX, pivotY;
    int16_t xAdvance;
};
static_assert(sizeof(FontCharacter) == 20);

extern TextMenu textMenus[TEXTMENU_COUNT];
// The surface menu characters are drawn from; the interpreters set it to the running object
// type's sheet before each menu draw.
extern int32_t textMenuSurface;
extern FontCharacter fontCharacters[FONTCHAR_COUNT];

// The menu of a script's menu number, or null outside 0-1.
inline TextMenu *GetTextMenu(int32_t menu) { return menu >= 0 && menu < TEXTMENU_COUNT ? &textMenus[menu] : nullptr; }

// Empties the text and sets the row count (at most 512); highlight flags stay.
void SetupTextMenu(TextMenu *menu, int32_t rows);
// Appends an 8-bit, zero-terminated text as a new row; bytes 0x80-0xFF become 0xFF80-0xFFFF.
void AddTextMenuEntry(TextMenu *menu, const char *text);
// Replaces a row's characters in place (a longer text runs over the rows after it).
void EditTextMenuEntry(TextMenu *menu, const char *text, int32_t row);

// The visible rows as 8 x 8 cells, one 8-pixel line each from y, aligned about x, highlighted by
// the menu's selection mode.
void DrawTextMenu(TextMenu *menu, int32_t x, int32_t y);
// Character k at (x + 8k, y) from the cell of its code, the cell's line moved down by highlight.
void DrawTextMenuEntry(const TextMenu *menu, int32_t row, int32_t x, int32_t y, int32_t highlight);
void DrawTextMenuEntryHighlighted(const TextMenu *menu, int32_t row, int32_t x, int32_t y, int32_t highlight);

namespace v3 {
// Fills a menu from a text file: rows split at carriage returns, line feeds dropped; a first byte
// 0xFF means UTF-16 little-endian. With mapToFont each character becomes the index of the first font
// entry with its code (0 when none has it). A file that cannot be opened leaves the menu.
void LoadTextFile(TextMenu *menu, const char *path, bool mapToFont);
// Fills the font table from the records of a font file.
void LoadTextFont(const char *path);
// Rows firstRow on (rows < 0: all) through the bitmap font, scale 512 = 1.0.
void DrawText(const TextMenu *menu, int32_t x, int32_t y, int32_t scale, int32_t lineSpacing, int32_t firstRow,
              int32_t rows);
} // namespace v3

namespace v4 {
// As generation 3 with 8-bit text only.
void LoadTextFile(TextMenu *menu, const char *path);
} // namespace v4

} // namespace Legacy
