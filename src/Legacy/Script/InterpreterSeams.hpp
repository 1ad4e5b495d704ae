#pragma once
// STAND-INS: the legacy world's operations and records the generation 3 interpreter calls but that
// other work owns and that are not in the engine yet: the stage loop's timer, cameras and screen fade,
// legacy drawing (sprite sheets, sprites, shapes, text menus, animations, the 3D scene), legacy
// collision and player control, the legacy audio services and video playback. Each is declared here
// with its owner's name and arguments; when the owner lands, its definition replaces the stand-in:
// delete the stand-in's lines here and in InterpreterSeams.cpp and include the owner's header.
// Until then every stand-in operation does nothing (or returns "nothing loaded") and every stand-in
// record is plain storage the scripts can read and write.

#include <cstdint>

#include "KOBU/FunctionTables.hpp"
#include "KOBU/Types.hpp"
#include "Legacy/Script/ScriptSeams.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/Objects.hpp"

// Test hook of the stand-ins: when set, the drawing, audio, video and collision stand-ins report
// each call with their name and integer arguments (texts as a separate argument, else null).
typedef void (*StandInObserver)(const char *name, const int32_t *args, int32_t count, const char *text);
extern StandInObserver standInObserver;

// ---- Audio services (stand-ins) --------------------------------------------------------------
// Plays sound effect sfx (0-255) on a channel chosen by priority; the channel, or -1.
int32_t PlaySfx(uint16_t sfx, uint32_t loopPoint, uint8_t priority);
void StopSfx(uint16_t sfx);

// ---- Video playback: LoadVideo and Legacy::v3::CheckVideoSkip ---------------------------------
#include "Graphics/Video.hpp"

namespace Legacy {

// ---- Stage loop and cameras (stand-ins) ------------------------------------------------------
// The stage pixel at the screen's top-left corner.
extern int32_t xScrollOffset;
extern int32_t yScrollOffset;

struct Camera {
    int32_t xpos;
    int32_t ypos;
    int32_t target;   // generation 3: player record; 1184 and above (or -1): none
    int32_t adjustY;
    uint8_t enabled;
    uint8_t style;
};
extern Camera cameras[2];
extern Camera *currentCamera;
// "Screen.ShakeX", "Screen.ShakeY".
extern int32_t cameraShakeX;
extern int32_t cameraShakeY;

// The stage timer and the pause switch of the start button.
extern int32_t timeEnabled;
extern int32_t stageFrames;
extern int32_t stageMilliseconds;
extern int32_t stageSeconds;
extern int32_t stageMinutes;
extern int32_t pauseEnabled;
// "Stage.DebugMode".
extern int32_t debugMode;

struct ScreenFade {
    int32_t fadeMode; // frames left to draw the fade
    uint8_t alpha;
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};
extern ScreenFade screenFade;

namespace v3 {
struct CameraWindow {
    int32_t left;
    int32_t right;
    int32_t top;
    int32_t bottom;
};
extern CameraWindow cameraWindow;

// Control step of a player record ("ProcessPlayerControl").
void ProcessPlayerControl(Player *player);
} // namespace v3

// ---- Legacy audio services (stand-ins) -------------------------------------------------------
extern int32_t musicVolume;       // 0-100
extern int32_t currentMusicTrack; // the track slot last played
extern int32_t musicChannel;      // channel of the music stream; 16 or more: none
void SetMusicTrack(const char *name, uint8_t slot, uint8_t loop, uint32_t loopPoint);
void PlayMusic(int32_t slot);
void SetMusicVolume(int32_t volume);
namespace v3 {
void SetSfxAttributes(int32_t channel, int32_t loop, int8_t pan);
} // namespace v3

// ---- Legacy drawing (stand-ins) --------------------------------------------------------------
int32_t LoadSpriteSheet(const char *name);
void RemoveSpriteSheet(const char *name, int32_t index);
void DrawSprite(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sprX, int32_t sprY, int32_t sheet);
void DrawSpriteFlipped(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sprX, int32_t sprY,
                       int32_t direction, int32_t sheet);
void DrawScaledSprite(int32_t direction, int32_t x, int32_t y, int32_t pivotX, int32_t pivotY, int32_t scaleX,
                      int32_t scaleY, int32_t width, int32_t height, int32_t sprX, int32_t sprY, int32_t sheet);
void DrawRotatedSprite(int32_t direction, int32_t x, int32_t y, int32_t pivotX, int32_t pivotY, int32_t sprX,
                       int32_t sprY, int32_t width, int32_t height, int32_t rotation, int32_t sheet);
void DrawRotoZoomSprite(int32_t direction, int32_t x, int32_t y, int32_t pivotX, int32_t pivotY, int32_t sprX,
                        int32_t sprY, int32_t width, int32_t height, int32_t rotation, int32_t scale, int32_t sheet);
void DrawBlendedSprite(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sprX, int32_t sprY,
                       int32_t sheet);
void DrawAlphaBlendedSprite(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sprX, int32_t sprY,
                            int32_t alpha, int32_t sheet);
void DrawAdditiveBlendedSprite(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sprX, int32_t sprY,
                               int32_t alpha, int32_t sheet);
void DrawSubtractiveBlendedSprite(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sprX,
                                  int32_t sprY, int32_t alpha, int32_t sheet);
void DrawScaledTintShape(int32_t direction, int32_t x, int32_t y, int32_t pivotX, int32_t pivotY, int32_t scaleX,
                         int32_t scaleY, int32_t width, int32_t height, int32_t sprX, int32_t sprY, int32_t sheet);
void ClearScreen(uint8_t index);
void DrawRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t red, int32_t green, int32_t blue,
              int32_t alpha);
