// Fuzz target: any bytes as a generation 3 or 4 text file or a generation 3 font file. The first
// byte picks the reader (modulo 4: text of generation 3, the same mapped to the font, text of
// generation 4, a font file) and, in its upper bits, the menu's alignment and selection mode; the
// rest is the file. The menu is then drawn as cells and through the bitmap font.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzSupport.hpp"
#include "LegacyDrawFuzzHelpers.hpp"
#include "Legacy/World/Sprites.hpp"
#include "Legacy/World/TextMenus.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    PrepareLegacyDrawing(320);
    if (size < 1)
        return 0;
    Legacy::surfaces[0] = {"Data/Sprites/Text.gif", 256, 128, 7, Legacy::GFX_POOL_SIZE - 128 * 200};
    Legacy::textMenuSurface = 0;
    memset(Legacy::textMenus, 0, sizeof(Legacy::textMenus));
    memset(Legacy::fontCharacters, 0, sizeof(Legacy::fontCharacters));
    for (int32_t c = 0; c < 128; ++c)
        Legacy::fontCharacters[c] = {c, (int16_t)(c * 8 % 128), (int16_t)(c / 16 * 8), 8, 8, -1, -2, 7};

    const uint8_t choice = data[0];
    const char *path = (choice & 3) == 3 ? "Data/Text/Fuzz.bin" : "Data/Text/Fuzz.txt";
    FuzzDataFile(path, data + 1, size - 1);

    Legacy::TextMenu *menu = &Legacy::textMenus[choice >> 7];
    switch (choice & 3) {
        case 0: Legacy::v3::LoadTextFile(menu, path, false); break;
        case 1: Legacy::v3::LoadTextFile(menu, path, true); break;
        case 2: Legacy::v4::LoadTextFile(menu, path); break;
        default:
            Legacy::v3::LoadTextFont(path);
            Legacy::AddTextMenuEntry(menu, "Fuzz \x80\xFF!");
            Legacy::AddTextMenuEntry(menu, "");
            break;
    }
    FuzzCheck(menu->rowCount <= Legacy::TEXTENTRY_COUNT && menu->textPos <= Legacy::TEXTDATA_SIZE, "menu limits");

    menu->alignment = (uint8_t)((choice >> 2) & 3);
    menu->selectionCount = (uint8_t)(1 + ((choice >> 4) & 3));
    menu->selection1 = (choice >> 6) & 1;
    menu->entryHighlight[0] = 1;
    Legacy::DrawTextMenu(menu, 160, 4);
    menu->visibleRowOffset = 1;
    menu->visibleRowCount = 3;
    Legacy::DrawTextMenu(menu, 0, 200);
    Legacy::v3::DrawText(menu, 10, 10, 512 + (choice & 0x3F) * 16, 12, 0, -1);
    Legacy::v3::DrawText(menu, -30, 230, 256, -8, 1, 2);
    return 0;
}
