/*
 * Draws a 3D scene the slow, readable way, in three passes over scene state. The first pass writes
 * a depth key and a first-vertex index for each face into sortList. The second pass reorders that
 * list by falling depth. The third draws each listed face in the scene's drawMode as outlines,
 * flat fills or blended fills, either in screen coordinates or projected by depth. Lit turns a
 * colour and a normal's y value into a shaded colour from the scene's ambient, light and highlight
 * settings.
 */
#include "support/Scene3DReference.hpp"

#include "Graphics/Lines.hpp"
#include "Graphics/Polygons.hpp"
#include "Graphics/Scene3D.hpp"
#include "Graphics/Screens.hpp"
#include "KOBU/Entity.hpp"
#include "Scene/SceneInfo.hpp"

namespace {

// Keeps each channel within 0..255 so that packing it back into 8 bits cannot spill into the
// neighbouring channel.
int32_t ClampChannel(int32_t value)
{
    if (value < 0)
        return 0;
    if (value > 255)
        return 255;
    return value;
}

// A shaded 0xRRGGBB colour: per channel, (ambient + v/1024) times the channel, shifted right by
// lightShift, plus a highlight shifted by highlightShift. Example: ambient 15, v 1024, channel
// 128, lightShift 4 gives (16*128)>>4 = 128; the highlight (256*256)>>6 = 1024 shifted by 4 adds
// 64, giving 192.
uint32_t Lit(const Scene3D &scene, uint32_t color, int32_t v)
{
    int32_t absolute = v;
    if (absolute < 0)
        absolute = -absolute;
    // The product takes v's sign, so a negative normal gives a negative highlight, which
    // ClampChannel turns into 0.
    const int32_t highlight = ((absolute >> 2) * (v >> 2)) >> 6;
    int32_t channels[3] = {(int32_t)((color >> 16) & 0xFF), (int32_t)((color >> 8) & 0xFF), (int32_t)(color & 0xFF)};
    for (int32_t c = 0; c < 3; ++c) {
        // Masking with 31 keeps every shift count within the 0..31 range a 32-bit value allows.
        int32_t h = ClampChannel(highlight >> (scene.highlightShift[c] & 31));
        int32_t d = ((scene.ambientLevel[c] + (v >> 10)) * channels[c]) >> (scene.lightShift[c] & 31);
        channels[c] = ClampChannel(d + h);
    }
    return ((uint32_t)channels[0] << 16) | ((uint32_t)channels[1] << 8) | (uint32_t)channels[2];
}

} // namespace

