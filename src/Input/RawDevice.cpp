/*
 * Connects HID game pads to input devices through game-pad maps. InitHIDDevices lists the system's
 * pads, drops devices whose pads vanished, relists devices of known pads and creates devices for
 * new ones, rebuilding rawDevices. Each frame ReadRawInputReports reads one report per open handle
 * and decodes it into every device on that handle. UpdateInput then turns the decoded word and
 * axes into button bytes, and ProcessInput ORs them into a controller record. A destroyed device
 * takes itself out of rawDevices.
 */
#include "Input/RawDevice.hpp"

#include "Core/Log.hpp"
#include "Platform/PlatformInput.hpp"

InputDeviceRaw *rawDevices[InputDeviceMax] = {};
int32_t rawDeviceCount = 0;
int32_t rawInputRegistered = 0;

namespace {

// A report can address any byte a map offset reaches (bit offsets up to 32767).
enum { HidPadListMax = 32, HidReportMax = 4096 };

// The order of the decoded axis values, used as indices into axes.
enum RawAxis { AxisTriggerL, AxisTriggerR, AxisStickLH, AxisStickLV, AxisStickRV, AxisStickRH };
// Indices of the button bytes after the twelve controller buttons, in the order of
// extraButtonMasks.
enum RawButtonByte { BumperL = 12, BumperR, StickPressL, StickPressR, TriggerPressL, TriggerPressR };

// Masks of the button bytes after the twelve controller buttons.
constexpr uint32_t extraButtonMasks[6] = {MaskLeftBumper,  MaskRightBumper, MaskLeftStick,
                                          MaskRightStick, MaskLeftTrigger, MaskRightTrigger};

void AppendRawDevice(InputDeviceRaw *device)
{
    // Past InputDeviceMax, further devices are not listed and get no reports.
    if (rawDeviceCount < InputDeviceMax)
        rawDevices[rawDeviceCount++] = device;
}

bool HandleListed(uint32_t handle, const Platform::HidPad *pads, int32_t count)
{
    for (int32_t p = 0; p < count; ++p) {
        if (pads[p].handle == handle)
            return true;
    }
    return false;
}

// Removes the device of every pad that is no longer there (all of them, in one pass).
void RemoveVanishedPads(const Platform::HidPad *pads, int32_t count)
{
    // d stays put after a removal, so the next check reads whatever now sits at index d. The API
    // value in the upper 16 bits picks out HID devices.
    for (int32_t d = 0; d < inputDeviceCount;) {
        InputDevice *device = inputDevices[d];
        if ((device->gamePadType >> 16) == InputAPIRaw
            && !HandleListed(((InputDeviceRaw *)device)->handle, pads, count)) {
            RemoveInputDevice(device);
            continue;
        }
        ++d;
    }
}

// Adds a device for every game-pad map naming the pad's product.
void AddMappedPad(const Platform::HidPad &pad, uint32_t id)
{
    // A null map table adds nothing.
    for (int32_t m = 0; m < gamePadMappingCount && gamePadMappings; ++m) {
        const GamePadMapping &mapping = gamePadMappings[m];
        if (mapping.productID != pad.productID)
            continue;
        InputDeviceRaw *device = (InputDeviceRaw *)AddInputDevice(new InputDeviceRaw(), id,
                                                                  (InputAPIRaw << 16) | 0x200 | mapping.type);
        // A device that AddInputDevice did not take is given no handle and is not listed for
        // reports.
        if (!device)
            continue;
        device->handle = pad.handle;
        for (int32_t e = 0; e < GamePadMappingEntryCount; ++e)
            device->entries[e] = mapping.entries[e];
        PrintLog(LogNormal, "%s Detected - Vendor ID: %x ProductID: %x", mapping.name, (unsigned)pad.vendorID,
                 (unsigned)pad.productID);
        AppendRawDevice(device);
    }
}

} // namespace

InputDeviceRaw::~InputDeviceRaw()
{
    // Reports must never reach a destroyed device.
    int32_t kept = 0;
    // Compacts the list in place and keeps the order of the others; the freed tail is nulled.
    for (int32_t r = 0; r < rawDeviceCount; ++r) {
        if (rawDevices[r] != this)
            rawDevices[kept++] = rawDevices[r];
    }
    for (int32_t r = kept; r < rawDeviceCount; ++r)
        rawDevices[r] = nullptr;
    rawDeviceCount = kept;
}

