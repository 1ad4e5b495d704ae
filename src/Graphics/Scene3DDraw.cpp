// Drawing of a 3D scene: every face gets a depth key, the faces are sorted from far to near and
// drawn as outlines, flat fills or blended fills, placed in world space or in perspective.

#include <algorithm>

#include "Graphics/FixedPoint.hpp"
#include "Graphics/Lines.hpp"
#include "Graphics/Polygons.hpp"
#include "Graphics/Scene3D.hpp"
#include "Graphics/Screens.hpp"
#include "KOBU/Entity.hpp"
#include "Scene/SceneInfo.hpp"

namespace {

// A face to draw: its sort entry and its own vertex count, so scenes mixing face sizes draw each
// face with its own.
struct FaceKey {
    int32_t depth;
    int32_t firstVertex;
    int32_t size;
};

FaceKey faceKeys[SCENE3D_MAX_VERTICES];

// The largest face a scene can hold (face sizes are bytes).
constexpr int32_t MaxFaceSize = 255;

int32_t FaceDepth(const SceneVertex *v, int32_t n)
{
    switch (n) {
        case 2: return (v[0].z >> 1) + (v[1].z >> 1);
        case 3: return (((v[0].z >> 1) + (v[1].z >> 1)) >> 1) + (v[2].z >> 1);
        case 4: return (v[0].z >> 2) + (v[1].z >> 2) + (v[2].z >> 2) + (v[3].z >> 2);
        default: return v[0].z;
    }
}

// Fills faceKeys with the scene's faces in the order they were added; returns how many. A face
// that would reach past the vertex buffer ends the walk; a face of no vertices is skipped.
int32_t BuildFaceKeys(const Scene3D &scene)
{
    int32_t count = 0;
    int32_t first = 0;
    const int32_t faces = std::min<int32_t>(scene.faceCount, scene.vertexLimit);
    for (int32_t f = 0; f < faces; ++f) {
        const int32_t n = scene.faceSizes[f];
        if (n == 0)
            continue;
        if (first + n > scene.vertexLimit)
            break;
        faceKeys[count++] = {FaceDepth(&scene.vertices[first], n), first, n};
        first += n;
    }
    return count;
}

// Far to near; faces of equal depth keep the order they were added in.
void SortFaceKeys(int32_t count)
{
    const auto farther = [](const FaceKey &a, const FaceKey &b) { return a.depth > b.depth; };
    if (!std::is_sorted(faceKeys, faceKeys + count, farther))
        std::stable_sort(faceKeys, faceKeys + count, farther);
}

inline int32_t Clamp255(int32_t value)
{
    return value < 0 ? 0 : value > 255 ? 255 : value;
}

// The colour lit by a normal value v (16.16; 65536 is 1.0 along +y).
uint32_t LightColor(const Scene3D &scene, uint32_t color, int32_t v)
{
    const int32_t magnitude = v < 0 ? -v : v;
    const int32_t highlight = (int32_t)((uint32_t)(magnitude >> 2) * (uint32_t)(v >> 2)) >> 6;
    uint32_t lit = 0;
    for (int32_t c = 0; c < 3; ++c) {
        const int32_t shift = 16 - c * 8;
        const int32_t channel = (int32_t)((color >> shift) & 0xFF);
        const int32_t h = Clamp255(highlight >> (scene.highlightShift[c] & 31));
        const int32_t d = (int32_t)((uint32_t)(scene.ambientLevel[c] + (v >> 10)) * (uint32_t)channel) >>
                          (scene.lightShift[c] & 31);
        lit |= (uint32_t)Clamp255(d + h) << shift;
    }
    return lit;
}

int32_t FaceNormal(const SceneVertex *v, int32_t n)
{
    int32_t sum = 0;
    for (int32_t j = 0; j < n; ++j)
        sum += v[j].ny;
    return sum / n;
}

struct FaceDrawer {
    const Scene3D &scene;
    int32_t alpha;
    int32_t inkEffect;
    Vector2 points[MaxFaceSize];
    uint32_t colors[MaxFaceSize];

    void Outline(const Vector2 *p, int32_t n, uint32_t color, bool32 screenSpace)
    {
        for (int32_t j = 0; j + 1 < n; ++j)
            DrawLine(p[j].x, p[j].y, p[j + 1].x, p[j + 1].y, color, alpha, inkEffect, screenSpace);
        DrawLine(p[n - 1].x, p[n - 1].y, p[0].x, p[0].y, color, alpha, inkEffect, screenSpace);
    }

