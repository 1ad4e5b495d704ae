/*
 * Storage for the stage globals, all zero at start; generations 3 and 4 keep separate script flags
 * and type counts.
 */
#include "Legacy/World/StageGlobals.hpp"

namespace Legacy {

int32_t curXBoundary1, curXBoundary2, curYBoundary1, curYBoundary2;
int32_t newXBoundary1, newXBoundary2, newYBoundary1, newYBoundary2;
int32_t waterLevel;
int32_t xScrollOffset, yScrollOffset;
int32_t actNumber;

namespace v3 {
int32_t loadGlobalScripts;
int32_t globalObjectCount;
} // namespace v3

namespace v4 {
int32_t loadGlobalScripts;
int32_t globalObjectCount;
} // namespace v4

} // namespace Legacy
