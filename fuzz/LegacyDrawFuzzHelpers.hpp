#pragma once
// What the legacy drawing targets share: trigonometry and ink tables, a legacy frame of the given
// width as the current screen, and a pixel pool full of a pattern (once per process), so that the
// blits read real pixels wherever an input sends them. The interpreter targets' extreme-operand
// mode also draws with sheets, script frames, an animation file and a font in place, and checks
// that no screen pixel outside the legacy frame changed.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "FuzzSupport.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/Animations.hpp"
#include "Legacy/World/FrameDraw.hpp"
#include "Legacy/World/TextMenus.hpp"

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

// What every screen pixel outside the legacy frame holds while a drawing run is checked.
constexpr uint16_t OutsideFrame = 0x5A5A;

// The end of the legacy frame in the current screen's pixels.
inline uint16_t *LegacyFrameEnd() { return screens[0].pixels + (int64_t)Legacy::FramePitch() * Legacy::SCREEN_LINES; }

// The world of drawing statements for object types 1 to 4: a frame of the given width in screen 0,
// every other screen pixel OutsideFrame; palette banks of colours neither 0 nor OutsideFrame;
// sheet 0 the pool's first 2 MiB (2048 x 1024), sheet 1 a 64 x 64 sheet at the pool's very end; 64
// script frames of 32 x 32 pixels from 0; an animation file of two animations (mirrored and
// turned) of one frame; a font of 8 x 8 characters. Type t draws from sheet t & 1.
inline void PrepareScriptDrawing(int32_t screenWidth)
{
    using namespace Legacy;
    PrepareLegacyDrawing(screenWidth);
    for (ScreenBuffer &screen : screens)
        std::fill_n(screen.pixels, SCREEN_PIXEL_CAPACITY, OutsideFrame);
    std::fill(screens[0].pixels, LegacyFrameEnd(), (uint16_t)0);
    for (int32_t b = 0; b < PALETTE_BANK_COUNT; ++b) {
        for (int32_t i = 0; i < PALETTE_BANK_SIZE; ++i)
            palettes.banks[b][i] = (uint16_t)(0x8000 | b << 8 | i); // never 0 or OutsideFrame
    }
    surfaces[0] = {"Data/Sprites/Fuzz0.gif", 1024, 2048, 11, 0};
    surfaces[1] = {"Data/Sprites/Fuzz1.gif", 64, 64, 6, GFX_POOL_SIZE - 64 * 64};
    ClearAnimationData();
    scriptFrameCount = 64;
    for (int32_t k = 0; k < scriptFrameCount; ++k)
        scriptFrames[k] = {k * 8, k, 32, 32, -16, -16, 0};
    animationFileList[0] = {"Fuzz.ani", 2, 0, 0};
    animFileCount = 1;
    animationList[0] = {"Mirrored", 1, 0, 0, ROTSTYLE_NONE, 0};
    animationList[1] = {"Turned", 1, 0, 0, ROTSTYLE_FULL, 0};
    animationCount = 2;
    animFrames[0] = {0, 0, 24, 24, -12, -12, 0, 0};
    animFrameCount = 1;
    for (int32_t c = 0; c < 128; ++c)
        fontCharacters[c] = {c, (int16_t)(c * 8), 0, 8, 8, 0, 0, 8};
}

// Gives an object type the sheet, frames and animation file of PrepareScriptDrawing.
template <typename ObjectScript>
void UseScriptDrawing(ObjectScript &script, int32_t type)
{
    script.spriteSheetID = type & 1;
    script.frameListOffset = 0;
    script.animFile = &Legacy::animationFileList[0];
}

// After the runs: no screen pixel outside the legacy frame changed.
inline void CheckOutsideFrame()
{
    const auto untouched = [](const uint16_t *from, const uint16_t *to) {
        return std::all_of(from, to, [](uint16_t p) { return p == OutsideFrame; });
    };
    bool clean = untouched(LegacyFrameEnd(), screens[0].pixels + SCREEN_PIXEL_CAPACITY);
    for (int32_t s = 1; s < SCREEN_COUNT; ++s)
        clean = clean && untouched(screens[s].pixels, screens[s].pixels + SCREEN_PIXEL_CAPACITY);
    FuzzCheck(clean, "no screen pixel outside the legacy frame changed");
}