void ReferenceDraw3DScene(uint16_t sceneID)
{
    // An id past the scene table draws nothing.
    if (sceneID >= SCENE3D_COUNT)
        return;
    Scene3D *scene = &scenes3D[sceneID];
    // Every line and face below uses the alpha and ink effect of the entity sceneInfo points at.
    Entity *entity = sceneInfo.entity;

    // Faces lie back to back in the vertex array, so each face's first vertex is the sum of the
    // sizes before it.
    int32_t vertex = 0;
    for (int32_t f = 0; f < scene->faceCount; ++f) {
        const SceneVertex *v = &scene->vertices[vertex];
        int32_t n = scene->faceSizes[f];
        int32_t depth;
        // The key is a mean of z, with each term halved or quartered before the adding so the sum
        // stays in range. Three vertices weigh unevenly: z 100, 200, 300 gives ((50+100)>>1)+150 =
        // 225. Any other size uses the first vertex's z.
        if (n == 2)
            depth = (v[0].z >> 1) + (v[1].z >> 1);
        else if (n == 3)
            depth = (((v[0].z >> 1) + (v[1].z >> 1)) >> 1) + (v[2].z >> 1);
        else if (n == 4)
            depth = (v[0].z >> 2) + (v[1].z >> 2) + (v[2].z >> 2) + (v[3].z >> 2);
        else
            depth = v[0].z;
        scene->sortList[f].depth = depth;
        scene->sortList[f].firstVertex = vertex;
        vertex += n;
    }

    // Insertion sort into descending depth, so the farthest faces are drawn first and nearer ones
    // over them. The strict < leaves faces of equal depth in their stored order.
    for (int32_t k = 1; k < scene->faceCount; ++k) {
        FaceSortEntry entry = scene->sortList[k];
        int32_t j = k - 1;
        while (j >= 0 && scene->sortList[j].depth < entry.depth) {
            scene->sortList[j + 1] = scene->sortList[j];
            --j;
        }
        scene->sortList[j + 1] = entry;
    }

    const uint8_t mode = scene->drawMode;
    for (int32_t k = 0; k < scene->faceCount; ++k) {
        const SceneVertex *v = &scene->vertices[scene->sortList[k].firstVertex];
        // The vertex count comes from faceSizes by draw position, while the vertices come from the
        // sorted entry.
        const int32_t n = scene->faceSizes[k];
        const uint32_t faceColor = v[0].color;
        int32_t normal = 0;
        for (int32_t j = 0; j < n; ++j)
            normal += v[j].ny;
        normal /= n;

        // Modes 0 and 4 draw outlines, mode 4 lit by the face's mean normal. The closing line
        // joins the last vertex back to the first.
        if (mode == 0 || mode == 4) {
            uint32_t color = mode == 0 ? faceColor : Lit(*scene, faceColor, normal);
            for (int32_t j = 0; j < n - 1; ++j)
                DrawLine(v[j].x << 8, v[j].y << 8, v[j + 1].x << 8, v[j + 1].y << 8, color, entity->alpha,
                         entity->inkEffect, 0);
            DrawLine(v[n - 1].x << 8, v[n - 1].y << 8, v[0].x << 8, v[0].y << 8, color, entity->alpha,
                     entity->inkEffect, 0);
        }
        else if (mode == 1 || mode == 5 || mode == 6) {
            Vector2 points[4];
            uint32_t colors[4];
            for (int32_t j = 0; j < n; ++j) {
                points[j].x = v[j].x * 256 - currentScreen->position.x * 65536;
                points[j].y = v[j].y * 256 - currentScreen->position.y * 65536;
                colors[j] = Lit(*scene, faceColor, v[j].ny);
            }
            uint32_t color = mode == 1 ? faceColor : Lit(*scene, faceColor, normal);
            if (mode == 6)
                DrawBlendedFace(points, colors, n, entity->alpha, entity->inkEffect);
            else
                DrawFace(points, n, (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF, entity->alpha,
                         entity->inkEffect);
        }
        else if (mode >= 7 && mode <= 11) {
            Vector2 points[4];
            uint32_t colors[4];
            bool visible = true;
            for (int32_t j = 0; j < n; ++j) {
                if (v[j].z < 256) {
                    visible = false;
                    break;
                }
                points[j].x = ((v[j].x << (scene->projectionShiftX & 31)) / v[j].z) + currentScreen->center.x;
                points[j].y = currentScreen->center.y - ((v[j].y << (scene->projectionShiftY & 31)) / v[j].z);
                colors[j] = Lit(*scene, v[j].color, v[j].ny);
            }
            if (!visible)
                continue;
            uint32_t color = (mode == 7 || mode == 8) ? faceColor : Lit(*scene, faceColor, normal);
            // Modes 7 and 9 outline in whole pixels, with the last DrawLine argument 1. Modes 8
            // and 10 fill flat and mode 11 blends; both fills first shift the points to 16
            // fractional bits.
            if (mode == 7 || mode == 9) {
                for (int32_t j = 0; j < n - 1; ++j)
                    DrawLine(points[j].x, points[j].y, points[j + 1].x, points[j + 1].y, color, entity->alpha,
                             entity->inkEffect, 1);
                DrawLine(points[n - 1].x, points[n - 1].y, points[0].x, points[0].y, color, entity->alpha,
                         entity->inkEffect, 1);
            }
            else if (mode == 8 || mode == 10) {
                for (int32_t j = 0; j < n; ++j) {
                    points[j].x <<= 16;
                    points[j].y <<= 16;
                }
                DrawFace(points, n, (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF, entity->alpha,
                         entity->inkEffect);
            }
            else {
                for (int32_t j = 0; j < n; ++j) {
                    points[j].x <<= 16;
                    points[j].y <<= 16;
                }
                DrawBlendedFace(points, colors, n, entity->alpha, entity->inkEffect);
            }
        }
    }
}
