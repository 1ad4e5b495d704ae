// Seeds of the legacy text target: text files of both kinds and a font, behind their choice bytes.

#include "FuzzSeeds.hpp"
#include "fixtures/LegacyTextWriter.hpp"

namespace {

std::string Choice(uint8_t reader, const std::string &file) { return std::string(1, (char)reader) + file; }

} // namespace

KOBU_FUZZ_SEEDS(legacytext)
{
    const std::vector<std::u16string> rows = {u"NEW GAME", u"OPTIONS", u"", u"\u00e9xit"};
    seeds.push_back(Choice(0, WriteLegacyTextFile(rows)));
    seeds.push_back(Choice(1 | 8 | 32, WriteLegacyTextFile(rows, true)));
    seeds.push_back(Choice(2 | 4 | 64, WriteLegacyTextFile(rows, false, u"\r")));
    std::vector<LegacyFontRecord> font;
    for (int32_t c = 32; c < 96; ++c)
        font.push_back({c, (int16_t)(c % 16 * 8), (int16_t)(c / 16 * 8), 8, 8, 0, -8, 8});
    seeds.push_back(Choice(3 | 16 | 128, WriteLegacyFont(font)));
}
