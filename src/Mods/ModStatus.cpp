/*
 * Draws the mod loader's loading-screen panels and status lines around the current screen's
 * centre. Each status line is presented at once, after which the optional present hook is called.
 */
#include "Mods/ModStatus.hpp"

#include "Graphics/DevText.hpp"
#include "Graphics/Rectangles.hpp"
#include "Graphics/RenderDevice.hpp"
#include "Graphics/Screens.hpp"

void (*modLoaderPresentHook)() = nullptr;

Vector2 ModScreenCenter() { return currentScreen->center; }

void DrawModRect(Vector2 center, int32_t dx, int32_t dy, int32_t width, int32_t height, uint32_t colour)
{
    DrawRect(center.x + dx, center.y + dy, width, height, colour, 255, 0, 1);
}

void DrawModText(Vector2 center, const char *text, int32_t dy)
{
    DrawDevText(text, center.x, center.y + dy, DevTextCenter, 0xFFFFFF);
}

void PresentModScreen()
{
    CopyFrameBuffers();
    PresentFrame();
    if (modLoaderPresentHook)
        modLoaderPresentHook();
}

// The bar is 256 by 8 and starts 128 pixels left of the centre, so it is centred horizontally; the
// text sits at the same height.
void DrawModLoadStatus(const char *text)
{
    const Vector2 center = ModScreenCenter();
    DrawModRect(center, -128, 20, 256, 8, MOD_PANEL_COLOUR);
    DrawModText(center, text, 20);
    PresentModScreen();
}
