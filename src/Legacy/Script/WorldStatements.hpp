#pragma once
// The world statements of generations 3 and 4, each written once as a template over the
// generation's record G; each generation's RunWorldStatement is RunWorldStatementOf<G>. What a
// generation does differently lives in its record, at the end of this file: its opcode numbers, its
// object record (fields, reset, temporary slots), the start-up sub number, its scene routines,
// whether the text-menu and matrix statements need a current object, and its own statements
// (G::RunOwn, G::RunOwnWithRecord in StatementsV3*.cpp and StatementsV4*.cpp), which run first and
// so also replace an entry here.
//
// A record G gives:
//   using enum Opcode                       the generation's opcode names
//   Record                                  Object or Entity
//   Generation, StartupSub, TempCursor      3 or 4; the sub that adds script frames; the arrayPos
//                                           that holds the temporary slot cursor
//   MenusNeedRecord                         the text-menu and matrix statements need a current object
//   Scene                                   the generation's matrix and scene routines
//   Engine(), Text(), Scripts()             scriptEng, scriptText, objectScriptList
//   Slot(n), Current(), ViewOf(record)      a record by slot, the current one, its type, place and look
//   Reset(record, fields)                   ResetObjectEntity on (type, property, x, y)
//   ResetTemporary(record, fields)          the same for CreateTempObject
//   RunOwn(opcode, op, sub), RunOwnWithRecord(opcode, op, record)   its own entries; false for others
//
// Included only by the two generations' world statement files.

#include <cstring>

#include "Audio/AudioDevice.hpp"
#include "Core/GameLink.hpp"
#include "Graphics/Palette.hpp"
#include "Legacy/Script/InterpreterSeams.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "Legacy/Script/StatementsShared.hpp"
#include "Legacy/World/LegacyWorld.hpp"
#include "Legacy/World/Parallax.hpp"
#include "Legacy/World/SaveRAM.hpp"

