// Seeds of the generation 4 interpreter target: small bytecode files with foreach, a table, a
// function that returns from inside an if, natives, entity values and palette entries; in repeat
// mode, Interpolate with four one-word operands in every word, run from words 0, 1 and 2, which
// fills the translation pools, and every statement that opens a file; and the seeds of
// extreme-operand mode (LegacyExtremeSeeds.hpp).

#include "FuzzSeeds.hpp"
#include "LegacyExtremeSeeds.hpp"
#include "LegacyScriptFuzzHelpers.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "fixtures/BytecodeWriter.hpp"

namespace {
// Generation 4's names for the extreme-mode seeds: its opcodes and variables, and the variables
// the two generations name differently.
struct SeedNames {
    using enum Legacy::v4::Opcode;
    using enum Legacy::v4::ScriptVariable;
    static constexpr int32_t Generation = 4, Temp0 = VarTemp0, ObjectX = VarObjectXpos, ScreenXOffset = VarScreenXoffset;
    static constexpr int32_t VertexCount = VarScene3DVertexCount, FaceCount = VarScene3DFaceCount;
};
} // namespace

KOBU_FUZZ_SEEDS(legacyinterpreterv4)
{
    constexpr uint32_t None = 0x3FFFF;
    constexpr uint32_t NoJump = 0x3FFF;

    // A table of 3 at 0; the event: foreach over type 1 (arrayPos0), GetTableValue(temp0, arrayPos0,
    // 0), next, foreach over group 2 (arrayPos1), Abs(temp0), next, End.
    BytecodeData loops;
    loops.code = {3, 10, 20, 30,
                  /* 4 */ 35, 2, 0, 2, 1, 1, 0, 9,
                  /* 12 */ 127, 1, 0, 0, 1, 0, 9, 2, 0,
                  /* 21 */ 36,
                  /* 22 */ 34, 2, 2, 2, 2, 1, 0, 10,
                  /* 30 */ 130, 1, 0, 0,
                  /* 34 */ 36, 0};
    loops.jump = {4 - 4, 22 - 4, 22 - 4, 35 - 4};
    loops.types = {{{4, 0}, {None, NoJump}, {4, 0}}};
    seeds.push_back(WriteBytecode(loops));

    // The event: while temp0 < 3 { CallFunction(0); temp0++ } then the natives, entity values, a
    // palette entry and Print; the function: if temp1 >= 0 { temp2++; return } endif; return.
    BytecodeData calls;
    calls.code = {/* 0 */ 30, 2, 0, 1, 0, 0, 2, 3,
                  /* 8 */ 106, 2, 0,
                  /* 11 */ 4, 1, 0, 0,
                  /* 15 */ 33,
                  /* 16 */ 132, 2, 0, 1, 0, 1, 1, 0, 2,
                  /* 25 */ 133, 2, 0, 3, 3, 0x41424344, 1, 0, 3, 1, 0, 4, 1, 0, 5,
                  /* 40 */ 135, 1, 0, 6, 2, 3, 2, 1, 136, 2, 9, 2, 47, 2, 2, 137, 2, 8, 2, 1, 2, 2,
                  /* 62 */ 64, 2, 1, 2, 9, 2, 0xFFFFFF, 65, 2, 1, 2, 9, 1, 0, 7,
                  /* 77 */ 138, 2, 42, 2, 1, 2, 1, 0,
                  /* 85: function */ 21, 2, 0, 1, 0, 1, 2, 0, 4, 1, 0, 2, 107, 26, 107};
    calls.jump = {0, 16, 13, 14};
    calls.types = {{{0, 0}, {None, NoJump}, {None, NoJump}}};
    calls.functions = {{85, 2}};
    seeds.push_back(WriteBytecode(calls));

    BytecodeData frames;
    frames.code.assign(5, Legacy::v4::OpInterpolate);
    frames.types = {{{0, 0}, {1, 0}, {2, 0}}};
    seeds.push_back(WriteBytecode(frames) + (char)RepeatMark);

    // In repeat mode, every statement that opens a file, over and over, each file missing: the
    // input's runs end once it has made FileAccessLimit accesses.
    {
        using namespace Legacy::v4;
        BytecodeData opens;
        SeedStatement(opens.code, OpLoadTextFile, {{2, 0}, SeedText("Gone.txt")});
        SeedStatement(opens.code, OpLoadPalette, {SeedText("Gone.act"), {2, 0}, {2, 0}, {2, 0}, {2, 256}});
        SeedStatement(opens.code, OpLoadSpriteSheet, {SeedText("Gone.gif")});
        SeedStatement(opens.code, OpLoadAnimation, {SeedText("Gone.ani")});
        SeedStatement(opens.code, OpSetMusicTrack, {SeedText("Gone.ogg"), {2, 0}, {2, 1}});
        SeedStatement(opens.code, OpPlayMusic, {{2, 0}});
        SeedStatement(opens.code, OpSwapMusicTrack, {SeedText("Gone.ogg"), {2, 0}, {2, 0}, {2, 0}});
        SeedStatement(opens.code, OpReadSaveRAM, {});
        opens.types = {{{0, 0}, {None, NoJump}, {None, NoJump}}};
        seeds.push_back(WriteBytecode(opens) + (char)RepeatMark);
    }

    seeds.push_back(ExtremeSeeds::Clips<SeedNames>());
    seeds.push_back(ExtremeSeeds::Effects<SeedNames>());
    seeds.push_back(ExtremeSeeds::Scene<SeedNames>());
}
