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

} // namespace

namespace v3 {

const OpcodeInfo opcodeList[OpcodeCount] = {
#define X(id, name, operands) {name, operands},
#include "Legacy/Script/OpcodeListV3.inc"
#undef X
};

const char variableNames[VariableCount][32] = {
#define X(id, name) name,
#include "Legacy/Script/VariableListV3.inc"
#undef X
};

const NameIndex &OpcodeNameIndex()
{
    static StaticIndex made;
    static const bool built = (BuildStatic(made, opcodeList[0].name, sizeof(OpcodeInfo), OpcodeCount), true);
    (void)built;
    return made.index;
}

const NameIndex &VariableNameIndex()
{
    static StaticIndex made;
    static const bool built = (BuildStatic(made, variableNames[0], 32, VariableCount), true);
    (void)built;
    return made.index;
}

} // namespace v3

namespace v4 {

const OpcodeInfo opcodeList[OpcodeCount] = {
#define X(id, name, operands) {name, operands},
#include "Legacy/Script/OpcodeListV4.inc"
#undef X
};

const char variableNames[VariableCount][32] = {
#define X(id, name) name,
#include "Legacy/Script/VariableListV4.inc"
#undef X
};

const NameIndex &OpcodeNameIndex()
{
    static StaticIndex made;
    static const bool built = (BuildStatic(made, opcodeList[0].name, sizeof(OpcodeInfo), OpcodeCount), true);
    (void)built;
    return made.index;
}

const NameIndex &VariableNameIndex()
{
    static StaticIndex made;
    static const bool built = (BuildStatic(made, variableNames[0], 32, VariableCount), true);
    (void)built;
    return made.index;
}

} // namespace v4

} // namespace Legacy
