// Game pads through SDL's game controller layer: SDL_GAMECONTROLLERCONFIG and
// SDL_GAMECONTROLLERCONFIG_FILE add mappings to its built-in database when it starts.

#include <cstring>

#include "Core/Log.hpp"
#include "Platform/SdlCore/SdlInput.hpp"

namespace Platform::Sdl {

namespace {

// One slot per pad index; a null controller marks the slot free. The instance is SDL's joystick
// instance id, which removal events name, and last keeps the previous read so ReadPad can number
// its packets.
struct OpenPad {
    SDL_GameController *controller = nullptr;
    SDL_JoystickID instance = -1;
    PadState last = {};
};

// The slot's position is the pad index ReadPad takes, 0 to PadCount - 1.
OpenPad openPads[PadCount];
bool padsStarted = false;

// SDL's y grows downwards, the pad records' upwards; -32768 turns into 32767.
int16_t Negate(int16_t value)
{
    return value == INT16_MIN ? INT16_MAX : (int16_t)-value;
}

// SDL gives triggers 0 to 32767; negatives clamp to 0 and the shift by 7 maps 32767 to 255, 16384
// to 128.
uint8_t TriggerByte(int16_t value)
{
    return (uint8_t)((value < 0 ? 0 : value) >> 7);
}

// ReadPad sets a bit for each pressed button listed here; a controller button missing from this
// table never shows in the pad state.
constexpr struct {
    SDL_GameControllerButton button;
    uint16_t bit;
} padButtonBits[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadDpadUp},          {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadDpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadDpadLeft},      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadDpadRight},
    {SDL_CONTROLLER_BUTTON_START, PadStart},             {SDL_CONTROLLER_BUTTON_BACK, PadBack},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadLeftStick},     {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadRightStick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadLeftShoulder}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadRightShoulder},
    {SDL_CONTROLLER_BUTTON_A, PadA},                     {SDL_CONTROLLER_BUTTON_B, PadB},
    {SDL_CONTROLLER_BUTTON_X, PadX},                     {SDL_CONTROLLER_BUTTON_Y, PadY},
};

// Takes a device index, not an instance id. A controller already open is skipped, so repeated
// announcements and OpenWaitingPads cannot open it twice. Otherwise it goes into the lowest free
// slot; with every slot taken, nothing happens and it stays in SDL's list for a later
// OpenWaitingPads.
void OpenPadAt(int32_t deviceIndex)
{
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    int32_t free = -1;
    for (int32_t p = 0; p < PadCount; ++p) {
        if (openPads[p].controller && openPads[p].instance == instance)
            return; // announced twice
        if (!openPads[p].controller && free < 0)
            free = p;
    }
    if (free < 0)
        return;
    SDL_GameController *controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        PrintLog(LogNormal, "Game pad %d could not be opened: %s", (int)deviceIndex, SDL_GetError());
        return;
    }
    openPads[free].controller = controller;
    // The id is read back from the opened joystick so it matches the instance ids that removal
    // events carry.
    openPads[free].instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // Clearing last makes the new pad's packet numbers start over.
    openPads[free].last = PadState();
}

void ClosePad(OpenPad &pad)
{
    if (pad.controller)
        SDL_GameControllerClose(pad.controller);
    // Resetting the whole slot frees it and clears its instance and last state.
    pad = OpenPad();
}

// A controller that came while every index was taken waits in SDL's device list: it is opened
// once an index frees.
void OpenWaitingPads()
{
    // Already open controllers are skipped by OpenPadAt, so only waiting ones take freed slots, in
    // device-index order.
    const int32_t count = SDL_NumJoysticks();
    for (int32_t deviceIndex = 0; deviceIndex < count; ++deviceIndex) {
        if (SDL_IsGameController(deviceIndex))
            OpenPadAt(deviceIndex);
    }
}

} // namespace

bool StartPads()
{
    if (padsStarted)
        return true;
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        PrintLog(LogNormal, "Game pads are not available: %s", SDL_GetError());
        return false;
    }
    padsStarted = true;
    return true;
}

void StopPads()
{
    for (OpenPad &pad : openPads)
        ClosePad(pad);
    // The subsystem is quit only if this code started it, keeping SDL's start and stop counts
    // balanced.
    if (padsStarted)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    padsStarted = false;
}

bool HandlePadEvent(const SDL_Event &event)
{
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // For this event, which is a device index.
        OpenPadAt(event.cdevice.which);
        return true;
    }
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        for (OpenPad &pad : openPads) {
            if (pad.controller && pad.instance == event.cdevice.which)
                ClosePad(pad);
        }
        // Runs even when the removed controller held no slot; a freed slot goes to a waiting
        // controller.
        OpenWaitingPads();
        return true;
    }
    return false;
}

bool ReadPad(int32_t index, PadState *state)
{
    if (index < 0 || index >= PadCount)
        return false;
    OpenPad &pad = openPads[index];
    // A pad SDL still has open but reports detached reads as absent until its removal event closes
    // the slot.
    if (!pad.controller || !SDL_GameControllerGetAttached(pad.controller))
        return false;

    SDL_GameController *controller = pad.controller;
    PadState read = {};
    for (const auto &entry : padButtonBits) {
        if (SDL_GameControllerGetButton(controller, entry.button))
            read.buttons |= entry.bit;
    }
    read.thumbLX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    read.thumbLY = Negate(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
    read.thumbRX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTX);
    read.thumbRY = Negate(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTY));
    read.leftTrigger = TriggerByte(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    read.rightTrigger = TriggerByte(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    // The old number is copied in first so the comparison sees only changes to buttons, sticks and
    // triggers; each changed read adds one, an unchanged read keeps the number.
    read.packetNumber = pad.last.packetNumber;
    if (memcmp(&read, &pad.last, sizeof(read)) != 0)
        read.packetNumber++;
    pad.last = read;
    *state = read;
    return true;
}

} // namespace Platform::Sdl
