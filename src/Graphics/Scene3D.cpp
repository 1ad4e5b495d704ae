/*
 * Keeps 32 scene slots, each owning four stage-pool buffers sized by its vertex limit: placed
 * vertices, spare vertices, one size byte per face and a sort list. Create3DScene finds a slot by
 * the hash of its name or claims a free one. Both add calls first pass SceneWithRoom's checks;
 * AppendFaces then writes one scene vertex per model index through a VertexPlacer, which applies
 * the world matrix and, when it has one, the normal matrix. A slot counts as used while its scope
 * is not SCOPE_NONE, and FreeScene zeroes the whole slot after freeing its buffers.
 */
#include "Graphics/Scene3D.hpp"

#include <cstring>

#include "Core/Hash.hpp"
#include "Core/Storage.hpp"
#include "Graphics/FixedPoint.hpp"
#include "Graphics/Models.hpp"

Scene3D scenes3D[SCENE3D_COUNT];

namespace {

// Each buffer is freed only when present, so this also serves a slot where some of Create3DScene's
// allocations failed.
void FreeScene(Scene3D &scene)
{
    if (scene.vertices)
        FreeStorage(&scene.vertices);
    if (scene.spareVertices)
        FreeStorage(&scene.spareVertices);
    if (scene.sortList)
        FreeStorage(&scene.sortList);
    if (scene.faceSizes)
        FreeStorage(&scene.faceSizes);
    memset(&scene, 0, sizeof(Scene3D));
}

Scene3D *SceneAt(uint16_t sceneID)
{
    // Any id of 32 or more yields null, SCENE3D_NONE included.
    return sceneID < SCENE3D_COUNT ? &scenes3D[sceneID] : nullptr;
}

void SetChannels(int32_t *channels, uint8_t r, uint8_t g, uint8_t b)
{
    channels[0] = r;
    channels[1] = g;
    channels[2] = b;
}

// One model vertex (or interpolated vertex) placed into the scene.
struct VertexPlacer {
    const Matrix *world;
    const Matrix *normal; // null: the scene vertex keeps its normal
    bool useColors;
    const uint32_t *colors;
    uint32_t color;

    void Place(SceneVertex &out, const ModelVertex &v, uint16_t index) const
    {
        // Rows 0 to 2 of the matrix turn the position and column 3 adds the translation; normals
        // use the same 3 x 3 part of their own matrix, with no translation.
        const auto &m = world->values;
        out.x = MulShift8(m[0][0], v.x) + MulShift8(m[0][1], v.y) + MulShift8(m[0][2], v.z) + m[0][3];
        out.y = MulShift8(m[1][0], v.x) + MulShift8(m[1][1], v.y) + MulShift8(m[1][2], v.z) + m[1][3];
        out.z = MulShift8(m[2][0], v.x) + MulShift8(m[2][1], v.y) + MulShift8(m[2][2], v.z) + m[2][3];
        // Without a normal matrix, the output normal keeps whatever the buffer held, which is zero
        // after Clear3DScene.
        if (normal) {
            const auto &n = normal->values;
            out.nx = MulShift8(n[0][0], v.nx) + MulShift8(n[0][1], v.ny) + MulShift8(n[0][2], v.nz);
            out.ny = MulShift8(n[1][0], v.nx) + MulShift8(n[1][1], v.ny) + MulShift8(n[1][2], v.nz);
            out.nz = MulShift8(n[2][0], v.nx) + MulShift8(n[2][1], v.ny) + MulShift8(n[2][2], v.nz);
        }
        // The colour table is indexed by the same model index as the vertex.
        out.color = useColors ? colors[index] : color;
    }
};

// The scene that can take the model's indices, after the checks both add calls share; null
// when nothing may be added.
Scene3D *SceneWithRoom(const Model *model, uint16_t sceneID, const Matrix *matWorld)
{
    Scene3D *scene = SceneAt(sceneID);
    if (!model || !scene || !matWorld || scene->scope == SCOPE_NONE)
        return nullptr;
    // Room is counted in indices, since every index becomes its own scene vertex. With a limit of
    // 100 and 90 already used, a model of 12 indices is refused whole (only 10 left), not added in
    // part.
    if (scene->vertexLimit - scene->vertexCount < model->indexCount)
        return nullptr;
    return scene;
}

// Appends the model's faces with the vertex each index names (taken by vertexOf), and counts them.
template <typename VertexOf>
void AppendFaces(Scene3D &scene, const Model &model, uint8_t drawMode, const VertexPlacer &placer,
                 VertexOf vertexOf)
{
    // The start positions are read before the counters advance, and this model's faces and
    // vertices are written from them.
    const uint16_t firstVertex = scene.vertexCount;
    const uint16_t firstFace = scene.faceCount;
    // Every face of the model gets the model's face size in its size byte, so Draw3DScene can walk
    // scenes whose models differ in face size.
    const int32_t faces = model.indexCount / model.faceVertexCount;
    scene.vertexCount = (uint16_t)(scene.vertexCount + model.indexCount);
    scene.drawMode = drawMode;
    scene.faceCount = (uint16_t)(scene.faceCount + faces);

    for (int32_t f = 0; f < faces; ++f)
        scene.faceSizes[firstFace + f] = model.faceVertexCount;
    SceneVertex *out = &scene.vertices[firstVertex];
    // A repeated index is placed again each time it appears; faces share no vertices.
    for (uint32_t i = 0; i < model.indexCount; ++i) {
        const uint16_t index = model.indices[i];
        placer.Place(out[i], vertexOf(index), index);
    }
}

VertexPlacer PlacerFor(const Model &model, const Matrix *matWorld, const Matrix *matNormal, uint32_t color)
{
    // Normals are turned only for models with normals alone or normals and colours; colours are
    // used only with normals.
    const bool turnNormals = (model.flags == ModelHasNormals || model.flags == (ModelHasNormals | ModelHasColors));
    // Flags are compared for equality, so any extra flag bit disables both normals and colours. A
    // model with colour flags but no colour table uses the single colour.
    const bool useColors = model.flags == (ModelHasNormals | ModelHasColors) && model.colors;
    return VertexPlacer{matWorld, turnNormals ? matNormal : nullptr, useColors, model.colors, color};
}

} // namespace

