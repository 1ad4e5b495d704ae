#pragma once
// Seeds of the interpreter targets' extreme-operand mode, written once for both generations: type
// 1's main sub (generation 3) or update event (generation 4) draws with far positions and sizes.
// G names a generation's opcodes and variables (LegacyInterpreterV3Seeds.cpp,
// LegacyInterpreterV4Seeds.cpp).

#include <string>
#include <vector>

#include "LegacyScriptFuzzHelpers.hpp"
#include "fixtures/BytecodeWriter.hpp"

namespace ExtremeSeeds {

constexpr int32_t Near = -2000000000, Beyond = 2000000000;

// One bytecode file of the code as type 1's first entry point, marked for extreme-operand mode.
template <typename G>
std::string File(std::vector<int32_t> code)
{
    BytecodeData data;
    data.code = std::move(code);
    data.code.push_back(G::OpEnd);
    data.types = {{{0, 0}}};
    data.types[0].resize(G::Generation == 3 ? 4 : 3, {0x3FFFF, 0x3FFF});
    return WriteBytecode(data) + (char)ExtremeMark;
}

// The rectangles and the sprite whose clips wrapped, and a rectangle and a sprite that span the
// frame from far left.
template <typename G>
std::string Clips()
{
    std::vector<int32_t> code;
    SeedStatement(code, G::OpDrawRect, {SeedFar(Near), SeedFar(0), SeedFar(Near), SeedFar(1), SeedFar(240),
                                         SeedFar(240), SeedFar(240), SeedFar(512)});
    SeedStatement(code, G::OpDrawTintRect, {SeedFar(Near), SeedFar(0), SeedFar(Near), SeedFar(1)});
    SeedStatement(code, G::OpDrawRect, {SeedFar(0), SeedFar(Near), SeedFar(1), SeedFar(Near), SeedFar(240),
                                         SeedFar(0), SeedFar(0), SeedFar(100)});
    SeedStatement(code, G::OpEditFrame, {SeedFar(0), SeedFar(0), SeedFar(0), SeedFar(Near), SeedFar(1),
                                          SeedFar(Near), SeedFar(0)});
    SeedStatement(code, G::OpDrawSpriteScreenXY, {SeedFar(0), SeedFar(Near), SeedFar(0)});
    SeedStatement(code, G::OpDrawSpriteXY, {SeedFar(1), SeedFar(INT32_MIN), SeedFar(65536)});
    SeedStatement(code, G::OpDrawRect, {SeedFar(Near), SeedFar(8), SeedFar(INT32_MAX), SeedFar(16), SeedFar(240),
                                         SeedFar(240), SeedFar(0), SeedFar(512)});
    SeedStatement(code, G::OpEditFrame, {SeedFar(1), SeedFar(0), SeedFar(0), SeedFar(INT32_MAX), SeedFar(8),
                                          SeedFar(Near), SeedFar(0)});
    SeedStatement(code, G::OpDrawSpriteScreenXY, {SeedFar(1), SeedFar(Near), SeedFar(100)});
    return File<G>(code);
}

// The sprite effects and inks, the object's frame and animation under a far camera, numbers, the
// title, a menu and (generation 3) the bitmap font.
template <typename G>
std::string Effects()
{
    std::vector<int32_t> code;
    SeedStatement(code, G::OpEqual, {SeedVar(G::VarObjectScale), SeedFar(Beyond)});
    SeedStatement(code, G::OpEqual, {SeedVar(G::VarObjectRotation), SeedFar(100)});
    SeedStatement(code, G::OpEditFrame, {SeedFar(2), SeedFar(INT32_MIN), SeedFar(-1), SeedFar(INT32_MAX),
                                          SeedFar(16), SeedFar(0), SeedFar(0)});
    for (int32_t fx = 0; fx < 4; ++fx)
        SeedStatement(code, G::OpDrawSpriteScreenFX, {SeedFar(2), SeedFar(fx), SeedFar(100), SeedFar(100)});
    // Frame 3 at 128 times its size about a pivot on screen, turned far.
    SeedStatement(code, G::OpEqual, {SeedVar(G::VarObjectScale), SeedFar(65536)});
    SeedStatement(code, G::OpEqual, {SeedVar(G::VarObjectRotation), SeedFar(INT32_MAX)});
    SeedStatement(code, G::OpEditFrame, {SeedFar(3), SeedFar(-1), SeedFar(-1), SeedFar(16), SeedFar(16),
                                          SeedFar(0), SeedFar(0)});
    for (int32_t fx = 0; fx < 4; ++fx)
        SeedStatement(code, G::OpDrawSpriteScreenFX, {SeedFar(3), SeedFar(fx), SeedFar(100), SeedFar(100)});
    SeedStatement(code, G::OpEqual, {SeedVar(G::VarObjectInkEffect), SeedFar(2)});
    SeedStatement(code, G::OpEqual, {SeedVar(G::VarObjectAlpha), SeedFar(100)});
    SeedStatement(code, G::OpDrawSpriteFX, {SeedFar(2), SeedFar(3), SeedFar(INT32_MAX), SeedFar(-65536)});
    SeedStatement(code, G::OpEqual, {SeedVar(G::ObjectX), SeedFar(INT32_MAX)});
    SeedStatement(code, G::OpEqual, {SeedVar(G::ScreenXOffset), SeedFar(INT32_MIN)});
    SeedStatement(code, G::OpDrawSprite, {SeedFar(2)});
    SeedStatement(code, G::OpDrawObjectAnimation, {});
    SeedStatement(code, G::OpDrawNumbers, {SeedFar(0), SeedFar(Beyond), SeedFar(8), SeedFar(INT32_MAX), SeedFar(16),
                                           SeedFar(Near), SeedFar(1)});
    SeedStatement(code, G::OpDrawActName, {SeedFar(0), SeedFar(Near), SeedFar(8), SeedFar(1), SeedFar(1),
                                           SeedFar(INT32_MAX), SeedFar(Beyond)});
    SeedStatement(code, G::OpSetupMenu, {SeedFar(0), SeedFar(0), SeedFar(1), SeedFar(1)});
    SeedStatement(code, G::OpAddMenuEntry, {SeedFar(0), SeedText("FAR AWAY"), SeedFar(0)});
    SeedStatement(code, G::OpDrawMenu, {SeedFar(0), SeedFar(INT32_MIN), SeedFar(8)});
    if constexpr (G::Generation == 3)
        SeedStatement(code, G::OpDrawText, {SeedFar(0), SeedFar(Near), SeedFar(Beyond), SeedFar(512),
                                            SeedFar(INT32_MAX), SeedFar(0), SeedFar(2)});
    return File<G>(code);
}

// A scene of four far vertices, one face of each kind 0-7 over them (generation 3 draws 0-3); the
// sprite face of generation 4 (kind 7) draws type 1's frame 0 from vertices 8, 16 and 100 at a far scale
// and rotation. Kinds 4-7 are worked out in a variable: no constant of the mode gives them.
template <typename G>
std::string Scene()
{
    std::vector<int32_t> code;
    SeedStatement(code, G::OpSetIdentityMatrix, {SeedFar(0)});
    SeedStatement(code, G::OpSetIdentityMatrix, {SeedFar(1)});
    SeedStatement(code, G::OpEqual, {SeedVar(G::VertexCount), SeedFar(240)});
    SeedStatement(code, G::OpEqual, {SeedVar(G::FaceCount), SeedFar(8)});
    const int32_t far[4] = {INT32_MIN, Beyond, 65536, INT32_MAX};
    for (int32_t v = 0; v < 4; ++v) {
        SeedStatement(code, G::OpEqual, {SeedVarAt(G::VarVertexBufferX, v), SeedFar(far[v])});
        SeedStatement(code, G::OpEqual, {SeedVarAt(G::VarVertexBufferY, v), SeedFar(far[(v + 1) & 3])});
        SeedStatement(code, G::OpEqual, {SeedVarAt(G::VarVertexBufferZ, v), SeedFar(512)});
        SeedStatement(code, G::OpEqual, {SeedVarAt(G::VarVertexBufferU, v), SeedFar(far[(v + 2) & 3])});
    }
    SeedStatement(code, G::OpEqual, {SeedVarAt(G::VarVertexBufferZ, 8), SeedFar(512)});
    SeedStatement(code, G::OpEqual, {SeedVarAt(G::VarVertexBufferU, 8), SeedFar(1)});
    SeedStatement(code, G::OpEqual, {SeedVarAt(G::VarVertexBufferV, 8), SeedFar(2)});
    SeedStatement(code, G::OpEqual, {SeedVarAt(G::VarVertexBufferU, 100), SeedFar(Beyond)});
    SeedStatement(code, G::OpEqual, {SeedVarAt(G::VarVertexBufferV, 100), SeedFar(INT32_MIN)});
    for (int32_t face = 0; face < 8; ++face) {
        const bool sprite = face == 7;
        SeedStatement(code, G::OpEqual, {SeedVarAt(G::VarFaceBufferA, face), SeedFar(sprite ? 8 : 0)});
        SeedStatement(code, G::OpEqual, {SeedVarAt(G::VarFaceBufferB, face), SeedFar(sprite ? 16 : 1)});
        SeedStatement(code, G::OpEqual, {SeedVarAt(G::VarFaceBufferC, face), SeedFar(sprite ? 100 : 2)});
        SeedStatement(code, G::OpEqual, {SeedVarAt(G::VarFaceBufferD, face), SeedFar(3)});
        SeedStatement(code, G::OpEqual, {SeedVar(G::Temp0), SeedFar(face & 3)});
        if (face >= 4) {
            SeedStatement(code, G::OpAdd, {SeedVar(G::Temp0), SeedFar(3)});
            SeedStatement(code, G::OpAdd, {SeedVar(G::Temp0), SeedFar(1)});
        }
        SeedStatement(code, G::OpEqual, {SeedVarAt(G::VarFaceBufferFlag, face), SeedVar(G::Temp0)});
        SeedStatement(code, G::OpEqual, {SeedVarAt(G::VarFaceBufferColor, face), SeedFar(INT32_MAX)});
    }
    SeedStatement(code, G::OpDraw3DScene, {});
    return File<G>(code);
}

} // namespace ExtremeSeeds
