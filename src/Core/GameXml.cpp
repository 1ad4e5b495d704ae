/*
 * Applies each active mod's Data/Game/Game.xml, parsed with tinyxml2, on top of the binary
 * configuration. A game root element may replace the title, name more global classes and sound
 * effects, set palette colours, and add categories and stages to the scene list. ForEachModGameXml
 * sorts the mods, reads each mod's own copy of the file and hands its root to a callback.
 * LoadGameXML chooses between a palette-only pass and a full pass, and the full pass leaves
 * palettes alone. New stages are inserted at the end of their category, and every later category's
 * offsets move one place so the categories stay back to back.
 */
#include "Core/GameXml.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#include <tinyxml2.h>

#include "Core/DataFile.hpp"
#include "Core/GameConfig.hpp"
#include "Core/GameLink.hpp"
#include "Core/Log.hpp"
#include "Core/ModOwnFile.hpp"
#include "Graphics/Palette.hpp"
#include "Mods/ModLoader.hpp"
#include "Scene/SceneInfo.hpp"

using tinyxml2::XMLElement;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

uint32_t HexValue(char c)
{
    if (IsDigit(c))
        return (uint32_t)(c - '0');
    // Setting bit 0x20 lowercases a letter; this is called only on characters already checked as
    // hex digits.
    return (uint32_t)((c | 0x20) - 'a' + 10);
}

// Decimal digits as an unsigned number; values past 32 bits stay at 0xFFFFFFFF.
uint32_t DecimalValue(const char *digits, size_t count)
{
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i)
        value = std::min<uint64_t>(value * 10 + (uint64_t)(digits[i] - '0'), 0xFFFFFFFFu);
    return (uint32_t)value;
}

bool SixHexDigitsAt(const char *text, size_t position, uint32_t *colour)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 6; ++i) {
        // A zero terminator is not a hex digit, so the loop stops there and never reads past the
        // end of the text.
        if (!IsHexDigit(text[position + i]))
            return false;
        // E.g. "1A2B3C" builds 0x1A2B3C, with red in the top byte.
        value = (value << 4) | HexValue(text[position + i]);
    }
    *colour = value;
    return true;
}

// "#"? followed by six hexadecimal digits.
bool MatchHexColourAt(const char *text, size_t position, uint32_t *colour, size_t *end)
{
    // The # form is tried first; a run longer than six digits matches only its first six, e.g.
    // "1234567" yields 0x123456 and leaves "7" for the next search.
    if (text[position] == '#' && SixHexDigitsAt(text, position + 1, colour)) {
        *end = position + 7;
        return true;
    }
    if (SixHexDigitsAt(text, position, colour)) {
        *end = position + 6;
        return true;
    }
    return false;
}

// A run of digits in a colour text.
struct Run {
    size_t start;
    size_t length;
};

// "(" number ","? spaces number ","? spaces number ")". Digits, commas, spaces and ")" are distinct
// characters, so the text between the brackets must be one to three digit runs, each pair parted by
// an optional comma and spaces; a backtracking matcher then splits the runs into three numbers with
// the earlier numbers as long as possible: two runs split the second one (or, when it is a single
// digit, the first one) before its last digit, one run gives its last two digits to the second and
// third numbers.
bool MatchDecimalColourAt(const char *text, size_t position, Run numbers[3], size_t *end)
{
    if (text[position] != '(')
        return false;
    Run runs[3];
    int32_t runCount = 0;
    size_t cursor = position + 1;
    for (;;) {
        // Each run must start with a digit, so "()" and "(,1)" fail.
        if (!IsDigit(text[cursor]))
            return false;
        size_t start = cursor;
        while (IsDigit(text[cursor]))
            ++cursor;
        runs[runCount++] = {start, cursor - start};
        if (text[cursor] == ')')
            break;
        // No fourth run can be stored, so a third run not followed by ")" fails.
        if (runCount == 3)
            return false;
        size_t separator = cursor;
        if (text[cursor] == ',')
            ++cursor;
        while (IsSpace(text[cursor]))
            ++cursor;
        // Runs need a comma or whitespace between them; "(1x2)" fails here.
        if (cursor == separator)
            return false;
    }

    if (runCount == 3) {
        std::copy(runs, runs + 3, numbers);
    }
    else if (runCount == 2 && runs[1].length >= 2) {
        numbers[0] = runs[0];
        numbers[1] = {runs[1].start, runs[1].length - 1};
        numbers[2] = {runs[1].start + runs[1].length - 1, 1};
    }
    else if (runCount == 2 && runs[0].length >= 2) {
        numbers[0] = {runs[0].start, runs[0].length - 1};
        numbers[1] = {runs[0].start + runs[0].length - 1, 1};
        numbers[2] = runs[1];
    }
    else if (runCount == 1 && runs[0].length >= 3) {
        numbers[0] = {runs[0].start, runs[0].length - 2};
        numbers[1] = {runs[0].start + runs[0].length - 2, 1};
        numbers[2] = {runs[0].start + runs[0].length - 1, 1};
    }
    else {
        // Texts such as "(1 2)" or "(12)" cannot be split into three numbers.
        return false;
    }

    *end = cursor + 1;
    return true;
}

