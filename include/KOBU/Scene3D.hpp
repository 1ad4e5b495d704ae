#pragma once
// Polygon models and 3D scenes: the records game logic and mods read. Their layouts are part of
// the interface.
//
// Model positions carry 8 fraction bits (256 is one unit) and normals 16 (65536 is 1.0). 3D angles
// have 1024 steps a turn.

#include "KOBU/Types.hpp"

enum ModelFlags : uint8_t {
    ModelHasNormals = 1,
    ModelHasTexCoords = 2,
    ModelHasColors = 4,
};

struct ModelVertex {
    int32_t x, y, z;
    int32_t nx, ny, nz; // 0 in a model without normals
};

// One model slot; free while `scope` is 0. The buffers are blocks of the stage-data pool owned by
// these pointer fields.
struct Model {
    uint8_t hash[16];      // MD5 of "Data/Meshes/" and the name
    ModelVertex *vertices; // frameCount * vertexCount; vertex v of frame f at f * vertexCount + v
    void *texCoords;       // vertexCount pairs of 32-bit u, v as read; null without them
    uint32_t *colors;      // vertexCount colours 0x00RRGGBB; null without them
    uint16_t *indices;     // indexCount vertex indices, faceVertexCount for each face
    uint16_t vertexCount;
    uint16_t indexCount;
    uint16_t frameCount;
    uint8_t flags;         // ModelFlags
    uint8_t faceVertexCount;
    uint8_t scope;         // ResourceScope
};

// How Draw3DScene draws a scene: outlines or fills, flat or lit colour, world or perspective
// placement. 2, 3 and values above 11 draw nothing.
enum Scene3DDrawMode : uint8_t {
    S3D_Lines = 0,
    S3D_Faces = 1,
    S3D_LitLines = 4,
    S3D_LitFaces = 5,
    S3D_GradientFaces = 6,
    S3D_ProjectedLines = 7,
    S3D_ProjectedFaces = 8,
    S3D_ProjectedLitLines = 9,
    S3D_ProjectedLitFaces = 10,
    S3D_ProjectedGradientFaces = 11,
};

// A transformed model vertex.
struct SceneVertex {
    int32_t x, y, z;    // 8 fraction bits
    int32_t nx, ny, nz; // 16 fraction bits
    int32_t reserved[2];
    uint32_t color;     // 0x00RRGGBB
};

struct FaceSortEntry {
    int32_t depth;
    int32_t firstVertex; // index into the scene's vertices
};

// One 3D scene slot; free while `scope` is 0. The buffers are blocks of the stage-data pool owned
// by these pointer fields, each of vertexLimit entries.
struct Scene3D {
    uint8_t hash[16];            // MD5 of the scene name
    SceneVertex *vertices;       // faces one after another
    SceneVertex *spareVertices;  // allocated and cleared with vertices, otherwise unused
    FaceSortEntry *sortList;     // faces from far to near, filled by Draw3DScene
    uint8_t *faceSizes;          // vertex count of each face, in the order added
    int32_t projectionShiftX;    // left shifts before the perspective divide; 8 at creation
    int32_t projectionShiftY;
    int32_t ambientLevel[3];     // r, g, b
    int32_t lightShift[3];
    int32_t highlightShift[3];
    uint16_t vertexLimit;        // 1 to 16384
    uint16_t vertexCount;
    uint16_t faceCount;
    uint8_t drawMode;            // Scene3DDrawMode of the last model added
    uint8_t scope;               // ResourceScope
};

static_assert(sizeof(ModelVertex) == 24);
static_assert(sizeof(Model) == 64 && offsetof(Model, vertices) == 16 && offsetof(Model, texCoords) == 24 &&
              offsetof(Model, colors) == 32 && offsetof(Model, indices) == 40 && offsetof(Model, vertexCount) == 48 &&
              offsetof(Model, indexCount) == 50 && offsetof(Model, frameCount) == 52 && offsetof(Model, flags) == 54 &&
              offsetof(Model, faceVertexCount) == 55 && offsetof(Model, scope) == 56);
static_assert(sizeof(SceneVertex) == 36 && offsetof(SceneVertex, nx) == 12 && offsetof(SceneVertex, color) == 32);
static_assert(sizeof(FaceSortEntry) == 8);
static_assert(sizeof(Scene3D) == 104 && offsetof(Scene3D, vertices) == 16 && offsetof(Scene3D, spareVertices) == 24 &&
              offsetof(Scene3D, sortList) == 32 && offsetof(Scene3D, faceSizes) == 40 &&
              offsetof(Scene3D, projectionShiftX) == 48 && offsetof(Scene3D, projectionShiftY) == 52 &&
              offsetof(Scene3D, ambientLevel) == 56 && offsetof(Scene3D, lightShift) == 68 &&
              offsetof(Scene3D, highlightShift) == 80 && offsetof(Scene3D, vertexLimit) == 92 &&
              offsetof(Scene3D, vertexCount) == 94 && offsetof(Scene3D, faceCount) == 96 &&
              offsetof(Scene3D, drawMode) == 98 && offsetof(Scene3D, scope) == 99);
