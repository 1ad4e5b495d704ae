// A game-logic library whose one class, "ClipDrawer", writes a clip box straight into the current
// screen's record from its Draw callback, as a game may, and then draws through the engine table
// with the drawing functions the test picks (ClipDrawerSet): rectangles, lines, circles, rings,
// faces, blended faces, a sprite, text, tiles, a deformed sheet, a 3D scene of the stage's model
// "Clip.bin" and the screen wash. Everything is drawn in screen space around the screen's middle
// and reaches far past every edge.

#include "KOBU/EngineInfo.hpp"
#include "KOBU/Sprites.hpp"

int32_t KOBURevision = KOBU_ENGINE_REVISION;

namespace {

enum : uint32_t {
    DrawsRect = 1u << 0,
    DrawsLines = 1u << 1,
    DrawsCircles = 1u << 2,
    DrawsRings = 1u << 3,
    DrawsFaces = 1u << 4,
    DrawsBlendedFaces = 1u << 5,
    DrawsSprites = 1u << 6,
    DrawsText = 1u << 7,
    DrawsTiles = 1u << 8,
    DrawsDeformed = 1u << 9,
    Draws3D = 1u << 10,
    DrawsFill = 1u << 11,
};

constexpr uint16_t kDevFontSheet = 1; // the engine's built-in text sheet, 8 x 1024

EngineFunctionTable *engine = nullptr;
SceneInfo *scene = nullptr;
ScreenBuffer *screens = nullptr;
Object *statics = nullptr;

int32_t box[4] = {0, 0, 0, 0};
uint32_t drawing = 0;
// The rectangle of DrawsRect alone, in screen pixels.
int32_t rect[4] = {0, 0, 0, 0};
int32_t draws = 0;

uint16_t model = 0xFFFF;
uint16_t scene3D = 0xFFFF;
SpriteFrame frames[2];
Animator animator;
uint16_t chars[10];
EngineString text;

Vector2 Fixed(int32_t x, int32_t y)
{
    return {x * 65536, y * 65536};
}

void StageLoad()
{
    model = engine->LoadMesh("Clip.bin", SCOPE_STAGE);
    scene3D = engine->Create3DScene("Clip", 1024, SCOPE_STAGE);
}

void Create(void *)
{
    Entity *self = scene->entity;
    self->visible = 1;
    self->drawGroup = 0;
    self->active = 1; // always
    self->alpha = 255;
}

void Draw3D(int32_t cx, int32_t cy)
{
    if (model == 0xFFFF || scene3D == 0xFFFF)
        return;
    // The cube (side 2) scaled to 160 pixels around the screen's middle, 100 units away.
    Matrix world = {};
    world.values[0][0] = world.values[1][1] = world.values[2][2] = 80 * 256;
    world.values[0][3] = cx * 256;
    world.values[1][3] = cy * 256;
    world.values[2][3] = 100 * 256;
    world.values[3][3] = 256;
    for (uint8_t mode : {S3D_Faces, S3D_GradientFaces, S3D_Lines, S3D_ProjectedFaces, S3D_ProjectedLines}) {
        engine->Clear3DScene(scene3D);
        engine->AddModelToScene(model, scene3D, mode, &world, &world, 0x80C0FF);
        engine->Draw3DScene(scene3D);
    }
}

void Draw()
{
    ++draws;
    ScreenBuffer &screen = screens[scene->currentScreenID];
    screen.clipX1 = box[0];
    screen.clipY1 = box[1];
    screen.clipX2 = box[2];
    screen.clipY2 = box[3];
    const int32_t cx = screen.center.x, cy = screen.center.y;

    if (drawing & DrawsRect)
        engine->DrawRect(rect[0], rect[1], rect[2], rect[3], 0xFFFFFF, 255, 0, true);
    if (drawing & DrawsLines) {
        engine->DrawLine(-1000, -700, 3000, 2000, 0xFF0000, 255, 0, true);
        engine->DrawLine(cx, -100000, cx + 1, 100000, 0x00FF00, 255, 3, true);
    }
    if (drawing & DrawsCircles) {
        engine->DrawCircle(231, -194, 415, 0x808080, 255, 0, true);
        engine->DrawCircle(cx, cy, 4 * cx, 0x0000FF, 128, 2, true);
    }
    if (drawing & DrawsRings)
        engine->DrawCircleOutline(cx, cy, 2, 3 * cx, 0xFFFF00, 255, 0, true);
    if (drawing & (DrawsFaces | DrawsBlendedFaces)) {
        Vector2 quad[4] = {Fixed(-300, -200), Fixed(cx * 8, -150), Fixed(cx * 6, cy * 9), Fixed(-250, cy * 7)};
        uint32_t colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
        if (drawing & DrawsFaces)
            engine->DrawFace(quad, 4, 40, 200, 90, 255, 0);
        if (drawing & DrawsBlendedFaces)
            engine->DrawBlendedFace(quad, colours, 4, 255, 0);
    }
    if (drawing & DrawsSprites) {
        Vector2 at = Fixed(cx, cy);
        engine->DrawSprite(&animator, &at, true);
    }
    if (drawing & DrawsText) {
        Vector2 at = Fixed(-30, cy);
        engine->DrawText(&animator, &at, &text, 0, 0, 0, 1, 0, nullptr, true);
    }
    if (drawing & DrawsTiles) {
        uint16_t tiles[4] = {1, 0x402, 0x803, 0xC04};
        Vector2 at = Fixed(cx, cy);
        Vector2 extent = Fixed(cx * 6, cy * 6);
        engine->DrawTile(tiles, 2, 2, &at, &extent, true);
    }
    if (drawing & DrawsDeformed)
        engine->DrawDeformedSprite(kDevFontSheet, 0, 255);
    if (drawing & Draws3D)
        Draw3D(cx, cy);
    if (drawing & DrawsFill)
        engine->FillScreen(0x204060, 255, 128, 64);
}

} // namespace