// The next colour at or after *position; hexadecimal colours go to *colour, decimal ones to numbers.
bool FindNextColourMatch(const char *text, size_t *position, uint32_t *colour, Run numbers[3], bool *decimal)
{
    // Each position is tried in turn, hex before decimal; hex cannot match at a "(", so decimal is
    // set exactly when the match began there.
    for (size_t p = *position; text[p]; ++p) {
        size_t end = 0;
        if (MatchHexColourAt(text, p, colour, &end) || MatchDecimalColourAt(text, p, numbers, &end)) {
            *decimal = text[p] == '(';
            *position = end;
            return true;
        }
    }
    return false;
}

// Decimal digits modulo 256.
uint8_t DecimalLowByte(const char *digits, size_t count)
{
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i)
        value = (value * 10 + (uint32_t)(digits[i] - '0')) & 0xFF;
    return (uint8_t)value;
}

void WritePaletteColour(int32_t bank, int32_t index, uint32_t packed)
{
    // packed is 0xRRGGBB, and the index wraps at 256.
    paletteBanks[bank][index & 0xFF] =
        PackRGB565((uint8_t)(packed >> 16), (uint8_t)(packed >> 8), (uint8_t)packed);
}

// A palette bank number from an attribute: its low byte, or -1 (with a log line) when no bank has it.
int32_t PaletteBank(const XMLElement *element)
{
    // bank="257" becomes 1; a bank at or past PALETTE_BANK_COUNT is refused.
    int32_t bank = XmlIntAttribute(element, "bank", 0) & 0xFF;
    if (bank >= PALETTE_BANK_COUNT) {
        PrintLog(LogNormal, "[MOD] Game.xml: palette bank %d does not exist", bank);
        return -1;
    }
    return bank;
}

const char *TextAttribute(const XMLElement *element, const char *name, const char *fallback)
{
    const char *value = element->Attribute(name);
    return value ? value : fallback;
}

// The category with this hash (the last one when several have it), or a new one behind the others;
// -1 when the category list is full.
int32_t FindOrAddCategory(const char *name)
{
    // The hash comes from the cut name, so a long name matches its stored copy.
    SceneListCategory added{};
    CopyToField(added.name, sizeof(added.name), name);
    HashMD5 hash = HashName(added.name);
    memcpy(added.hash, hash.bytes, sizeof(added.hash));

    int32_t count = sceneInfo.categoryCount;
    // Searching from the end lets the last of several equal names win.
    for (int32_t c = count - 1; c >= 0; --c) {
        if (memcmp(sceneCategories[c].hash, added.hash, sizeof(added.hash)) == 0)
            return c;
    }
    // A new category is refused once SCENELIST_MAX_CATEGORIES (255) exist.
    if (count >= SCENELIST_MAX_CATEGORIES || sceneList.size() > (size_t)SCENELIST_MAX_ENTRIES) {
        PrintLog(LogNormal, "[MOD] Game.xml: no room for category \"%s\"", added.name);
        return -1;
    }
    // A new category starts empty just past the current list, with its end equal to its start.
    added.sceneOffsetStart = (uint16_t)sceneList.size();
    added.sceneOffsetEnd = added.sceneOffsetStart;
    // Without categories the list holds one empty record; the first new category takes its place.
    if ((size_t)count < sceneCategories.size())
        sceneCategories[count] = added;
    else
        sceneCategories.push_back(added);
    sceneInfo.categoryCount = (uint8_t)(count + 1);
    return count;
}