void InputDeviceRaw::UpdateInput()
{
    prevButtonMasks = buttonMasks;
    // inputFlags is the word decoded from the last report. Without a new report the same word
    // repeats, so a held button counts no new press.
    buttonMasks = inputFlags;
    CountPresses(buttonMasks & ~prevButtonMasks);
    for (int32_t b = 0; b < ControllerButtonCount; ++b)
        buttons[b] = (buttonMasks & controllerButtonMasks[b]) ? 1 : 0;
    for (int32_t b = 0; b < 6; ++b)
        buttons[ControllerButtonCount + b] = (buttonMasks & extraButtonMasks[b]) ? 1 : 0;
    ProcessInput(0);
}

void InputDeviceRaw::ProcessInput(int32_t controllerID)
{
    ControllerState &controller = controllers[controllerID];
    for (int32_t b = 0; b < ControllerButtonCount; ++b)
        (controller.*controllerButtons[b]).press |= buttons[b];
    SetStickInput(stickL[controllerID], buttons[StickPressL], axes[AxisStickLH], axes[AxisStickLV]);
    SetStickInput(stickR[controllerID], buttons[StickPressR], axes[AxisStickRH], axes[AxisStickRV]);

    TriggerState &left = triggerL[controllerID];
    left.keyBumper.press |= buttons[BumperL];
    left.keyTrigger.press |= buttons[TriggerPressL];
    // Bumper and trigger deltas both take the trigger axis.
    left.bumperDelta = left.triggerDelta = axes[AxisTriggerL];
    TriggerState &right = triggerR[controllerID];
    right.keyBumper.press |= buttons[BumperR];
    right.keyTrigger.press |= buttons[TriggerPressR];
    right.bumperDelta = right.triggerDelta = axes[AxisTriggerR];
}

void RegisterRawInputPads()
{
    if (!Platform::StartInputDevices())
        PrintLog(LogNormal, "Unable to Register HID Device.");
    rawInputRegistered = 1;
    InitHIDDevices();
}

void InitHIDDevices()
{
    if (!rawInputRegistered)
        return;
    // The list is rebuilt from scratch. If listing fails below, it stays empty and no report
    // reaches any device until the next successful call.
    rawDeviceCount = 0;
    // Static storage, shared by every call.
    static Platform::HidPad pads[HidPadListMax];
    int32_t count = Platform::ListHidPads(pads, HidPadListMax);
    if (count < 0) {
        PrintLog(LogNormal, "Could not get Input Device Count.");
        return;
    }
    // The pad list holds at most HidPadListMax entries, so a larger count is cut down.
    if (count > HidPadListMax)
        count = HidPadListMax;

    RemoveVanishedPads(pads, count);

    for (int32_t p = 0; p < count; ++p) {
        const uint32_t id = InputDeviceID(pads[p].name);
        bool listed = false;
        // Every device of a known pad gets its reports again (a pad two maps name has two).
        for (int32_t d = 0; d < inputDeviceCount; ++d) {
            if (inputDevices[d]->id == id && (inputDevices[d]->gamePadType >> 16) == InputAPIRaw) {
                AppendRawDevice((InputDeviceRaw *)inputDevices[d]);
                listed = true;
            }
        }
        if (!listed)
            AddMappedPad(pads[p], id);
    }
    PrintLog(LogNormal, "Total HID GamePad Count: %d", (int)rawDeviceCount);
}

void ReadRawInputReport(uint32_t handle, const uint8_t *report, int32_t size)
{
    for (int32_t r = 0; r < rawDeviceCount; ++r) {
        InputDeviceRaw *device = rawDevices[r];
        if (device->handle == handle)
            DecodeHidReport(device->entries, report, size, &device->inputFlags, device->axes);
    }
}

void ReadRawInputReports()
{
    uint8_t report[HidReportMax];
    for (int32_t r = 0; r < rawDeviceCount; ++r) {
        const uint32_t handle = rawDevices[r]->handle;
        bool seen = false;
        // A handle already read for an earlier entry is skipped, so each handle is read once a
        // frame even when two devices share it. ReadRawInputReport then decodes that report into
        // all of them.
        for (int32_t earlier = 0; earlier < r && !seen; ++earlier)
            seen = rawDevices[earlier]->handle == handle;
        if (seen)
            continue;
        const int32_t size = Platform::ReadHidReport(handle, report, HidReportMax);
        // A failed or empty read leaves the devices' last decoded values in place.
        if (size > 0)
            ReadRawInputReport(handle, report, size);
    }
}
