// The options screen: the way into the video, audio, input and debug screens.

#include "Dev/DevMenuCommon.hpp"
#include "Graphics/DevText.hpp"
#include "Graphics/VideoSettings.hpp"

namespace {

constexpr const char *OptionEntries[5] = {"Video Settings", "Audio Settings", "Configure Input", "Debug Flags",
                                          "Back"};
constexpr int32_t OptionRows[5] = {-24, -12, 0, 12, 24};

void DrawOptionsScreen()
{
    const int32_t cx = DevCenterX();
    const int32_t cy = DevCenterY();
    DrawDevScreenFrame("OPTIONS");
    for (int32_t e = 0; e < 5; ++e)
        DrawDevText(OptionEntries[e], cx, cy + OptionRows[e], DevTextCenter, DevRowColor(devMenu.selection == e));
}

// The video screen's working values from the live settings: the windowed flag, the scale as whole
// multiples of the pixel height and the aspect from the window's width at a height of 240.
void PrepareVideoChoices()
{
    devMenu.windowedChoice = videoSettings.windowed;
    devMenu.windowScale = 0;
    devMenu.windowAspect = 0;
    if (videoSettings.winHeight <= 0)
        return;

    if (videoSettings.pixHeight > 0)
        devMenu.windowScale = (uint8_t)(videoSettings.winHeight / videoSettings.pixHeight - 1);
    const int32_t width = (int32_t)((float)videoSettings.winWidth / (float)videoSettings.winHeight * 240.0f);
    switch (width / 8) {
        case 45: devMenu.windowAspect = 1; break;
        case 48: devMenu.windowAspect = 2; break;
        case 50: devMenu.windowAspect = 3; break;
        case 53: devMenu.windowAspect = 4; break;
        default: devMenu.windowAspect = 0; break;
    }
}

} // namespace

void DevMenuOptions()
{
    DrawOptionsScreen();

    DevMenuTouchInput(0);
    DevMenuMove(5);

    if (DevAcceptPressed()) {
        switch (devMenu.selection) {
            case 0:
                PrepareVideoChoices();
                DevShowScreen(DevMenuVideo, 0);
                break;
            case 1: DevShowScreen(DevMenuAudio, 0); break;
            case 2: DevShowScreen(DevMenuInput, 0); break;
            case 3: DevShowScreen(DevMenuDebugFlags, 0); break;
            case 4: DevShowScreen(DevMenuMain, 0); break;
            default: break;
        }
    }
    else if (DevBackPressed()) {
        DevShowScreen(DevMenuMain, 3);
        devMenu.chosenCategory = 0;
    }
}
