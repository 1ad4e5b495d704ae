// Seeds of the legacy bytecode target: files of both generations written with the bytecode writer.

#include "FuzzSeeds.hpp"
#include "fixtures/BytecodeWriter.hpp"

KOBU_FUZZ_SEEDS(legacybytecode)
{
    BytecodeData v3;
    v3.code = {19, 2, 0, 1, 0, 0, 2, 1, 1, 1, 0, 1, 2, 300000, 25, -7, 26, 0};
    v3.jump = {15, 17};
    v3.types = {{{0, 0}, {0x3FFFF, 0x3FFF}, {16, 0}, {17, 2}}};
    v3.functions = {{16, 0}};
    seeds.push_back(WriteBytecode(v3));
    BytecodeData v4 = v3;
    v4.types = {{{0, 0}, {0x3FFFF, 0x3FFF}, {16, 0}}, {{17, 0}, {17, 0}, {17, 0}}};
    seeds.push_back(WriteBytecode(v4));
}
