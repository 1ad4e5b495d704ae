// Every drawing primitive against clip boxes and screen sizes that game logic wrote straight into
// a screen record (it is handed the screens and may write anything there): nothing outside the
// pixel buffer changes, nothing outside what the clamped fields allow changes inside it, and what
// is drawn is exactly what the same primitive draws with the clamped fields themselves.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Core/MathTables.hpp"
#include "Graphics/BlendTables.hpp"
#include "Graphics/Blitters.hpp"
#include "Graphics/Circles.hpp"
#include "Graphics/DevText.hpp"
#include "Graphics/Ink.hpp"
#include "Graphics/Lines.hpp"
#include "Graphics/Polygons.hpp"
#include "Graphics/Rectangles.hpp"
#include "Graphics/Scene3DTestSupport.hpp"
#include "Graphics/SpriteDraw.hpp"
#include "KOBU/Entity.hpp"
#include "Scene/LayerDraw.hpp"
#include "Scene/LayerTestSupport.hpp"
#include "Scene/SceneInfo.hpp"

namespace {

// The screen the cases are built around; at 64 by 48 the pitch equals the width unless a case
// changes it.
constexpr int32_t kWidth = 64, kHeight = 48;

// Which pixels a primitive may change, given the clamped screen.
enum class Reach {
    Box,     // the clip box
    Rows,    // the clip box's rows, each across the whole pitch
    Columns, // the clip box's columns, each down the whole height
    Screen,  // pitch x height pixels, the clip box ignored
    Text,    // width x height, the clip box ignored
};

// One drawing call run with the fixture's state; reach says which pixels of the clamped screen it
// may change.
struct Primitive {
    const char *name;
    Reach reach;
    std::function<void()> draw;
};

// What a screen's fields amount to once clamped, as the test expects them.
struct Clamped {
    // The pitch, width and height the clamp yields, and the clip box as the half-open ranges
    // x1..x2 and y1..y2 within them.
    int32_t pitch, width, height;
    int32_t x1, y1, x2, y2;
};

// One set of fields written straight into screen 0, and the clamp the test expects EffectiveClip
// to make of them.
struct FieldCase {
    const char *name;
    Vector2 size;
    int32_t pitch;
    int32_t clipX1, clipY1, clipX2, clipY2;
    Clamped expected;
    bool drawsEverything; // every primitive changes some pixel
};

// The expected clamps keep the pitch within 0 and SCREEN_MAX_WIDTH, the width within 0 and the
// pitch, the height within 0 and SCREEN_MAX_HEIGHT, and the box within the width and height, with
// x2 and y2 raised to x1 and y1 when smaller. In "issue box" the rows -277 to 0 clamp to 0..0, an
// empty box; in "unordered" the box 40,30 to 10,5 becomes 40,30 to 40,30.
const FieldCase kCases[] = {
    // The screen's own fields as the engine sets them, the clip box wild.
    {"issue box", {kWidth, kHeight}, kWidth, 0, -277, 1811939328, 0, {kWidth, kWidth, kHeight, 0, 0, kWidth, 0}, false},
    {"extremes", {kWidth, kHeight}, kWidth, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX,
     {kWidth, kWidth, kHeight, 0, 0, kWidth, kHeight}, true},
    {"beyond every edge", {kWidth, kHeight}, kWidth, -50, -50, 10000, 10000,
     {kWidth, kWidth, kHeight, 0, 0, kWidth, kHeight}, true},
    {"rows from above to past the bottom", {kWidth, kHeight}, kWidth, 10, -277, 50, 1811939328,
     {kWidth, kWidth, kHeight, 10, 0, 50, kHeight}, false},
    {"wholly right of and below", {kWidth, kHeight}, kWidth, kWidth + 5, kHeight + 5, kWidth + 100, kHeight + 100,
     {kWidth, kWidth, kHeight, kWidth, kHeight, kWidth, kHeight}, false},
    {"wholly negative", {kWidth, kHeight}, kWidth, -100, -100, -1, -1, {kWidth, kWidth, kHeight, 0, 0, 0, 0}, false},
    {"unordered", {kWidth, kHeight}, kWidth, 40, 30, 10, 5, {kWidth, kWidth, kHeight, 40, 30, 40, 30}, false},
    {"unordered columns", {kWidth, kHeight}, kWidth, 40, 0, 10, kHeight, {kWidth, kWidth, kHeight, 40, 0, 40, kHeight},
     false},
    {"unordered extremes", {kWidth, kHeight}, kWidth, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN,
     {kWidth, kWidth, kHeight, kWidth, kHeight, kWidth, kHeight}, false},
    // The size fields wild too.
    {"huge size and pitch", {1 << 30, 1 << 30}, 1 << 30, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX,
     {SCREEN_MAX_WIDTH, SCREEN_MAX_WIDTH, SCREEN_MAX_HEIGHT, 0, 0, SCREEN_MAX_WIDTH, SCREEN_MAX_HEIGHT}, true},
    {"pitch narrower than the width", {kWidth, kHeight}, 16, 0, 0, kWidth, kHeight, {16, 16, kHeight, 0, 0, 16, kHeight},
     true},
    {"negative pitch", {kWidth, kHeight}, -16, 0, 0, kWidth, kHeight, {0, 0, kHeight, 0, 0, 0, kHeight}, false},
    {"negative size", {-5, -5}, kWidth, 0, 0, kWidth, kHeight, {kWidth, 0, 0, 0, 0, 0, 0}, false},
    {"widest width, usual pitch", {INT32_MAX, kHeight}, kWidth, 0, 0, INT32_MAX, kHeight,
     {kWidth, kWidth, kHeight, 0, 0, kWidth, kHeight}, true},
};

// Whole pixels as 16.16.
constexpr int32_t F(int32_t pixels)
{
    // 16.16 fixed point: F(5) = 327680.
    return pixels * 65536;
}

// Tells whether a changed pixel, already split into (x, y) by the clamped pitch, lies in the
// primitive's reach. x is always below the pitch, so Rows and Screen need no x test, and Box needs
// no height test because y2 never exceeds the height.
bool Inside(Reach reach, const Clamped &c, int32_t x, int32_t y)
{
    switch (reach) {
        case Reach::Box: return x >= c.x1 && x < c.x2 && y >= c.y1 && y < c.y2;
        case Reach::Rows: return y >= c.y1 && y < c.y2;
        case Reach::Columns: return x >= c.x1 && x < c.x2 && y < c.height;
        case Reach::Screen: return y < c.height;
        case Reach::Text: return x < c.width && y < c.height;
    }
    return false;
}

class WildScreenFields : public LayerFixture {
protected:
    // Saves what the tests overwrite (screens 1 onwards and the scene's entity), builds the blend
    // and trig tables the primitives read, and gives every other screen the pattern the checks
    // compare against.
    void SetUp() override
    {
        LayerFixture::SetUp();
        for (int32_t s = 1; s < SCREEN_COUNT; ++s)
            savedScreens[s] = screens[s];
        savedEntity = sceneInfo.entity;
        GenerateBlendTables();
        BuildTrigTables();
        Reset3DState();
        // A fixed seed keeps the palette the same on every run; OR-ing in 1 keeps every entry
        // nonzero, so none equals maskColor, which is set to 0 below.
        std::mt19937 random(5);
        for (auto &bank : paletteBanks)
            for (uint16_t &colour : bank)
                colour = (uint16_t)(random() | 1);
        memset(tileBuffer, 7, TILE_BUFFER_SIZE);
        tintLookupTable = nullptr;
        maskColor = 0;

        entity = Entity{};
        entity.alpha = 0xFF;
        entity.scale = {512, 512};
        sceneInfo.entity = &entity;
        // The scene that the Draw3DScene primitives fill by hand.
        scene = Create3DScene("Clip", 256, SCOPE_STAGE);
        ASSERT_NE(scene, SCENE3D_NONE);

        TileLayer &layer = MakeLayer(0, LAYER_HSCROLL, 8, 8);
        FillLayer(layer, 1);
        // Frame 0 spans the whole 1024-row developer font sheet, with its pivot 300 rows up, so
        // one sprite reaches far above and below the screen; frame 1 is the 8-row glyph at row 8 *
        // 'A'.
        frames[0] = SpriteFrame{};
        frames[0].width = 8;
        frames[0].height = 1024; // the whole developer font sheet
        frames[0].pivotX = -4;
        frames[0].pivotY = -300;
        frames[0].sheetID = SURFACE_DEV_FONT;
        frames[1] = frames[0];
        frames[1].sprY = 8 * 'A';
        frames[1].height = 8;
        frames[1].pivotY = 0;
        animator = Animator{};
        animator.frames = frames;
        animator.frameCount = 2;
        for (uint16_t &c : textChars)
            c = 1;
        text = {textChars, (uint16_t)(sizeof(textChars) / sizeof(textChars[0])), 0};
        BuildPrimitives();

        // The pattern changes from pixel to pixel, so a colour a primitive writes almost always
        // differs from what lay there, and the change shows up in the comparison.
        for (int32_t i = 0; i < SCREEN_PIXEL_CAPACITY; ++i)
            pattern[i] = (uint16_t)((uint32_t)i * 2654435761u >> 16);
        // The screens after screen 0's record, as they must stay.
        for (int32_t s = 1; s < SCREEN_COUNT; ++s) {
            // others holds each other screen as it must still be after every draw.
            memcpy(screens[s].pixels, pattern, sizeof(pattern));
            others[s - 1] = screens[s];
        }
    }

