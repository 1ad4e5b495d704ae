// The generation 3 bitmap font: font files and text drawn with them.
//
// Font file: 20-byte little-endian records up to the end of the file, record k filling entry k:
// int32 character code, int16 srcX, srcY, width - 1, height - 1, pivotX, pivotY, xAdvance and two
// unused bytes.

#include <algorithm>

#include "Core/DataFile.hpp"
#include "Core/Log.hpp"
#include "Legacy/World/LegacyReader.hpp"
#include "Legacy/World/SpriteDraw.hpp"
#include "Legacy/World/TextMenus.hpp"

namespace Legacy {

FontCharacter fontCharacters[FONTCHAR_COUNT];

void v3::LoadTextFont(const char *path)
{
    OpenFileState file = {};
    if (!path || !OpenFile(&file, path, FileModeRead))
        return;
    for (int32_t k = 0; !AtFileEnd(&file); ++k) {
        if (k >= FONTCHAR_COUNT) {
            PrintLog(LogNormal, "WARNING: %s: font records past %d are left out", path, FONTCHAR_COUNT);
            break;
        }
        FontCharacter &character = fontCharacters[k];
        character.id = ReadS32(&file, LittleEndian);
        character.srcX = (int16_t)ReadU16(&file, LittleEndian);
        character.srcY = (int16_t)ReadU16(&file, LittleEndian);
        character.width = (int16_t)(ReadU16(&file, LittleEndian) + 1);
        character.height = (int16_t)(ReadU16(&file, LittleEndian) + 1);
        character.pivotX = (int16_t)ReadU16(&file, LittleEndian);
        character.pivotY = (int16_t)ReadU16(&file, LittleEndian);
        character.xAdvance = (int16_t)ReadU16(&file, LittleEndian);
        ReadU16(&file, LittleEndian);
    }
    CloseFile(&file);
}

void v3::DrawText(const TextMenu *menu, int32_t x, int32_t y, int32_t scale, int32_t lineSpacing, int32_t firstRow,
                  int32_t rows)
{
    if (!menu)
        return;
    const int64_t available = (int64_t)menu->rowCount - firstRow;
    const int64_t end = (int64_t)firstRow + (rows < 0 || rows > available ? available : rows);
    // The pen moves in 1/512 pixels; rows outside the menu's table move it all the same. It is
    // worked out wide: a row's offset, a product of three script values, is held within 2^62 (any
    // pen past 2^40 is off the frame), and the characters of a row add at most 2^60 to that.
    constexpr __int128 Far = (__int128)1 << 62;
    const int64_t lineStep = (int64_t)scale * lineSpacing;
    for (int64_t row = std::max<int64_t>(firstRow, 0); row < std::min<int64_t>(end, TEXTENTRY_COUNT); ++row) {
        const __int128 rowOffset = (__int128)(row - firstRow) * lineStep;
        const int64_t penY = (int64_t)y * 512 + (int64_t)std::clamp<__int128>(rowOffset, -Far, Far);
        int64_t penX = (int64_t)x * 512;
        for (int32_t k = 0; k < menu->entrySize[row]; ++k) {
            const int64_t at = (int64_t)menu->entryStart[row] + k;
            if (at < 0 || at >= TEXTDATA_SIZE)
                break;
            const int32_t code = menu->text[at];
            if (code >= FONTCHAR_COUNT)
                continue;
            const FontCharacter &f = fontCharacters[code];
            DrawScaledSprite(0, penX >> 9, penY >> 9, -f.pivotX, -f.pivotY, scale, scale, f.width, f.height, f.srcX,
                             f.srcY, textMenuSurface);
            penX += (int64_t)scale * f.xAdvance;
        }
    }
}

} // namespace Legacy