// The clip box the next draws write, and the drawing functions they call (bits as listed above).
KOBU_LOGIC_EXPORT void ClipDrawerSet(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t functions)
{
    box[0] = x1;
    box[1] = y1;
    box[2] = x2;
    box[3] = y2;
    drawing = functions;
}

KOBU_LOGIC_EXPORT void ClipDrawerSetRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    rect[0] = x;
    rect[1] = y;
    rect[2] = width;
    rect[3] = height;
}

KOBU_LOGIC_EXPORT int32_t ClipDrawerDraws()
{
    return draws;
}

void LinkGameLogicDLL(EngineInfo *info)
{
    engine = info->functionTable;
    scene = info->sceneInfo;
    screens = info->screens;
    model = scene3D = 0xFFFF;

    // A tall sprite of the whole text sheet hanging far above its position, and text of 'A's.
    frames[0] = SpriteFrame{};
    frames[0].width = 8;
    frames[0].height = 1024;
    frames[0].pivotX = -4;
    frames[0].pivotY = -600;
    frames[0].sheetID = kDevFontSheet;
    frames[1] = frames[0];
    frames[1].sprY = 8 * 'A';
    frames[1].height = 8;
    frames[1].pivotY = 0;
    animator = Animator{};
    animator.frames = frames;
    animator.frameCount = 2;
    for (uint16_t &c : chars)
        c = 1;
    text = {chars, (uint16_t)(sizeof(chars) / sizeof(chars[0])), 0};

    engine->RegisterObject((void **)&statics, "ClipDrawer", (int32_t)sizeof(Entity), (int32_t)sizeof(Object), nullptr,
                           nullptr, nullptr, Draw, Create, StageLoad, nullptr, nullptr, nullptr
#if KOBU_LEGACY
                           ,
                           nullptr
#endif
    );
}
