// One frame of a legacy generation (3 or 4), by engineCore.legacyState.

#include "Core/MainLoop.hpp"

#if KOBU_LEGACY

#include "Core/EngineCore.hpp"
#include "Core/Log.hpp"
#include "Dev/DevMenu.hpp"
#include "Graphics/DevText.hpp"
#include "Graphics/Rectangles.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/Video.hpp"
#include "Input/Controllers.hpp"
#include "Input/InputDevices.hpp"
#include "Legacy/World/LegacyGameConfig.hpp"
#include "Legacy/World/LegacyWorld.hpp"
#include "Scene/BuiltInClasses.hpp"
#include "Scene/SceneInfo.hpp"

namespace {

const char *const LegacyGameConfigPath = "Data/Game/GameConfig.bin";

// Back to the first scene of the first category.
void RestartAtFirstScene()
{
    sceneInfo.activeCategory = 0;
    sceneInfo.listPos = 0;
    engineCore.legacyState = 1;
    Legacy::stageState = 0;
}

// The script error screen: the error text over a picture that darkens a little every frame;
// Start or A opens the developer menu, B restarts at the first scene, C reloads the mods' files
// and the current stage.
void StepScriptErrorScreen()
{
    currentScreen = &screens[0];
    FillScreen(0x000000, 16, 16, 16);
    const int32_t height = GetDevOutputHeight(scriptErrorText);
    DrawDevText(scriptErrorText, 8, currentScreen->center.y - height / 2 + 8, DevTextLeft, 0xF0F0F0);
    Legacy::ProcessInput();
    const ControllerState &any = controllers[0];
    if (any.keyStart.press || any.keyA.press) {
        OpenDevMenu();
    }
    else if (any.keyB.press) {
        Legacy::stageFolder[0] = 0;
        RestartAtFirstScene();
    }
    else if (any.keyC.press) {
        Legacy::stageFolder[0] = 0;
        RefreshModFiles(0, 1);
        engineCore.legacyState = 1;
        Legacy::stageState = 0;
    }
}

} // namespace

void ProcessLegacyFrame()
{
    const bool v3 = engineCore.generation == 3;
    switch (engineCore.legacyState) {
        case 0:
            Legacy::ProcessInput();
            RunDevMenuScreen();
            break;

        case 1:
            if (v3)
                Legacy::v3::ProcessStage();
            else
                Legacy::v4::ProcessStage();
            break;

        case 2:
            if (v3) {
                Legacy::v3::LoadGameConfig(LegacyGameConfigPath);
                Legacy::v3::ResetStage();
            }
            else {
                Legacy::v4::LoadGameConfig(LegacyGameConfigPath);
                Legacy::v4::ResetStage();
            }
            Legacy::stageFolder[0] = 0;
            break;

        case 4: StepScriptErrorScreen(); break;

        case 5:
        case 6: engineCore.legacyState = 1; break;

        case 7:
        case 8:
            if (!v3)
                RestartAtFirstScene();
            break;

        case 9:
            if (v3) {
                Legacy::ProcessInput();
                ProcessVideo();
            }
            break;

        default: break;
    }
}

#endif
