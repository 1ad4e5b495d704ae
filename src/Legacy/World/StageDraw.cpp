// A stage frame: the draw lists and the active layer slots in the generation's order, then the
// screen fade and the hitbox overlay.

#include "Legacy/World/Animations.hpp"
#include "Legacy/World/LayerDraw.hpp"
#include "Legacy/World/LayerDrawCommon.hpp"
#include "Legacy/World/ScreenValues.hpp"
#include "Legacy/World/Shapes.hpp"
#include "Legacy/World/StageGlobals.hpp"
#include "Legacy/World/StageLoop.hpp"

namespace Legacy {

namespace {

void SetWaterDrawPos()
{
    const int64_t position = (int64_t)waterLevel - yScrollOffset;
    waterDrawPos = position < 0 ? 0 : position > SCREEN_LINES ? SCREEN_LINES : (int32_t)position;
}

void DrawFade()
{
    // The fade covers the whole screen width and is drawn only while a fade mode is set.
    if (screenFade.fadeMode > 0)
        DrawRect(0, 0, screenWidth, SCREEN_LINES, screenFade.red, screenFade.green, screenFade.blue, screenFade.alpha);
}

// Steps of a frame: a draw list (0-7) or a layer slot (Slot + 0-3).
constexpr int32_t Slot = 16;

// A step below Slot draws that object list, and a step such as Slot + 2 draws layer slot 2.
void DrawSteps(const int32_t (&steps)[12], void (*drawList)(int32_t))
{
    for (int32_t step : steps) {
        if (step >= Slot)
            DrawLayerSlot(step - Slot);
        else
            drawList(step);
    }
}

} // namespace

// A slot with no drawable layer draws nothing, and so do layers of type LAYER_NOSCROLL or of any
// unknown type.
void DrawLayerSlot(int32_t slot)
{
    int32_t id = 0;
    const TileLayer *layer = DrawableLayer(slot, &id);
    if (!layer)
        return;
    switch (layer->Type) {
        case LAYER_HSCROLL: DrawHLineScrollLayer(slot); break;
        case LAYER_VSCROLL: DrawVLineScrollLayer(slot); break;
        case LAYER_3DFLOOR: Draw3DFloorLayer(slot); break;
        case LAYER_3DSKY: Draw3DSkyLayer(slot); break;
        default: break;
    }
}

void v3::DrawStage()
{
    // List 6 is drawn after list 7.
    static const int32_t steps[12] = {0, Slot + 0, 1, Slot + 1, 2, Slot + 2, 3, 4, Slot + 3, 5, 7, 6};
    SetWaterDrawPos();
    DrawSteps(steps, v3::DrawObjectList);
    DrawFade();
    DrawDebugHitboxes();
}

void v4::DrawStage()
{
    static const int32_t lowMidpoint[12] = {0, Slot + 0, 1, Slot + 1, 2, 3, 4, Slot + 2, Slot + 3, 5, 7, 6};
    static const int32_t midMidpoint[12] = {0, Slot + 0, 1, Slot + 1, 2, Slot + 2, 3, 4, Slot + 3, 5, 7, 6};
    SetWaterDrawPos();
    // Below 3, layer slot 2 moves after list 4 to sit beside slot 3. From 3 to 5 the order matches
    // generation 3. At 6 and above no lists or layers are drawn, only the fade and the hitboxes.
    if (stageMidPoint < 3)
        DrawSteps(lowMidpoint, v4::DrawObjectList);
    else if (stageMidPoint < 6)
        DrawSteps(midMidpoint, v4::DrawObjectList);
    DrawFade();
    DrawDebugHitboxes();
}

} // namespace Legacy
