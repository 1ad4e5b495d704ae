#pragma once
// What the legacy drawing targets share: trigonometry and ink tables, a legacy frame of the given
// width as the current screen, and a pixel pool full of a pattern (once per process), so that the
// blits read real pixels wherever an input sends them.

#include <cstdint>

#include "Core/MathTables.hpp"
#include "Graphics/Screens.hpp"
#include "Legacy/World/ScreenValues.hpp"
#include "Legacy/World/SpriteDraw.hpp"
#include "Legacy/World/Sprites.hpp"

inline void PrepareLegacyDrawing(int32_t screenWidth)
{
    static bool prepared = false;
    if (!prepared) {
        prepared = true;
        BuildTrigTables();
        Legacy::GenerateBlendTables();
        for (int32_t i = 0; i < Legacy::GFX_POOL_SIZE; ++i)
            Legacy::graphicData[i] = (uint8_t)(i * 2654435761u >> 24);
    }
    Legacy::SetScreenValues(screenWidth);
    currentScreen = &screens[0];
    Legacy::ClearSpriteSheets();
}
