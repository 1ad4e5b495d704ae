// The video screen: window size, aspect, full screen and the screen shader. Size, aspect and full
// screen are working values until Confirm; the shader applies at once.

#include <cstring>

#include "Core/Settings.hpp"
#include "Dev/DevMenuCommon.hpp"
#include "Graphics/DevText.hpp"
#include "Graphics/Shaders.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Graphics/Window.hpp"
#include "Input/Controllers.hpp"

namespace {

constexpr int32_t VideoRows = 6;
constexpr int32_t AspectCount = 5;

constexpr const char *AspectLabels[AspectCount] = {"4:3", "3:2", "16:10", "5:3", "16:9"};
constexpr float AspectFactors[AspectCount] = {1.3333334f, 1.5f, 1.6f, 1.6666666f, 1.7777778f};
constexpr const char *ScaleLabels[4] = {"1x", "2x", "3x", "4x"};
constexpr const char *VideoLabels[4] = {"Window Size:", "Window Aspect:", "Fullscreen:", "Screen Shader:"};

// The shader's name, or "unknown" for an index outside the loaded shaders.
const char *ShaderName(char (&buffer)[sizeof(ShaderEntry::name) + 1])
{
    const int32_t index = videoSettings.screenShader;
    if (index < 0 || index >= shaderCount || index >= SHADER_CAPACITY)
        return "unknown";
    memcpy(buffer, shaders[index].name, sizeof(shaders[index].name));
    buffer[sizeof(shaders[index].name)] = 0;
    return buffer;
}

void DrawVideoScreen()
{
    const int32_t cx = DevCenterX();
    const int32_t cy = DevCenterY();
    DrawDevScreenFrame("VIDEO SETTINGS");

    for (int32_t row = 0; row < 4; ++row)
        DrawDevText(VideoLabels[row], cx - 96, cy - 24 + 8 * row, DevTextLeft, DevRowColor(devMenu.selection == row));

    const char *scale = devMenu.windowScale < 4 ? ScaleLabels[devMenu.windowScale] : "unknown";
    const char *aspect = devMenu.windowAspect < AspectCount ? AspectLabels[devMenu.windowAspect] : "unknown";
    char shaderName[sizeof(ShaderEntry::name) + 1];
    DrawDevText(scale, cx + 80, cy - 24, DevTextCenter, DevValueColor);
    DrawDevText(aspect, cx + 80, cy - 16, DevTextCenter, DevValueColor);
    DrawDevText(devMenu.windowedChoice == 0 ? "YES" : "NO", cx + 80, cy - 8, DevTextCenter, DevValueColor);
    DrawDevText(ShaderName(shaderName), cx + 80, cy, DevTextCenter, DevValueColor);

    DrawDevText("Confirm", cx, cy + 16, DevTextCenter, DevRowColor(devMenu.selection == 4));
    DrawDevText("Cancel", cx, cy + 24, DevTextCenter, DevRowColor(devMenu.selection == 5));
}

// One step of the working scale, wrapping within 1x to 4x.
void StepScale(int32_t direction)
{
    int32_t scale = devMenu.windowScale + direction;
    if (scale > 3)
        scale = direction > 0 ? 0 : 3;
    else if (scale < 0)
        scale = 3;
    devMenu.windowScale = (uint8_t)scale;
}

void StepAspect(int32_t direction)
{
    int32_t aspect = devMenu.windowAspect + direction;
    if (aspect > AspectCount - 1)
        aspect = direction > 0 ? 0 : AspectCount - 1;
    else if (aspect < 0)
        aspect = AspectCount - 1;
    devMenu.windowAspect = (uint8_t)aspect;
}

// The live shader setting steps through the shaders the user may choose.
void StepShader(int32_t direction)
{
    int32_t shader = videoSettings.screenShader + direction;
    if (shader >= userShaderCount)
        shader = 0;
    else if (shader < 0)
        shader = userShaderCount - 1 < 1 ? 0 : userShaderCount - 1;
    videoSettings.screenShader = shader;
}

void ChangeRow(int32_t direction)
{
    switch (devMenu.selection) {
        case 0: StepScale(direction); break;
        case 1: StepAspect(direction); break;
        case 2: devMenu.windowedChoice = devMenu.windowedChoice == 0 ? 1 : 0; break;
        case 3: StepShader(direction); break;
        default: return;
    }
    settingsChanged = 1;
}

// Writes the working values and rebuilds the window: the base width is the pixel height at the
// chosen aspect, rounded to a multiple of 8 and held to "Video:maxPixWidth".
void ApplyVideoChoices()
{
    shaders[0].linear = devMenu.windowedChoice == 0;
    videoSettings.windowed = (uint8_t)devMenu.windowedChoice;
    if (devMenu.windowScale == 0)
        videoSettings.screenShader = 0;

    const int32_t multiplier = devMenu.windowScale + 1;
    const int32_t aspect = devMenu.windowAspect < AspectCount ? devMenu.windowAspect : 0;
    int32_t baseWidth = (3 + (int32_t)((float)videoSettings.pixHeight * AspectFactors[aspect])) & 0x7FF8;
    if (settingsValues.maxPixWidth && baseWidth > settingsValues.maxPixWidth)
        baseWidth = settingsValues.maxPixWidth;
    videoSettings.winHeight = multiplier * videoSettings.pixHeight;
    videoSettings.winWidth = multiplier * baseWidth;
    RefreshWindow();
}

} // namespace

void DevMenuVideo()
{
    DrawVideoScreen();

    DevMenuTouchInput(devMenu.selection < 4 ? 1 : 0);
    DevMenuMove(VideoRows);

    const ControllerState &pad = controllers[0];
    if (devMenu.selection < 4) {
        if (pad.keyLeft.press)
            ChangeRow(-1);
        if (pad.keyRight.press)
            ChangeRow(1);
    }
    else if (DevAcceptPressed()) {
        // Confirm writes the working values; Cancel drops them.
        if (devMenu.selection == 4)
            ApplyVideoChoices();
        DevShowScreen(DevMenuOptions, 0);
        return;
    }

    if (DevBackPressed())
        DevShowScreen(DevMenuOptions, 0);
}
