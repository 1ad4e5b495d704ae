#pragma once
// The 229 generation 3 script variables. Most are one field of a legacy record: the variable table
// gives, per variable, where the record is (a fixed array, the active player, the player's object,
// the current camera), the record size and count, the field's offset, width and sign. The variables
// that compute their value or act when written are handled by number in the .cpp. Every index is
// checked against its record count here: an index outside reads 0 and a write there is ignored.

#include <cstdint>

#include "Legacy/Script/ScriptRunner.hpp"
#include "Legacy/Script/ScriptVariables.hpp"
#include "Legacy/World/Objects.hpp"

namespace Legacy::v3 {

// The table, by variable number.
const VariableInfo *VariableTable();

// The record field a table variable names for an index, or null (index outside the records, no
// active player, an unbound player object).
inline uint8_t *VariableField(const VariableInfo &info, int32_t index)
{
    switch (info.family) {
        case FamilyRecord: return RecordField(info, index);
        case FamilyPlayer: return FieldOf(info, (uint8_t *)GetPlayer(activePlayer), index);
        case FamilyPlayerObject: {
            Player *player = GetPlayer(activePlayer);
            return player ? FieldOf(info, (uint8_t *)player->objectPtr, index) : nullptr;
        }
        default: return nullptr;
    }
}

// Any variable by number (0-228; others read 0 and ignore writes).
int32_t ReadScriptVariable(int32_t variable, int32_t index);
void WriteScriptVariable(int32_t variable, int32_t index, int32_t value);

// The variables of the special and camera families.
int32_t ReadSpecialVariable(int32_t variable, int32_t index);
void WriteSpecialVariable(int32_t variable, int32_t index, int32_t value);

// Sets the operand's kind (and cell) for its variable number; the translation's classifier.
void ClassifyVariable(DecodedOperand &operand);

// "Engine.SFXVolume", "Engine.BGMVolume", "Engine.HapticsEnabled": values scripts store and read.
extern int32_t engineSfxVolume;
extern int32_t engineBgmVolume;
extern int32_t hapticsEnabled;

} // namespace Legacy::v3