void DrawTintRect(int32_t x, int32_t y, int32_t width, int32_t height);

// Animations of an animation file; the file's animations start at its animListOffset.
struct SpriteAnimation {
    char name[16];
    uint8_t frameCount;
    uint8_t speed;
    uint8_t loopPoint;
    uint8_t rotationStyle;
    int32_t frameListOffset;
};
struct AnimationFrame {
    int32_t sprX, sprY, width, height, pivotX, pivotY;
    uint8_t sheet;
    uint8_t hitbox;
};
struct HitboxSet {
    int8_t left[8];
    int8_t top[8];
    int8_t right[8];
    int8_t bottom[8];
};
extern SpriteAnimation animationList[1024];
extern AnimationFrame animFrames[4096];
extern HitboxSet hitboxList[32];
// The file's entry, or null when the table is full.
AnimationFile *LoadAnimation(const char *name);
namespace v3 {
void ProcessAnimation(ObjectScript *objectScript, Object *object);
void DrawObjectAnimation(ObjectScript *objectScript, Object *object, int32_t x, int32_t y);
} // namespace v3

// Text menus MENU_1 and MENU_2.
struct TextMenu {
    uint16_t text[10240];
    int32_t entryStart[512];
    int32_t entrySize[512];
    uint8_t entryHighlight[512];
    int32_t textPos;
    int32_t selection1;
    int32_t selection2;
    uint16_t rowCount;
    uint16_t visibleRowCount;
    uint16_t visibleRowOffset;
    uint8_t alignment;
    uint8_t selectionCount;
    int32_t timer;
};
constexpr int32_t TEXTMENU_COUNT = 2;
extern TextMenu textMenus[TEXTMENU_COUNT];
extern int32_t textMenuSurface;
void SetupTextMenu(TextMenu *menu, int32_t rows);
void AddTextMenuEntry(TextMenu *menu, const char *text);
void EditTextMenuEntry(TextMenu *menu, const char *text, int32_t row);
void DrawTextMenu(TextMenu *menu, int32_t x, int32_t y);
namespace v3 {
void LoadTextFile(TextMenu *menu, const char *path, uint8_t mapToFont);
void LoadTextFont(const char *path);
void DrawText(TextMenu *menu, int32_t x, int32_t y, int32_t scale, int32_t lineSpacing, int32_t firstRow,
              int32_t rows);
} // namespace v3

// The legacy 3D scene.
struct SceneVertex {
    int32_t x, y, z, u, v;
};
struct SceneFace {
    int32_t a, b, c, d;
    uint32_t color;
    int32_t flag;
};
struct Matrix {
    int32_t values[4][4];
};
constexpr int32_t SCENE_VERTEX_COUNT = 4096;
constexpr int32_t SCENE_FACE_COUNT = 1024;
extern int32_t vertexCount;
extern int32_t faceCount;
extern int32_t projectionX;
extern int32_t projectionY;
void SetIdentityMatrix(Matrix *matrix);
void MatrixTranslateXYZ(Matrix *matrix, int32_t x, int32_t y, int32_t z);
void MatrixScaleXYZ(Matrix *matrix, int32_t x, int32_t y, int32_t z);
namespace v3 {
extern SceneVertex vertexBuffer[SCENE_VERTEX_COUNT];
extern SceneFace faceBuffer[SCENE_FACE_COUNT];
extern Matrix matWorld;
extern Matrix matView;
extern Matrix matTemp;
void MatrixMultiply(Matrix *dst, Matrix *src);
void MatrixRotateX(Matrix *matrix, int32_t angle);
void MatrixRotateY(Matrix *matrix, int32_t angle);
void MatrixRotateXYZ(Matrix *matrix, int32_t angleX, int32_t angleY, int32_t angleZ);
void TransformVertices(Matrix *matrix, int32_t start, int32_t end);
void TransformSceneVertices();
void SortFaces();
void Draw3DScene(int32_t sheet);
} // namespace v3

// ---- Legacy collision (stand-ins) ------------------------------------------------------------
namespace v3 {
void ProcessPlayerTileCollision(Player *player);
void ObjectFloorCollision(int32_t xOffset, int32_t yOffset, int32_t plane);
void ObjectLeftWallCollision(int32_t xOffset, int32_t yOffset, int32_t plane);
void ObjectRightWallCollision(int32_t xOffset, int32_t yOffset, int32_t plane);
void ObjectRoofCollision(int32_t xOffset, int32_t yOffset, int32_t plane);
void ObjectFloorGrip(int32_t xOffset, int32_t yOffset, int32_t plane);
void ObjectLeftWallGrip(int32_t xOffset, int32_t yOffset, int32_t plane);
void ObjectRightWallGrip(int32_t xOffset, int32_t yOffset, int32_t plane);
void ObjectRoofGrip(int32_t xOffset, int32_t yOffset, int32_t plane);
void ObjectContactGrip(int32_t side, int32_t lift, int32_t action);
void TouchCollision(int32_t left, int32_t top, int32_t right, int32_t bottom);
void BoxCollision(int32_t left, int32_t top, int32_t right, int32_t bottom);
void BoxCollision2(int32_t left, int32_t top, int32_t right, int32_t bottom);
void PlatformCollision(int32_t left, int32_t top, int32_t right, int32_t bottom);
void ContactBoxCollision(int32_t left, int32_t top, int32_t right, int32_t bottom);
void TouchCollision2(int32_t left, int32_t top, int32_t right, int32_t bottom);
} // namespace v3

} // namespace Legacy
