// Seeds of the gamexml target: every section of a mod's Game.xml, colours in all their spellings,
// and categories that extend the configuration's and add new ones.

#include "FuzzClasses.hpp"
#include "FuzzSeeds.hpp"

KOBU_FUZZ_SEEDS(gamexml)
{
    seeds.push_back(std::string("<game>\n  <title name=\"Modded Game\"/>\n  <objects><object name=\"") + FuzzClassNames[0] +
                    "\"/><object name=\"Missing\"/><object/></objects>\n"
                    "  <sounds><soundfx path=\"Mod/Beep.wav\" maxConcurrentPlays=\"0x3\"/><soundfx/></sounds>\n"
                    "  <category name=\"Zone\"><stage name=\"Zone 3\" folder=\"ZoneF\" id=\"3\" filter=\"1\"/></category>\n"
                    "  <category name=\"Extra\"><stage name=\"E\" folder=\"EF\" id=\"1\"/><stage/></category>\n"
                    "  <category><stage name=\"Lost\"/></category>\n"
                    "  <palette>\n    <color bank=\"0\" index=\"1\" r=\"255\" g=\"0\" b=\"0\"/>\n"
                    "    <color bank=\"9\" index=\"-1\" r=\"0x1FF\"/>\n"
                    "    <colors bank=\"1\" start=\"250\">#FF0000 (0, 255, 0) 0000ff (1 2 3) (12,3) (123) zz</colors>\n"
                    "  </palette>\n</game>\n");
    seeds.push_back("<?xml version=\"1.0\"?><game><palette><colors bank=\"7\" start=\"0x10\">"
                    "#123456#abcdef(255,255,255)</colors></palette><category name=\"Bonus\"/></game>");
    seeds.push_back("<notgame><title name=\"x\"/></notgame>");
}
