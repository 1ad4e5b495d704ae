#pragma once
// The generation 4 record of the world statements (WorldStatements.hpp): where generation 4
// differs from generation 3 is here and in its own entries, split by topic: drawing
// (StatementsV4Drawing.cpp: palette banks and entries, the matrix inverse), entities and the stage
// (StatementsV4World.cpp: entity resets, box and tile collision, movement and control, music swaps
// and sound effect attributes) and the generation 4 additions (StatementsV4Added.cpp: tables,
// natives, object values and copies, Print, cameras, screens and input devices). Each reads its
// operands from scriptEng.operands and works on the current entity.

#include <cstdint>

#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "Legacy/Script/StatementsShared.hpp"
#include "Legacy/World/Objects.hpp"
#include "Legacy/World/Scene3D.hpp"

namespace Legacy::v4 {

struct Statements {
    using enum Opcode;
    using Record = Entity;
    static constexpr int32_t Generation = 4;
    static constexpr uint8_t StartupSub = 2;
    static constexpr int32_t TempCursor = 8;
    // Text menus and matrices run without a current entity.
    static constexpr bool MenusNeedRecord = false;
    static constexpr SceneRoutines Scene = {MatrixRotateX,          MatrixRotateY, MatrixRotateXYZ, TransformVertices,
                                            TransformSceneVertices, SortFaces,     Draw3DScene};

    static ScriptEngineState &Engine() { return scriptEng; }
    static char *Text() { return scriptText; }
    static ObjectScript *Scripts() { return objectScriptList; }
    static Entity *Slot(int32_t slot) { return GetEntity(slot); }
    static Entity *Current() { return GetEntity(objectEntityPos); }
    static RecordView ViewOf(const Entity &e)
    {
        return {e.type, e.xpos, e.ypos, {e.direction, e.scale, e.rotation, e.inkEffect, e.alpha}, e.visible != 0};
    }

    static void Reset(Entity &entity, const int32_t *fields);
    static void ResetTemporary(Entity &entity, const int32_t *fields);
    // The generation 4 entries: those that need no entity, then those of the current entity.
    static bool RunOwn(int32_t opcode, int32_t *op, uint8_t event);
    static bool RunOwnWithRecord(int32_t opcode, int32_t *op, Entity &entity);
};

// The drawing entries of generation 4 (its palette statements and the matrix inverse).
bool RunOwnDrawingStatement(int32_t opcode, int32_t *op);
// Runs a statement of the generation 4 additions; false for other opcodes.
bool RunAddedStatement(int32_t opcode);

} // namespace Legacy::v4