uint16_t Create3DScene(const char *name, uint16_t vertexLimit, uint8_t scope)
{
    // Any other scope is refused before the name lookup, even for a name that already exists.
    if (scope != SCOPE_GLOBAL && scope != SCOPE_STAGE)
        return SCENE3D_NONE;
    const HashMD5 hash = HashName(name);
    for (int32_t s = 0; s < SCENE3D_COUNT; ++s) {
        // An existing name returns its slot as it stands, keeping its first vertex limit and scope
        // whatever these arguments say.
        if (scenes3D[s].scope != SCOPE_NONE && memcmp(scenes3D[s].hash, hash.bytes, 16) == 0)
            return (uint16_t)s;
    }
    int32_t id = -1;
    for (int32_t s = 0; s < SCENE3D_COUNT && id < 0; ++s) {
        if (scenes3D[s].scope == SCOPE_NONE)
            id = s;
    }
    if (id < 0)
        return SCENE3D_NONE;
    if (vertexLimit == 0 || vertexLimit > SCENE3D_MAX_VERTICES)
        vertexLimit = SCENE3D_MAX_VERTICES;

    Scene3D &scene = scenes3D[id];
    memset(&scene, 0, sizeof(Scene3D));
    scene.vertexLimit = vertexLimit;
    scene.scope = scope;
    memcpy(scene.hash, hash.bytes, 16);
    scene.projectionShiftX = 8;
    scene.projectionShiftY = 8;
    AllocStorage(&scene.vertices, vertexLimit * (uint32_t)sizeof(SceneVertex), PoolStage, 1);
    AllocStorage(&scene.spareVertices, vertexLimit * (uint32_t)sizeof(SceneVertex), PoolStage, 1);
    // faceSizes holds vertexLimit bytes, one for each face up to that many.
    AllocStorage(&scene.faceSizes, vertexLimit, PoolStage, 1);
    AllocStorage(&scene.sortList, vertexLimit * (uint32_t)sizeof(FaceSortEntry), PoolStage, 1);
    // If any allocation fails, FreeScene frees the others and zeroes the slot, so the slot stays
    // free.
    if (!scene.vertices || !scene.spareVertices || !scene.faceSizes || !scene.sortList) {
        FreeScene(scene);
        return SCENE3D_NONE;
    }
    return (uint16_t)id;
}

