// The legacy 3D scene: vertex transforms, the back-to-front face order and the face drawers.

#include "Legacy/World/Scene3D.hpp"

#include <algorithm>

#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/ScreenValues.hpp"
#include "Legacy/World/SpriteDraw.hpp"

namespace Legacy {

int32_t vertexCount = 0;
int32_t faceCount = 0;
int32_t projectionX = 136;
int32_t projectionY = 160;
int32_t fogColor = 0;
int32_t fogStrength = 0;

namespace v3 {
SceneVertex vertexBuffer[VERTEXBUFFER_SIZE];
SceneVertex vertexBufferT[VERTEXBUFFER_SIZE];
SceneFace faceBuffer[FACEBUFFER_SIZE];
FaceDepth drawList3D[FACEBUFFER_SIZE];
} // namespace v3

namespace v4 {
SceneVertex vertexBuffer[VERTEXBUFFER_SIZE];
SceneVertex vertexBufferT[VERTEXBUFFER_SIZE];
SceneFace faceBuffer[FACEBUFFER_SIZE];
FaceDepth drawList3D[FACEBUFFER_SIZE];
} // namespace v4

namespace {

// One generation's buffers and rules.
struct SceneSet {
    SceneVertex *vertices;
    SceneVertex *transformed;
    SceneFace *faces;
    FaceDepth *order;
    bool generation4;
};

const SceneSet Scene3 = {v3::vertexBuffer, v3::vertexBufferT, v3::faceBuffer, v3::drawList3D, false};
const SceneSet Scene4 = {v4::vertexBuffer, v4::vertexBufferT, v4::faceBuffer, v4::drawList3D, true};

int32_t UsedVertices() { return std::clamp(vertexCount, 0, VERTEXBUFFER_SIZE); }
int32_t UsedFaces() { return std::clamp(faceCount, 0, FACEBUFFER_SIZE); }
bool ValidVertex(int32_t vertex) { return vertex >= 0 && vertex < VERTEXBUFFER_SIZE; }

// x, y and z of a point through a matrix (row vector on the left); u and v are left alone.
void TransformPoint(const Matrix &matrix, const SceneVertex &point, SceneVertex &out)
{
    const int32_t(&m)[4][4] = matrix.values;
    const int32_t x = point.x, y = point.y, z = point.z;
    out.x = ((x * m[0][0]) >> 8) + ((y * m[1][0]) >> 8) + ((z * m[2][0]) >> 8) + m[3][0];
    out.y = ((x * m[0][1]) >> 8) + ((y * m[1][1]) >> 8) + ((z * m[2][1]) >> 8) + m[3][1];
    out.z = ((x * m[0][2]) >> 8) + ((y * m[1][2]) >> 8) + ((z * m[2][2]) >> 8) + m[3][2];
}

void TransformScene(const SceneSet &set)
{
    matFinal = matWorld;
    MatrixMultiply(&matFinal, &matView);
    const int32_t count = UsedVertices();
    for (int32_t i = 0; i < count; ++i)
        TransformPoint(matFinal, set.vertices[i], set.transformed[i]);
}

// A vertex outside the buffer counts as depth 0 (its face is not drawn).
int32_t TransformedZ(const SceneSet &set, int32_t vertex) { return ValidVertex(vertex) ? set.transformed[vertex].z : 0; }

// Back to front; faces of equal depth keep their order.
void SortScene(const SceneSet &set)
{
    const int32_t count = UsedFaces();
    for (int32_t i = 0; i < count; ++i) {
        const SceneFace &face = set.faces[i];
        const int64_t sum = (int64_t)TransformedZ(set, face.a) + TransformedZ(set, face.b) +
                            TransformedZ(set, face.c) + TransformedZ(set, face.d);
        set.order[i] = {i, (int32_t)(sum >> 2)};
    }
    std::stable_sort(set.order, set.order + count,
                     [](const FaceDepth &a, const FaceDepth &b) { return a.depth > b.depth; });
}

// Screen x and y of a point at depth z above 0, from a model position and a projection factor
// that scripts set: worked out in 64 bits and held to 32 (a point past either end stays off the
// frame on its side).
int32_t ProjectedX(int64_t x, int32_t z) { return ScreenPosition(screenCenterX + x * projectionX / z); }
int32_t ProjectedY(int64_t y, int32_t z) { return ScreenPosition(120 - y * projectionY / z); }
int32_t ProjectX(const SceneVertex &t) { return ProjectedX(t.x, t.z); }
int32_t ProjectY(const SceneVertex &t) { return ProjectedY(t.y, t.z); }

// The face's four corners with the vertex buffer's u, v, placed on screen by projection, or with x, y
// taken from `points` as screen pixels. False when a corner lies outside the buffer or fails the
// depth test (z above minDepth, or at least minDepth with minInclusive).
bool FaceQuad(const SceneSet &set, const SceneFace &face, bool project, const SceneVertex *points, int32_t minDepth,
              bool minInclusive, bool testDepth, SceneVertex quad[4])
{
    const int32_t corners[4] = {face.a, face.b, face.c, face.d};
    for (int32_t k = 0; k < 4; ++k) {
        if (!ValidVertex(corners[k]))
            return false;
        const SceneVertex &t = set.transformed[corners[k]];
        if (testDepth && !(minInclusive ? t.z >= minDepth : t.z > minDepth))
            return false;
        const SceneVertex &source = set.vertices[corners[k]];
        quad[k].x = project ? ProjectX(t) : points[corners[k]].x;
        quad[k].y = project ? ProjectY(t) : points[corners[k]].y;
        quad[k].z = t.z;
        quad[k].u = source.u;
        quad[k].v = source.v;
    }
    return true;
}

// A rectangle facing the camera around vertex a, its half size in model units from vertex b's u, v
// and on the sheet from vertex c's.
bool CameraFacingQuad(const SceneSet &set, const SceneFace &face, SceneVertex quad[4])
{
    if (!ValidVertex(face.a) || !ValidVertex(face.b) || !ValidVertex(face.c))
        return false;
    const SceneVertex &centre = set.transformed[face.a];
    if (centre.z <= 0)
        return false;
    const int32_t tu = set.vertices[face.a].u, tv = set.vertices[face.a].v;
    const int32_t hw = set.vertices[face.b].u, hh = set.vertices[face.b].v;
    const int32_t su = set.vertices[face.c].u, sv = set.vertices[face.c].v;
    const int32_t left = ProjectedX((int64_t)centre.x - hw, centre.z);
    const int32_t right = ProjectedX((int64_t)centre.x + hw, centre.z);
    const int32_t top = ProjectedY((int64_t)centre.y + hh, centre.z);
    const int32_t bottom = ProjectedY((int64_t)centre.y - hh, centre.z);
    quad[0] = {left, top, 0, tu - su, tv - sv};
    quad[1] = {right, top, 0, tu + su, tv - sv};
    quad[2] = {left, bottom, 0, tu - su, tv + sv};
    quad[3] = {right, bottom, 0, tu + su, tv + sv};
    return true;
}

// A sprite frame of an object type at the projection of vertex a: a's u is the type and v the
// mode, b's u the frame within the type's frames and v the direction, c's u the scale and v the
// rotation.
void DrawSpriteFace(const SceneSet &set, const SceneFace &face)
{
    if (!ValidVertex(face.a) || !ValidVertex(face.b) || !ValidVertex(face.c))
        return;
    const SceneVertex &point = set.transformed[face.a];
    if (point.z <= 0)
        return;
    const int32_t type = set.vertices[face.a].u, mode = set.vertices[face.a].v;
    if (type < 0 || type >= ObjectTypeCount)
        return;
    const v4::ObjectScript &script = v4::objectScriptList[type];
    const int64_t frameIndex = (int64_t)script.frameListOffset + set.vertices[face.b].u;
    if (frameIndex < 0 || frameIndex >= ScriptFrameCapacity)
        return;
    const ScriptFrame &frame = scriptFrames[frameIndex];
    const int32_t direction = set.vertices[face.b].v;
    const int32_t scale = set.vertices[face.c].u, rotation = set.vertices[face.c].v;
    const int32_t x = ProjectX(point), y = ProjectY(point);
    const int64_t pivotX = -(int64_t)frame.pivotX, pivotY = -(int64_t)frame.pivotY;
    switch (mode) {
        case 0:
            DrawScaledSprite(direction, x, y, pivotX, pivotY, scale, scale, frame.width, frame.height, frame.sprX,
                             frame.sprY, script.spriteSheetID);
            break;
        case 1:
            DrawRotatedSprite(direction, x, y, pivotX, pivotY, frame.sprX, frame.sprY, frame.width, frame.height,
                              rotation, script.spriteSheetID);
            break;
        case 2:
            DrawRotoZoomSprite(direction, x, y, pivotX, pivotY, frame.sprX, frame.sprY, frame.width, frame.height,
                               rotation, scale, script.spriteSheetID);
            break;
        default: break;
    }
}

void DrawFace(const SceneSet &set, const FaceDepth &entry, int32_t sheet)
{
    const SceneFace &face = set.faces[entry.index];
    // Generation 3 needs projected corners beyond 256 and takes the 2D kinds from the vertex buffer
    // without a depth test; generation 4 needs them beyond 0 and takes the 2D kinds from the
    // transformed buffer at a depth of at least 0.
    const int32_t projectedDepth = set.generation4 ? 0 : 256;
    const SceneVertex *flatPoints = set.generation4 ? set.transformed : set.vertices;
    const bool flatDepthTest = set.generation4;
    SceneVertex quad[4];
    switch (face.flag) {
        case FACE_TEXTURED_3D:
            if (FaceQuad(set, face, true, nullptr, projectedDepth, false, true, quad))
                DrawTexturedQuad(quad, sheet);
            break;
        case FACE_TEXTURED_2D:
            if (FaceQuad(set, face, false, flatPoints, 0, true, flatDepthTest, quad))
                DrawTexturedQuad(quad, sheet);
            break;
        case FACE_COLOURED_3D:
            if (FaceQuad(set, face, true, nullptr, projectedDepth, false, true, quad))
                DrawQuad(quad, (uint32_t)face.color);
            break;
        case FACE_COLOURED_2D:
            if (FaceQuad(set, face, false, flatPoints, 0, true, flatDepthTest, quad))
                DrawQuad(quad, (uint32_t)face.color);
            break;
        case FACE_FADED:
            if (set.generation4 && FaceQuad(set, face, true, nullptr, 0, false, true, quad)) {
                const int64_t depth = std::max<int64_t>(0, ((int64_t)entry.depth - 0x8000) >> 8);
                const int64_t alpha = 255 - std::min<int64_t>(fogStrength, depth);
                DrawFadedQuad(quad, (uint32_t)face.color, (uint32_t)fogColor, (int32_t)std::min<int64_t>(alpha, 256));
            }
            break;
        case FACE_TEXTURED_C:
            if (set.generation4 && CameraFacingQuad(set, face, quad))
                DrawTexturedQuad(quad, sheet);
            break;
        case FACE_TEXTURED_C_BLEND:
            if (set.generation4 && CameraFacingQuad(set, face, quad))
                DrawTexturedQuadBlended(quad, sheet);
            break;
        case FACE_SPRITE_3D:
            if (set.generation4)
                DrawSpriteFace(set, face);
            break;
        default: break;
    }
}

void DrawScene(const SceneSet &set, int32_t sheet)
{
    const int32_t count = UsedFaces();
    for (int32_t i = 0; i < count; ++i)
        DrawFace(set, set.order[i], sheet);
}

} // namespace

void v3::TransformVertices(const Matrix *matrix, int32_t start, int32_t end)
{
    if (!matrix || start > end)
        return;
    // start = end still transforms vertex start.
    const int64_t last = std::max<int64_t>((int64_t)start + 1, end);
    const int32_t first = std::max(start, 0);
    const int32_t stop = (int32_t)std::min<int64_t>(last, VERTEXBUFFER_SIZE);
    for (int32_t i = first; i < stop; ++i)
        TransformPoint(*matrix, vertexBuffer[i], vertexBuffer[i]);
}

void v4::TransformVertices(const Matrix *matrix, int32_t start, int32_t end)
{
    if (!matrix)
        return;
    start = std::max(start, 0);
    end = std::min(end, VERTEXBUFFER_SIZE);
    for (int32_t i = start; i < end; ++i)
        TransformPoint(*matrix, vertexBuffer[i], vertexBuffer[i]);
}

void v3::TransformSceneVertices() { TransformScene(Scene3); }
void v4::TransformSceneVertices() { TransformScene(Scene4); }
void v3::SortFaces() { SortScene(Scene3); }
void v4::SortFaces() { SortScene(Scene4); }
void v3::Draw3DScene(int32_t sheet) { DrawScene(Scene3, sheet); }
void v4::Draw3DScene(int32_t sheet) { DrawScene(Scene4, sheet); }

} // namespace Legacy