void AddStage(int32_t categoryIndex, const XMLElement *stage)
{
    SceneListEntry entry{};
    FillSceneListEntry(&entry, TextAttribute(stage, "name", "unknownStage"),
                       TextAttribute(stage, "folder", "unknownStageFolder"), TextAttribute(stage, "id", "unknownStageID"),
                       (uint8_t)XmlIntAttribute(stage, "filter", 0xFF));

    SceneListCategory &category = sceneCategories[categoryIndex];
    // A stage is appended after the category's last scene.
    uint32_t position = (uint32_t)category.sceneOffsetStart + category.sceneCount;
    // A category holds at most 255 scenes; InsertSceneListEntry also refuses when the whole list
    // is full.
    if (category.sceneCount >= CATEGORY_MAX_SCENES || !InsertSceneListEntry(position, entry)) {
        PrintLog(LogNormal, "[MOD] Game.xml: no room for scene \"%s\" in category \"%s\"", entry.name, category.name);
        return;
    }
    category.sceneCount++;
    category.sceneOffsetEnd = (uint16_t)(category.sceneOffsetStart + category.sceneCount - 1);
    // Later categories move because the insert shifted their scenes: with category 0 at 0..2 and
    // category 1 at 3..4, a stage added to 0 lands at 3 and category 1 becomes 4..5.
    for (int32_t c = categoryIndex + 1; c < sceneInfo.categoryCount; ++c) {
        SceneListCategory &later = sceneCategories[c];
        later.sceneOffsetStart++;
        // Empty categories keep their end value.
        if (later.sceneCount)
            later.sceneOffsetEnd++;
    }
}

void ApplyGameXML(const XMLElement *root)
{
    // Only the first title element counts; its name replaces the title, cut to fit the field.
    if (const XMLElement *title = root->FirstChildElement("title")) {
        if (const char *name = title->Attribute("name"))
            CopyToField(gameTitle.title, sizeof(gameTitle.title), name);
    }
    if (const XMLElement *objects = root->FirstChildElement("objects")) {
        for (const XMLElement *object = objects->FirstChildElement("object"); object;
             object = object->NextSiblingElement("object"))
            AddGlobalObject(TextAttribute(object, "name", "unknownObject"));
    }
    if (const XMLElement *sounds = root->FirstChildElement("sounds")) {
        // maxConcurrentPlays defaults to 0 when it is missing.
        for (const XMLElement *sfx = sounds->FirstChildElement("soundfx"); sfx; sfx = sfx->NextSiblingElement("soundfx"))
            AddGlobalSfx(TextAttribute(sfx, "path", "unknownSFX.wav"), (uint8_t)XmlIntAttribute(sfx, "maxConcurrentPlays", 0));
    }
    // Palette elements are not read here; only LoadGameXML's palette-only pass reads them.
    LoadGameXMLCategories(root);
}

// Reads a whole file into a zero-terminated text; false when it cannot be opened.
bool ReadWholeText(const std::string &path, std::vector<char> *text)
{
    OpenFileState file{};
    file.external = 1;
    if (!OpenFile(&file, path.c_str(), FileModeRead))
        return false;
    // One extra zero byte terminates the text for the parser.
    text->assign((size_t)std::max(file.size, 0) + 1, 0);
    int32_t got = ReadBytes(&file, text->data(), file.size);
    (*text)[(size_t)std::clamp(got, 0, file.size)] = 0;
    CloseFile(&file);
    return true;
}

} // namespace

