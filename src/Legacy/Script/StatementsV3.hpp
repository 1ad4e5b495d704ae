#pragma once
// The generation 3 record of the world statements (WorldStatements.hpp): where generation 3
// differs from generation 4 is here and in its own entries, split by topic: drawing
// (StatementsV3Drawing.cpp: palettes, text fonts and text, the player's animation) and the rest
// (StatementsV3World.cpp: object resets, player collision and control, object tile tests, stage
// sound effects, video, achievements and callbacks). Each reads its operands from
// scriptEng.operands and works on the current object.

#include <cstdint>

#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "Legacy/Script/StatementsShared.hpp"
#include "Legacy/World/Objects.hpp"
#include "Legacy/World/Scene3D.hpp"

namespace Legacy {

namespace v3 {

struct Statements {
    using enum Opcode;
    using Record = Object;
    static constexpr int32_t Generation = 3;
    static constexpr uint8_t StartupSub = 3;
    static constexpr int32_t TempCursor = 2;
    // Text menus and matrices are statements of an object here.
    static constexpr bool MenusNeedRecord = true;
    static constexpr SceneRoutines Scene = {MatrixRotateX,          MatrixRotateY, MatrixRotateXYZ, TransformVertices,
                                            TransformSceneVertices, SortFaces,     Draw3DScene};

    static ScriptEngineState &Engine() { return scriptEng; }
    static char *Text() { return scriptText; }
    static ObjectScript *Scripts() { return objectScriptList; }
    static Object *Slot(int32_t slot) { return GetObject(slot); }
    static Object *Current() { return GetObject(objectLoop); }
    // Objects have no visible flag: they always draw.
    static RecordView ViewOf(const Object &o)
    {
        return {o.Type, o.XPos, o.YPos, {o.Direction, o.Scale, o.Rotation, o.InkEffect, o.Alpha}, true};
    }

    static void Reset(Object &object, const int32_t *fields);
    static void ResetTemporary(Object &object, const int32_t *fields);
    // The generation 3 entries: those that need no object, then those of the current object.
    static bool RunOwn(int32_t opcode, int32_t *op, uint8_t scriptSub);
    static bool RunOwnWithRecord(int32_t opcode, int32_t *op, Object &object);
};

// The drawing entries of generation 3 (its palettes, text fonts and text, the player's animation).
bool RunOwnDrawingStatement(int32_t opcode, int32_t *op);
bool RunOwnObjectDrawingStatement(int32_t opcode, int32_t *op, Object &object);

} // namespace v3

} // namespace Legacy
