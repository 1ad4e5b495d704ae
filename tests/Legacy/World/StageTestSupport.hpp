#pragma once
// Shared set-up of the stage loop, object pass and camera tests: a recording interpreter in place of
// both generations' script runners, object types whose scripts are all present, a fresh object
// state, and a device that presses buttons on the any-controller record.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Audio/AudioDevice.hpp"
#include "Core/EngineCore.hpp"
#include "Graphics/Palette.hpp"
#include "Graphics/Screens.hpp"
#include "Input/InputDevice.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/Cameras.hpp"
#include "Legacy/World/ObjectPasses.hpp"
#include "Legacy/World/ScreenValues.hpp"
#include "Legacy/World/StageGlobals.hpp"
#include "Legacy/World/StageLayers.hpp"
#include "Legacy/World/StageLoop.hpp"

// One script run the recorder saw: the current object and the sub or event.
struct ScriptRun {
    int32_t slot;
    int32_t sub;
    bool operator==(const ScriptRun &) const = default;
};

inline std::vector<ScriptRun> scriptRuns;
// Runs before each run is recorded; tests use it to act as a script would.
inline void (*scriptAction)(int32_t slot, int32_t sub) = nullptr;

inline void RecordV3(int32_t, int32_t, uint8_t sub)
{
    scriptRuns.push_back({Legacy::v3::objectLoop, sub});
    if (scriptAction)
        scriptAction(Legacy::v3::objectLoop, sub);
}

inline void RecordV4(int32_t, int32_t, uint8_t event)
{
    scriptRuns.push_back({Legacy::v4::objectEntityPos, event});
    if (scriptAction)
        scriptAction(Legacy::v4::objectEntityPos, event);
}

// Presses the buttons set in `pending` on the any-controller record at the next input step.
class PressDevice : public InputDevice {
public:
    void UpdateInput() override
    {
        if (pendingStart)
            controllers[0].keyStart.press = 1;
        if (pendingC)
            controllers[0].keyC.press = 1;
        pendingStart = pendingC = false;
    }
    bool pendingStart = false;
    bool pendingC = false;
};

class LegacyStageTest : public testing::Test {
protected:
    void SetUp() override
    {
        savedV3 = Legacy::v3::runScript;
        savedV4 = Legacy::v4::runScript;
        Legacy::v3::runScript = RecordV3;
        Legacy::v4::runScript = RecordV4;
        scriptRuns.clear();
        scriptAction = nullptr;
        memset(Legacy::v3::scriptCode, 0, sizeof(Legacy::v3::scriptCode));
        memset(Legacy::v4::scriptCode, 0, sizeof(Legacy::v4::scriptCode));
        for (int32_t t = 0; t < Legacy::ObjectTypeCount; ++t) {
            Legacy::v3::objectScriptList[t] = {};
            Legacy::v4::objectScriptList[t] = {};
        }
        Legacy::v3::ClearObjects();
        Legacy::v4::ClearEntities();
        memset(Legacy::v3::playerList3, 0, sizeof(Legacy::v3::playerList3));
        Legacy::v3::playerCount = 1;
        Legacy::SetScreenValues(320);
        Legacy::objectBorderX1 = 128;
        Legacy::objectBorderX3 = 32;
        Legacy::xScrollOffset = Legacy::yScrollOffset = 0;
        Legacy::ResetCameras();
        currentScreen = &screens[0];
        memset(Legacy::activeTileLayers, 9, sizeof(Legacy::activeTileLayers));
        memset(&Legacy::palettes, 0, sizeof(Legacy::palettes));
        Legacy::palettes.active = Legacy::palettes.banks[0];
        device.id = 1;
        device.active = 1;
        device.disabled = 1; // never taken by an input slot
        inputDevices[inputDeviceCount++] = &device;
        engineCore = EngineCoreState{};
        ReleaseButtons();
    }

    static void ReleaseButtons()
    {
        for (ControllerState &controller : controllers) {
            for (InputState ControllerState::*button : controllerButtons) {
                (controller.*button).press = 0;
                (controller.*button).down = 0;
            }
        }
    }
    void TearDown() override
    {
        // The device list owns its entries (it deletes every one it holds): take ours out.
        for (int32_t d = 0; d < inputDeviceCount; ++d) {
            if (inputDevices[d] == &device) {
                for (int32_t next = d + 1; next < inputDeviceCount; ++next)
                    inputDevices[next - 1] = inputDevices[next];
                inputDevices[--inputDeviceCount] = nullptr;
                break;
            }
        }
        ReleaseButtons();
        Legacy::v3::runScript = savedV3;
        Legacy::v4::runScript = savedV4;
        scriptAction = nullptr;
        Legacy::stageState = 0;
        Legacy::pauseEnabled = 0;
        for (ChannelInfo &channel : channels)
            channel.state = 0;
    }

    // Gives a generation 3 type every sub, and a generation 4 type every event.
    static void GiveScripts(int32_t type)
    {
        using namespace Legacy;
        const int32_t base = 16 + type * 4;
        v3::ObjectScript &s3 = v3::objectScriptList[type];
        s3.subMain = {base, 0};
        s3.subPlayerInteraction = {base + 1, 0};
        s3.subDraw = {base + 2, 0};
        s3.subStartup = {base + 3, 0};
        v4::ObjectScript &s4 = v4::objectScriptList[type];
        s4.eventUpdate = {base, 0};
        s4.eventDraw = {base + 1, 0};
        s4.eventStartup = {base + 2, 0};
        for (int32_t k = 0; k < 4; ++k) {
            v3::scriptCode[base + k] = 1;
            v4::scriptCode[base + k] = 1;
        }
    }

    static void PlaceV3(int32_t slot, uint8_t type, uint8_t priority, int32_t x = 0, int32_t y = 0)
    {
        Legacy::v3::Object &object = Legacy::v3::objectList3[slot];
        object.Type = type;
        object.Priority = priority;
        object.XPos = x << 16;
        object.YPos = y << 16;
    }

    static void PlaceV4(int32_t slot, uint8_t type, uint8_t priority, int32_t x = 0, int32_t y = 0)
    {
        Legacy::v4::Entity &entity = Legacy::v4::entityList4[slot];
        entity.type = type;
        entity.priority = priority;
        entity.xpos = x << 16;
        entity.ypos = y << 16;
    }

    PressDevice device;
    Legacy::v3::ScriptRunner savedV3 = nullptr;
    Legacy::v4::ScriptRunner savedV4 = nullptr;
};
