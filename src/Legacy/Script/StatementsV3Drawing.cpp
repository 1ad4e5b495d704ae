// Generation 3 drawing statements: sprites and their effects, numbers, the act title, script
// frames, palettes, the screen fade, text menus, the 3D scene and object animations.

#include <cstring>

#include "Core/GameLink.hpp"
#include "Graphics/Palette.hpp"
#include "Legacy/Script/InterpreterSeams.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "Legacy/Script/StatementsV3.hpp"
#include "Legacy/World/StageLayers.hpp"

namespace Legacy::v3 {

namespace {

constexpr int32_t MaxDrawnDigits = 4096;

int32_t SheetOf(const Object &object) { return objectScriptList[object.Type].spriteSheetID; }

// Draws a script frame with its top-left corner at (x + pivotX, y + pivotY) of the screen.
void DrawFrameAt(const Object &object, int32_t frame, int32_t x, int32_t y)
{
    const ScriptFrame *f = TypeFrame(object, frame);
    if (f)
        DrawSprite(x + f->pivotX, y + f->pivotY, f->width, f->height, f->sprX, f->sprY, SheetOf(object));
}

int32_t WorldX(int32_t position) { return IntegerPosition(position) - xScrollOffset; }
int32_t WorldY(int32_t position) { return IntegerPosition(position) - yScrollOffset; }

void DrawNumbers(const Object &object, const int32_t *op)
{
    const int32_t frame = op[0];
    int32_t x = op[1];
    const int64_t value = op[3];
    const int32_t digits = op[4] < MaxDrawnDigits ? op[4] : MaxDrawnDigits;
    int64_t power = 1; // 10^k while it fits; past 10^18 every digit is 0
    for (int32_t k = 0; k < digits; ++k) {
        const bool fits = k <= 17;
        const int64_t next = fits ? power * 10 : 0;
        bool draw = op[6] != 0;
        if (!draw)
            draw = value == 0 ? k == 0 : (fits && next <= value * 10);
        if (draw) {
            const int32_t digit = fits ? (int32_t)((value % next) / power) : 0;
            DrawFrameAt(object, frame + digit, x, op[2]);
        }
        x -= op[5];
        if (fits)
            power = next;
    }
}

// The frame offset of a title character, or -1 when it has none.
int32_t TitleFrame(char c, bool spaceHasFrame)
{
    if (c == ' ')
        return spaceHasFrame ? 0 : -1;
    int32_t v = c == '-' ? 0 : (uint8_t)c;
    if (c >= '0' && c <= '9')
        v = c - '0' + 26;
    if (v >= 58 && v <= 101)
        v -= 65;
    return v;
}

void DrawActName(const Object &object, const int32_t *op)
{
    const char *title = titleCardText;
    const int32_t length = (int32_t)strnlen(title, sizeof(titleCardText));
    int32_t start = 0;
    int32_t end = length;
    const int32_t mode = op[3];
    if (mode == 1) {
        const char *dash = (const char *)memchr(title, '-', length);
        if (dash)
            end = (int32_t)(dash - title);
    }
    else if (mode == 2) {
        const char *dash = nullptr;
        for (int32_t c = 0; c < length; ++c)
            if (title[c] == '-')
                dash = title + c;
        if (!dash)
            return;
        start = (int32_t)(dash - title) + 1;
    }
    else {
        return;
    }
    int32_t x = op[1];
    int32_t frameBase = op[0];
    const bool spaceHasFrame = mode != 2;
    for (int32_t c = start; c < end; ++c) {
        const bool first = c == start && op[4] == 1;
        const int32_t v = TitleFrame(title[c], first || spaceHasFrame);
        const ScriptFrame *f = v >= 0 ? TypeFrame(object, frameBase + v) : nullptr;
        if (f) {
            DrawSprite(x + f->pivotX, op[2] + f->pivotY, f->width, f->height, f->sprX, f->sprY, SheetOf(object));
            x += f->width + op[6];
        }
        else {
            x += op[6] + op[5];
        }
        if (first)
            frameBase = op[0] + 26;
    }
}

void DrawSpriteEffect(const Object &object, const int32_t *op, int32_t x, int32_t y)
{
    const ScriptFrame *f = TypeFrame(object, op[0]);
    if (!f)
        return;
    const int32_t sheet = SheetOf(object);
    const int32_t direction = object.Direction;
    switch (op[1]) {
        case 4:
            if (object.InkEffect == 2) {
                DrawScaledTintShape(direction, x, y, -f->pivotX, -f->pivotY, object.Scale, object.Scale, f->width,
                                    f->height, f->sprX, f->sprY, sheet);
                break;
            }
            [[fallthrough]];
        case 0:
            DrawScaledSprite(direction, x, y, -f->pivotX, -f->pivotY, object.Scale, object.Scale, f->width,
                             f->height, f->sprX, f->sprY, sheet);
            break;
        case 1:
            DrawRotatedSprite(direction, x, y, -f->pivotX, -f->pivotY, f->sprX, f->sprY, f->width, f->height,
                              object.Rotation, sheet);
            break;
        case 2:
            DrawRotoZoomSprite(direction, x, y, -f->pivotX, -f->pivotY, f->sprX, f->sprY, f->width, f->height,
                               object.Rotation, object.Scale, sheet);
            break;
        case 3: {
            const int32_t left = x + f->pivotX;
            const int32_t top = y + f->pivotY;
            switch (object.InkEffect) {
                case 0: DrawSprite(left, top, f->width, f->height, f->sprX, f->sprY, sheet); break;
                case 1: DrawBlendedSprite(left, top, f->width, f->height, f->sprX, f->sprY, sheet); break;
                case 2:
                    DrawAlphaBlendedSprite(left, top, f->width, f->height, f->sprX, f->sprY, object.Alpha, sheet);
                    break;
                case 3:
                    DrawAdditiveBlendedSprite(left, top, f->width, f->height, f->sprX, f->sprY, object.Alpha, sheet);
                    break;
                case 4:
                    DrawSubtractiveBlendedSprite(left, top, f->width, f->height, f->sprX, f->sprY, object.Alpha,
                                                 sheet);
                    break;
                default: break;
            }
            break;
        }
        case 5: {
            int32_t left = x + f->pivotX;
            int32_t top = y + f->pivotY;
            if (direction == 1 || direction == 3)
                left = x - f->pivotX - f->width;
            if (direction == 2 || direction == 3)
                top = y - f->pivotY - f->height;
            if (direction >= 1 && direction <= 3)
                DrawSpriteFlipped(left, top, f->width, f->height, f->sprX, f->sprY, direction, sheet);
            else
                DrawSprite(left, top, f->width, f->height, f->sprX, f->sprY, sheet);
            break;
        }
        default: break;
    }
}

// Rotates entries start..end of the active palette one place (dir 0: toward start).
void RotatePalette(int32_t start, int32_t end, int32_t dir)
{
    uint16_t *colours = palettes.active;
    const uint8_t first = (uint8_t)start;
    const uint8_t last = (uint8_t)end;
    if (dir == 0) {
        const uint16_t kept = colours[first];
        for (int32_t i = first; i < last; ++i)
            colours[i] = colours[i + 1];
        colours[last] = kept;
    }
    else {
        const uint16_t kept = colours[last];
        for (int32_t i = last; i > first; --i)
            colours[i] = colours[i - 1];
        colours[first] = kept;
    }
}

void SetActivePaletteLines(int32_t bank, int32_t startLine, int32_t endLine)
{
    if ((uint32_t)bank < PALETTE_BANK_COUNT) {
        for (int32_t line = startLine < 0 ? 0 : startLine; line < endLine && line < PALETTE_LINE_COUNT; ++line)
            palettes.lines[line] = (uint8_t)bank;
    }
    palettes.active = palettes.banks[palettes.lines[0] < PALETTE_BANK_COUNT ? palettes.lines[0] : 0];
}

TextMenu *Menu(int32_t menu) { return (uint32_t)menu < (uint32_t)TEXTMENU_COUNT ? &textMenus[menu] : nullptr; }

Matrix *ScriptMatrix(int32_t matrix)
{
    switch (matrix) {
        case 0: return &matWorld;
        case 1: return &matView;
        case 2: return &matTemp;
        default: return nullptr;
    }
}

bool RunMenuStatement(int32_t opcode, Object &object, int32_t *op)
{
    TextMenu *menu = Menu(op[0]);
    switch (opcode) {
        case OpDrawMenu:
            if (menu) {
                textMenuSurface = SheetOf(object);
                DrawTextMenu(menu, op[1], op[2]);
            }
            return true;
        case OpSetupMenu:
            if (menu) {
                SetupTextMenu(menu, op[1]);
                menu->selectionCount = (uint8_t)op[2];
                menu->alignment = (uint8_t)op[3];
            }
            return true;
        case OpAddMenuEntry:
            if (menu) {
                AddTextMenuEntry(menu, scriptText);
                if (menu->rowCount >= 1 && menu->rowCount <= 512)
                    menu->entryHighlight[menu->rowCount - 1] = (uint8_t)op[2];
            }
            return true;
        case OpEditMenuEntry:
            if (menu && (uint32_t)op[2] < 512) {
                EditTextMenuEntry(menu, scriptText, op[2]);
                menu->entryHighlight[op[2]] = (uint8_t)op[3];
            }
            return true;
        case OpLoadTextFont: LoadTextFont(scriptText); return true;
        case OpLoadTextFile:
            if (menu)
                LoadTextFile(menu, scriptText, op[2] != 0);
            return true;
        case OpDrawText:
            if (menu) {
                textMenuSurface = SheetOf(object);
                DrawText(menu, op[1], op[2], op[3], op[4], op[5], op[6]);
            }
            return true;
        case OpGetTextInfo: {
            menu = Menu(op[1]);
            if (!menu)
                return true;
            const int32_t row = op[3];
            if (op[2] == 2) {
                op[0] = menu->rowCount;
            }
            else if ((uint32_t)row < 512) {
                if (op[2] == 1) {
                    op[0] = menu->entrySize[row];
                }
                else if (op[2] == 0) {
                    const int64_t at = (int64_t)menu->entryStart[row] + op[4];
                    if (at >= 0 && at < 10240)
                        op[0] = menu->text[at];
                }
            }
            return true;
        }
        case OpGetVersionNumber:
            if (menu) {
                AddTextMenuEntry(menu, gameTitle.version);
                if (menu->rowCount >= 1 && menu->rowCount <= 512)
                    menu->entryHighlight[menu->rowCount - 1] = (uint8_t)op[1];
            }
            return true;
        default: return false;
    }
}

bool Run3DStatement(int32_t opcode, Object &object, int32_t *op)
{
    Matrix *matrix = ScriptMatrix(op[0]);
    switch (opcode) {
        case OpDraw3DScene:
            TransformSceneVertices();
            SortFaces();
            Draw3DScene(SheetOf(object));
            return true;
        case OpSetIdentityMatrix:
            if (matrix)
                SetIdentityMatrix(matrix);
            return true;
        case OpMatrixMultiply: {
            Matrix *other = ScriptMatrix(op[1]);
            if (matrix && other)
                Legacy::MatrixMultiply(matrix, other);
            return true;
        }
        case OpMatrixTranslateXYZ:
            if (matrix)
                MatrixTranslateXYZ(matrix, op[1], op[2], op[3]);
            return true;
        case OpMatrixScaleXYZ:
            if (matrix)
                MatrixScaleXYZ(matrix, op[1], op[2], op[3]);
            return true;
        case OpMatrixRotateX:
            if (matrix)
                MatrixRotateX(matrix, op[1]);
            return true;
        case OpMatrixRotateY:
        case OpMatrixRotateZ: // turns about the y axis too
            if (matrix)
                MatrixRotateY(matrix, op[1]);
            return true;
        case OpMatrixRotateXYZ:
            if (matrix)
                MatrixRotateXYZ(matrix, op[1], op[2], op[3]);
            return true;
        case OpTransformVertices:
            if (matrix)
                TransformVertices(matrix, op[1], op[2]);
            return true;
        default: return false;
    }
}

} // namespace

ScriptFrame *TypeFrame(const Object &object, int32_t frame)
{
    const int64_t at = (int64_t)objectScriptList[object.Type].frameListOffset + frame;
    return at >= 0 && at < ScriptFrameCapacity ? &scriptFrames[at] : nullptr;
}

void RunDrawingStatement(int32_t opcode, uint8_t scriptSub)
{
    int32_t *op = scriptEng.operands;
    switch (opcode) {
        case OpLoadPalette: LoadPalette(scriptText, (uint32_t)op[1], op[2], op[3], op[4]); return;
        case OpRotatePalette: RotatePalette(op[0], op[1], op[2]); return;
        case OpSetScreenFade:
            screenFade.red = (uint8_t)op[0];
            screenFade.green = (uint8_t)op[1];
            screenFade.blue = (uint8_t)op[2];
            screenFade.alpha = (uint8_t)((op[3] & 0xFFFF) > 255 ? 255 : (op[3] & 0xFFFF));
            screenFade.fadeMode = 1;
            return;
        case OpSetActivePalette: SetActivePaletteLines(op[0], op[1], op[2]); return;
        case OpSetPaletteFade:
            if ((uint32_t)op[0] < PALETTE_BANK_COUNT)
                SetPaletteFade((uint8_t)op[0], (uint8_t)op[1], (uint8_t)op[2], (uint8_t)op[3], (uint16_t)op[4],
                               op[5], op[6]);
            return;
        case OpCopyPalette:
            if ((uint32_t)op[0] < PALETTE_BANK_COUNT && (uint32_t)op[1] < PALETTE_BANK_COUNT)
                memcpy(palettes.banks[op[1]], palettes.banks[op[0]], sizeof(palettes.banks[0]));
            return;
        case OpClearScreen: ClearScreen((uint8_t)op[0]); return;
        case OpDrawTintRect: DrawTintRect(op[0], op[1], op[2], op[3]); return;
        case OpDrawRect: DrawRect(op[0], op[1], op[2], op[3], op[4], op[5], op[6], op[7]); return;
        case OpSpriteFrame:
            if (scriptSub == 3 && scriptFrameCount < ScriptFrameCapacity) {
                ScriptFrame &frame = scriptFrames[scriptFrameCount++];
                frame = {op[4], op[5], op[2], op[3], op[0], op[1], frame.unused};
            }
            return;
        default: break;
    }

    Object *object = CurrentObject();
    if (!object) {
        if (opcode == OpLoadTextFont)
            LoadTextFont(scriptText);
        return;
    }
    switch (opcode) {
        case OpLoadSpriteSheet: objectScriptList[object->Type].spriteSheetID = LoadSpriteSheet(scriptText); return;
        case OpRemoveSpriteSheet: RemoveSpriteSheet(scriptText, -1); return;
        case OpDrawSprite: DrawFrameAt(*object, op[0], WorldX(object->XPos), WorldY(object->YPos)); return;
        case OpDrawSpriteXY: DrawFrameAt(*object, op[0], WorldX(op[1]), WorldY(op[2])); return;
        case OpDrawSpriteScreenXY: DrawFrameAt(*object, op[0], op[1], op[2]); return;
        case OpDrawNumbers: DrawNumbers(*object, op); return;
        case OpDrawActName: DrawActName(*object, op); return;
        case OpEditFrame: {
            ScriptFrame *frame = TypeFrame(*object, op[0]);
            if (frame)
                *frame = {op[5], op[6], op[3], op[4], op[1], op[2], frame->unused};
            return;
        }
        case OpDrawSpriteFX: DrawSpriteEffect(*object, op, WorldX(op[2]), WorldY(op[3])); return;
        case OpDrawSpriteScreenFX: DrawSpriteEffect(*object, op, op[2], op[3]); return;
        case OpLoadAnimation: objectScriptList[object->Type].animFile = LoadAnimation(scriptText); return;
        case OpProcessAnimation: ProcessAnimation(&objectScriptList[object->Type], object); return;
        case OpDrawObjectAnimation:
            DrawObjectAnimation(&objectScriptList[object->Type], object, WorldX(object->XPos), WorldY(object->YPos));
            return;
        case OpDrawPlayerAnimation: {
            const Player *player = GetPlayer(activePlayer);
            if (!player || !player->Visible)
                return;
            int32_t x = WorldX(player->XPos);
            int32_t y = WorldY(player->YPos);
            if (currentCamera && currentCamera->target == activePlayer) {
                x = player->ScreenXPos;
                y = player->ScreenYPos;
            }
            DrawObjectAnimation(&objectScriptList[object->Type], object, x, y);
            return;
        }
        default: break;
    }
    if (!RunMenuStatement(opcode, *object, op))
        Run3DStatement(opcode, *object, op);
}

} // namespace Legacy::v3
