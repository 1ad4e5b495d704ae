#pragma once
// The generation 3 statements that reach the legacy world, split by topic: drawing (sprites, numbers,
// titles, frames, palettes, text menus, the 3D scene, animations) and the rest of the world
// (objects, players, collision, tiles, draw lists, audio, video, save data, achievements). Each
// reads its operands from scriptEng.operands and works on the current object.

#include <cstdint>

#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/Objects.hpp"

namespace Legacy::v3 {

// The object whose sub runs, or null when objectLoop lies outside the slots.
inline Object *CurrentObject() { return GetObject(objectLoop); }

// The script frame f of an object type, or null outside the frame list.
ScriptFrame *TypeFrame(const Object &object, int32_t frame);

// Runs a drawing statement; other opcodes do nothing here.
void RunDrawingStatement(int32_t opcode, uint8_t scriptSub);

} // namespace Legacy::v3