bool FindNextPaletteColour(const char *text, size_t *position, uint32_t *colour)
{
    Run numbers[3];
    bool decimal = false;
    if (!FindNextColourMatch(text, position, colour, numbers, &decimal))
        return false;
    // Decimal components combine as 0xRRGGBB: "(255,128,0)" gives 0xFF8000.
    if (decimal) {
        uint32_t red = DecimalValue(text + numbers[0].start, numbers[0].length);
        uint32_t green = DecimalValue(text + numbers[1].start, numbers[1].length);
        uint32_t blue = DecimalValue(text + numbers[2].start, numbers[2].length);
        *colour = (red << 16) | (green << 8) | blue;
    }
    return true;
}

bool FindNextPaletteColourBytes(const char *text, size_t *position, uint8_t rgb[3])
{
    Run numbers[3];
    bool decimal = false;
    uint32_t colour = 0;
    if (!FindNextColourMatch(text, position, &colour, numbers, &decimal))
        return false;
    for (int32_t c = 0; c < 3; ++c)
        rgb[c] = decimal ? DecimalLowByte(text + numbers[c].start, numbers[c].length) : (uint8_t)(colour >> (16 - 8 * c));
    return true;
}

namespace {

// An integer attribute as the XML parser reads it (decimal, or hexadecimal after "0x"): its value
// clamped to int32 and its low byte (the whole number modulo 256, however long). False when the
// attribute is missing or does not start with a number.
bool ReadXmlInteger(const XMLElement *element, const char *name, int32_t *clamped, uint8_t *lowByte)
{
    const char *text = element->Attribute(name);
    if (!text)
        return false;
    // Leading whitespace is skipped before the number.
    while (IsSpace(*text))
        ++text;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        const char *digits = text + 2;
        if (!IsHexDigit(*digits))
            return false;
        uint64_t value = 0;
        uint8_t low = 0;
        for (; IsHexDigit(*digits); ++digits) {
            // Hex values saturate at 0xFFFFFFFF, and the cast below turns values from 0x80000000
            // up into negatives: "0xFFFFFFFF" gives -1.
            value = std::min<uint64_t>((value << 4) | HexValue(*digits), 0xFFFFFFFFu);
            // Shifting within a byte keeps only the last two hex digits: "0x1FF" gives a low byte
            // of 0xFF.
            low = (uint8_t)((low << 4) | HexValue(*digits));
        }
        *clamped = (int32_t)(uint32_t)value;
        *lowByte = low;
        return true;
    }
    bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    if (!IsDigit(*text))
        return false;
    int64_t value = 0;
    uint8_t low = 0;
    for (; IsDigit(*text); ++text) {
        // The cap at INT32_MAX + 1 lets "-2147483648" reach INT32_MIN, while positive values are
        // clamped to INT32_MAX below.
        value = std::min<int64_t>(value * 10 + (*text - '0'), (int64_t)INT32_MAX + 1);
        // uint8_t arithmetic keeps the value modulo 256: "300" gives 44.
        low = (uint8_t)(low * 10 + (*text - '0'));
    }
    *clamped = (int32_t)(negative ? -value : std::min<int64_t>(value, INT32_MAX));
    *lowByte = negative ? (uint8_t)-low : low;
    return true;
}

} // namespace

int32_t XmlIntAttribute(const XMLElement *element, const char *name, int32_t fallback)
{
    int32_t value = 0;
    uint8_t lowByte = 0;
    // A missing or non-numeric attribute, such as "abc", gives the fallback.
    return ReadXmlInteger(element, name, &value, &lowByte) ? value : fallback;
}

uint8_t XmlLowByteAttribute(const XMLElement *element, const char *name)
{
    int32_t value = 0;
    uint8_t lowByte = 0;
    // A missing or non-numeric attribute gives 0.
    return ReadXmlInteger(element, name, &value, &lowByte) ? lowByte : 0;
}

