#pragma once
// "Data/Game/Game.xml" of each active mod: extends the game configuration (title, global classes,
// global sound effects, scene categories and scenes) and overrides palette colours.
//
//   <game>
//     <title name="..."/>
//     <objects><object name="..."/></objects>
//     <sounds><soundfx path="..." maxConcurrentPlays="1"/></sounds>
//     <category name="..."><stage name="..." folder="..." id="..." filter="255"/></category>
//     <palette>
//       <color bank="0" index="1" r="255" g="0" b="0"/>
//       <colors bank="0" start="16">#FF0000 (0, 255, 0) 0000ff</colors>
//     </palette>
//   </game>

#include <cstddef>
#include <cstdint>
#include <functional>

#include "KOBU/Types.hpp"

namespace tinyxml2 {
class XMLElement;
}

// Applies every active mod's own Game.xml, in mod order: everything but the palettes, or, with
// palettesOnly, the palettes alone.
void LoadGameXML(bool32 palettesOnly);

void LoadGameXMLPalettes(const tinyxml2::XMLElement *root);
void LoadGameXMLCategories(const tinyxml2::XMLElement *root);

// Finds the next colour of a "colors" text at or after *position: six hexadecimal digits RRGGBB,
// optionally behind "#", or three decimal numbers "(r, g, b)" (each comma optional, spaces allowed
// after each number's separator). On success *colour is (r << 16) | (g << 8) | b and *position the
// end of the match; false when no further colour is found.
bool FindNextPaletteColour(const char *text, size_t *position, uint32_t *colour);

// The same search with each colour as red, green and blue bytes: decimal numbers are taken modulo 256.
bool FindNextPaletteColourBytes(const char *text, size_t *position, uint8_t rgb[3]);

// Calls apply with the "game" element of every active mod's own Game.xml, in mod order (the mods are
// sorted first). A file that does not parse, or has no "game" element, is logged and skipped; with
// logMissing an active mod without the file is logged too.
void ForEachModGameXml(const std::function<void(const tinyxml2::XMLElement *root)> &apply, bool logMissing);

// An integer attribute as the XML parser reads it (decimal, or hexadecimal after "0x"), clamped to
// int32; fallback when the attribute is missing or does not start with a number.
int32_t XmlIntAttribute(const tinyxml2::XMLElement *element, const char *name, int32_t fallback);

// The same integer taken modulo 256, whatever its length ("4294967296" gives 0, "-1" gives 255); 0
// when the attribute is missing or does not start with a number.
uint8_t XmlLowByteAttribute(const tinyxml2::XMLElement *element, const char *name);
