#pragma once
// The cameras of the range tests and the on-screen queries built on them.

#include <cstdint>

#include "KOBU/Entity.hpp"

constexpr int32_t CAMERA_COUNT = 4;

struct CameraInfo {
    Vector2 *targetPos;    // followed at every camera update; may be null
    Vector2 position;      // 16.16
    Vector2 offset;        // 16.16 half extent added to the entities' ranges
    bool32 worldRelative;  // nonzero: the target is 16.16; zero: whole pixels
};

extern CameraInfo cameras[CAMERA_COUNT];
extern int32_t cameraCount;

// Engine table operations.
void ClearCameras();
void AddCamera(Vector2 *target, int32_t offsetX, int32_t offsetY, bool32 worldRelative);
bool32 CheckOnScreen(Entity *entity, Vector2 *range);
bool32 CheckPosOnScreen(Vector2 *position, Vector2 *range);

// Moves every camera with a target onto it.
void UpdateCameras();

// Range tests of one position against one camera (32-bit signed arithmetic that wraps).
bool CameraTestX(const CameraInfo &camera, int32_t x, int32_t rangeX);
bool CameraTestY(const CameraInfo &camera, int32_t y, int32_t rangeY);
bool CameraTestRadius(const CameraInfo &camera, Vector2 position, int32_t rangeX);
