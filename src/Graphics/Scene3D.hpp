#pragma once
// 3D scenes: 32 named buffers of transformed model vertices grouped into faces, which game logic
// fills anew each frame (whole models, or one interpolated frame of their vertex animation) and
// draws from an entity's Draw callback.

#include <cstdint>

#include "KOBU/Matrix.hpp"
#include "KOBU/Scene3D.hpp"
#include "KOBU/Sprites.hpp"

constexpr int32_t SCENE3D_COUNT = 32;
constexpr uint16_t SCENE3D_NONE = 0xFFFF;
constexpr uint16_t SCENE3D_MAX_VERTICES = 16384;

extern Scene3D scenes3D[SCENE3D_COUNT];

// The slot holding the name (unchanged), else the lowest free slot with vertexLimit vertices (0
// or above 16384: 16384), both projection shifts 8 and both counters 0. 0xFFFF for a scope other
// than 1 or 2, a full table or buffers the stage pool cannot hold (the slot stays free then).
uint16_t Create3DScene(const char *name, uint16_t vertexLimit, uint8_t scope);
// Both counters 0 and the buffers zeroed. Scene ids of 32 or more change nothing, as in the three
// colour settings: ambient level (A), lit colour shift (B) and highlight shift (C) per channel.
void Clear3DScene(uint16_t sceneID);
void Set3DSceneColorA(uint16_t sceneID, uint8_t r, uint8_t g, uint8_t b);
void Set3DSceneColorB(uint16_t sceneID, uint8_t r, uint8_t g, uint8_t b);
void Set3DSceneColorC(uint16_t sceneID, uint8_t r, uint8_t g, uint8_t b);

// Appends the model's faces, frame 0 placed by matWorld (normals turned by matNormal when given
// and the model has normals alone or with colours), each vertex in color unless the model has
// normals and colours. The last model added decides the draw mode. Nothing is added for a bad id,
// a free model slot, a null matWorld or a scene without room for all of the model's indices.
void AddModelToScene(uint16_t modelID, uint16_t sceneID, uint8_t drawMode, const Matrix *matWorld,
                     const Matrix *matNormal, uint32_t color);
// The same with the animator's frame blended toward the next (or its loop frame) by timer / 256.
// Nothing is added for a null animator or a frame outside the model's frames.
void AddMeshFrameToScene(uint16_t modelID, uint16_t sceneID, Animator *animator, uint8_t drawMode,
                         const Matrix *matWorld, const Matrix *matNormal, uint32_t color);

// Draws the scene's faces from far to near on the current screen, with the current entity's alpha
// and ink effect. Nothing without a current entity or for a scene id of 32 or more.
void Draw3DScene(uint16_t sceneID);

// Frees every scene slot that is not global (stage change or full reset).
void ReleaseStageScenes3D();
// Frees every scene slot.
void ReleaseAllScenes3D();
// Frees every model and scene slot, for whatever empties the stage pool as a whole.
void ReleaseAll3DResources();
