// The stage loop's state 0 and the per-frame pieces both generations share. A generation's
// difference (its states and what start does in them) lives in StageLoopV3.cpp or StageLoopV4.cpp.

#include "Legacy/World/StageLoopCommon.hpp"

#include <cstring>

#include "Core/EngineCore.hpp"
#include "Core/MainLoop.hpp"
#include "Dev/DevMenu.hpp"
#include "Graphics/Palette.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Input/Controllers.hpp"
#include "Input/InputDevices.hpp"
#include "Legacy/World/Animations.hpp"
#include "Legacy/World/Cameras.hpp"
#include "Legacy/World/GlobalVariables.hpp"
#include "Legacy/World/LayerDraw.hpp"
#include "Legacy/World/ObjectPasses.hpp"
#include "Legacy/World/Parallax.hpp"
#include "Legacy/World/Scene3D.hpp"
#include "Legacy/World/ScreenValues.hpp"
#include "Legacy/World/Shapes.hpp"
#include "Legacy/World/StageGlobals.hpp"
#include "Legacy/World/StageLoop.hpp"
#include "Legacy/World/TextMenus.hpp"

namespace Legacy {

namespace {

// The chosen character goes back to 0 when it is one of the named alternative characters.
void ResetCharacter(bool v3)
{
    static const char *const namesV3[] = {"PLAYER_CRAG", "PLAYER_CRAG_VANE", "PLAYER_ROON", "PLAYER_ROON_VANE"};
    static const char *const namesV4[] = {"PLAYER_ROON", "PLAYER_ROON_VANE"};
    const char *const *names = v3 ? namesV3 : namesV4;
    const int32_t count = v3 ? 4 : 2;
    int32_t &chosen = v3 ? v3::playerListPos : v4::playerListPos;
    for (int32_t n = 0; n < count; ++n) {
        const int32_t value = GetGlobalVariableByName(names[n]);
        // A name whose global is 0 never matches, so an unset global cannot reset the character.
        // If PLAYER_ROON is 3 and playerListPos is 3, the position becomes 0.
        if (value && value == chosen) {
            chosen = 0;
            break;
        }
    }
}

// Both player records zeroed with their defaults; the object and animation-file bindings stay, so
// a player's fields keep reaching its object.
void ResetPlayers()
{
    for (v3::Player &player : v3::playerList3) {
        const int32_t entityNo = player.EntityNo;
        v3::Object *object = player.objectPtr;
        AnimationFile *animationFile = player.animationFile;
        // Each record is wiped and then gets back its entity number, object and animation file;
        // the four flags start at 1.
        memset(&player, 0, sizeof(player));
        player.EntityNo = entityNo;
        player.objectPtr = object;
        player.animationFile = animationFile;
        player.Visible = 1;
        player.TileCollisions = 1;
        player.Gravity = 1;
        player.ObjectInteraction = 1;
    }
}

} // namespace

void StartStage(bool v3)
{
    screenFade.fadeMode = 0;
    // Zeroing every palette line points each line at bank 0, which is also made the active bank.
    memset(palettes.lines, 0, sizeof(palettes.lines));
    palettes.active = palettes.banks[0];

    ResetCameras();
    xScrollOffset = 0;
    yScrollOffset = 0;
    cameraShakeX = 0;
    cameraShakeY = 0;
    // Example: a 60 Hz refresh rate gives a dim limit of 18000, which is 300 seconds' worth of
    // frames.
    videoSettings.dimLimit = (uint32_t)(videoSettings.refreshRate * 300);
    vertexCount = 0;
    faceCount = 0;

    if (v3) {
        v3::cameraWindow = {0, screenWidth, 0, SCREEN_LINES};
        v3::cameraLookOffset = 0;
        currentScreen = &screens[0];
    }
    else {
        for (TextMenu &menu : textMenus)
            menu.visibleRowOffset = 0;
        v4::lookAheadMode = 0;
        v4::verticalLock = 0;
    }

    // The character reset runs before the load, so the stage's scripts see the corrected position.
    ResetCharacter(v3);
    if (v3)
        ResetPlayers();

    pauseEnabled = 0;
    timeEnabled = 0;
    stageFrames = 0;
    stageMilliseconds = 0;
    stageSeconds = 0;
    stageMinutes = 0;
    // The state becomes running before LoadStage, so the next frame runs the stage loop even if
    // the load returned early.
    stageState = STAGE_RUNNING;

    // A pending reload from the developer menu refreshes the mod files before the stage files are
    // read.
    if (devMenu.reloadPending)
        RefreshModFiles(0, 1);

    ClearStageLayers();
    if (v3)
        v3::LoadStage();
    else
        v4::LoadStage();
}

void StagePreamble()
{
    // The fade is drawn while fadeMode is non-zero, and each frame takes one off, so a value of 1
    // shows for one frame.
    if (screenFade.fadeMode > 0)
        --screenFade.fadeMode;
    lastXSize = -1;
    lastYSize = -1;
    ProcessInput();
}

bool StepRequested()
{
    // The engine's request wins over the key, and a key press served here is consumed on both
    // controller records.
    if (engineCore.frameStepRequest) {
        engineCore.frameStepRequest = 0;
        return true;
    }
    if (controllers[0].keyC.press) {
        controllers[0].keyC.press = 0;
        controllers[1].keyC.press = 0;
        return true;
    }
    return false;
}

// Only controller 0's start counts, and only while the stage scripts keep pauseEnabled on.
bool StartPressed() { return controllers[0].keyStart.press && pauseEnabled; }

void DrawObjectLists(bool v3)
{
    // Lists 6 and 7 are swapped, so list 7 is drawn before list 6.
    static const int32_t order[DRAW_LIST_COUNT] = {0, 1, 2, 3, 4, 5, 7, 6};
    for (int32_t list : order) {
        if (v3)
            v3::DrawObjectList(list);
        else
            v4::DrawObjectList(list);
    }
}

namespace {

void UpdateCameraOf(bool v3)
{
    if (v3)
        v3::UpdateCamera();
    else
        v4::UpdateCamera();
}

void DrawStageOf(bool v3)
{
    if (v3)
        v3::DrawStage();
    else
        v4::DrawStage();
}

} // namespace

void RunStageUpdates(bool v3)
{
    // A gameSpeed of 0 runs no update in a frame, and 2 runs two. Drawing is left to the caller.
    for (int32_t step = 0; step < engineCore.gameSpeed; ++step) {
        UpdateStageTimer();
        if (v3)
            v3::ProcessObjects();
        else
            v4::ProcessObjects();
        UpdateCameraOf(v3);
        UpdateParallaxScroll();
    }
}

void StepRunningStage(bool v3, void (*objects)())
{
    UpdateStageTimer();
    objects();
    UpdateCameraOf(v3);
    // Unlike RunStageUpdates, the step draws the stage itself, between the camera and the parallax
    // update.
    DrawStageOf(v3);
    UpdateParallaxScroll();
}

void StepPausedStage(bool v3)
{
    if (v3)
        v3::ProcessPausedObjects();
    else
        v4::ProcessPausedObjects();
    DrawObjectLists(v3);
    if (v3)
        v3::DrawDebugHitboxes();
    else
        v4::DrawDebugHitboxes();
}

bool FrameStepState(void (*step)())
{
    StagePreamble();
    // The preamble runs in every frame; the step runs only when requested; start is checked after
    // the step.
    if (StepRequested())
        step();
    return StartPressed();
}

} // namespace Legacy
