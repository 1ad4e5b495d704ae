#pragma once
// The opcode tables, variable-name tables and variable accessor tables of both legacy script
// languages, with the enumerations the compilers and interpreters use. All of them are made from
// the lists in OpcodeListV3.inc, OpcodeListV4.inc, VariableListV3.inc and VariableListV4.inc: a
// generation's difference lives in its lists.

#include <cstdint>

#include "Legacy/Script/NameIndex.hpp"
#include "Legacy/Script/VariableAccess.hpp"

namespace Legacy {

template <int32_t NameSize>
struct OpcodeInfoOf {
    char name[NameSize];
    int32_t operandCount;
};

namespace v3 {

using OpcodeInfo = OpcodeInfoOf<32>;
static_assert(sizeof(OpcodeInfo) == 36);

enum Opcode : int32_t {
#define X(id, name, operands) Op##id,
#include "Legacy/Script/OpcodeListV3.inc"
#undef X
    OpcodeCount
};
static_assert(OpcodeCount == 135);

enum ScriptVariable : int32_t {
#define X(id, name, access) Var##id,
#include "Legacy/Script/VariableListV3.inc"
#undef X
    VariableCount
};
static_assert(VariableCount == 229 && VarReserved == 226);

extern const OpcodeInfo opcodeList[OpcodeCount];
extern const char variableNames[VariableCount][32];
// The accessor of each variable (AccessOwn: the generation's own).
extern const VariableAccess variableAccess[VariableCount];

// Name indexes over the two tables (built on first use).
const NameIndex &OpcodeNameIndex();
const NameIndex &VariableNameIndex();

} // namespace v3

namespace v4 {

using OpcodeInfo = OpcodeInfoOf<48>;
static_assert(sizeof(OpcodeInfo) == 52);

enum Opcode : int32_t {
#define X(id, name, operands) Op##id,
#include "Legacy/Script/OpcodeListV4.inc"
#undef X
    OpcodeCount
};
static_assert(OpcodeCount == 149);

enum ScriptVariable : int32_t {
#define X(id, name, access) Var##id,
#include "Legacy/Script/VariableListV4.inc"
#undef X
    VariableCount
};
static_assert(VariableCount == 251 && VarReserved == 241);

extern const OpcodeInfo opcodeList[OpcodeCount];
extern const char variableNames[VariableCount][32];
extern const VariableAccess variableAccess[VariableCount];

const NameIndex &OpcodeNameIndex();
const NameIndex &VariableNameIndex();

} // namespace v4

} // namespace Legacy
