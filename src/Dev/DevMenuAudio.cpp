// The audio screen: streams on or off and the stream and sound-effect volumes.

#include "Core/EngineCore.hpp"
#include "Dev/DevMenuCommon.hpp"
#include "Graphics/DevText.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Input/Controllers.hpp"

namespace {

// Four rows, streams toggle, stream volume, sound-effect volume and Back, matching the selection
// cases 0 to 3 below.
constexpr int32_t AudioRows = 4;
constexpr float VolumeStep = 1.0f / 64.0f;

// A black 112x8 bar with the volume's share of 110 pixels filled.
void DrawVolumeBar(int32_t x, int32_t y, float volume)
{
    DevFillRect(x, y, 112, 8, 0x000000);
    // Truncates, then clamps: volume 0.5 fills 55 pixels, and values outside 0 to 1 fill 0 or 110,
    // one pixel inside the black border.
    int32_t fill = (int32_t)(volume * 110.0f);
    fill = fill < 0 ? 0 : fill > 110 ? 110 : fill;
    DevFillRect(x + 1, y + 1, fill, 6, DevSelectedColor);
}

void DrawAudioScreen()
{
    const int32_t cx = DevCenterX();
    const int32_t cy = DevCenterY();
    DrawDevScreenFrame("AUDIO SETTINGS");

    DrawDevText("Streams Enabled:", cx - 96, cy - 24, DevTextLeft, DevRowColor(devMenu.selection == 0));
    DrawDevText(engineCore.streamsEnabled ? "YES" : "NO", cx + 80, cy - 24, DevTextCenter, DevValueColor);
    DrawDevText("Streams Vol:", cx - 96, cy - 8, DevTextLeft, DevRowColor(devMenu.selection == 1));
    DrawVolumeBar(cx + 8, cy - 8, engineCore.streamVolume);
    DrawDevText("SoundFX Vol:", cx - 96, cy + 8, DevTextLeft, DevRowColor(devMenu.selection == 2));
    DrawVolumeBar(cx + 8, cy + 8, engineCore.sfxVolume);
    DrawDevText("Back", cx, cy + 24, DevTextCenter, DevRowColor(devMenu.selection == 3));
}

// While left or right is held the volume moves a 64th per frame within 0 to 1.
void SlideVolume(float &volume)
{
    // Left wins when both keys are held. Any held key sets settingsChanged, even when the volume
    // already sits at its limit.
    const ControllerState &pad = controllers[0];
    if (pad.keyLeft.down) {
        // From 0.01 one step of 0.015625 goes below zero and clamps to 0; sliding from 0 to 1
        // takes 64 frames.
        volume -= VolumeStep;
        if (volume < 0.0f)
            volume = 0.0f;
    }
    else if (pad.keyRight.down) {
        volume += VolumeStep;
        if (volume > 1.0f)
            volume = 1.0f;
    }
    else {
        return;
    }
    settingsChanged = 1;
}

// Row 0 toggles on a left or right press (mode 1), the volume rows slide while held (mode 2), and
// Back is a plain entry (mode 0).
int32_t TouchMode()
{
    switch (devMenu.selection) {
        case 0: return 1;
        case 1:
        case 2: return 2;
        default: return 0;
    }
}

} // namespace

void DevMenuAudio()
{
    DrawAudioScreen();

    // Touches are turned into controller 0's buttons before the move and the key checks, so they
    // act in this same frame.
    DevMenuTouchInput(TouchMode());
    DevMenuMove(AudioRows);

    const ControllerState &pad = controllers[0];
    switch (devMenu.selection) {
        case 0:
            // Uses press rather than down, so one push flips the setting once instead of every
            // frame.
            if (pad.keyLeft.press || pad.keyRight.press) {
                engineCore.streamsEnabled = engineCore.streamsEnabled ? 0 : 1;
                settingsChanged = 1;
            }
            break;
        case 1: SlideVolume(engineCore.streamVolume); break;
        case 2: SlideVolume(engineCore.sfxVolume); break;
        case 3:
            if (DevAcceptPressed()) {
                DevShowScreen(DevMenuOptions, 1);
                return;
            }
            break;
        default: break;
    }

    // Back from any row returns to the options screen.
    if (DevBackPressed())
        DevShowScreen(DevMenuOptions, 1);
}
