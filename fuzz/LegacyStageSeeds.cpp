// Seeds of the legacy stage target: one file of each kind behind its reader's choice byte.

#include "FuzzSeeds.hpp"
#include "fixtures/GifWriter.hpp"
#include "fixtures/LegacyStageWriters.hpp"

namespace {

// The legacy stage target takes this byte's low three bits, modulo 7, as the reader, and bit 3 as
// the remapping switch.
std::string Choice(uint8_t reader, const std::string &file) { return std::string(1, (char)reader) + file; }

LegacyBackgroundsData Backgrounds(int32_t generation)
{
    LegacyBackgroundsData data;
    data.generation = generation;
    data.hParallax = {{256, 4, 1}, {128, 0, 0}};
    data.vParallax = {{64, 1, 0}};
    std::vector<uint8_t> lines(600);
    for (size_t i = 0; i < lines.size(); ++i)
        lines[i] = (uint8_t)(i / 40 % 2);
    // The first layer carries the encoded line table and eight layout entries; the second has an
    // empty line table and four entries, up to 0x1FF.
    data.layers = {{4, 2, 1, 192, 1, EncodeLineScroll(lines), {1, 2, 3, 4, 5, 6, 7, 8}},
                   {2, 2, 3, 256, 0, "", {9, 10, 11, 0x1FF}}};
    return data;
}

LegacyActData Act(int32_t generation)
{
    LegacyActData act;
    act.generation = generation;
    act.title = "FUZZ-ZONE";
    act.activeLayers[1] = 1;
    act.xSize = 3;
    act.ySize = 2;
    act.layout = {1, 2, 3, 4, 5, 6};
    act.typeNames = {"Blank Object", "Ring"};
    LegacyActObject ring;
    ring.type = 2;
    // Generation 3 positions are stored plain and generation 4 positions shifted left by 16: 100
    // << 16 is 6553600.
    ring.x = generation == 3 ? 100 : 100 << 16;
    ring.y = generation == 3 ? 200 : 200 << 16;
    ring.mask = 0x0F81;
    ring.state = 1;
    ring.values[0] = 5;
    // The spring copies the ring whole, so only its type and mask differ.
    LegacyActObject spring = ring;
    spring.type = 6;
    spring.mask = 0x0466;
    act.objects = {ring, spring};
    return act;
}

} // namespace

KOBU_FUZZ_SEEDS(legacystage)
{
    std::vector<uint32_t> palette(256);
    for (uint32_t i = 0; i < 256; ++i)
        palette[i] = i * 0x010203u;
    // Choice 0 is the 16x16Tiles.gif reader; 16 by 48 pixels need 768 pattern bytes.
    seeds.push_back(Choice(0, FuzzSeedBytes(WriteGif(16, 48, FuzzSeedPattern(16 * 48, 1, 0xFF), palette))));

    LegacyMaskRecord floor;
    floor.flags = 1;
    floor.angles[0] = 0xF0;
    // The column heights run 0, 0, 1, 1 up to 7, 7 over the 16 columns.
    for (int32_t c = 0; c < 16; ++c)
        floor.heights[c] = (uint8_t)(c / 2);
    floor.solid = 0xFFF0;
    LegacyMaskRecord roof = floor;
    roof.roofType = true;
    seeds.push_back(Choice(1, WriteLegacyCollisionMasks({{floor, roof}, {roof, floor}}, 8)));

    seeds.push_back(Choice(2, WriteLegacyBackgrounds(Backgrounds(3))));
    seeds.push_back(Choice(3, WriteLegacyBackgrounds(Backgrounds(4))));
    seeds.push_back(Choice(4, WriteLegacyChunks({{1, 1, 0, 15, 0}, {0x3FF, 3, 3, 1, 2}, {7, 2, 1, 0, 15}}, 64 * 4)));
    seeds.push_back(Choice(5, WriteLegacyAct(Act(3))));
    // 6 + 8 is 14: 14 & 7 is 6, which picks the generation 4 act reader, and bit 3 turns on type
    // remapping.
    seeds.push_back(Choice(6 + 8, WriteLegacyAct(Act(4))));
}
