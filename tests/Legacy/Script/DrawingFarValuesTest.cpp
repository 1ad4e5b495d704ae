// Every drawing statement of both legacy generations compiled from script text and run with
// positions, sizes, scales, pivots and camera offsets far out in 32 bits (and next to them): nothing
// is written outside the legacy frame, and the rectangles and unscaled frames cover exactly what
// their rectangle, worked out in 64 bits, shares with the frame (a clipped size of 0 or less draws
// nothing). A sheet of 2 MiB of non-zero pixels is loaded, so a clip that went wrong would write.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Legacy/Script/InterpreterV3.hpp"
#include "Legacy/Script/InterpreterV4.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/Script/ScriptTestSupport.hpp"
#include "Legacy/World/Animations.hpp"
#include "Legacy/World/LegacyDrawSupport.hpp"
#include "Legacy/World/Scene3D.hpp"
#include "Legacy/World/StageGlobals.hpp"
#include "Legacy/World/StageLayers.hpp"
#include "Legacy/World/TextMenus.hpp"

namespace {

using namespace Legacy;

// Four slots take these eight values each, so every case runs 8^4 = 4096 times per generation. The
// small values -3 and 8 pair each far value with a near one, so a far size is also tried at an
// on-frame position.
constexpr int32_t FarValues[] = {INT32_MIN, -2000000000, -65536, -3, 8, 65536, 2000000000, INT32_MAX};
constexpr uint16_t Outside = 0x5A5A; // every screen pixel outside the legacy frame
constexpr uint8_t SheetIndex = 7;    // every pixel of sheet 0
// One byte per sheet pixel: 2048 × 1024 = 2,097,152 bytes, all set to SheetIndex.
constexpr int32_t SheetWidth = 2048, SheetHeight = 1024;
// The legacy frame's pixels start screens[0]. Every pixel after them in that buffer, and every
// other screen, must keep Outside.
constexpr int32_t FramePixels = TestLineSize * SCREEN_LINES;

// A half-open rectangle in 64 bits.
struct Area {
    // right and bottom are exclusive. Two 32-bit values summed in 64 bits cannot overflow:
    // INT32_MAX + INT32_MAX gives 4294967294.
    int64_t left, top, right, bottom;
};
// A width or height of 0 or less gives right <= left or bottom <= top, which DrawnWithin treats as
// an empty area that may draw nothing.
Area At(int64_t x, int64_t y, int64_t width, int64_t height) { return {x, y, x + width, y + height}; }
// Drops the 16 fraction bits of a fixed-point position: 65536 gives 1 and -65536 gives -1.
int64_t Whole(int64_t position) { return position >> 16; }

// A case is a script body, the generations that run it, and, for the cases whose placement can be
// worked out, the area it may touch.
struct FarCase {
    const char *name;
    // Generation 4 names; $0-$3 stand for the four values the case is run with.
    const char *body;
    // The test skips a case for a generation whose flag is false.
    bool v3, v4;
    // Where the statements may draw; null: anywhere in the frame.
    Area (*area)(const int64_t (&t)[4]) = nullptr;
    // Every pixel the area shares with the frame is drawn.
    bool fills = false;
};

// The generation 3 names of the variables the cases use.
const char *const NamesV3[][2] = {
    {"object.xpos", "Object.XPos"},          {"object.ypos", "Object.YPos"},
    {"object.scale", "Object.Scale"},        {"object.rotation", "Object.Rotation"},
    {"object.inkEffect", "Object.InkEffect"}, {"object.alpha", "Object.Alpha"},
    {"object.direction", "Object.Direction"}, {"object.animation", "Object.Animation"},
    {"screen.xoffset", "Screen.XOffset"},    {"screen.yoffset", "Screen.YOffset"},
    {"scene3D.vertexCount", "3DScene.NoVertices"}, {"scene3D.faceCount", "3DScene.NoFaces"},
    {"scene3D.projectionX", "3DScene.ProjectionX"}, {"scene3D.projectionY", "3DScene.ProjectionY"},
    {"vertexBuffer.", "VertexBuffer."},      {"faceBuffer.flag", "FaceBuffer.Flag"},
    {"faceBuffer.color", "FaceBuffer.Color"}, {"faceBuffer.", "FaceBuffer."},
    {"player.xpos", "Player.XPos"},          {"player.ypos", "Player.YPos"},
    {"player.visible", "Player.Visible"},
};

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not scanned again and cannot loop.
std::string Replace(std::string text, const std::string &from, const std::string &to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// $0-$3 become TempValue0-3 or temp0-3, which Run fills with the four values through
// scriptEng.tempValue.
std::string Body(const FarCase &c, int32_t generation)
{
    std::string text = c.body;
    for (int32_t k = 0; k < 4; ++k)
        text = Replace(text, "$" + std::to_string(k), (generation == 3 ? "TempValue" : "temp") + std::to_string(k));
    if (generation == 3) {
        // The search is case-sensitive, so the specific faceBuffer.flag and faceBuffer.color
        // entries turn into FaceBuffer.Flag and FaceBuffer.Color first. The later "faceBuffer."
        // entry then only renames what is left, such as faceBuffer.a.
        for (const auto &name : NamesV3)
            text = Replace(text, name[0], name[1]);
    }
    return text;
}

// The scene's vertices 0-3 take their x, y, z, u, v from the four values in turn; faces 0-7 are
// one of each kind over them (generation 3 draws kinds 0-3); face 7 draws frame 0 of type 1 from
// vertices 4-6 with the values as scale and rotation.
std::string SceneBody()
{
    // The projection itself takes a far value too, since projectionX is set from $3.
    std::string text = "scene3D.vertexCount = 7\nscene3D.faceCount = 8\nscene3D.projectionX = $3\n";
    const char *fields[5] = {"x", "y", "z", "u", "v"};
    // Vertex v's field f takes value (v + f) & 3. For example, vertex 1's z (f = 2) takes $3, so
    // across vertices 0-3 each field sees all four values.
    for (int32_t v = 0; v < 4; ++v) {
        for (int32_t f = 0; f < 5; ++f)
            text += "vertexBuffer." + std::string(fields[f]) + "[" + std::to_string(v) + "] = $" +
                    std::to_string((v + f) & 3) + "\n";
    }
    // Only the fields of vertices 4-6 that face 7 reads are set here: a fixed depth of 300, a
    // small frame and type, and $2 and $1 in u[6] and v[6].
    text += "vertexBuffer.z[4] = 300\nvertexBuffer.u[4] = 1\nvertexBuffer.v[4] = 2\nvertexBuffer.u[5] = 0\n"
            "vertexBuffer.u[6] = $2\nvertexBuffer.v[6] = $1\n";
    for (int32_t face = 0; face < 8; ++face) {
        const std::string at = "[" + std::to_string(face) + "] = ";
        // Faces 0-6 span vertices 0-3; face 7 spans 4, 5, 6 and 3.
        const bool sprite = face == 7;
        // Each face's flag is its own index, so faces 0-7 each use a different flag value; all
        // share one colour.
        text += "faceBuffer.a" + at + (sprite ? "4" : "0") + "\nfaceBuffer.b" + at + (sprite ? "5" : "1") +
                "\nfaceBuffer.c" + at + (sprite ? "6" : "2") + "\nfaceBuffer.d" + at + "3\nfaceBuffer.flag" + at +
                std::to_string(face) + "\nfaceBuffer.color" + at + "0x7F00FF00\n";
    }
    return text + "Draw3DScene\n";
}

// Built once at file scope before Cases, because the Draw3DScene case keeps Scene.c_str() and
// needs the string to live for the whole run.
const std::string Scene = SceneBody();

// Cases with an area are checked pixel by pixel after each run; the rest are only checked for
// writes outside the frame. For example, DrawSprite with a far pivot and values 65536, 0, 8, 0
// gives left = Whole(65536) + 8 = 9 and right = 25. DrawSpriteXY with x 65536 and camera -3 gives
// left = 1 + 3 - 4 = 0.
const FarCase Cases[] = {
    {"DrawRect", "DrawRect($0, $1, $2, $3, 255, 255, 255, 255)\n", true, true,
     [](const int64_t (&t)[4]) { return At(t[0], t[1], t[2], t[3]); }, true},
    {"DrawTintRect", "DrawTintRect($0, $1, $2, $3)\n", true, true,
     [](const int64_t (&t)[4]) { return At(t[0], t[1], t[2], t[3]); }, true},
    {"DrawSpriteScreenXY with a far frame",
     "EditFrame(0, 0, 0, $2, 8, $3, 0)\nDrawSpriteScreenXY(0, $0, $1)\n", true, true,
     [](const int64_t (&t)[4]) { return At(t[0], t[1], t[2], 8); }},
    {"DrawSpriteScreenXY with far rows", "EditFrame(0, 0, 0, 8, $2, 0, $3)\nDrawSpriteScreenXY(0, $0, $1)\n", true,
     true, [](const int64_t (&t)[4]) { return At(t[0], t[1], 8, t[2]); }},
    {"DrawSpriteXY under a far camera",
     "screen.xoffset = $2\nscreen.yoffset = $3\nEditFrame(0, -4, -4, 8, 8, 0, 0)\nDrawSpriteXY(0, $0, $1)\n", true,
     true, [](const int64_t (&t)[4]) { return At(Whole(t[0]) - t[2] - 4, Whole(t[1]) - t[3] - 4, 8, 8); }, true},
    {"DrawSprite with a far pivot",
     "object.xpos = $0\nobject.ypos = $1\nEditFrame(0, $2, $3, 16, 16, 0, 0)\nDrawSprite(0)\n", true, true,
     [](const int64_t (&t)[4]) { return At(Whole(t[0]) + t[2], Whole(t[1]) + t[3], 16, 16); }, true},
    {"DrawSpriteScreenFX plain",
     "object.inkEffect = 0\nEditFrame(0, $2, $3, 16, 16, 0, 0)\nDrawSpriteScreenFX(0, FX_INK, $0, $1)\n", true, true,
     [](const int64_t (&t)[4]) { return At(t[0] + t[2], t[1] + t[3], 16, 16); }, true},
    {"DrawSpriteScreenFX mirrored both ways",
     "object.direction = 3\nEditFrame(0, $2, $3, 16, 16, 0, 0)\nDrawSpriteScreenFX(0, FX_FLIP, $0, $1)\n", true, true,
     [](const int64_t (&t)[4]) { return At(t[0] - t[2] - 16, t[1] - t[3] - 16, 16, 16); }, true},
    {"DrawSpriteScreenFX scaled 1:1 with a far pivot",
     "object.scale = 512\nEditFrame(0, $2, $3, 16, 16, 0, 0)\nDrawSpriteScreenFX(0, FX_SCALE, $0, $1)\n", true, true,
     [](const int64_t (&t)[4]) { return At(t[0] + t[2], t[1] + t[3], 16, 16); }, true},
    {"DrawSpriteScreenFX turned by 0 with a far pivot",
     "EditFrame(0, $2, $3, 16, 16, 0, 0)\nDrawSpriteScreenFX(0, FX_ROTATE, $0, $1)\n", true, true,
     [](const int64_t (&t)[4]) { return At(t[0] + t[2], t[1] + t[3], 16, 16); }, true},
    {"DrawSpriteFX with the inks and far frames",
     "EditFrame(0, -4, -4, $2, $3, 0, 0)\nobject.alpha = 100\nobject.inkEffect = 1\nDrawSpriteFX(0, FX_INK, $0, $1)\n"
     "object.inkEffect = 2\nDrawSpriteFX(0, FX_INK, $0, $1)\nobject.inkEffect = 3\nDrawSpriteFX(0, FX_INK, $0, $1)\n"
     "object.inkEffect = 4\nDrawSpriteFX(0, FX_INK, $0, $1)\nobject.direction = 1\nDrawSpriteFX(0, FX_FLIP, $0, $1)\n",
     true, true},
    {"DrawSpriteScreenFX scaled and as a tint shape",
     "object.scale = $2\nEditFrame(0, $3, -8, 16, 16, 0, 0)\nDrawSpriteScreenFX(0, FX_SCALE, $0, $1)\n"
     "object.direction = 1\nEditFrame(0, -8, $3, $3, 16, 0, 0)\nDrawSpriteScreenFX(0, FX_SCALE, $0, $1)\n"
     "object.inkEffect = 2\nDrawSpriteScreenFX(0, 4, $0, $1)\n",
     true, true},
    {"DrawSpriteScreenFX rotated",
     "object.rotation = $2\nEditFrame(0, $3, -8, 16, $3, 0, 0)\nDrawSpriteScreenFX(0, FX_ROTATE, $0, $1)\n"
     "object.direction = 1\nDrawSpriteScreenFX(0, FX_ROTATE, $0, $1)\n",
     true, true},
    {"DrawSpriteScreenFX turned and scaled",
     "object.scale = $2\nobject.rotation = 100\nEditFrame(0, $3, -8, $3, 16, 0, 0)\n"
     "DrawSpriteScreenFX(0, FX_ROTOZOOM, $0, $1)\nobject.direction = 1\nobject.rotation = $3\n"
     "DrawSpriteScreenFX(0, FX_ROTOZOOM, $0, $1)\n",
     true, true},
    {"DrawNumbers", "EditFrame(1, 0, 0, $3, 8, 0, 0)\nDrawNumbers(0, $0, $1, 11111, 5, $2, 1)\n", true, true},
    {"DrawActName",
     "EditFrame(1, 0, 0, $3, 8, 0, 0)\nDrawActName(0, $0, $1, 0, 1, $2, $3)\nDrawActName(0, $0, $1, 1, 1, $2, $3)\n"
     "DrawActName(0, $0, $1, 2, 0, $3, $2)\n",
     true, true},
    {"DrawMenu",
     "SetupMenu(MENU_1, 0, 1, 0)\nAddMenuEntry(MENU_1, \"ABC\", 0)\nDrawMenu(MENU_1, $0, $1)\n"
     "SetupMenu(MENU_1, 0, 1, 1)\nAddMenuEntry(MENU_1, \"ABCDE\", 0)\nDrawMenu(MENU_1, $2, $3)\n"
     "SetupMenu(MENU_1, 0, 1, 2)\nAddMenuEntry(MENU_1, \"ABCDE\", 0)\nDrawMenu(MENU_1, $3, $0)\n",
     true, true},
    {"DrawText",
     "SetupMenu(MENU_1, 0, 1, 0)\nAddMenuEntry(MENU_1, \"AB\", 0)\nAddMenuEntry(MENU_1, \"CD\", 0)\n"
     "DrawText(MENU_1, $0, $1, $2, $3, 0, 2)\nDrawText(MENU_1, $1, $0, 512, $2, $3, 2)\n",
     true, false},
    {"DrawObjectAnimation",
     "object.xpos = $0\nobject.ypos = $1\nscreen.xoffset = $2\nobject.direction = $3\nDrawObjectAnimation\n"
     "object.animation = 1\nobject.rotation = $3\nDrawObjectAnimation\n",
     true, true},
    {"DrawPlayerAnimation", "player.visible = 1\nplayer.xpos = $0\nplayer.ypos = $1\nscreen.yoffset = $2\n"
     "DrawPlayerAnimation\n", true, false},
    {"Draw3DScene", Scene.c_str(), true, true},
    {"ClearScreen and the palette lines",
     "SetActivePalette($0, $1, $2)\nSetActivePalette(1, $3, $0)\nClearScreen($1)\n", true, true},
};

class LegacyDrawingFarValues : public LegacyScriptTest {
protected:
    // Every test starts from the prepared frame, sheet, fonts, frames and animations.
    void SetUp() override
    {
        LegacyScriptTest::SetUp();
        PrepareDrawing();
    }
    // Everything the cases set goes back to how the other script tests expect it: zeros.
    void TearDown() override
    {
        // 136 and 160 are put back here, not zeros.
        vertexCount = faceCount = 0;
        projectionX = 136;
        projectionY = 160;
        xScrollOffset = yScrollOffset = 0;
        ClearAnimationData();
        ClearSpriteSheets();
        memset(graphicData, 0, sizeof(graphicData));
        memset(textMenus, 0, sizeof(textMenus));
        memset(fontCharacters, 0, sizeof(fontCharacters));
        titleCardText[0] = 0;
        memset(&palettes, 0, sizeof(palettes));
        // The memset above also zeroes the active pointer, so it is pointed back at bank 0.
        palettes.active = palettes.banks[0];
        // Zeros here, unlike the Outside fill that PrepareDrawing uses.
        for (ScreenBuffer &screen : screens)
            std::fill_n(screen.pixels, SCREEN_PIXEL_CAPACITY, 0);
        LegacyScriptTest::TearDown();
    }

    // The frame, the sheet, the fonts, frames and animations the cases draw with.
    static void PrepareDrawing()
    {
        // The Outside fill must come before ResetFrame. Otherwise the frame itself would read as
        // Outside, and pixels left at Background could not be told from drawn ones.
        LegacyDrawTest::PrepareFrame();
        for (ScreenBuffer &screen : screens)
            std::fill_n(screen.pixels, SCREEN_PIXEL_CAPACITY, Outside);
        ResetFrame();
        memset(graphicData, 0, sizeof(graphicData));
        // Every sheet pixel is SheetIndex, never 0, so any pixel a draw copies from the sheet
        // shows up as a change.
        LegacyDrawTest::PlaceSheet(0, SheetWidth, SheetHeight,
                                   std::vector<uint8_t>((size_t)SheetWidth * SheetHeight, SheetIndex));
        strcpy(titleCardText, "AB CD-EF");
        // 128 font characters, each 8 × 8 from the sheet's corner.
        for (int32_t c = 0; c < 128; ++c)
            fontCharacters[c] = {c, 0, 0, 8, 8, 0, 0, 8};

        // Frames 0-35 of type 1 (every title character has one), and a file of two animations
        // of one 16 x 16 frame: the first mirrored by direction, the second turned.
        ClearAnimationData();
        scriptFrameCount = 36;
        for (int32_t k = 0; k < scriptFrameCount; ++k)
            scriptFrames[k] = {0, 0, 8, 8, 0, 0, 0};
        animationFileList[0] = {"Far.ani", 2, 0, 0};
        animFileCount = 1;
        animationList[0] = {"Mirrored", 1, 0, 0, ROTSTYLE_NONE, 0};
        animationList[1] = {"Turned", 1, 0, 0, ROTSTYLE_FULL, 0};
        animationCount = 2;
        // The single 16 × 16 frame has its pivot at -8, -8, centring it on the object.
        animFrames[0] = {0, 0, 16, 16, -8, -8, 0, 0};
        animFrameCount = 1;
    }

    // Only the legacy frame goes back to Background; the pixels beyond it keep Outside so a stray
    // write stays visible.
    static void ResetFrame() { std::fill_n(screens[0].pixels, FramePixels, Background); }

    // The frame's pixels past the legacy frame and the other screens are as SetUp left them.
    static bool OutsideUntouched()
    {
        // std::all_of is true on an empty range, so a screen with no pixels counts as untouched.
        const auto untouched = [](const uint16_t *from, const uint16_t *to) {
            return std::all_of(from, to, [](uint16_t p) { return p == Outside; });
        };
        bool clean = untouched(screens[0].pixels + FramePixels, screens[0].pixels + SCREEN_PIXEL_CAPACITY);
        for (int32_t s = 1; s < SCREEN_COUNT; ++s)
            clean = clean && untouched(screens[s].pixels, screens[s].pixels + SCREEN_PIXEL_CAPACITY);
        return clean;
    }

    // Compiles the case for type 1 and readies the world it runs in.
    void Compile(const FarCase &c, int32_t generation)
    {
        // The counter gives each compilation its own file name, Far0.txt, Far1.txt and so on.
        static int32_t file = 0;
        const std::string name = "Far" + std::to_string(file++) + ".txt";
        const std::string body = Body(c, generation);
        if (generation == 3)
            CompileV3(name, "subObjectMain\n" + body + "endsub\n");
        else
            CompileV4(name, "eventObjectUpdate\n" + body + "endevent\n");
        // ASSERT_FALSE leaves only Compile, not the test. The caller still runs the case, and the
        // failure is recorded.
        ASSERT_FALSE(ScriptErrorShown()) << body;
        // Type 1 in both generations is pointed at sheet 0, frame list 0 and the animation file
        // PrepareDrawing filled, whichever generation compiled.
        v3::objectScriptList[1].spriteSheetID = v4::objectScriptList[1].spriteSheetID = 0;
        v3::objectScriptList[1].frameListOffset = v4::objectScriptList[1].frameListOffset = 0;
        v3::objectScriptList[1].animFile = v4::objectScriptList[1].animFile = &animationFileList[0];
    }

    // Runs the compiled case for the object (entity) in slot 0 with the four values.
    static void Run(int32_t generation, const int32_t (&values)[4])
    {
        // Cases that set screen.xoffset or screen.yoffset would otherwise carry their camera into
        // the next run.
        xScrollOffset = yScrollOffset = 0;
        if (generation == 3) {
            // The slot is emptied first, so nothing a previous run set on the object stays.
            v3::objectList3[0] = {};
            v3::objectList3[0].Type = 1;
            v3::objectLoop = 0;
            v3::activePlayer = 0;
            // values is a reference to an array, so sizeof gives 16 bytes and copies all four
            // 32-bit values.
            memcpy(v3::scriptEng.tempValue, values, sizeof(values));
            const ScriptPtr &main = v3::objectScriptList[1].subMain;
            v3::ProcessScript(main.scriptCodePtr, main.jumpTablePtr, 0);
        }
        else {
            v4::entityList4[0] = {};
            v4::entityList4[0].type = 1;
            // The entity is made visible.
            v4::entityList4[0].visible = 1;
            v4::objectEntityPos = 0;
            memcpy(v4::scriptEng.tempValue, values, sizeof(values));
            const ScriptPtr &update = v4::objectScriptList[1].eventUpdate;
            v4::ProcessScript(update.scriptCodePtr, update.jumpTablePtr, 0);
        }
    }

    // The drawn pixels lie in the area (and fill what it shares with the frame when `fills`).
    static bool DrawnWithin(const Area &area, bool fills, std::string &why)
    {
        const uint16_t *frame = screens[0].pixels;
        // drawn counts every changed pixel in the frame, both inside and outside the area.
        const int64_t drawn = FramePixels - std::count(frame, frame + FramePixels, Background);
        const int64_t left = std::max<int64_t>(area.left, 0), right = std::min<int64_t>(area.right, TestLineSize);
        const int64_t top = std::max<int64_t>(area.top, 0), bottom = std::min<int64_t>(area.bottom, SCREEN_LINES);
        int64_t inside = 0, expected = 0;
        // An empty clip leaves inside and expected at 0, so any drawn pixel fails. With fills set,
        // drawing nothing then passes.
        if (left < right && top < bottom) {
            expected = (right - left) * (bottom - top);
            for (int64_t y = top; y < bottom; ++y)
                inside += (right - left) - std::count(frame + y * TestLineSize + left, frame + y * TestLineSize + right,
                                                      Background);
        }
        // Because inside is part of drawn, drawn - inside is exactly the number of pixels drawn
        // outside the area.
        if (drawn != inside)
            why = std::to_string(drawn - inside) + " pixels drawn outside the area";
        else if (fills && drawn != expected)
            why = std::to_string(drawn) + " pixels drawn of " + std::to_string(expected);
        return why.empty();
    }
};

// Formats the four values for a failure message.
std::string Values(const int32_t (&t)[4])
{
    return "values " + std::to_string(t[0]) + ", " + std::to_string(t[1]) + ", " + std::to_string(t[2]) + ", " +
           std::to_string(t[3]);
}

TEST_F(LegacyDrawingFarValues, EveryDrawingStatementStaysInTheFrame)
{
    // Each case is compiled once per generation and then run with all 4096 combinations of values.
    for (const int32_t generation : {3, 4}) {
        for (const FarCase &c : Cases) {
            if (!(generation == 3 ? c.v3 : c.v4))
                continue;
            SCOPED_TRACE(std::string(c.name) + ", generation " + std::to_string(generation));
            Compile(c, generation);
            bool failed = false;
            for (const int32_t a : FarValues) {
                for (const int32_t b : FarValues) {
                    for (const int32_t d : FarValues) {
                        for (const int32_t e : FarValues) {
                            const int32_t values[4] = {a, b, d, e};
                            // Only cases with an area clear the frame before each run. The others
                            // let drawing pile up, since they are only checked beyond the frame.
                            if (c.area)
                                ResetFrame();
                            Run(generation, values);
                            // The area lambdas take 64-bit copies so their sums cannot overflow.
                            const int64_t wide[4] = {a, b, d, e};
                            std::string why;
                            if (c.area && !DrawnWithin(c.area(wide), c.fills, why)) {
                                ADD_FAILURE() << why << " with " << Values(values);
                                failed = true;
                                // The first failing combination stops the case, and the checks
                                // after the inner loops carry the stop outward.
                                break;
                            }
                        }
                        if (failed)
                            break;
                    }
                    if (failed)
                        break;
                }
                // The outside check runs once per first value, after 512 runs, and reports that
                // value.
                if (!OutsideUntouched()) {
                    ADD_FAILURE() << "a pixel outside the legacy frame changed with the first value " << a;
                    failed = true;
                }
                if (failed)
                    break;
            }
            // The sheet, frames, animations and Outside fill are restored before the next case,
            // since statements such as EditFrame and SetActivePalette change them.
            PrepareDrawing();
        }
    }
}

// The scripts the fault was found with: each drew far past the frame (or, for the sprite, wrote
// over memory) before its clip was worked out in 64 bits.
TEST_F(LegacyDrawingFarValues, TheScriptsThatOverranTheFrameDrawNothing)
{
    // Each script, run once with literal arguments, is expected to draw nothing at all.
    const struct {
        int32_t generation;
        const char *body;
    } scripts[] = {
        {3, "DrawRect(-2000000000, 0, -2000000000, 1, 255, 255, 255, 255)\n"},
        {3, "DrawTintRect(-2000000000, 0, -2000000000, 1)\n"},
        {4, "DrawRect(0, -2000000000, 1, -2000000000, 255, 255, 255, 255)\n"},
        {3, "EditFrame(0, 0, 0, -1000000000, 1, -1499999900, 0)\nDrawSpriteScreenXY(0, -1500000000, 0)\n"},
        {4, "EditFrame(0, 0, 0, -1000000000, 1, -1499999900, 0)\nDrawSpriteScreenXY(0, -1500000000, 0)\n"},
        // Rows far below the pool: the span's bounds in the pool must not be cut to 32 bits.
        {4, "EditFrame(0, 0, 0, 8, 8, 0, 1073741824)\nDrawSpriteScreenXY(0, 0, 0)\n"},
        {3, "EditFrame(0, -8, 0, 8, 8, 0, -1073741824)\nobject.direction = 1\nDrawSpriteScreenFX(0, FX_FLIP, 0, 0)\n"},
    };
    for (const auto &script : scripts) {
        SCOPED_TRACE(script.body);
        // No area is given, so only the two checks below apply.
        Compile(FarCase{"", script.body, true, true}, script.generation);
        // The bodies use no placeholders, so the four values are all 0.
        Run(script.generation, {0, 0, 0, 0});
        EXPECT_EQ(LegacyDrawTest::DrawnPixels(), 0);
        EXPECT_TRUE(OutsideUntouched());
    }
}

} // namespace