namespace Legacy {

// CreateTempObject (type, property, x, y): the cursor moves past an occupied slot (from the last
// slot back to the first temporary one), then the slot there is reset.
template <class G>
void CreateTempObject(const int32_t *op)
{
    int32_t &position = G::Engine().arrayPos[G::TempCursor];
    const auto *there = G::Slot(position);
    if (there && G::ViewOf(*there).type) {
        if (++position >= OBJECT_COUNT)
            position = TEMPENTITY_START;
    }
    if (auto *record = G::Slot(position))
        G::ResetTemporary(*record, op);
}

// The statements that need no current object; false for the others.
template <class G>
bool RunPlainStatement(int32_t opcode, int32_t *op, uint8_t sub)
{
    const char *text = G::Text();
    switch (opcode) {
        case G::OpResetObjectEntity:
            if (auto *record = G::Slot(op[0]))
                G::Reset(*record, op + 1);
            return true;
        case G::OpCreateTempObject: CreateTempObject<G>(op); return true;
        case G::OpLoadStage: stageState = 0; return true;
        case G::OpSetMusicTrack:
            if (op[2] < 2)
                SetMusicTrack(text, (uint8_t)op[1], (uint8_t)op[2], 0);
            else
                SetMusicTrack(text, (uint8_t)op[1], 1, (uint32_t)op[2]);
            return true;
        case G::OpPlayMusic: PlayMusic(op[0]); return true;
        case G::OpStopMusic: ChangeMusicChannel(0xFF, ChannelFree); return true;
        case G::OpPauseMusic: ChangeMusicChannel(0, ChannelPausedBit); return true;
        case G::OpResumeMusic: ChangeMusicChannel(ChannelPausedBit, 0); return true;
        case G::OpPlaySfx: ::PlaySfx((uint16_t)op[0], (uint32_t)op[1], 255); return true;
        case G::OpStopSfx: ::StopSfx((uint16_t)op[0]); return true;
        case G::OpSetLayerDeformation: SetLayerDeformation(op[0], op[1], op[2], op[3], op[4], op[5]); return true;
        case G::OpCheckTouchRect: G::Engine().checkResult = TouchRectHit(op); return true;
        case G::OpGetTileLayerEntry:
            if (const uint16_t *cell = LayoutCell(op[1], op[2], op[3]))
                op[0] = *cell;
            return true;
        case G::OpSetTileLayerEntry:
            if (uint16_t *cell = LayoutCell(op[1], op[2], op[3]))
                *cell = (uint16_t)op[0];
            return true;
        case G::OpClearDrawList:
            if (DrawList *list = ScriptDrawList(op[0]))
                list->listSize = 0;
            return true;
        case G::OpAddDrawListEntityRef: AddDrawListEntityRef(op); return true;
        case G::OpGetDrawListEntityRef: GetDrawListEntityRef(op); return true;
        case G::OpSetDrawListEntityRef: SetDrawListEntityRef(op); return true;
        case G::OpGet16x16TileInfo: Get16x16TileInfo(op); return true;
        case G::OpSet16x16TileInfo: Set16x16TileInfo(op); return true;
        case G::OpCopy16x16Tile: Copy16x16Tile(op); return true;
        case G::OpReadSaveRAM: G::Engine().checkResult = ReadSaveRAM(); return true;
        case G::OpWriteSaveRAM: G::Engine().checkResult = WriteSaveRAM(); return true;
        case G::OpLoadPalette: LoadPalette(text, (uint32_t)op[1], op[2], op[3], op[4]); return true;
        case G::OpSetScreenFade:
            screenFade.red = (uint8_t)op[0];
            screenFade.green = (uint8_t)op[1];
            screenFade.blue = (uint8_t)op[2];
            screenFade.alpha = (uint8_t)((op[3] & 0xFFFF) > 255 ? 255 : (op[3] & 0xFFFF));
            screenFade.fadeMode = 1;
            return true;
        case G::OpSetActivePalette: SetActivePaletteLines(op[0], op[1], op[2]); return true;
        case G::OpClearScreen: ClearScreen((uint8_t)op[0]); return true;
        case G::OpDrawTintRect: DrawTintRect(op[0], op[1], op[2], op[3]); return true;
        case G::OpDrawRect: DrawRect(op[0], op[1], op[2], op[3], op[4], op[5], op[6], op[7]); return true;
        case G::OpSpriteFrame:
            if (sub == G::StartupSub && scriptFrameCount < ScriptFrameCapacity) {
                ScriptFrame &frame = scriptFrames[scriptFrameCount++];
                frame = {op[4], op[5], op[2], op[3], op[0], op[1], frame.unused};
            }
            return true;
        default: return false;
    }
}

// The text-menu statements that draw nothing, RemoveSpriteSheet and the matrices; false for others.
template <class G>
bool RunMenuOrMatrixStatement(int32_t opcode, int32_t *op)
{
    const char *text = G::Text();
    TextMenu *menu = ScriptMenu(op[0]);
    Matrix *matrix = GetScriptMatrix(op[0]);
    switch (opcode) {
        case G::OpSetupMenu:
            if (menu) {
                SetupTextMenu(menu, op[1]);
                menu->selectionCount = (uint8_t)op[2];
                menu->alignment = (uint8_t)op[3];
            }
            return true;
        case G::OpAddMenuEntry:
            if (menu)
                AddMenuRow(menu, text, op[2]);
            return true;
        case G::OpEditMenuEntry:
            if (menu && (uint32_t)op[2] < (uint32_t)TEXTENTRY_COUNT) {
                EditTextMenuEntry(menu, text, op[2]);
                menu->entryHighlight[op[2]] = (uint8_t)op[3];
            }
            return true;
        case G::OpLoadTextFile:
            // Generation 3 has a third operand: map the characters to the loaded font.
            if (menu) {
                if constexpr (G::Generation == 3)
                    v3::LoadTextFile(menu, text, op[2] != 0);
                else
                    v4::LoadTextFile(menu, text);
            }
            return true;
        case G::OpGetTextInfo: GetTextInfo(op); return true;
        case G::OpGetVersionNumber:
            if (menu)
                AddMenuRow(menu, gameTitle.version, op[1]);
            return true;
        case G::OpRemoveSpriteSheet: RemoveSpriteSheet(text, -1); return true;
        case G::OpSetIdentityMatrix:
            if (matrix)
                SetIdentityMatrix(matrix);
            return true;
        case G::OpMatrixMultiply:
            if (Matrix *other = GetScriptMatrix(op[1]); matrix && other)
                MatrixMultiply(matrix, other);
            return true;
        case G::OpMatrixTranslateXYZ:
            if (matrix)
                MatrixTranslateXYZ(matrix, op[1], op[2], op[3]);
            return true;
        case G::OpMatrixScaleXYZ:
            if (matrix)
                MatrixScaleXYZ(matrix, op[1], op[2], op[3]);
            return true;
        case G::OpMatrixRotateX:
            if (matrix)
                G::Scene.rotateX(matrix, op[1]);
            return true;
        case G::OpMatrixRotateY:
        case G::OpMatrixRotateZ: // turns about the y axis too
            if (matrix)
                G::Scene.rotateY(matrix, op[1]);
            return true;
        case G::OpMatrixRotateXYZ:
            if (matrix)
                G::Scene.rotateXYZ(matrix, op[1], op[2], op[3]);
            return true;
        case G::OpTransformVertices:
            if (matrix)
                G::Scene.transformVertices(matrix, op[1], op[2]);
            return true;
        default: return false;
    }
}

// The statements of the current object or entity: sprites, numbers, the act title, script frames,
// animations, the 3D scene and menus drawn with its sheet; false for the others.
template <class G>
bool RunRecordStatement(int32_t opcode, int32_t *op, typename G::Record &record)
{
    const char *text = G::Text();
    const RecordView view = G::ViewOf(record);
    auto &script = G::Scripts()[view.type];
    const SpriteSource source = {script.frameListOffset, script.spriteSheetID};
    switch (opcode) {
        case G::OpLoadSpriteSheet: script.spriteSheetID = LoadSpriteSheet(text); return true;
        case G::OpDrawSprite: DrawFrameAt(source, op[0], ScreenX(view.xpos), ScreenY(view.ypos)); return true;
        case G::OpDrawSpriteXY: DrawFrameAt(source, op[0], ScreenX(op[1]), ScreenY(op[2])); return true;
        case G::OpDrawSpriteScreenXY: DrawFrameAt(source, op[0], op[1], op[2]); return true;
        case G::OpDrawNumbers: DrawNumbers(source, op); return true;
        case G::OpDrawActName: DrawActName(source, op, G::Generation == 4); return true;
        case G::OpEditFrame:
            if (ScriptFrame *frame = SourceFrame(source, op[0]))
                *frame = {op[5], op[6], op[3], op[4], op[1], op[2], frame->unused};
            return true;
        case G::OpDrawSpriteFX:
            DrawSpriteEffect(source, view.look, op[0], op[1], ScreenX(op[2]), ScreenY(op[3]));
            return true;
        case G::OpDrawSpriteScreenFX: DrawSpriteEffect(source, view.look, op[0], op[1], op[2], op[3]); return true;
        case G::OpLoadAnimation: script.animFile = LoadAnimation(text); return true;
        case G::OpProcessAnimation: ProcessAnimation(&script, &record); return true;
        case G::OpDrawObjectAnimation:
            if (view.visible)
                DrawObjectAnimation(&script, &record, ScreenPosition(ScreenX(view.xpos)),
                                    ScreenPosition(ScreenY(view.ypos)));
            return true;
        case G::OpGetAnimationByName: op[0] = AnimationByName(script.animFile, text); return true;
        case G::OpDraw3DScene:
            G::Scene.transformScene();
            G::Scene.sortFaces();
            G::Scene.drawScene(script.spriteSheetID);
            return true;
        case G::OpDrawMenu:
            if (TextMenu *menu = ScriptMenu(op[0])) {
                textMenuSurface = script.spriteSheetID;
                DrawTextMenu(menu, op[1], op[2]);
            }
            return true;
        default: return false;
    }
}

// A world statement of generation G, its operands in G::Engine().operands.
template <class G>
void RunWorldStatementOf(int32_t opcode, uint8_t sub)
{
    int32_t *op = G::Engine().operands;
    if (G::RunOwn(opcode, op, sub) || RunPlainStatement<G>(opcode, op, sub))
        return;
    if (!G::MenusNeedRecord && RunMenuOrMatrixStatement<G>(opcode, op))
        return;
    typename G::Record *record = G::Current();
    if (!record)
        return;
    if (G::RunOwnWithRecord(opcode, op, *record) || RunRecordStatement<G>(opcode, op, *record))
        return;
    if (G::MenusNeedRecord)
        RunMenuOrMatrixStatement<G>(opcode, op);
}

// The members of a statement record that read the same in both generations, expanded inside the
// record in the generation's namespace: its opcode names, matrix and scene routines, scriptEng,
// scriptText and objectScriptList.
#define KOBU_STATEMENT_RECORD_NAMES                                                                                 \
    using enum Opcode;                                                                                              \
    static constexpr SceneRoutines Scene = {MatrixRotateX, MatrixRotateY, MatrixRotateXYZ, TransformVertices,      \
                                            TransformSceneVertices, SortFaces, Draw3DScene};                        \
    static ScriptEngineState &Engine() { return scriptEng; }                                                        \
    static char *Text() { return scriptText; }                                                                      \
    static ObjectScript *Scripts() { return objectScriptList; }

namespace v3 {

struct Statements {
    KOBU_STATEMENT_RECORD_NAMES
    using Record = Object;
    static constexpr int32_t Generation = 3;
    static constexpr uint8_t StartupSub = 3;
    static constexpr int32_t TempCursor = 2;
    // Text menus and matrices are statements of an object here.
    static constexpr bool MenusNeedRecord = true;
    static Object *Slot(int32_t slot) { return GetObject(slot); }
    static Object *Current() { return GetObject(objectLoop); }
    // Objects have no visible flag: they always draw.
    static RecordView ViewOf(const Object &o)
    {
        return {o.Type, o.XPos, o.YPos, {o.Direction, o.Scale, o.Rotation, o.InkEffect, o.Alpha}, true};
    }
    // The object starts over but for its animation state; a temporary one loses that too.
    static void Reset(Object &o, const int32_t *f)
    {
        o.Type = (uint8_t)f[0];
        o.PropertyValue = (uint8_t)f[1];
        o.XPos = f[2];
        o.YPos = f[3];
        o.State = o.Priority = o.Direction = o.Frame = o.InkEffect = 0;
        o.DrawOrder = 3;
        o.Scale = 512;
        o.Rotation = 0;
        o.Value0 = o.Value1 = o.Value2 = o.Value3 = o.Value4 = o.Value5 = o.Value6 = o.Value7 = 0;
    }
    static void ResetTemporary(Object &o, const int32_t *f)
    {
        Reset(o, f);
        o.Priority = 1;
        o.PrevAnimation = o.Animation = o.Alpha = 0;
        o.AnimationTimer = o.AnimationSpeed = 0;
    }