    void TearDown() override
    {
        for (int32_t s = 1; s < SCREEN_COUNT; ++s)
            screens[s] = savedScreens[s];
        sceneInfo.entity = savedEntity;
        Reset3DState();
        LayerFixture::TearDown();
    }

    void BuildPrimitives()
    {
        using S = SceneVertex;
        // A scene vertex with x and y in the scene's << 8 scale and z taken raw; the ny of 0x8000
        // gives lit modes a normal to shade with.
        auto world = [](int32_t x, int32_t y, int32_t z, uint32_t color = 0xFFFFFF) {
            S v{};
            v.x = x << 8;
            v.y = y << 8;
            v.z = z;
            v.ny = 0x8000;
            v.color = color;
            return v;
        };
        // Writes faces straight into the scene's arrays, bypassing AddModelToScene, then sets the
        // three scene colours and draws; each call clears the scene first, so only the faces
        // passed in are drawn.
        auto faces = [this](const std::vector<std::vector<S>> &list, uint8_t mode) {
            Clear3DScene(scene);
            Scene3D &s = scenes3D[scene];
            for (const std::vector<S> &face : list) {
                s.faceSizes[s.faceCount++] = (uint8_t)face.size();
                for (const S &v : face)
                    s.vertices[s.vertexCount++] = v;
            }
            s.drawMode = mode;
            Set3DSceneColorA(scene, 128, 128, 128);
            Set3DSceneColorB(scene, 8, 8, 8);
            Set3DSceneColorC(scene, 16, 16, 16);
            Draw3DScene(scene);
        };
        // Its corners lie hundreds of units beyond the screen on every side.
        const std::vector<S> quad = {world(-500, -400, 300, 0xFF0000), world(700, -300, 300, 0x00FF00),
                                     world(600, 600, 300, 0x0000FF), world(-400, 500, 300, 0xFFFF00)};
        // Switches layer 0's type before each draw, so one filled layer serves all four layer
        // primitives.
        auto layer = [this](uint8_t type) {
            tileLayers[0].type = type;
            DrawTileLayer(&tileLayers[0]);
        };

        // Every call aims past the screen edges, with huge extents, far-off centres or corners, or
        // sheets taller than the screen.
        primitives = {
            {"DrawRect", Reach::Box, [] { DrawRect(-30, -30, 5000, 5000, 0xFF00FF, 255, InkNone, true); }},
            {"DrawRect world alpha", Reach::Box,
             [] { DrawRect(F(-30), F(5), F(5000), F(30), 0x00FFFF, 100, InkAlpha, false); }},
            {"DrawLine", Reach::Box,
             [] {
                 DrawLine(-1000, -700, 3000, 2000, 0xFFFFFF, 255, InkNone, true);
                 DrawLine(3000, -50, -3000, 60, 0xFF0000, 255, InkNone, true);
                 DrawLine(20, -5000, 21, 5000, 0x00FF00, 255, InkAdd, true);
                 DrawLine(5, 5, 1 << 20, 5, 0x0000FF, 255, InkNone, true);
             }},
            {"DrawCircle", Reach::Box,
             [] {
                 DrawCircle(231, -194, 415, 0x808080, 255, InkNone, true);
                 DrawCircle(30, 20, 40, 0xFF8000, 128, InkBlend, true);
                 // The centre is 5000 pixels to the left and the radius 5025, so only the columns
                 // up to x = 25 can be reached.
                 DrawCircle(-5000, 30, 5025, 0x0080FF, 255, InkNone, true);
             }},
            {"DrawCircleOutline", Reach::Box,
             [] {
                 DrawCircleOutline(30, 20, 5, 60, 0x40FF40, 255, InkNone, true);
                 // A ring from radius 0 to 2000, centred just off the top left.
                 DrawCircleOutline(-20, -20, 0, 2000, 0x4040FF, 200, InkSubtract, true);
             }},
            {"DrawFace", Reach::Box,
             [] {
                 // Corners in 16.16, hundreds of pixels beyond each edge.
                 Vector2 v[4] = {{F(-200), F(-300)}, {F(900), F(-100)}, {F(800), F(700)},
                                 {F(-300), F(600)}};
                 DrawFace(v, 4, 200, 100, 50, 255, InkNone);
                 // A triangle thousands of pixels tall, reaching above and below the screen.
                 Vector2 t[3] = {{F(10), F(-1000)}, {F(60), F(2000)}, {F(-40), F(30)}};
                 DrawFace(t, 3, 10, 220, 90, 128, InkAlpha);
             }},
            {"DrawBlendedFace", Reach::Box,
             [] {
                 Vector2 v[4] = {{F(-200), F(-300)}, {F(900), F(-100)}, {F(800), F(700)},
                                 {F(-300), F(600)}};
                 uint32_t colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
                 DrawBlendedFace(v, colours, 4, 255, InkNone);
             }},
            {"Draw3DScene faces", Reach::Box, [=] { faces({quad}, S3D_GradientFaces); }},
            {"Draw3DScene lines", Reach::Box,
             [=] {
                 const std::vector<S> across = {world(-100, 10, 200), world(200, 30, 200), world(10, -100, 200)};
                 faces({quad, across}, S3D_LitLines);
             }},
            {"Draw3DScene projected", Reach::Box,
             [=] {
                 // Projected far beyond the screen on every side, yet covering it.
                 const std::vector<S> near = {world(-60, -50, 256), world(100, -40, 256), world(90, 80, 300)};
                 faces({near}, S3D_ProjectedFaces);
                 faces({near}, S3D_ProjectedLines);
             }},
            {"DrawSpriteFlipped", Reach::Box,
             [] {
                 // The 1024-row sheet drawn 300 and 700 rows above the top, and a 2048-row tile
                 // sheet.
                 DrawSpriteFlipped(-3, -300, 8, 1024, 0, 0, 1, InkNone, 255, SURFACE_DEV_FONT);
                 DrawSpriteFlipped(30, -700, 8, 1024, 0, 0, 3, InkAdd, 255, SURFACE_DEV_FONT);
                 DrawSpriteFlipped(-8, 10, 16, 2048, 0, 0, 0, InkNone, 255, SURFACE_TILES);
             }},
            {"DrawSpriteRotozoom", Reach::Box,
             [] {
                 DrawSpriteRotozoom(20, 20, -4, -512, 8, 1024, 0, 0, 4096, 4096, 0, 100, InkNone, 255, SURFACE_DEV_FONT);
                 DrawSpriteRotozoom(40, 10, -8, -8, 16, 16, 0, 16, 8192, 2048, 1, 300, InkAlpha, 128, SURFACE_TILES);
             }},
            {"DrawSprite", Reach::Box,
             [this] {
                 // Draws frame 0 plain, then rotated and scaled up, and afterwards puts the
                 // entity's effects and scale back so the next primitives start from the same
                 // entity.
                 entity.position = {F(10), F(10)};
                 entity.drawFX = 0;
                 DrawSprite(&animator, nullptr, false);
                 entity.drawFX = FX_ROTATE | FX_SCALE;
                 entity.rotation = 77;
                 entity.scale = {3000, 3000};
                 animator.rotationStyle = ROTATE_FREE;
                 DrawSprite(&animator, nullptr, false);
                 entity.drawFX = 0;
                 entity.scale = {512, 512};
             }},
            {"DrawText", Reach::Box,
             [this] {
                 // Text starting 20 pixels left of the screen, then text starting past its right
                 // edge.
                 Vector2 at = {F(-20), F(4)};
                 DrawText(&animator, &at, &text, 0, 0, 0, 1, 0, nullptr, true);
                 at = {F(90), F(30)};
                 DrawText(&animator, &at, &text, 0, 0, 2, 2, 0, nullptr, true);
             }},
            {"DrawTile", Reach::Box,
             [this] {
                 // Tiles placed unscaled, then stretched to a 600-by-100 extent, then rotated and
                 // scaled up.
                 uint16_t tiles[6] = {1, 0x401, 0x801, 0xFFFF, 2, 0xC03};
                 Vector2 at = {F(20), F(20)};
                 Vector2 extent = {F(600), F(100)};
                 DrawTile(tiles, 3, 2, &at, nullptr, true);
                 DrawTile(tiles, 3, 2, &at, &extent, true);
                 entity.drawFX = FX_ROTATE | FX_SCALE;
                 entity.rotation = 40;
                 entity.scale = {5000, 5000};
                 DrawTile(tiles, 3, 2, &at, nullptr, true);
                 entity.drawFX = 0;
                 entity.scale = {512, 512};
             }},
            {"DrawDeformedSprite", Reach::Rows, [] { DrawDeformedSprite(SURFACE_DEV_FONT, InkNone, 255); }},
            {"FillScreen", Reach::Screen, [] { FillScreen(0x123456, 255, 100, 30); }},
            {"horizontal layer", Reach::Rows, [=] { layer(LAYER_HSCROLL); }},
            {"vertical layer", Reach::Columns, [=] { layer(LAYER_VSCROLL); }},
            {"rotozoom layer", Reach::Box, [=] { layer(LAYER_ROTOZOOM); }},
            {"basic layer", Reach::Box, [=] { layer(LAYER_BASIC); }},
            {"DrawDevText", Reach::Text,
             [] {
                 // Developer text may touch any pixel within the clamped width and height whatever
                 // the box; these strings start inside the screen, past the right edge and below
                 // the bottom.
                 DrawDevText("CLIP\nBOX", 2, 2, DevTextLeft, 0xFFFFFF);
                 DrawDevText("RIGHT EDGE", 1000, 30, DevTextRight, 0xFF0000);
                 DrawDevText("LOW", 20, 232, DevTextLeft, 0x00FF00);
             }},
        };
    }