    void Fill(int32_t n, uint32_t color)
    {
        DrawFace(points, n, (int32_t)((color >> 16) & 0xFF), (int32_t)((color >> 8) & 0xFF), (int32_t)(color & 0xFF),
                 alpha, inkEffect);
    }

    // Screen points of a perspective face; false when a vertex is nearer than 1.0.
    bool Project(const SceneVertex *v, int32_t n)
    {
        const int32_t shiftX = scene.projectionShiftX & 31, shiftY = scene.projectionShiftY & 31;
        const Vector2 center = currentScreen->center;
        for (int32_t j = 0; j < n; ++j) {
            if (v[j].z < 256)
                return false;
            points[j].x = (v[j].x << shiftX) / v[j].z + center.x;
            points[j].y = center.y - (v[j].y << shiftY) / v[j].z;
        }
        return true;
    }

    void Draw(uint8_t mode, const SceneVertex *v, int32_t n)
    {
        const uint32_t faceColor = v[0].color;
        const bool projected = mode >= S3D_ProjectedLines;
        if (projected) {
            if (!Project(v, n))
                return;
            // Fills take 16.16 screen positions; outlines take the pixels.
            if (mode != S3D_ProjectedLines && mode != S3D_ProjectedLitLines) {
                for (int32_t j = 0; j < n; ++j)
                    points[j] = {points[j].x << 16, points[j].y << 16};
            }
        }
        else if (mode == S3D_Lines || mode == S3D_LitLines) {
            for (int32_t j = 0; j < n; ++j)
                points[j] = {v[j].x << 8, v[j].y << 8};
        }
        else {
            const int32_t offsetX = currentScreen->position.x << 16, offsetY = currentScreen->position.y << 16;
            for (int32_t j = 0; j < n; ++j)
                points[j] = {(v[j].x << 8) - offsetX, (v[j].y << 8) - offsetY};
        }

        switch (mode) {
            case S3D_Lines: Outline(points, n, faceColor, 0); break;
            case S3D_LitLines: Outline(points, n, LightColor(scene, faceColor, FaceNormal(v, n)), 0); break;
            case S3D_ProjectedLines: Outline(points, n, faceColor, 1); break;
            case S3D_ProjectedLitLines: Outline(points, n, LightColor(scene, faceColor, FaceNormal(v, n)), 1); break;

            case S3D_Faces:
            case S3D_ProjectedFaces:
                Fill(n, faceColor);
                break;
            case S3D_LitFaces:
            case S3D_ProjectedLitFaces:
                Fill(n, LightColor(scene, faceColor, FaceNormal(v, n)));
                break;

            case S3D_GradientFaces:
            case S3D_ProjectedGradientFaces:
                for (int32_t j = 0; j < n; ++j)
                    colors[j] = LightColor(scene, mode == S3D_GradientFaces ? faceColor : v[j].color, v[j].ny);
                DrawBlendedFace(points, colors, n, alpha, inkEffect);
                break;

            default: break;
        }
    }
};

bool DrawsSomething(uint8_t mode)
{
    return mode <= S3D_ProjectedGradientFaces && mode != 2 && mode != 3;
}

} // namespace

void Draw3DScene(uint16_t sceneID)
{
    if (sceneID >= SCENE3D_COUNT || !sceneInfo.entity)
        return;
    Scene3D &scene = scenes3D[sceneID];
    if (scene.scope == SCOPE_NONE || !scene.vertices || !scene.faceSizes || !scene.sortList)
        return;

    const int32_t count = BuildFaceKeys(scene);
    SortFaceKeys(count);
    for (int32_t k = 0; k < count; ++k)
        scene.sortList[k] = {faceKeys[k].depth, faceKeys[k].firstVertex};
    if (!DrawsSomething(scene.drawMode))
        return;

    FaceDrawer drawer{scene, sceneInfo.entity->alpha, sceneInfo.entity->inkEffect, {}, {}};
    for (int32_t k = 0; k < count; ++k)
        drawer.Draw(scene.drawMode, &scene.vertices[faceKeys[k].firstVertex], faceKeys[k].size);
}
