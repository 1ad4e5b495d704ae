#include "Scene/DebugHitboxes.hpp"

int32_t showHitboxes = 0;
int32_t debugHitboxCount = 0;
