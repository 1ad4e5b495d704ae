// Seeds of the legacy configuration target: configurations of both generations with every section
// filled, alone and with a mod's Game.xml behind them.

#include "FuzzSeeds.hpp"
#include "fixtures/LegacyConfigWriter.hpp"

namespace {

// Fills every section the configuration writer takes, for generation 3 or 4.
LegacyConfigData FullConfig(int32_t generation)
{
    LegacyConfigData data;
    data.generation = generation;
    data.title = "Fuzz Game";
    data.description = "Seed";
    // 96 distinct palette colours: c = 2 gives 0x040608.
    for (int32_t c = 0; c < 96; ++c)
        data.palette[c] = (uint32_t)c * 0x020304u;
    data.objects = {{"Player", "Player/Player.txt"}, {"Ring", "Global/Ring.txt"}};
    data.variables = {{"game.coinCount", 258}, {"Options.DevMenuFlag", 0}, {"NotifyCallback", -1}};
    data.sfx = {{"Jump", "Global/Jump.wav"}, {"Ring Get", "Global\\Ring Get.wav"}};
    data.players = {"CRAG", "ROON"};
    // List 2 stays empty, so an empty category sits between filled ones.
    data.stageLists[0] = {{"Title", "1", "TITLE", 0}};
    data.stageLists[1] = {{"Zone1", "1", "ZONE 1", 1}, {"Zone1", "2", "ZONE 1", 1}};
    data.stageLists[3] = {{"Bonus", "1", "BONUS", 0}};
    return data;
}

// Lays out an input as the target reads it: the choice byte, then (bit 4 set) the configuration's
// length as two little-endian bytes, then the configuration and the Game.xml text.
std::string WithChoice(uint8_t choice, const std::string &config, const std::string &xml = "")
{
    std::string seed(1, (char)choice);
    if (choice & 4) {
        seed.push_back((char)(config.size() & 0xFF));
        seed.push_back((char)(config.size() >> 8));
    }
    return seed + config + xml;
}

} // namespace

KOBU_FUZZ_SEEDS(legacyconfig)
{
    // Covers title, variables, objects, sounds, players, both stage kinds and palette. Colours
    // come in three notations, and one uses bank 255.
    const std::string xml = R"(<game><title name="Mod"/><variables><variable name="mod.v" value="3"/></variables>
<objects><object name="Spring" script="Spring.txt" forceLoad="true"/></objects>
<sounds><soundfx name="Boom" path="Mod/Boom.wav"/></sounds><players><player name="VANE"/></players>
<regularStages><stage name="EXTRA" folder="Extra" id="1"/></regularStages><specialStages><stage name="S"/></specialStages>
<palette><color bank="255" index="4" r="1" g="2" b="3"/><colors bank="1" start="250">#FF0000 (0, 255, 0) 0000ff</colors></palette></game>)";
    const std::string v3 = WriteLegacyGameConfig(FullConfig(3));
    const std::string v4 = WriteLegacyGameConfig(FullConfig(4));
    // Choice 0 is generation 3 alone, 1 is generation 4, 2 adds the command-line stage, 4 adds the
    // mod, and 7 sets all three bits.
    seeds.push_back(WithChoice(0, v3));
    seeds.push_back(WithChoice(1, v4));
    seeds.push_back(WithChoice(2, v3));
    seeds.push_back(WithChoice(4, v3, xml));
    seeds.push_back(WithChoice(7, v4, xml));
}
