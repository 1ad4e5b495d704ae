// Generation 3 drawing statements: sprites and their effects, numbers, the act title, script
// frames, palettes, the screen fade, text menus, the 3D scene and object animations.

#include <cstring>

#include "Core/GameLink.hpp"
#include "Graphics/Palette.hpp"
#include "Legacy/Script/InterpreterSeams.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "Legacy/Script/StatementsShared.hpp"
#include "Legacy/Script/StatementsV3.hpp"
#include "Legacy/World/StageLayers.hpp"

namespace Legacy::v3 {

namespace {

int32_t SheetOf(const Object &object) { return objectScriptList[object.Type].spriteSheetID; }

SpriteSource SourceOf(const Object &object)
{
    return {objectScriptList[object.Type].frameListOffset, SheetOf(object)};
}

void DrawFrameAt(const Object &object, int32_t frame, int32_t x, int32_t y)
{
    Legacy::DrawFrameAt(SourceOf(object), frame, x, y);
}

int32_t WorldX(int32_t position) { return IntegerPosition(position) - xScrollOffset; }
int32_t WorldY(int32_t position) { return IntegerPosition(position) - yScrollOffset; }

void DrawSpriteEffect(const Object &object, const int32_t *op, int32_t x, int32_t y)
{
    const SpriteLook look = {object.Direction, object.Scale, object.Rotation, object.InkEffect, object.Alpha};
    Legacy::DrawSpriteEffect(SourceOf(object), look, op[0], op[1], x, y);
}

bool RunMenuStatement(int32_t opcode, Object &object, int32_t *op)
{
    TextMenu *menu = ScriptMenu(op[0]);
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
            if (menu)
                AddMenuRow(menu, scriptText, op[2]);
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
        case OpGetTextInfo: GetTextInfo(op); return true;
        case OpGetVersionNumber:
            if (menu)
                AddMenuRow(menu, gameTitle.version, op[1]);
            return true;
        default: return false;
    }
}

bool Run3DStatement(int32_t opcode, Object &object, int32_t *op)
{
    Matrix *matrix = GetScriptMatrix(op[0]);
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
            Matrix *other = GetScriptMatrix(op[1]);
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

ScriptFrame *TypeFrame(const Object &object, int32_t frame) { return SourceFrame(SourceOf(object), frame); }

void RunDrawingStatement(int32_t opcode, uint8_t scriptSub)
{
    int32_t *op = scriptEng.operands;
    switch (opcode) {
        case OpLoadPalette: LoadPalette(scriptText, (uint32_t)op[1], op[2], op[3], op[4]); return;
        case OpRotatePalette: RotateColours(palettes.active, op[0], op[1], op[2]); return;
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
        case OpDrawNumbers: DrawNumbers(SourceOf(*object), op); return;
        case OpDrawActName: DrawActName(SourceOf(*object), op, false); return;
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
