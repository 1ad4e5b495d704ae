#pragma once
// The model table: 256 polygon models with vertex animation, read from "MDL" files under
// "Data/Meshes/", and the call that points an animator at a model's animation.
//
// Model file (little-endian): "MDL" and a zero byte; u8 flags (1 normals, 2 texture coordinates,
// 4 colours); u8 vertices per face; u16 vertexCount; u16 frameCount; with flag 2, vertexCount pairs
// of float u, v; with flag 4, vertexCount u32 colours 0x00RRGGBB; u16 indexCount and the u16
// indices; then frame after frame, vertex after vertex, float x, y, z and with flag 1 nx, ny, nz.
// Positions are kept as float * 256, normals as float * 65536, truncated toward zero.

#include <cstdint>

#include "KOBU/Scene3D.hpp"
#include "KOBU/Sprites.hpp"

constexpr int32_t MODEL_COUNT = 256;
constexpr uint16_t MODEL_NONE = 0xFFFF;

extern Model models[MODEL_COUNT];

// The slot holding "Data/Meshes/<name>" (nothing read, its scope kept), else the lowest free slot
// filled from that file. 0xFFFF for a scope other than 1 or 2, a path over 255 characters, a full
// table, a file that does not open or lacks the signature, and for a malformed file (face size 0,
// counts past the file or the pool, an index not below vertexCount); the slot stays free then.
uint16_t LoadMesh(const char *name, uint8_t scope);

// Points the animator at the model's vertex animation (frames becomes the no-table marker, the
// duration 256). Nothing for a null animator, or when the model is set already and forceApply is 0;
// a modelID of 256 or more only clears the animator's frames.
void SetModelAnimation(uint16_t modelID, Animator *animator, int16_t speed, uint8_t loopIndex, bool32 forceApply,
                       int16_t frameID);

// The slot's model when it holds one that can be added to a scene, else null.
const Model *UsableModel(uint16_t modelID);

// Frees every model slot that is not global (stage change or full reset).
void ReleaseStageModels();
// Frees every model slot.
void ReleaseAllModels();
