// Seeds of the generation 3 interpreter target: small bytecode files with blocks, a switch, a
// function call, object variables and world statements; in repeat mode, code that reads as
// Add(2, 2) from any word, run from words 0, 1 and 3, which fills the translation pools; and the
// seeds of extreme-operand mode (LegacyExtremeSeeds.hpp).

#include "FuzzSeeds.hpp"
#include "LegacyExtremeSeeds.hpp"
#include "LegacyScriptFuzzHelpers.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "fixtures/BytecodeWriter.hpp"

namespace {
// Generation 3's names for the extreme-mode seeds.
struct SeedNames {
    using enum Legacy::v3::Opcode;
    static constexpr int32_t Generation = 3;
    static constexpr int32_t Temp0 = Legacy::v3::VarTempValue0, ObjectX = Legacy::v3::VarObjectXPos;
    static constexpr int32_t ObjectScale = Legacy::v3::VarObjectScale, ObjectRotation = Legacy::v3::VarObjectRotation;
    static constexpr int32_t ObjectInkEffect = Legacy::v3::VarObjectInkEffect;
    static constexpr int32_t ObjectAlpha = Legacy::v3::VarObjectAlpha, ScreenXOffset = Legacy::v3::VarScreenXOffset;
    static constexpr int32_t VertexCount = Legacy::v3::VarScene3DNoVertices;
    static constexpr int32_t FaceCount = Legacy::v3::VarScene3DNoFaces;
    static constexpr int32_t VertexBufferX = Legacy::v3::VarVertexBufferX, VertexBufferY = Legacy::v3::VarVertexBufferY;
    static constexpr int32_t VertexBufferZ = Legacy::v3::VarVertexBufferZ, VertexBufferU = Legacy::v3::VarVertexBufferU;
    static constexpr int32_t VertexBufferV = Legacy::v3::VarVertexBufferV;
    static constexpr int32_t FaceBufferA = Legacy::v3::VarFaceBufferA, FaceBufferB = Legacy::v3::VarFaceBufferB;
    static constexpr int32_t FaceBufferC = Legacy::v3::VarFaceBufferC, FaceBufferD = Legacy::v3::VarFaceBufferD;
    static constexpr int32_t FaceBufferFlag = Legacy::v3::VarFaceBufferFlag;
    static constexpr int32_t FaceBufferColor = Legacy::v3::VarFaceBufferColor;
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

    seeds.push_back(ExtremeSeeds::Clips<SeedNames>());
    seeds.push_back(ExtremeSeeds::Effects<SeedNames>());
    seeds.push_back(ExtremeSeeds::Scene<SeedNames>());
}
