#pragma once
// The 229 generation 3 script variables. Most are one field of a legacy record: the variable table
// gives, per variable, where the record is (a fixed array, the active player, the player's object,
// the current camera), the record size and count, the field's offset, width and sign. The variables
// that compute their value or act when written are handled by number in the .cpp. Every index is
// checked against its record count here: an index outside reads 0 and a write there is ignored.

#include <cstdint>

#include "Legacy/Script/ScriptRunner.hpp"
#include "Legacy/World/Objects.hpp"

namespace Legacy::v3 {

enum VariableFamily : uint8_t {
    FamilyRecord = 0,    // base is a fixed array (or a single value)
    FamilyPlayer,        // the active player's record
    FamilyPlayerObject,  // the object the active player is bound to
    FamilyCamera,        // the current camera
    FamilySpecial,       // by number in code
};

struct VariableInfo {
    uint8_t family;   // VariableFamily
    uint8_t width;    // 1, 2 or 4 bytes
    uint8_t isSigned; // narrower fields: sign-extended instead of zero-extended
    uint8_t indexed;  // the operand's index selects the record (else the index is ignored)
    uint32_t bound;   // record count when indexed
    int32_t stride;   // record size
    int32_t offset;   // field offset in the record
    uint8_t *base;    // FamilyRecord: the first record
};

// The table, by variable number.
const VariableInfo *VariableTable();

// The record field a table variable names for an index, or null (index outside the records, no
// active player, an unbound player object).
inline uint8_t *VariableField(const VariableInfo &info, int32_t index)
{
    uint8_t *record;
    switch (info.family) {
        case FamilyRecord: record = info.base; break;
        case FamilyPlayer: {
            Player *player = GetPlayer(activePlayer);
            record = (uint8_t *)player;
            break;
        }
        case FamilyPlayerObject: {
            Player *player = GetPlayer(activePlayer);
            record = player ? (uint8_t *)player->objectPtr : nullptr;
            break;
        }
        default: return nullptr;
    }
    if (!record)
        return nullptr;
    if (info.indexed) {
        if ((uint32_t)index >= info.bound)
            return nullptr;
        record += (intptr_t)index * info.stride;
    }
    return record + info.offset;
}

inline int32_t LoadField(const VariableInfo &info, const uint8_t *field)
{
    switch (info.width) {
        case 1: return info.isSigned ? (int32_t) * (const int8_t *)field : (int32_t) * (const uint8_t *)field;
        case 2: return info.isSigned ? (int32_t) * (const int16_t *)field : (int32_t) * (const uint16_t *)field;
        default: return *(const int32_t *)field;
    }
}

inline void StoreField(const VariableInfo &info, uint8_t *field, int32_t value)
{
    switch (info.width) {
        case 1: *field = (uint8_t)value; break;
        case 2: *(uint16_t *)field = (uint16_t)value; break;
        default: *(int32_t *)field = value; break;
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
