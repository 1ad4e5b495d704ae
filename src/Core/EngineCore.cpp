/*
 * Defines the engine-wide state and the frame loop's run flag.
 */
#include "Core/EngineCore.hpp"

EngineCoreState engineCore;
int32_t engineRunning = 0;
