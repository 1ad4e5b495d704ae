#pragma once
// The 251 generation 4 script variables. Most are one field of a legacy record (the descriptor
// table of ScriptVariables.hpp); the variables that compute their value or act when written are
// handled by number in the .cpp. Every index is checked against its record count: an index outside
// reads 0 and a write there is ignored. `local` reads and writes the code words themselves.

#include <cstdint>

#include "Legacy/Script/ScriptRunner.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/Script/ScriptVariables.hpp"

namespace Legacy::v4 {

// The table, by variable number.
const VariableInfo *VariableTable();

// Any variable by number (0-250; others read 0 and ignore writes).
int32_t ReadScriptVariable(int32_t variable, int32_t index);
void WriteScriptVariable(int32_t variable, int32_t index, int32_t value);

// The variables with behaviour of their own.
int32_t ReadSpecialVariable(int32_t variable, int32_t index);
void WriteSpecialVariable(int32_t variable, int32_t index, int32_t value);

// Sets the operand's kind (and cell) for its variable number; the translation's classifier.
void ClassifyVariable(DecodedOperand &operand);

// 1 when entity `slot` lies outside the activity range around the camera ("object.outOfBounds").
int32_t EntityOutOfBounds(int32_t slot);

// Values scripts store and read: "engine.onlineActive", "engine.sfxVolume", "engine.bgmVolume",
// "engine.hapticsEnabled".
extern int32_t engineOnlineActive;
extern int32_t engineSfxVolume;
extern int32_t engineBgmVolume;
extern int32_t hapticsEnabled;

} // namespace Legacy::v4
