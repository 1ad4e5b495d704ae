// The tables of both legacy script languages, each made from its generation's lists; what differs
// between the generations lives in the lists (OpcodeListV3.inc, OpcodeListV4.inc,
// VariableListV3.inc, VariableListV4.inc).

#include "Legacy/Script/ScriptTables.hpp"

namespace Legacy {

namespace {

// An index over a constant table, made once. The reserved variable slot has an empty name and is
// left out, so that no operand resolves to it.
struct StaticIndex {
    NameIndex index;
    int16_t links[256];
};

void BuildStatic(StaticIndex &made, const char *base, int32_t stride, int32_t count)
{
    BuildNameIndex(made.index, base, stride, count, made.links, 0);
    for (int32_t e = 0; e < count; ++e) {
        if (base[(intptr_t)e * stride])
            AppendNameIndex(made.index);
        else
            SkipNameIndex(made.index);
    }
}

// The index over the names of `Table` (count names, stride bytes apart from the first), built on
// the first call.
template <auto Table>
const NameIndex &IndexOnce(const char *first, int32_t stride, int32_t count)
{
    static StaticIndex made;
    static const bool built = (BuildStatic(made, first, stride, count), true);
    (void)built;
    return made.index;
}

} // namespace

namespace v3 {

const OpcodeInfo opcodeList[OpcodeCount] = {
#define X(id, name, operands) {name, operands},
#include "Legacy/Script/OpcodeListV3.inc"
#undef X
};

const char variableNames[VariableCount][32] = {
#define X(id, name, access) name,
#include "Legacy/Script/VariableListV3.inc"
#undef X
};

const VariableAccess variableAccess[VariableCount] = {
#define X(id, name, access) Access##access,
#include "Legacy/Script/VariableListV3.inc"
#undef X
};

} // namespace v3

namespace v4 {

const OpcodeInfo opcodeList[OpcodeCount] = {
#define X(id, name, operands) {name, operands},
#include "Legacy/Script/OpcodeListV4.inc"
#undef X
};

const char variableNames[VariableCount][32] = {
#define X(id, name, access) name,
#include "Legacy/Script/VariableListV4.inc"
#undef X
};

const VariableAccess variableAccess[VariableCount] = {
#define X(id, name, access) Access##access,
#include "Legacy/Script/VariableListV4.inc"
#undef X
};

} // namespace v4

const NameIndex &v3::OpcodeNameIndex()
{
    return IndexOnce<opcodeList>(opcodeList[0].name, sizeof(OpcodeInfo), OpcodeCount);
}
const NameIndex &v3::VariableNameIndex() { return IndexOnce<variableNames>(variableNames[0], 32, VariableCount); }
const NameIndex &v4::OpcodeNameIndex()
{
    return IndexOnce<opcodeList>(opcodeList[0].name, sizeof(OpcodeInfo), OpcodeCount);
}
const NameIndex &v4::VariableNameIndex() { return IndexOnce<variableNames>(variableNames[0], 32, VariableCount); }

} // namespace Legacy
