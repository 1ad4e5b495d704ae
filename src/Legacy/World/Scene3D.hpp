#pragma once
// The small legacy 3D scene: scripts fill a vertex and a face buffer, set up three 8.8 fixed-point
// matrices (256 = 1.0, row vectors, the bottom row holding the translation) and draw: every vertex
// is transformed by world x view, the faces are ordered back to front and drawn as quads with a
// perspective divide; generation 4 also draws fogged quads, camera-facing rectangles and sprite
// frames. Angles have 512 steps a turn. Each generation has its own buffers.
//
// Vertex and face counts are used up to the buffer sizes; faces naming vertices outside the buffer
// and sprite faces naming types or frames outside their tables are not drawn.

#include <cstdint>

#include "Legacy/World/Shapes.hpp"

namespace Legacy {

constexpr int32_t VERTEXBUFFER_SIZE = 4096;
constexpr int32_t FACEBUFFER_SIZE = 1024;

// Vertex numbers, a 0xAARRGGBB colour and the face kind.
struct SceneFace {
    int32_t a, b, c, d;
    int32_t color;
    int32_t flag;
};
static_assert(sizeof(SceneFace) == 24);

enum SceneFaceFlag : int32_t {
    FACE_TEXTURED_3D = 0,
    FACE_TEXTURED_2D = 1,
    FACE_COLOURED_3D = 2,
    FACE_COLOURED_2D = 3,
    FACE_FADED = 4,         // generation 4
    FACE_TEXTURED_C = 5,    // generation 4: camera-facing rectangle
    FACE_TEXTURED_C_BLEND = 6,
    FACE_SPRITE_3D = 7,
};

// A face number and its depth, the order of drawing.
struct FaceDepth {
    int32_t index;
    int32_t depth;
};

struct Matrix {
    int32_t values[4][4];
};

// Shared by both generations.
extern int32_t vertexCount;
extern int32_t faceCount;
extern int32_t projectionX; // 136 at start
extern int32_t projectionY; // 160 at start
extern int32_t fogColor;    // 0xRRGGBB, generation 4
extern int32_t fogStrength;

// The script matrices MAT_WORLD (0), MAT_VIEW (1), MAT_TEMP (2) and the scene matrix that holds
// world x view while the scene is transformed.
extern Matrix matWorld, matView, matTemp, matFinal;
// The script matrix of a number, or null for any other number.
Matrix *GetScriptMatrix(int32_t number);

void SetIdentityMatrix(Matrix *matrix);
// dst := dst x src, each product shifted right by 8 before the sums.
void MatrixMultiply(Matrix *dst, const Matrix *src);
// The identity with the translation in the bottom row, unshifted (256 moves by 256 units).
void MatrixTranslateXYZ(Matrix *matrix, int32_t x, int32_t y, int32_t z);
void MatrixScaleXYZ(Matrix *matrix, int32_t x, int32_t y, int32_t z);

namespace v3 {
extern SceneVertex vertexBuffer[VERTEXBUFFER_SIZE];
extern SceneVertex vertexBufferT[VERTEXBUFFER_SIZE]; // view space (x, y, z)
extern SceneFace faceBuffer[FACEBUFFER_SIZE];
extern FaceDepth drawList3D[FACEBUFFER_SIZE];

// Angles as their magnitude & 511: a negative angle turns like its magnitude.
void MatrixRotateX(Matrix *matrix, int32_t angle);
void MatrixRotateY(Matrix *matrix, int32_t angle);
void MatrixRotateXYZ(Matrix *matrix, int32_t angleX, int32_t angleY, int32_t angleZ);
// Vertex start, then each following one below end (start = end transforms vertex start), in place.
void TransformVertices(const Matrix *matrix, int32_t start, int32_t end);
void TransformSceneVertices();
void SortFaces();
// Faces 0-3; projected faces need every z above 256, the 2D kinds take x, y from the vertex buffer.
void Draw3DScene(int32_t sheet);
} // namespace v3

namespace v4 {
extern SceneVertex vertexBuffer[VERTEXBUFFER_SIZE];
extern SceneVertex vertexBufferT[VERTEXBUFFER_SIZE];
extern SceneFace faceBuffer[FACEBUFFER_SIZE];
extern FaceDepth drawList3D[FACEBUFFER_SIZE];

// Angles & 511.
void MatrixRotateX(Matrix *matrix, int32_t angle);
void MatrixRotateY(Matrix *matrix, int32_t angle);
void MatrixRotateXYZ(Matrix *matrix, int32_t angleX, int32_t angleY, int32_t angleZ);
// The inverse through cofactors in double precision, each element truncated toward zero (held in 32
// bits); a singular matrix stays as it was.
void MatrixInverse(Matrix *matrix);
// Vertices start to end - 1, in place.
void TransformVertices(const Matrix *matrix, int32_t start, int32_t end);
void TransformSceneVertices();
void SortFaces();
// Faces 0-7; projected faces need every z above 0, the 2D kinds take x, y from the transformed
// buffer and need every z at least 0.
void Draw3DScene(int32_t sheet);
} // namespace v4

} // namespace Legacy
