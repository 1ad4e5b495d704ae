/*
 * Loads mesh files into the fixed table models and returns slot numbers as model IDs. LoadMesh
 * builds the path under Data/Meshes and returns the slot already holding that path's hash.
 * Otherwise it checks the signature and has ReadModelFile fill the first free slot, with buffers
 * from the stage storage pool; a failed read frees the slot again. SetModelAnimation points an
 * Animator at a model, UsableModel checks a slot before it is used, and ReleaseStageModels empties
 * every slot not of global scope while ReleaseAllModels empties all of them.
 */
#include "Graphics/Models.hpp"

#include <cstdio>
#include <cstring>

#include "Core/ByteOrder.hpp"
#include "Core/DataFile.hpp"
#include "Core/Hash.hpp"
#include "Core/Log.hpp"
#include "Core/Storage.hpp"
#include "Graphics/FixedPoint.hpp"

Model models[MODEL_COUNT];

namespace {

constexpr uint8_t ModelSignature[4] = {'M', 'D', 'L', 0};

void FreeModel(Model &model)
{
    // Each buffer goes back to storage only if it was taken; the memset then clears counts, hash
    // and scope together.
    if (model.vertices)
        FreeStorage(&model.vertices);
    if (model.texCoords)
        FreeStorage(&model.texCoords);
    if (model.colors)
        FreeStorage(&model.colors);
    if (model.indices)
        FreeStorage(&model.indices);
    memset(&model, 0, sizeof(Model));
}

int32_t FindModel(const HashMD5 &hash)
{
    for (int32_t m = 0; m < MODEL_COUNT; ++m) {
        // Empty slots are skipped; the hash is of the whole path LoadMesh builds, so the same name
        // always finds the same slot.
        if (models[m].scope != SCOPE_NONE && memcmp(models[m].hash, hash.bytes, 16) == 0)
            return m;
    }
    return -1;
}

int32_t FirstFreeModel()
{
    for (int32_t m = 0; m < MODEL_COUNT; ++m) {
        if (models[m].scope == SCOPE_NONE)
            return m;
    }
    return -1;
}

int32_t ScaledFloatAt(const uint8_t *bytes, float scale)
{
    // The four bytes are read little-endian and their bits reinterpreted as a float through
    // memcpy, then scaled. Example: 1.5f with scale 256 gives 384.
    const uint32_t bits = LoadLE32(bytes);
    float value;
    memcpy(&value, &bits, 4);
    return TruncateToInt32((double)(value * scale));
}

// A block of the stage pool for a buffer of count items of size bytes, or false when it cannot be
// had (more than the pool holds, or no room).
template <typename T>
bool AllocModelBuffer(T **owner, uint64_t count, uint64_t size)
{
    // The product is taken in 64 bits, so large counts from a file do not wrap before the pool
    // check; zero bytes succeeds without touching owner, which stays null in a zeroed model.
    const uint64_t bytes = count * size;
    if (bytes == 0)
        return true;
    // Checked before the cast to uint32_t in the call below, so an oversize request is refused
    // rather than truncated.
    if (bytes > storagePoolSizes[PoolStage])
        return false;
    AllocStorage(owner, (uint32_t)bytes, PoolStage, 1);
    return *owner != nullptr;
}

// Reads the body of a model file, after the signature, into model (which holds hash and scope).
// False, with a log line, when the file breaks the format.
bool ReadModelFile(OpenFileState *file, Model &model, const char *path)
{
    // A negative size counts as 0, so any model then fails the length check.
    const uint64_t fileSize = file->size > 0 ? (uint64_t)file->size : 0;
    uint8_t header[6];
    if (ReadBytes(file, header, 6) != 6) {
        PrintLog(LogNormal, "ERROR: model file %s ends in its header", path);
        return false;
    }
    // Header layout: flags, vertices per face, then the vertex count and frame count as
    // little-endian 16-bit values.
    model.flags = header[0];
    model.faceVertexCount = header[1];
    model.vertexCount = (uint16_t)(header[2] | (header[3] << 8));
    model.frameCount = (uint16_t)(header[4] | (header[5] << 8));
    if (model.faceVertexCount == 0) {
        PrintLog(LogNormal, "ERROR: model file %s has faces of 0 vertices", path);
        return false;
    }

    const uint64_t vertexCount = model.vertexCount;
    const uint64_t texCoordBytes = model.flags & ModelHasTexCoords ? vertexCount * 8 : 0;
    const uint64_t colorBytes = model.flags & ModelHasColors ? vertexCount * 4 : 0;
    const uint64_t vertexBytes = model.flags & ModelHasNormals ? 24 : 12;
    const uint64_t frameBytes = (uint64_t)model.frameCount * vertexCount * vertexBytes;
    // Everything but the indices, whose count comes later: signature, header, the per-vertex
    // arrays, the index count and the frames.
    uint64_t needed = 10 + texCoordBytes + colorBytes + 2 + frameBytes;
    // Checked before any allocation, so a file with inflated counts takes no pool space. Example:
    // 100 vertices, 2 frames, texture coordinates, no colours or normals: 10 + 800 + 0 + 2 + 2 *
    // 100 * 12 = 3212 bytes.
    if (needed > fileSize) {
        PrintLog(LogNormal, "ERROR: model file %s is shorter than its counts say", path);
        return false;
    }

    if (!AllocModelBuffer(&model.vertices, (uint64_t)model.frameCount * vertexCount, sizeof(ModelVertex)) ||
        (texCoordBytes && !AllocModelBuffer(&model.texCoords, vertexCount, 8)) ||
        (colorBytes && !AllocModelBuffer(&model.colors, vertexCount, 4))) {
        PrintLog(LogNormal, "ERROR: no room for model file %s", path);
        return false;
    }
    // File order after the header: texture coordinates, colours, index count, indices, then
    // frames.
    if (texCoordBytes)
        ReadBytes(file, model.texCoords, (int32_t)texCoordBytes);
    if (colorBytes) {
        ReadBytes(file, model.colors, (int32_t)colorBytes);
        // Colours are converted in place from little-endian byte order.
        for (uint64_t v = 0; v < vertexCount; ++v)
            model.colors[v] = LoadLE32((const uint8_t *)&model.colors[v]);
    }

    uint8_t countBytes[2];
    ReadBytes(file, countBytes, 2);
    model.indexCount = LoadLE16(countBytes);
    // The second check adds two bytes per index to the running total.
    needed += (uint64_t)model.indexCount * 2;
    if (needed > fileSize) {
        PrintLog(LogNormal, "ERROR: model file %s is shorter than its counts say", path);
        return false;
    }
    if (!AllocModelBuffer(&model.indices, model.indexCount, 2)) {
        PrintLog(LogNormal, "ERROR: no room for model file %s", path);
        return false;
    }
    if (model.indexCount)
        ReadBytes(file, model.indices, model.indexCount * 2);
    // Each index is converted in place and must name a vertex, since drawing reads positions
    // through it; the first bad index fails the whole load.
    for (uint32_t i = 0; i < model.indexCount; ++i) {
        model.indices[i] = LoadLE16((const uint8_t *)&model.indices[i]);
        if (model.indices[i] >= model.vertexCount) {
            PrintLog(LogNormal, "ERROR: model file %s has index %u past its %u vertices", path, model.indices[i],
                     model.vertexCount);
            return false;
        }
    }

    const uint64_t total = (uint64_t)model.frameCount * vertexCount;
    // Frames lie one after another, frameCount times vertexCount records of 12 bytes, or 24 with
    // normals; positions keep 8 fraction bits and normals 16.
    for (uint64_t v = 0; v < total; ++v) {
        uint8_t bytes[24];
        if (ReadBytes(file, bytes, (int32_t)vertexBytes) != (int32_t)vertexBytes) {
            PrintLog(LogNormal, "ERROR: model file %s ends in its frames", path);
            return false;
        }
        ModelVertex &vertex = model.vertices[v];
        vertex.x = ScaledFloatAt(bytes, 256.0f);
        vertex.y = ScaledFloatAt(bytes + 4, 256.0f);
        vertex.z = ScaledFloatAt(bytes + 8, 256.0f);
        if (model.flags & ModelHasNormals) {
            vertex.nx = ScaledFloatAt(bytes + 12, 65536.0f);
            vertex.ny = ScaledFloatAt(bytes + 16, 65536.0f);
            vertex.nz = ScaledFloatAt(bytes + 20, 65536.0f);
        }
    }
    return true;
}

} // namespace

