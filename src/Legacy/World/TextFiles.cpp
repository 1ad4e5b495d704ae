// Text files into text menus.

#include "Core/DataFile.hpp"
#include "Legacy/World/LegacyReader.hpp"
#include "Legacy/World/TextMenus.hpp"

namespace Legacy {

namespace {

// The index of the first font entry standing for a character code, else 0.
uint16_t FontIndex(int32_t code)
{
    for (int32_t i = 0; i < FONTCHAR_COUNT; ++i) {
        if (fontCharacters[i].id == code)
            return (uint16_t)i;
    }
    return 0;
}

// Reads the characters of an open text file into the menu: carriage returns start rows (the menu
// keeps at most 512), line feeds are dropped, and reading stops at 10240 characters.
void ReadTextRows(TextMenu *menu, OpenFileState *file, bool utf16, int32_t firstCharacter, bool mapToFont)
{
    menu->textPos = 0;
    menu->rowCount = 0;
    menu->entryStart[0] = 0;
    menu->entrySize[0] = 0;
    int32_t pending = firstCharacter;
    while (menu->textPos < TEXTDATA_SIZE && (pending >= 0 || !AtFileEnd(file))) {
        int32_t code = pending;
        pending = -1;
        if (code < 0)
            code = utf16 ? ReadU16(file, LittleEndian) : ReadU8(file);
        if (code == 10)
            continue;
        if (code == 13) {
            if (menu->rowCount >= TEXTENTRY_COUNT - 1)
                break;
            ++menu->rowCount;
            menu->entryStart[menu->rowCount] = menu->textPos;
            menu->entrySize[menu->rowCount] = 0;
            continue;
        }
        menu->text[menu->textPos++] = mapToFont ? FontIndex(code) : (uint16_t)code;
        ++menu->entrySize[menu->rowCount];
    }
    ++menu->rowCount;
}

} // namespace

void v3::LoadTextFile(TextMenu *menu, const char *path, bool mapToFont)
{
    OpenFileState file = {};
    if (!menu || !path || !OpenFile(&file, path, FileModeRead))
        return;
    // A first byte 0xFF is the start of a UTF-16 byte-order mark; its second byte is passed over.
    int32_t firstCharacter = -1;
    bool utf16 = false;
    if (!AtFileEnd(&file)) {
        firstCharacter = ReadU8(&file);
        if (firstCharacter == 0xFF) {
            utf16 = true;
            firstCharacter = -1;
            ReadU8(&file);
        }
    }
    ReadTextRows(menu, &file, utf16, firstCharacter, mapToFont);
    CloseFile(&file);
}

void v4::LoadTextFile(TextMenu *menu, const char *path)
{
    OpenFileState file = {};
    if (!menu || !path || !OpenFile(&file, path, FileModeRead))
        return;
    ReadTextRows(menu, &file, false, -1, false);
    CloseFile(&file);
}

} // namespace Legacy