    // The generation 3 entries: those that need no object, then those of the current object.
    static bool RunOwn(int32_t opcode, int32_t *op, uint8_t scriptSub);
    static bool RunOwnWithRecord(int32_t opcode, int32_t *op, Object &object);
};

} // namespace v3

namespace v4 {

struct Statements {
    KOBU_STATEMENT_RECORD_NAMES
    using Record = Entity;
    static constexpr int32_t Generation = 4;
    static constexpr uint8_t StartupSub = 2;
    static constexpr int32_t TempCursor = 8;
    // Text menus and matrices run without a current entity.
    static constexpr bool MenusNeedRecord = false;
    static Entity *Slot(int32_t slot) { return GetEntity(slot); }
    static Entity *Current() { return GetEntity(objectEntityPos); }
    static RecordView ViewOf(const Entity &e)
    {
        return {e.type, e.xpos, e.ypos, {e.direction, e.scale, e.rotation, e.inkEffect, e.alpha}, e.visible != 0};
    }
    // The whole record starts over.
    static void Reset(Entity &e, const int32_t *f)
    {
        memset(&e, 0, sizeof(e));
        e.type = (uint8_t)f[0];
        e.propertyValue = (uint8_t)f[1];
        e.xpos = f[2];
        e.ypos = f[3];
        e.drawOrder = 3;
        e.scale = 512;
        e.tileCollisions = e.interaction = e.visible = 1;
    }
    static void ResetTemporary(Entity &e, const int32_t *f)
    {
        Reset(e, f);
        e.priority = 1;
    }

    // The generation 4 entries: those that need no entity, then those of the current entity.
    static bool RunOwn(int32_t opcode, int32_t *op, uint8_t event);
    static bool RunOwnWithRecord(int32_t opcode, int32_t *op, Entity &entity);
};

} // namespace v4

#undef KOBU_STATEMENT_RECORD_NAMES

} // namespace Legacy
