#include "NoticeFontData.hpp"

#include <vector>

#include "fixtures/FontWriter.hpp"
#include "fixtures/SceneWriters.hpp"

bool WriteNoticeFont(const std::string &root)
{
    // Palette index 1: the glyphs take whatever colour the game's palette gives it.
    const std::vector<uint8_t> sheet = WriteFontSheet(1);
    const std::vector<uint8_t> font = WriteSpriteFile(FontSpriteSpec("UI/SmallFont.gif"));
    return WriteDataFile(root + "Data/Sprites/UI/SmallFont.gif", std::string(sheet.begin(), sheet.end())) &&
           WriteDataFile(root + "Data/Sprites/UI/SmallFont.bin", std::string(font.begin(), font.end()));
}