uint16_t LoadMesh(const char *name, uint8_t scope)
{
    // Only global and stage scope are loaded; any other scope returns MODEL_NONE.
    if (scope != SCOPE_GLOBAL && scope != SCOPE_STAGE)
        return MODEL_NONE;
    char path[0x100];
    const int32_t length = snprintf(path, sizeof(path), "Data/Meshes/%s", name ? name : "");
    // A name too long for the 256-byte path is refused rather than loaded under a cut-off path.
    if (length < 0 || length >= (int32_t)sizeof(path))
        return MODEL_NONE;
    const HashMD5 hash = HashName(path);
    const int32_t existing = FindModel(hash);
    // A repeat load of the same path returns its slot without reading the file, whatever scope is
    // asked for.
    if (existing >= 0)
        return (uint16_t)existing;
    const int32_t id = FirstFreeModel();
    if (id < 0)
        return MODEL_NONE;

    OpenFileState file = {};
    if (!OpenFile(&file, path, FileModeRead))
        return MODEL_NONE;
    uint8_t signature[4] = {};
    // A wrong signature returns before the slot is touched, so the free slot stays free.
    if (ReadBytes(&file, signature, 4) != 4 || memcmp(signature, ModelSignature, 4) != 0) {
        CloseFile(&file);
        return MODEL_NONE;
    }

    Model &model = models[id];
    // Scope and hash are set before reading, so after a failure FreeModel must release the partial
    // buffers and clear the slot.
    memset(&model, 0, sizeof(Model));
    model.scope = scope;
    memcpy(model.hash, hash.bytes, 16);
    const bool read = ReadModelFile(&file, model, path);
    CloseFile(&file);
    if (!read) {
        FreeModel(model);
        return MODEL_NONE;
    }
    return (uint16_t)id;
}

