#pragma once
// The generation 4 statements that reach the legacy world, split by topic: drawing (sprites,
// numbers, titles, frames, palettes, text menus, the 3D scene, animations), entities and the stage
// (objects, collision, tiles, draw lists, audio, save data), and the generation 4 additions
// (tables, natives, object values and copies, Print, cameras, screens and input devices). Each
// reads its operands from scriptEng.operands and works on the current entity.

#include <cstdint>

#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/Script/StatementsShared.hpp"
#include "Legacy/World/Objects.hpp"

namespace Legacy::v4 {

// The entity whose event runs, or null when objectEntityPos lies outside the slots.
inline Entity *CurrentEntity() { return GetEntity(objectEntityPos); }

// Where an entity's type draws its script frames from.
inline SpriteSource SourceOf(const Entity &entity)
{
    const ObjectScript &script = objectScriptList[entity.type];
    return {script.frameListOffset, script.spriteSheetID};
}

// Runs a drawing statement; false for other opcodes.
bool RunDrawingStatement(int32_t opcode, uint8_t event);
// Runs a statement of the generation 4 additions; false for other opcodes.
bool RunAddedStatement(int32_t opcode);

} // namespace Legacy::v4
