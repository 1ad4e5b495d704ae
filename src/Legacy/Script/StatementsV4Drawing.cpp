// Generation 4 drawing statements: sprites and their effects, numbers, the act title, script
// frames, palettes, the screen fade, text menus, the 3D scene and entity animations.

#include "Core/GameLink.hpp"
#include "Graphics/Palette.hpp"
#include "Legacy/Script/InterpreterSeams.hpp"
#include "Legacy/Script/InterpreterV4.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "Legacy/Script/StatementsV4.hpp"

namespace Legacy::v4 {

namespace {

constexpr int32_t StartupEvent = 2;
constexpr int32_t PaletteEntryCount = PALETTE_BANK_COUNT * PALETTE_BANK_SIZE;

int32_t WorldX(int32_t position) { return IntegerPosition(position) - xScrollOffset; }
int32_t WorldY(int32_t position) { return IntegerPosition(position) - yScrollOffset; }

SpriteLook LookOf(const Entity &entity)
{
    return {entity.direction, entity.scale, entity.rotation, entity.inkEffect, entity.alpha};
}

// SetPaletteEntry (bank, index, colour): the 0xRRGGBB colour in RGB565; banks of 8 or more are left.
void SetPaletteEntry(const int32_t *op)
{
    const uint32_t bank = (uint32_t)op[0] & 255;
    if (bank >= PALETTE_BANK_COUNT)
        return;
    const uint32_t colour = (uint32_t)op[2];
    const uint32_t red = (colour >> 16) & 0xFF;
    const uint32_t green = (colour >> 8) & 0xFF;
    const uint32_t blue = colour & 0xFF;
    palettes.banks[bank][op[1] & 255] = (uint16_t)(((red & 0xF8) << 8) | ((green & 0xFC) << 3) | (blue >> 3));
}

// GetPaletteEntry (bank, index, colour): the entry widened back to 0xRRGGBB.
void GetPaletteEntry(int32_t *op)
{
    const uint32_t entry = palettes.banks[op[0] & 7][op[1] & 255];
    const uint32_t red = (entry >> 11) & 31;
    const uint32_t green = (entry >> 5) & 63;
    const uint32_t blue = entry & 31;
    op[2] = (int32_t)((red << 3) << 16 | (green << 2) << 8 | blue << 3);
}

// CopyPalette (srcBank, srcStart, dstBank, dstStart, count): (count & 255) colours entry by entry
// upward; a run past entry 255 goes on in the next bank and stops at the end of bank 7.
void CopyPalette(const int32_t *op)
{
    const int32_t count = op[4] & 255;
    if ((uint32_t)op[0] >= PALETTE_BANK_COUNT || (uint32_t)op[2] >= PALETTE_BANK_COUNT || count == 0)
        return;
    uint16_t *colours = &palettes.banks[0][0];
    const int32_t from = op[0] * PALETTE_BANK_SIZE + (op[1] & 255);
    const int32_t to = op[2] * PALETTE_BANK_SIZE + (op[3] & 255);
    for (int32_t k = 0; k < count && from + k < PaletteEntryCount && to + k < PaletteEntryCount; ++k)
        colours[to + k] = colours[from + k];
}

bool RunMenuStatement(int32_t opcode, const Entity &entity, int32_t *op)
{
    TextMenu *menu = ScriptMenu(op[0]);
    switch (opcode) {
        case OpDrawMenu:
            if (menu) {
                textMenuSurface = objectScriptList[entity.type].spriteSheetID;
                DrawTextMenu(menu, op[1], op[2]);
            }
            return true;
        default: return false;
    }
}

bool RunPlainMenuStatement(int32_t opcode, int32_t *op)
{
    TextMenu *menu = ScriptMenu(op[0]);
    switch (opcode) {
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
        case OpLoadTextFile:
            if (menu)
                LoadTextFile(menu, scriptText);
            return true;
        case OpGetTextInfo: GetTextInfo(op); return true;
        case OpGetVersionNumber:
            if (menu)
                AddMenuRow(menu, gameTitle.version, op[1]);
            return true;
        default: return false;
    }
}

bool RunMatrixStatement(int32_t opcode, int32_t *op)
{
    Matrix *matrix = GetScriptMatrix(op[0]);
    switch (opcode) {
        case OpSetIdentityMatrix:
            if (matrix)
                SetIdentityMatrix(matrix);
            return true;
        case OpMatrixMultiply: {
            Matrix *other = GetScriptMatrix(op[1]);
            if (matrix && other)
                MatrixMultiply(matrix, other);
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
        case OpMatrixInverse:
            if (matrix)
                MatrixInverse(matrix);
            return true;
        case OpTransformVertices:
            if (matrix)
                TransformVertices(matrix, op[1], op[2]);
            return true;
        default: return false;
    }
}

// Statements that need no current entity; false for the others.
bool RunPlainDrawingStatement(int32_t opcode, int32_t *op, uint8_t event)
{
    switch (opcode) {
        case OpLoadPalette: LoadPalette(scriptText, (uint32_t)op[1], op[2], op[3], op[4]); return true;
        case OpRotatePalette:
            if ((uint32_t)op[0] < PALETTE_BANK_COUNT)
                RotateColours(palettes.banks[op[0]], op[1], op[2], op[3]);
            return true;
        case OpSetScreenFade:
            screenFade.red = (uint8_t)op[0];
            screenFade.green = (uint8_t)op[1];
            screenFade.blue = (uint8_t)op[2];
            screenFade.alpha = (uint8_t)((op[3] & 0xFFFF) > 255 ? 255 : (op[3] & 0xFFFF));
            screenFade.fadeMode = 1;
            return true;
        case OpSetActivePalette: SetActivePaletteLines(op[0], op[1], op[2]); return true;
        case OpSetPaletteFade:
            SetPaletteFade((uint8_t)op[0], (uint8_t)op[1], (uint8_t)op[2], (uint16_t)op[3], op[4], op[5]);
            return true;
        case OpSetPaletteEntry: SetPaletteEntry(op); return true;
        case OpGetPaletteEntry: GetPaletteEntry(op); return true;
        case OpCopyPalette: CopyPalette(op); return true;
        case OpClearScreen: ClearScreen((uint8_t)op[0]); return true;
        case OpDrawTintRect: DrawTintRect(op[0], op[1], op[2], op[3]); return true;
        case OpDrawRect: DrawRect(op[0], op[1], op[2], op[3], op[4], op[5], op[6], op[7]); return true;
        case OpSpriteFrame:
            if (event == StartupEvent && scriptFrameCount < ScriptFrameCapacity) {
                ScriptFrame &frame = scriptFrames[scriptFrameCount++];
                frame = {op[4], op[5], op[2], op[3], op[0], op[1], frame.unused};
            }
            return true;
        case OpRemoveSpriteSheet: RemoveSpriteSheet(scriptText, -1); return true;
        default: return RunPlainMenuStatement(opcode, op) || RunMatrixStatement(opcode, op);
    }
}

} // namespace

bool RunDrawingStatement(int32_t opcode, uint8_t event)
{
    int32_t *op = scriptEng.operands;
    if (RunPlainDrawingStatement(opcode, op, event))
        return true;
    Entity *entity = CurrentEntity();
    if (!entity)
        return false;
    ObjectScript &script = objectScriptList[entity->type];
    const SpriteSource source = SourceOf(*entity);
    switch (opcode) {
        case OpLoadSpriteSheet: script.spriteSheetID = LoadSpriteSheet(scriptText); return true;
        case OpDrawSprite: DrawFrameAt(source, op[0], WorldX(entity->xpos), WorldY(entity->ypos)); return true;
        case OpDrawSpriteXY: DrawFrameAt(source, op[0], WorldX(op[1]), WorldY(op[2])); return true;
        case OpDrawSpriteScreenXY: DrawFrameAt(source, op[0], op[1], op[2]); return true;
        case OpDrawNumbers: DrawNumbers(source, op); return true;
        case OpDrawActName: DrawActName(source, op, true); return true;
        case OpEditFrame:
            if (ScriptFrame *frame = SourceFrame(source, op[0]))
                *frame = {op[5], op[6], op[3], op[4], op[1], op[2], frame->unused};
            return true;
        case OpDrawSpriteFX:
            DrawSpriteEffect(source, LookOf(*entity), op[0], op[1], WorldX(op[2]), WorldY(op[3]));
            return true;
        case OpDrawSpriteScreenFX: DrawSpriteEffect(source, LookOf(*entity), op[0], op[1], op[2], op[3]); return true;
        case OpLoadAnimation: script.animFile = LoadAnimation(scriptText); return true;
        case OpProcessAnimation: ProcessAnimation(&script, entity); return true;
        case OpDrawObjectAnimation:
            if (entity->visible)
                DrawObjectAnimation(&script, entity, WorldX(entity->xpos), WorldY(entity->ypos));
            return true;
        case OpDraw3DScene:
            TransformSceneVertices();
            SortFaces();
            Draw3DScene(script.spriteSheetID);
            return true;
        default: return RunMenuStatement(opcode, *entity, op);
    }
}

} // namespace Legacy::v4