    // The same background on screen 0 each time, and the scroll records the same each time.
    static void Background()
    {
        // Restores the pattern and fixed scanline records, so both passes of a case start from the
        // same state.
        memcpy(screens[0].pixels, pattern, sizeof(pattern));
        for (int32_t i = 0; i < SCANLINE_CAPACITY; ++i)
            scanlines[i] = {{i << 14, i << 16}, {0x8000 + i * 64, 0x100}};
    }

    // Writes the fields with no checks, as game logic could; center and waterLine stay fixed so
    // only the tested fields vary.
    static void SetFields(ScreenBuffer &screen, Vector2 size, int32_t pitch, int32_t x1, int32_t y1, int32_t x2,
                          int32_t y2)
    {
        screen.size = size;
        screen.center = {kWidth / 2, kHeight / 2};
        screen.position = {0, 0};
        screen.pitch = pitch;
        screen.clipX1 = x1;
        screen.clipY1 = y1;
        screen.clipX2 = x2;
        screen.clipY2 = y2;
        screen.waterLine = kHeight / 2;
    }

    std::vector<Primitive> primitives;
    Entity entity{};
    Entity *savedEntity = nullptr;
    uint16_t scene = SCENE3D_NONE;
    SpriteFrame frames[2];
    Animator animator{};
    uint16_t textChars[12];
    EngineString text{};
    static inline ScreenBuffer savedScreens[SCREEN_COUNT];
    static inline ScreenBuffer others[SCREEN_COUNT - 1];
    // Screen 0 just before the wild pass draws.
    static inline ScreenBuffer before;
    static inline uint16_t pattern[SCREEN_PIXEL_CAPACITY];
    // The wild pass's pixels, kept for comparison with the clamped pass.
    static inline uint16_t wild[SCREEN_PIXEL_CAPACITY];
};

TEST_F(WildScreenFields, ClampedFieldsComeBackAsTheTableSays)
{
    for (const FieldCase &c : kCases) {
        SCOPED_TRACE(c.name);
        SetFields(screens[0], c.size, c.pitch, c.clipX1, c.clipY1, c.clipX2, c.clipY2);
        const ScreenClip clip = EffectiveClip(screens[0]);
        EXPECT_EQ(clip.pitch, c.expected.pitch);
        EXPECT_EQ(clip.width, c.expected.width);
        EXPECT_EQ(clip.height, c.expected.height);
        EXPECT_EQ(clip.x1, c.expected.x1);
        EXPECT_EQ(clip.y1, c.expected.y1);
        EXPECT_EQ(clip.x2, c.expected.x2);
        EXPECT_EQ(clip.y2, c.expected.y2);
    }
    // Fields the engine itself sets come back as they are, an unordered box aside.
    SetScreenDimensions(&screens[0], 424, 240);
    // A clip box set through SetClipBounds on an engine-sized screen comes back unchanged, and the
    // engine's pitch of 432, wider than the 424 width, is kept.
    SetClipBounds(0, 3, 5, 400, 239);
    const ScreenClip clip = EffectiveClip(screens[0]);
    EXPECT_EQ(clip.pitch, 432);
    EXPECT_EQ(clip.width, 424);
    EXPECT_EQ(clip.height, 240);
    EXPECT_EQ(clip.x1, 3);
    EXPECT_EQ(clip.y1, 5);
    EXPECT_EQ(clip.x2, 400);
    EXPECT_EQ(clip.y2, 239);
}

TEST_F(WildScreenFields, EveryPrimitiveStaysInsideTheClampedFields)
{
    for (const FieldCase &c : kCases) {
        for (const Primitive &p : primitives) {
            SCOPED_TRACE(std::string(c.name) + ", " + p.name);

            // With the wild fields.
            Background();
            SetFields(screens[0], c.size, c.pitch, c.clipX1, c.clipY1, c.clipX2, c.clipY2);
            before = screens[0];
            // drawVisible is reset before each pass, so the two passes must leave it equal.
            drawVisible = 0;
            p.draw();
            const int32_t wildVisible = drawVisible;

            // Nothing past the pixel buffer: the screen's own fields and the other screens.
            ASSERT_EQ(memcmp(&screens[0].position, &before.position,
                             sizeof(ScreenBuffer) - offsetof(ScreenBuffer, position)),
                      0);
            for (int32_t s = 1; s < SCREEN_COUNT; ++s)
                ASSERT_EQ(memcmp(&screens[s], &others[s - 1], sizeof(ScreenBuffer)), 0) << "screen " << s;
            // Inside the buffer, only what the clamped fields let the primitive reach.
            const Clamped &e = c.expected;
            int32_t changed = 0;
            for (int32_t i = 0; i < SCREEN_PIXEL_CAPACITY; ++i) {
                if (screens[0].pixels[i] == before.pixels[i])
                    continue;
                ++changed;
                // With a clamped pitch of 0 no pixel may change at all, and the index could not be
                // split into x and y.
                ASSERT_GT(e.pitch, 0) << "pixel " << i << " changed";
                // Index i lies at column i % pitch and row i / pitch of the clamped screen; with
                // pitch 16, index 40 is (8, 2).
                const int32_t x = i % e.pitch, y = i / e.pitch;
                ASSERT_TRUE(Inside(p.reach, e, x, y)) << "pixel (" << x << ", " << y << ") changed";
            }
            // Only cases whose clamp leaves a full box require a change; empty boxes may draw
            // nothing.
            if (c.drawsEverything) {
                EXPECT_GT(changed, 0) << "nothing drawn";
            }
            memcpy(wild, screens[0].pixels, sizeof(wild));

            // The same primitive with the clamped fields set as they are: the very same pixels.
            Background();
            // Second pass: the clamped values written as plain fields, which EffectiveClip returns
            // as they are, as the first test checks.
            SetFields(screens[0], {e.width, e.height}, e.pitch, e.x1, e.y1, e.x2, e.y2);
            drawVisible = 0;
            p.draw();
            EXPECT_EQ(drawVisible, wildVisible);
            EXPECT_EQ(memcmp(wild, screens[0].pixels, sizeof(wild)), 0) << "differs from the clamped fields' drawing";
        }
    }
}

TEST_F(WildScreenFields, ClampedBoxesDrawTheIntersectionWithTheScreen)
{
    Background();
    // The box clamps to columns 0..20 and rows 0..48, and the 30-by-20 rectangle at (-10, -10)
    // covers columns -10..20 and rows -10..10, so only x < 20 and y < 10 turn white (0xFFFF).
    SetFields(screens[0], {kWidth, kHeight}, kWidth, INT32_MIN, -277, 20, 1811939328);
    before = screens[0];
    DrawRect(-10, -10, 30, 20, 0xFFFFFF, 255, InkNone, true);
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            const bool inside = x < 20 && y < 10;
            ASSERT_EQ(Pixel(x, y), inside ? 0xFFFF : before.pixels[y * kWidth + x]) << x << ", " << y;
        }
    }

    // The circle, through a box reaching far above and beyond the screen, covers it all.
    Background();
    // The box clamps to the whole 64-by-48 screen; the screen pixel farthest from the centre (231,
    // -194) is (0, 47), about 334 away, inside the radius of 415.
    SetFields(screens[0], {kWidth, kHeight}, kWidth, 0, -277, 1811939328, kHeight);
    before = screens[0];
    DrawCircle(231, -194, 415, 0xFFFFFF, 255, InkNone, true);
    for (int32_t i = 0; i < SCREEN_PIXEL_CAPACITY; ++i)
        ASSERT_EQ(screens[0].pixels[i], i < kWidth * kHeight ? 0xFFFF : before.pixels[i]) << "pixel " << i;
}

} // namespace
