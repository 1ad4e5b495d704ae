// STAND-INS; see InterpreterSeams.hpp. Each block goes when its owner lands.

#include "Legacy/Script/InterpreterSeams.hpp"

#include <cstring>

StandInObserver standInObserver = nullptr;

namespace {
template <typename... Args>
void Observe(const char *name, const char *text, Args... args)
{
    if (!standInObserver)
        return;
    const int32_t values[sizeof...(Args) + 1] = {(int32_t)args..., 0};
    standInObserver(name, values, (int32_t)sizeof...(Args), text);
}
} // namespace

// ---- Audio services ----
int32_t PlaySfx(uint16_t sfx, uint32_t loopPoint, uint8_t priority)
{
    Observe("PlaySfx", nullptr, sfx, loopPoint, priority);
    return -1;
}
void StopSfx(uint16_t sfx) { Observe("StopSfx", nullptr, sfx); }

namespace Legacy {

// ---- Stage loop and cameras ----
int32_t xScrollOffset = 0;
int32_t yScrollOffset = 0;
Camera cameras[2];
Camera *currentCamera = &cameras[0];
int32_t cameraShakeX = 0;
int32_t cameraShakeY = 0;
int32_t timeEnabled = 0;
int32_t stageFrames = 0;
int32_t stageMilliseconds = 0;
int32_t stageSeconds = 0;
int32_t stageMinutes = 0;
int32_t pauseEnabled = 0;
int32_t debugMode = 0;
ScreenFade screenFade;
v3::CameraWindow v3::cameraWindow;
void v3::ProcessPlayerControl(Player *) {}

// ---- Legacy audio services ----
int32_t musicVolume = 100;
int32_t currentMusicTrack = 0;
int32_t musicChannel = 16;
void SetMusicTrack(const char *name, uint8_t slot, uint8_t loop, uint32_t loopPoint)
{
    Observe("SetMusicTrack", name, slot, loop, loopPoint);
}
void PlayMusic(int32_t slot)
{
    currentMusicTrack = slot & 15;
    musicVolume = 100;
}
void SetMusicVolume(int32_t volume) { musicVolume = volume < 0 ? 0 : volume > 100 ? 100 : volume; }
void v3::SetSfxAttributes(int32_t, int32_t, int8_t) {}

// ---- Legacy drawing ----
int32_t LoadSpriteSheet(const char *) { return 0; }
void RemoveSpriteSheet(const char *, int32_t) {}
void DrawSprite(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sprX, int32_t sprY, int32_t sheet)
{
    Observe("DrawSprite", nullptr, x, y, width, height, sprX, sprY, sheet);
}
void DrawSpriteFlipped(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sprX, int32_t sprY,
                       int32_t direction, int32_t sheet)
{
    Observe("DrawSpriteFlipped", nullptr, x, y, width, height, sprX, sprY, direction, sheet);
}
void DrawScaledSprite(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                      int32_t, int32_t)
{
}
void DrawRotatedSprite(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                       int32_t)
{
}
void DrawRotoZoomSprite(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                        int32_t, int32_t)
{
}
void DrawBlendedSprite(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void DrawAlphaBlendedSprite(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void DrawAdditiveBlendedSprite(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void DrawSubtractiveBlendedSprite(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void DrawScaledTintShape(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                         int32_t, int32_t)
{
}
void ClearScreen(uint8_t) {}
void DrawRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t red, int32_t green, int32_t blue,
              int32_t alpha)
{
    Observe("DrawRect", nullptr, x, y, width, height, red, green, blue, alpha);
}
void DrawTintRect(int32_t, int32_t, int32_t, int32_t) {}

SpriteAnimation animationList[1024];
AnimationFrame animFrames[4096];
HitboxSet hitboxList[32];
// The stand-in finds a file by name or takes the next free entry (without reading it).
AnimationFile *LoadAnimation(const char *name)
{
    for (int32_t f = 0; f < animFileCount; ++f) {
        if (strncmp(animationFileList[f].name, name, sizeof(animationFileList[f].name)) == 0)
            return &animationFileList[f];
    }
    if (animFileCount >= 256)
        return nullptr;
    AnimationFile &file = animationFileList[animFileCount++];
    memset(&file, 0, sizeof(file));
    strncpy(file.name, name, sizeof(file.name) - 1);
    return &file;
}
void v3::ProcessAnimation(ObjectScript *, Object *) {}
void v3::DrawObjectAnimation(ObjectScript *, Object *, int32_t, int32_t) {}

TextMenu textMenus[TEXTMENU_COUNT];
int32_t textMenuSurface = 0;
void SetupTextMenu(TextMenu *menu, int32_t rows)
{
    menu->textPos = 0;
    menu->rowCount = (uint16_t)rows;
}
void AddTextMenuEntry(TextMenu *, const char *) {}
void EditTextMenuEntry(TextMenu *, const char *, int32_t) {}
void DrawTextMenu(TextMenu *, int32_t, int32_t) {}
void v3::LoadTextFile(TextMenu *, const char *, uint8_t) {}
void v3::LoadTextFont(const char *) {}
void v3::DrawText(TextMenu *, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}

int32_t vertexCount = 0;
int32_t faceCount = 0;
int32_t projectionX = 136;
int32_t projectionY = 160;
void SetIdentityMatrix(Matrix *) {}
void MatrixTranslateXYZ(Matrix *, int32_t, int32_t, int32_t) {}
void MatrixScaleXYZ(Matrix *, int32_t, int32_t, int32_t) {}
SceneVertex v3::vertexBuffer[SCENE_VERTEX_COUNT];
SceneFace v3::faceBuffer[SCENE_FACE_COUNT];
Matrix v3::matWorld;
Matrix v3::matView;
Matrix v3::matTemp;
void v3::MatrixMultiply(Matrix *, Matrix *) {}
void v3::MatrixRotateX(Matrix *, int32_t) {}
void v3::MatrixRotateY(Matrix *, int32_t) {}
void v3::MatrixRotateXYZ(Matrix *, int32_t, int32_t, int32_t) {}
void v3::TransformVertices(Matrix *, int32_t, int32_t) {}
void v3::TransformSceneVertices() {}
void v3::SortFaces() {}
void v3::Draw3DScene(int32_t) {}

// ---- Legacy collision ----
void v3::ProcessPlayerTileCollision(Player *) {}
void v3::ObjectFloorCollision(int32_t xOffset, int32_t yOffset, int32_t plane)
{
    Observe("ObjectFloorCollision", nullptr, xOffset, yOffset, plane);
}
void v3::ObjectLeftWallCollision(int32_t, int32_t, int32_t) {}
void v3::ObjectRightWallCollision(int32_t, int32_t, int32_t) {}
void v3::ObjectRoofCollision(int32_t, int32_t, int32_t) {}
void v3::ObjectFloorGrip(int32_t, int32_t, int32_t) {}
void v3::ObjectLeftWallGrip(int32_t, int32_t, int32_t) {}
void v3::ObjectRightWallGrip(int32_t, int32_t, int32_t) {}
void v3::ObjectRoofGrip(int32_t, int32_t, int32_t) {}
void v3::ObjectContactGrip(int32_t, int32_t, int32_t) {}
void v3::TouchCollision(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    Observe("TouchCollision", nullptr, left, top, right, bottom);
}
void v3::BoxCollision(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    Observe("BoxCollision", nullptr, left, top, right, bottom);
}
void v3::BoxCollision2(int32_t, int32_t, int32_t, int32_t) {}
void v3::PlatformCollision(int32_t, int32_t, int32_t, int32_t) {}
void v3::ContactBoxCollision(int32_t, int32_t, int32_t, int32_t) {}
void v3::TouchCollision2(int32_t, int32_t, int32_t, int32_t) {}

} // namespace Legacy
