// The drawing statements only generation 3 has, or has with other operands: palette rotation, fades
// and copies of whole banks, the text font and DrawText, and the player's animation. The drawing
// statements both generations share are in WorldStatements.hpp.

#include <cstring>

#include "Graphics/Palette.hpp"
#include "Legacy/Script/InterpreterSeams.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "Legacy/Script/StatementsShared.hpp"
#include "Legacy/Script/StatementsV3.hpp"

namespace Legacy::v3 {

// Rotation always works on the active palette, while fades and copies name their banks. A bank
// number out of range skips the work but still returns true, so the opcode counts as handled. Only
// opcodes outside this group return false, which leaves them to the caller's other statements.
bool RunOwnDrawingStatement(int32_t opcode, int32_t *op)
{
    switch (opcode) {
        case OpRotatePalette: RotateColours(palettes.active, op[0], op[1], op[2]); return true;
        case OpSetPaletteFade:
            // The unsigned cast makes negative banks fail the test too, since -1 becomes a value
            // far above the bank count.
            if ((uint32_t)op[0] < PALETTE_BANK_COUNT)
                SetPaletteFade((uint8_t)op[0], (uint8_t)op[1], (uint8_t)op[2], (uint8_t)op[3], (uint16_t)op[4],
                               op[5], op[6]);
            return true;
        case OpCopyPalette:
            if ((uint32_t)op[0] < PALETTE_BANK_COUNT && (uint32_t)op[1] < PALETTE_BANK_COUNT)
                memcpy(palettes.banks[op[1]], palettes.banks[op[0]], sizeof(palettes.banks[0]));
            return true;
        case OpLoadTextFont: LoadTextFont(scriptText); return true;
        default: return false;
    }
}

bool RunOwnObjectDrawingStatement(int32_t opcode, int32_t *op, Object &object)
{
    switch (opcode) {
        case OpDrawText:
            // With no menu for op[0], nothing is drawn, but the opcode is still handled.
            if (TextMenu *menu = ScriptMenu(op[0])) {
                // The text is drawn onto the sprite sheet of the current object's type, which is
                // set just before DrawText uses it.
                textMenuSurface = objectScriptList[object.Type].spriteSheetID;
                DrawText(menu, op[1], op[2], op[3], op[4], op[5], op[6]);
            }
            return true;
        case OpDrawPlayerAnimation: {
            const Player *player = GetPlayer(activePlayer);
            if (!player || !player->Visible)
                return true;
            int32_t x = ScreenPosition(ScreenX(player->XPos));
            int32_t y = ScreenPosition(ScreenY(player->YPos));
            // When the camera follows the active player, the player's stored screen position
            // replaces the one worked out from its world position.
            if (currentCamera && currentCamera->target == activePlayer) {
                x = player->ScreenXPos;
                y = player->ScreenYPos;
            }
            // Draws with the current object's script and record, so its animation is the one drawn
            // at the player's place.
            DrawObjectAnimation(&objectScriptList[object.Type], &object, x, y);
            return true;
        }
        default: return false;
    }
}

} // namespace Legacy::v3
