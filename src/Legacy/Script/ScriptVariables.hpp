#pragma once
// What the two generations' script variables share: the descriptor of a variable that is one field
// of a record (where the records are, their size and count, the field's offset, width and sign),
// the field loads and stores, the builder of a generation's descriptor table, the read and write by
// table, and the accessors both generations use (VariableAccess.hpp). A generation's difference
// lives in its list (VariableListV3.inc, VariableListV4.inc: which accessor each slot uses) and in
// its own slots (VariablesV3.cpp, VariablesV4.cpp). Every index is checked against the record
// count: an index outside reads 0 and a write there is ignored.

#include <cstdint>
#include <type_traits>

#include "Legacy/Script/ScriptRunner.hpp"
#include "Legacy/Script/VariableAccess.hpp"

namespace Legacy {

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

// The field of the record at `record` (the first of the records when indexed) for an index, or null
// without a record or outside the records.
inline uint8_t *FieldOf(const VariableInfo &info, uint8_t *record, int32_t index)
{
    if (!record)
        return nullptr;
    if (info.indexed) {
        if ((uint32_t)index >= info.bound)
            return nullptr;
        record += (intptr_t)index * info.stride;
    }
    return record + info.offset;
}

// The field a record variable names for an index, or null outside the records.
inline uint8_t *RecordField(const VariableInfo &info, int32_t index) { return FieldOf(info, info.base, index); }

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

// The translation's kind of a variable operand by the generation's table (count entries): a
// special variable, one fixed value (a cell), a 32-bit field of records the index selects, or
// another record field; numbers outside read 0.
inline void ClassifyByTable(const VariableInfo *table, int32_t count, DecodedOperand &operand)
{
    if (operand.variable < 0 || operand.variable >= count) {
        operand.kind = OperandConstant; // reads 0, stores nothing
        operand.value = 0;
        return;
    }
    const VariableInfo &info = table[operand.variable];
    if (info.family >= FamilyCamera) {
        operand.kind = OperandSpecial;
    }
    else if (info.family == FamilyRecord && !info.indexed && info.width == 4) {
        operand.kind = OperandCell;
        operand.cell = (int32_t *)(info.base + info.offset);
    }
    else if (info.family == FamilyRecord && info.indexed && info.width == 4 && info.base &&
             info.stride == (int16_t)info.stride) {
        operand.kind = OperandRecord;
        operand.cell = (int32_t *)(info.base + info.offset);
        operand.stride = (int16_t)info.stride;
        operand.bound = info.bound;
    }
    else {
        operand.kind = OperandField;
    }
}

// Any variable by number through a generation's table (count entries), its field finder and its
// special variables; a number outside reads 0 and a write there is ignored.
template <uint8_t *(*Field)(const VariableInfo &, int32_t), int32_t (*ReadSpecial)(int32_t, int32_t)>
inline int32_t ReadByTable(const VariableInfo *table, int32_t count, int32_t variable, int32_t index)
{
    if ((uint32_t)variable >= (uint32_t)count)
        return 0;
    const VariableInfo &info = table[variable];
    if (info.family >= FamilyCamera)
        return ReadSpecial(variable, index);
    const uint8_t *field = Field(info, index);
    return field ? LoadField(info, field) : 0;
}

template <uint8_t *(*Field)(const VariableInfo &, int32_t), void (*WriteSpecial)(int32_t, int32_t, int32_t)>
inline void WriteByTable(const VariableInfo *table, int32_t count, int32_t variable, int32_t index, int32_t value)
{
    if ((uint32_t)variable >= (uint32_t)count)
        return;
    const VariableInfo &info = table[variable];
    if (info.family >= FamilyCamera) {
        WriteSpecial(variable, index, value);
        return;
    }
    if (uint8_t *field = Field(info, index))
        StoreField(info, field, value);
}

// The values of the shared accessors that each generation keeps in its own storage.
struct GenerationValues {
    int32_t *tempValue;   // 8
    int32_t *checkResult;
    int32_t *arrayPos;    // arrayPosCount
    int32_t arrayPosCount;
    int32_t *sfxVolume;
    int32_t *bgmVolume;
    int32_t *hapticsEnabled;
    int32_t *playerListPos;
    void *vertexBuffer; // SceneVertex[VERTEXBUFFER_SIZE]
    void *faceBuffer;   // SceneFace[FACEBUFFER_SIZE]
};

// Writes the descriptor of each shared accessor (AccessCount of them, by VariableAccess) for a
// generation's values; accessors with behaviour of their own are special.
void SharedVariableTable(const GenerationValues &values, VariableInfo *descriptors);

// The shared accessors with behaviour of their own; others read 0 and ignore writes.
int32_t ReadSharedVariable(VariableAccess access, int32_t index);
void WriteSharedVariable(VariableAccess access, int32_t index, int32_t value);

// A generation's descriptor table under construction; every entry starts as a special variable.
template <int32_t Count>
struct VariableTableBuilder {
    VariableInfo entries[Count];

    VariableTableBuilder()
    {
        for (int32_t v = 0; v < Count; ++v)
            Special(v);
    }

    void Special(int32_t variable) { entries[variable] = {FamilySpecial, 4, 0, 0, 0, 0, 0, nullptr}; }

    // One value that the index does not select.
    template <typename T>
    void Value(int32_t variable, T *value)
    {
        entries[variable] = {FamilyRecord, sizeof(T), std::is_signed_v<T>, 0, 0, 0, 0, (uint8_t *)value};
    }

    // Field `offset` of `count` records of `stride` bytes from base, selected by the index.
    template <typename T>
    void Array(int32_t variable, void *base, uint32_t count, int32_t stride, int32_t offset)
    {
        entries[variable] = {FamilyRecord, sizeof(T), std::is_signed_v<T>, 1, count, stride, offset, (uint8_t *)base};
    }

    // Every slot the generation's list gives a shared accessor takes that accessor's descriptor.
    void Shared(const VariableAccess *access, const GenerationValues &values)
    {
        VariableInfo shared[AccessCount];
        SharedVariableTable(values, shared);
        for (int32_t v = 0; v < Count; ++v) {
            if (access[v] != AccessOwn)
                entries[v] = shared[access[v]];
        }
    }
};

} // namespace Legacy

namespace Legacy {

struct AnimationFile;

// Values several variables of both generations read or write the same way.

// Edge `edge` (0 left, 1 top, 2 right, 3 bottom) of the first box of the hitbox of frame `frame` of
// animation `animation` in the file; 0 without a file or outside the tables.
int32_t HitboxEdge(const AnimationFile *file, int32_t animation, int32_t frame, int32_t edge);

// Touch point `index` (0-15): 0 down, 1 x and 2 y in screen pixels; 0 outside.
int32_t ReadTouch(int32_t what, int32_t index);

// The position within the active stage list, the number of stages in it, and a move within it
// (ignored outside the list).
int32_t ReadStageListPos();
int32_t ReadStageListSize();
void WriteStageListPos(int32_t value);
// Makes stage list `list` active; the position keeps its offset in the list, lowered to the list's
// last stage when beyond it (a list that does not exist becomes active without moving the position).
void MoveToStageList(int32_t list);

// A boundary write: a changed value sets both the current and the new boundary.
inline void WriteBoundary(int32_t &current, int32_t &next, int32_t value)
{
    if (value != current) {
        current = value;
        next = value;
    }
}

} // namespace Legacy
