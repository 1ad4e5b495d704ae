#pragma once
// Stage values the stage files set and the stage loop, cameras and scripts read.

#include <cstdint>

namespace Legacy {

// Camera limits in stage pixels, and the limits the current ones move toward.
extern int32_t curXBoundary1, curXBoundary2, curYBoundary1, curYBoundary2;
extern int32_t newXBoundary1, newXBoundary2, newYBoundary1, newYBoundary2;
extern int32_t waterLevel;
// The stage pixel at the screen's top-left corner, written by the camera.
extern int32_t xScrollOffset, yScrollOffset;
// The act id of the current stage as a number ("Stage.ActNo").
extern int32_t actNumber;

namespace v3 {
// First byte of the stage's StageConfig.bin: the game's global object types are loaded.
extern int32_t loadGlobalScripts;
// Object types named by the game configuration.
extern int32_t globalObjectCount;
} // namespace v3

namespace v4 {
extern int32_t loadGlobalScripts;
extern int32_t globalObjectCount;
} // namespace v4

} // namespace Legacy