void SetModelAnimation(uint16_t modelID, Animator *animator, int16_t speed, uint8_t loopIndex, bool32 forceApply,
                       int16_t frameID)
{
    if (!animator)
        return;
    if (modelID >= MODEL_COUNT) {
        animator->frames = nullptr;
        return;
    }
    // Asking again for the model already set keeps the animator's frame and timer unless
    // forceApply is set.
    if (animator->animationID == (int16_t)modelID && !forceApply)
        return;
    // The animator restarts at frameID with timer 0 and the model's frame count; prevAnimationID
    // is saved before animationID is replaced at the end.
    animator->frames = ANIMATOR_NO_TABLE;
    animator->timer = 0;
    animator->frameID = frameID;
    animator->frameCount = (int16_t)models[modelID].frameCount;
    animator->speed = speed;
    animator->prevAnimationID = animator->animationID;
    animator->frameDuration = 256;
    animator->loopIndex = loopIndex;
    animator->animationID = (int16_t)modelID;
}

const Model *UsableModel(uint16_t modelID)
{
    if (modelID >= MODEL_COUNT)
        return nullptr;
    const Model *model = &models[modelID];
    // Empty slots and models with 0 vertices per face are refused.
    if (model->scope == SCOPE_NONE || model->faceVertexCount == 0)
        return nullptr;
    // Indices need frame 0 to read positions from.
    if (model->indexCount && (!model->indices || !model->vertices || !model->frameCount))
        return nullptr;
    return model;
}

void ReleaseStageModels()
{
    // Empty slots also go through FreeModel; with no buffers it only clears them again.
    for (Model &model : models) {
        if (model.scope != SCOPE_GLOBAL)
            FreeModel(model);
    }
}

void ReleaseAllModels()
{
    for (Model &model : models)
        FreeModel(model);
}