void Clear3DScene(uint16_t sceneID)
{
    Scene3D *scene = SceneAt(sceneID);
    if (!scene)
        return;
    scene->vertexCount = 0;
    scene->faceCount = 0;
    // A free slot has a limit of 0 and null buffers, so nothing is written. The colour settings,
    // draw mode and projection shifts are kept.
    const size_t limit = scene->vertexLimit;
    if (scene->vertices)
        memset(scene->vertices, 0, limit * sizeof(SceneVertex));
    if (scene->spareVertices)
        memset(scene->spareVertices, 0, limit * sizeof(SceneVertex));
    if (scene->sortList)
        memset(scene->sortList, 0, limit * sizeof(FaceSortEntry));
    if (scene->faceSizes)
        memset(scene->faceSizes, 0, limit);
}

void Set3DSceneColorA(uint16_t sceneID, uint8_t r, uint8_t g, uint8_t b)
{
    // The colour setters also write into a free slot; Create3DScene's zeroing discards such values
    // when it claims that slot.
    if (Scene3D *scene = SceneAt(sceneID))
        SetChannels(scene->ambientLevel, r, g, b);
}

void Set3DSceneColorB(uint16_t sceneID, uint8_t r, uint8_t g, uint8_t b)
{
    if (Scene3D *scene = SceneAt(sceneID))
        SetChannels(scene->lightShift, r, g, b);
}

void Set3DSceneColorC(uint16_t sceneID, uint8_t r, uint8_t g, uint8_t b)
{
    if (Scene3D *scene = SceneAt(sceneID))
        SetChannels(scene->highlightShift, r, g, b);
}

void AddModelToScene(uint16_t modelID, uint16_t sceneID, uint8_t drawMode, const Matrix *matWorld,
                     const Matrix *matNormal, uint32_t color)
{
    const Model *model = UsableModel(modelID);
    Scene3D *scene = SceneWithRoom(model, sceneID, matWorld);
    if (!scene)
        return;
    // The first vertexCount model vertices are frame 0.
    const ModelVertex *frame = model->vertices;
    AppendFaces(*scene, *model, drawMode, PlacerFor(*model, matWorld, matNormal, color),
                [frame](uint16_t index) -> const ModelVertex & { return frame[index]; });
}

void AddMeshFrameToScene(uint16_t modelID, uint16_t sceneID, Animator *animator, uint8_t drawMode,
                         const Matrix *matWorld, const Matrix *matNormal, uint32_t color)
{
    const Model *model = UsableModel(modelID);
    Scene3D *scene = SceneWithRoom(model, sceneID, matWorld);
    if (!scene || !animator)
        return;
    const int32_t from = animator->frameID;
    // The target frame is the next one, or loopIndex after the animator's last frame: with a
    // frameCount of 4 and a frameID of 3, the vertices blend toward loopIndex.
    const int32_t to = from + 1 < animator->frameCount ? from + 1 : animator->loopIndex;
    if (from < 0 || from >= model->frameCount || to >= model->frameCount)
        return;

    const int32_t t = animator->timer;
    // Frame f's vertices start at f * vertexCount in the model's vertex array.
    const ModelVertex *a = &model->vertices[(size_t)from * model->vertexCount];
    const ModelVertex *b = &model->vertices[(size_t)to * model->vertexCount];
    // Each component moves from frame a toward frame b by timer / 256; a timer of 64 gives a
    // quarter of the way.
    auto blend = [t](int32_t p, int32_t q) { return p + MulShift8(t, q - p); };
    // This is one shared temporary. The lambda returns it by reference, and Place reads it before
    // the next index overwrites it, so AppendFaces must keep placing each vertex right after
    // fetching it.
    ModelVertex blended;
    AppendFaces(*scene, *model, drawMode, PlacerFor(*model, matWorld, matNormal, color),
                [&](uint16_t index) -> const ModelVertex & {
                    const ModelVertex &p = a[index], &q = b[index];
                    blended = {blend(p.x, q.x),    blend(p.y, q.y),    blend(p.z, q.z),
                               blend(p.nx, q.nx), blend(p.ny, q.ny), blend(p.nz, q.nz)};
                    return blended;
                });
}

void ReleaseStageScenes3D()
{
    for (Scene3D &scene : scenes3D) {
        // Free slots pass this test too and are simply zeroed again.
        if (scene.scope != SCOPE_GLOBAL)
            FreeScene(scene);
    }
}

void ReleaseAllScenes3D()
{
    for (Scene3D &scene : scenes3D)
        FreeScene(scene);
}

void ReleaseAll3DResources()
{
    ReleaseAllModels();
    ReleaseAllScenes3D();
}
