// Seeds of the generation 3 interpreter target: small bytecode files with blocks, a switch, a
// function call, object variables and world statements; in repeat mode, code that reads as
// Add(2, 2) from any word, run from words 0, 1 and 3, which fills the translation pools, and every
// statement that opens a file; and the seeds of extreme-operand mode (LegacyExtremeSeeds.hpp).

#include "FuzzSeeds.hpp"
#include "LegacyExtremeSeeds.hpp"
#include "LegacyScriptFuzzHelpers.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "fixtures/BytecodeWriter.hpp"

namespace {
// Generation 3's names for the extreme-mode seeds: its opcodes and variables, and the variables
// the two generations name differently.
struct SeedNames {
    using enum Legacy::v3::Opcode;
    using enum Legacy::v3::ScriptVariable;
    static constexpr int32_t Generation = 3, Temp0 = VarTempValue0, ObjectX = VarObjectXPos, ScreenXOffset = VarScreenXOffset;
    static constexpr int32_t VertexCount = VarScene3DNoVertices, FaceCount = VarScene3DNoFaces;
};
} // namespace

KOBU_FUZZ_SEEDS(legacyinterpreterv3)
{
    // while TempValue0 < 3: TempValue0 += 1; if TempValue0 == 2 ... else ... endif; loop; End.
    BytecodeData loops;
    loops.code = {27, 2, 0, 1, 0, 0, 2, 2, 3, 2, 1, 0, 0, 2, 1, 19, 2, 1, 1, 0, 0, 2, 2, 2, 1, 1, 0, 32, 2, 5,
                  25, 1, 1, 0, 33, 2, 7, 26, 33, 0};
    loops.jump = {0, 39, 31, 37};
    loops.types = {{{0, 0}, {0x3FFFF, 0x3FFF}, {0x3FFFF, 0x3FFF}, {0x3FFFF, 0x3FFF}}};
    seeds.push_back(WriteBytecode(loops));

    // switch TempValue0 (cases 1-2), a call of function 0, then DrawNumbers and CreateTempObject.
    BytecodeData calls;
    calls.code = {34, 2, 0, 1, 0, 0, 2, 1, 1, 0, 1, 2, 10, 35, 36, 105, 2, 0, 53, 2, 0, 2, 10, 2, 10, 1, 0, 32,
                  2, 3, 2, 8, 2, 0, 75, 2, 1, 2, 0, 2, 0, 2, 0, 0, /* function */ 4, 1, 0, 1, 106};
    calls.jump = {1, 2, 14, 15, 7, 14};
    calls.types = {{{0, 0}, {0x3FFFF, 0x3FFF}, {0x3FFFF, 0x3FFF}, {44, 6}}};
    calls.functions = {{44, 6}};
    seeds.push_back(WriteBytecode(calls));

    BytecodeData adds;
    adds.code = {2, 2, 2, 2, 2};
    adds.types = {{{0, 0}, {1, 0}, {3, 0}, {0x3FFFF, 0x3FFF}}};
    seeds.push_back(WriteBytecode(adds) + (char)RepeatMark);

    // In repeat mode, every statement that opens a file, over and over, each file missing: the
    // input's runs end once it has made FileAccessLimit accesses.
    {
        using namespace Legacy::v3;
        BytecodeData opens;
        SeedStatement(opens.code, OpLoadTextFile, {{2, 0}, SeedText("Gone.txt"), {2, 0}});
        SeedStatement(opens.code, OpLoadTextFont, {SeedText("Gone.fnt")});
        SeedStatement(opens.code, OpLoadPalette, {SeedText("Gone.act"), {2, 0}, {2, 0}, {2, 0}, {2, 256}});
        SeedStatement(opens.code, OpLoadSpriteSheet, {SeedText("Gone.gif")});
        SeedStatement(opens.code, OpLoadAnimation, {SeedText("Gone.ani")});
        SeedStatement(opens.code, OpLoadVideo, {SeedText("Gone")});
        SeedStatement(opens.code, OpSetMusicTrack, {SeedText("Gone.ogg"), {2, 0}, {2, 1}});
        SeedStatement(opens.code, OpPlayMusic, {{2, 0}});
        SeedStatement(opens.code, OpReadSaveRAM, {});
        opens.types = {{{0, 0}, {0x3FFFF, 0x3FFF}, {0x3FFFF, 0x3FFF}, {0x3FFFF, 0x3FFF}}};
        seeds.push_back(WriteBytecode(opens) + (char)RepeatMark);
    }

    seeds.push_back(ExtremeSeeds::Clips<SeedNames>());
    seeds.push_back(ExtremeSeeds::Effects<SeedNames>());
    seeds.push_back(ExtremeSeeds::Scene<SeedNames>());
}
