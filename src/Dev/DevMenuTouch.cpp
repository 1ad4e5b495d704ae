// Touches into menu buttons: the left half moves up and down, the top right goes back, the bottom
// right starts (plain lists) or changes a value (left of the last quarter lowers, inside it raises).

#include "Dev/DevMenu.hpp"
#include "Graphics/Screens.hpp"
#include "Input/Controllers.hpp"

namespace {

uint8_t touchFrame = 0;

void PressOnce(InputState &button)
{
    if (!button.down)
        button.press = 1;
    button.down = 1;
}

void Hold(InputState &button)
{
    button.press = 1;
    button.down = 1;
}

} // namespace

void DevMenuTouchInput(int32_t mode)
{
    const uint8_t frame = touchFrame++;
    ControllerState &pad = controllers[0];
    const bool valueHeld = mode == 0 ? pad.keyStart.down : (pad.keyLeft.down || pad.keyRight.down);
    if (valueHeld || pad.keyUp.down || pad.keyDown.down)
        return;

    const ScreenBuffer &screen = screens[0];
    const int32_t cx = screen.center.x;
    const int32_t cy = screen.center.y;
    const int32_t count = touchStates.count < 16 ? touchStates.count : 16;
    for (int32_t t = 0; t < count; ++t) {
        if (!touchStates.down[t])
            continue;
        const int32_t x = (int32_t)(touchStates.x[t] * (float)screen.size.x);
        const int32_t y = (int32_t)(touchStates.y[t] * (float)screen.size.y);
        if (x == cx)
            continue;
        const bool bottomRight = x > cx && y > cy;
        if ((frame & 7) != 0 && !(mode == 2 && bottomRight))
            continue;

        if (x < cx)
            Hold(y > cy ? pad.keyDown : pad.keyUp);
        else if (!bottomRight)
            PressOnce(pad.keyB);
        else if (mode == 0)
            PressOnce(pad.keyStart);
        else
            PressOnce(x * 4 >= screen.size.x * 3 ? pad.keyRight : pad.keyLeft);
        return;
    }
}
