/*
 * Defines the live video settings with their start-up values (a 424 by 240 window and picture at
 * 60 frames per second, full brightness), the zeroed saved copy and the cleared changed flag.
 */
#include "Graphics/VideoSettings.hpp"

VideoSettings videoSettings = {
    .windowed = 1,
    .border = 0,
    .exclusiveFS = 1,
    .vsync = 1,
    .tripleBuffering = 0,
    .shaderSupport = 1,
    .fsWidth = 0,
    .fsHeight = 0,
    .refreshRate = 60,
    .winWidth = 424,
    .winHeight = 240,
    .pixWidth = 424,
    .pixHeight = 240,
    .windowState = 0,
    .screenShader = 0,
    .screenCount = 1,
    .dimTimer = 0,
    .dimLimit = 0,
    .dimMax = 1.0f,
    .dimPercent = 1.0f,
    .viewScaleX = 0.0f,
    .viewScaleY = 0.0f,
    .viewOffsetX = 0.0f,
    .viewOffsetY = 0.0f,
};

VideoSettings videoSettingsStore = {};
int32_t settingsChanged = 0;