void LoadGameXMLPalettes(const XMLElement *root)
{
    // Only the first palette element is read; all its color entries are applied before its colors
    // lists, whatever their order in the file.
    const XMLElement *palette = root->FirstChildElement("palette");
    if (!palette)
        return;
    for (const XMLElement *color = palette->FirstChildElement("color"); color; color = color->NextSiblingElement("color")) {
        int32_t bank = PaletteBank(color);
        if (bank < 0)
            continue;
        int32_t index = XmlIntAttribute(color, "index", 0) & 0xFF;
        // The three components combine as 0xRRGGBB before packing.
        uint32_t red = (uint32_t)XmlIntAttribute(color, "r", 0);
        uint32_t green = (uint32_t)XmlIntAttribute(color, "g", 0);
        uint32_t blue = (uint32_t)XmlIntAttribute(color, "b", 0);
        WritePaletteColour(bank, index, (red << 16) | (green << 8) | blue);
    }
    for (const XMLElement *colors = palette->FirstChildElement("colors"); colors;
         colors = colors->NextSiblingElement("colors")) {
        int32_t bank = PaletteBank(colors);
        const char *text = colors->GetText();
        if (bank < 0 || !text)
            continue;
        // The colours in the text fill consecutive indices from start, wrapping at 256: start 250
        // with ten colours writes 250 to 255, then 0 to 3.
        int32_t start = XmlIntAttribute(colors, "start", 0) & 0xFF;
        size_t position = 0;
        uint32_t colour = 0;
        for (int32_t k = 0; FindNextPaletteColour(text, &position, &colour); ++k)
            WritePaletteColour(bank, (start + k) & 0xFF, colour);
    }
}

void LoadGameXMLCategories(const XMLElement *root)
{
    // FindOrAddCategory reads records up to categoryCount - 1 and may reuse slot categoryCount, so
    // the vector needs at least that many records, and one when there are none.
    if (sceneCategories.size() < (size_t)std::max<int32_t>(sceneInfo.categoryCount, 1))
        sceneCategories.resize(std::max<int32_t>(sceneInfo.categoryCount, 1), SceneListCategory{});
    for (const XMLElement *category = root->FirstChildElement("category"); category;
         category = category->NextSiblingElement("category")) {
        int32_t index = FindOrAddCategory(TextAttribute(category, "name", "unknown list"));
        if (index < 0)
            continue;
        for (const XMLElement *stage = category->FirstChildElement("stage"); stage; stage = stage->NextSiblingElement("stage"))
            AddStage(index, stage);
    }
    // New categories and stage inserts can move the vectors' storage, so SceneInfo's pointers are
    // set again.
    PointSceneInfoAtLists();
}

void ForEachModGameXml(const std::function<void(const XMLElement *root)> &apply, bool logMissing)
{
    const char *const gameXml = "Data/Game/Game.xml";
    // The first ActiveModCount() entries of the sorted list are visited in order, so a later mod's
    // title overwrites an earlier one's.
    SortMods();
    int32_t mods = ActiveModCount();
    for (int32_t i = 0; i < mods; ++i) {
        const ModEntry &mod = modList[i];
        const std::string *path = FindModOwnFile(mod, gameXml);
        // A mod without its own copy of the file is skipped, and logged only when logMissing is
        // set.
        if (!path) {
            if (logMissing)
                PrintLog(LogNormal, "[MOD] Failed to find file %s in active mod %s", gameXml, mod.id.c_str());
            continue;
        }
        std::vector<char> text;
        // An unreadable file is skipped without a log line.
        if (!ReadWholeText(*path, &text))
            continue;

        // Whitespace is preserved, so element text such as colour lists stays as written.
        tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
        document.Parse(text.data());
        const XMLElement *root = document.FirstChildElement("game");
        // A document with no game root, including one that failed to parse, is logged and skipped.
        if (!root) {
            PrintLog(LogNormal, "[MOD] Failed to parse Game.xml file for mod %s", mod.id.c_str());
            continue;
        }
        apply(root);
    }
}

void LoadGameXML(bool32 palettesOnly)
{
    // Missing Game.xml files are not logged on either pass.
    ForEachModGameXml(
        [palettesOnly](const XMLElement *root) {
            if (palettesOnly)
                LoadGameXMLPalettes(root);
            else
                ApplyGameXML(root);
        },
        false);
}
