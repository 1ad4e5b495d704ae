#pragma once
// What the world statements of both legacy generations do alike: script frames drawn from a type's
// frame list and sheet, numbers, title characters, sprite effects, palette rotation, the music
// channel's state, touch rectangles, tile layouts and 16 x 16 tile information, draw lists,
// animation names and text-menu rows. Each takes its operands as the statement fetched them. The
// statements themselves are in WorldStatements.hpp, written once over a generation's record.

#include <cstdint>

#include "Legacy/Script/InterpreterSeams.hpp"
#include "Legacy/Script/ScriptStorage.hpp"

namespace Legacy {

// Where an object type's script frames start and the sheet they are drawn from.
struct SpriteSource {
    int32_t frameListOffset;
    int32_t sheet;
};

// How an object or entity draws with effects.
struct SpriteLook {
    int32_t direction;
    int32_t scale;
    int32_t rotation;
    int32_t inkEffect;
    int32_t alpha;
};

// The matrix and scene routines of a generation.
struct SceneRoutines {
    void (*rotateX)(Matrix *matrix, int32_t angle);
    void (*rotateY)(Matrix *matrix, int32_t angle);
    void (*rotateXYZ)(Matrix *matrix, int32_t angleX, int32_t angleY, int32_t angleZ);
    void (*transformVertices)(const Matrix *matrix, int32_t start, int32_t end);
    void (*transformScene)();
    void (*sortFaces)();
    void (*drawScene)(int32_t sheet);
};

// Where an object or entity stands and how it draws.
struct RecordView {
    uint8_t type;
    int32_t xpos;
    int32_t ypos;
    SpriteLook look;
    bool visible;
};

// A 16.16 world position as a screen pixel, in 64 bits: the camera's offset is a script value too.
inline int64_t ScreenX(int32_t position) { return (int64_t)IntegerPosition(position) - xScrollOffset; }
inline int64_t ScreenY(int32_t position) { return (int64_t)IntegerPosition(position) - yScrollOffset; }

// Script frame f of a type, or null outside the frame list.
ScriptFrame *SourceFrame(const SpriteSource &source, int32_t frame);
// Draws a script frame with its top-left corner at (x + pivotX, y + pivotY) of the screen.
void DrawFrameAt(const SpriteSource &source, int32_t frame, int64_t x, int64_t y);
// DrawNumbers (f, x, y, value, digits, spacing, all).
void DrawNumbers(const SpriteSource &source, const int32_t *op);
// The frame offset of a title character, or -1 when it has none.
int32_t TitleFrame(char c, bool spaceHasFrame);
// DrawActName (f, x, y, mode, firstBig, spaceWidth, spacing) with the stage title. Generation 4
// adds mode 0, the first part drawn leftward from x, and maps spaces to frame 0 in
// mode 2 too.
void DrawActName(const SpriteSource &source, const int32_t *op, bool generation4);
// DrawSpriteFX with effect fx at screen point (x, y).
void DrawSpriteEffect(const SpriteSource &source, const SpriteLook &look, int32_t frame, int32_t fx, int64_t x,
                      int64_t y);

// Rotates entries start..end (taken as bytes) of 256 colours one place (dir 0: toward start).
void RotateColours(uint16_t *colours, int32_t start, int32_t end, int32_t dir);
// Lines startLine..endLine - 1 use bank; the active bank follows line 0.
void SetActivePaletteLines(int32_t bank, int32_t startLine, int32_t endLine);

// Stops, pauses or resumes the music channel (clears clearBits, then sets setBits): nothing when no
// channel is assigned, and a channel loading a stream is left alone (the loader thread owns it).
void ChangeMusicChannel(uint8_t clearBits, uint8_t setBits);

// CheckTouchRect (left, top, right, bottom): the last touch point down strictly inside, or -1.
int32_t TouchRectHit(const int32_t *op);

// The layout cell of a tile layer, or null outside the layers or the 256 x 256 layout.
uint16_t *LayoutCell(int32_t layer, int32_t x, int32_t y);
// Get16x16TileInfo (a, x, y, info), Set16x16TileInfo (a, x, y, info), Copy16x16Tile (dst, src).
void Get16x16TileInfo(int32_t *op);
void Set16x16TileInfo(const int32_t *op);
void Copy16x16Tile(const int32_t *op);

// The draw list of a number, or null outside 0-7.
DrawList *ScriptDrawList(int32_t list);
// AddDrawListEntityRef (list, slot), GetDrawListEntityRef (a, list, i), SetDrawListEntityRef (slot,
// list, i).
void AddDrawListEntityRef(const int32_t *op);
void GetDrawListEntityRef(int32_t *op);
void SetDrawListEntityRef(const int32_t *op);

// The number of the first animation of the file whose name equals the text; 0 when none does.
int32_t AnimationByName(const AnimationFile *file, const char *text);

// Text menu MENU_1 or MENU_2, or null.
TextMenu *ScriptMenu(int32_t menu);
// Appends a row with its highlight byte.
void AddMenuRow(TextMenu *menu, const char *text, int32_t highlight);
// GetTextInfo (a, menu, info, row, char).
void GetTextInfo(int32_t *op);

} // namespace Legacy
