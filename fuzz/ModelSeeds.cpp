// Seeds of the model target: cubes in triangles and in animated quads (normals and colours), and a
// small model with every part of the format.

#include "FuzzSeeds.hpp"
#include "fixtures/ModelWriter.hpp"

KOBU_FUZZ_SEEDS(model)
{
    seeds.push_back(WriteModelFile(CubeModelSpec(false)));
    seeds.push_back(WriteModelFile(CubeModelSpec(true, {1.0f, 1.25f, 0.75f})));

    ModelFileSpec full;
    full.flags = 7;
    full.faceVertexCount = 3;
    full.texCoords = {0, 0, 1, 0, 0, 1, 1, 1};
    full.colors = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    full.indices = {0, 1, 2, 2, 1, 3};
    full.frames = {{{-1, -1, 2, 0, 0, -1}, {1, -1, 2, 0, 1, 0}, {-1, 1, 2, 1, 0, 0}, {1, 1, 3, 0, -1, 0}}};
    seeds.push_back(WriteModelFile(full));

    ModelFileSpec lines;
    lines.flags = 0;
    lines.faceVertexCount = 2;
    lines.indices = {0, 1, 1, 2};
    lines.frames = {{{0, 0, 1}, {5, 0, 1}, {5, 5, 1}}, {{0, 0, 2}, {6, 0, 2}, {6, 6, 2}}};
    seeds.push_back(WriteModelFile(lines));
}
