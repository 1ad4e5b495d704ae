#pragma once
// The game's title texts and the platform values, both handed to game logic through EngineInfo.

#include "KOBU/Types.hpp"

struct GameTitleInfo {
    char title[64];     // the window caption
    char subtitle[256];
    char version[16];
};

struct PlatformSettings {
    int32_t platform;
    int32_t language;
    int32_t region;
};

static_assert(sizeof(GameTitleInfo) == 336);
static_assert(offsetof(GameTitleInfo, subtitle) == 64 && offsetof(GameTitleInfo, version) == 320);
static_assert(sizeof(PlatformSettings) == 12);
