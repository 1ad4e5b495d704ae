// Game pads through real SDL, without a display: SDL's virtual joysticks stand in for pads and
// reach the input devices through the pad functions of the SDL platform.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Input/InputFixture.hpp"
#include "Input/XInputDevice.hpp"
#include "Platform/SdlCore/SdlInput.hpp"

namespace {

namespace Headless = Platform::Headless;
using Held2 = std::pair<int32_t, int32_t>;

uint32_t PadID(int32_t index)
{
    char name[16];
    snprintf(name, sizeof(name), "XInputDevice%d", (int)index);
    return InputDeviceID(name);
}

class SdlPads : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        Start();
    }

    void TearDown() override
    {
        DetachAll();
        Platform::Sdl::StopPads();
        unsetenv("SDL_GAMECONTROLLERCONFIG");
        InputFixture::TearDown();
    }

    void Start()
    {
        if (!Platform::Sdl::StartPads())
            GTEST_SKIP() << "no SDL game controllers: " << SDL_GetError();
        Headless::state.padSource = Platform::Sdl::ReadPad;
    }

    // A virtual joystick: the standard pad layout SDL maps by itself, or a bare one it does not know.
    // Several can be attached; joystick and deviceIndex name the last one.
    void Attach(bool standard)
    {
        SDL_VirtualJoystickDesc description = {};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = standard ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
        description.naxes = standard ? SDL_CONTROLLER_AXIS_MAX : 2;
        description.nbuttons = standard ? SDL_CONTROLLER_BUTTON_MAX : 4;
        description.vendor_id = standard ? 0x1234 : 0x4321;
        description.product_id = standard ? 0x5678 : 0x8765;
        description.name = standard ? "Virtual Pad" : "Odd Stick";
        deviceIndex = SDL_JoystickAttachVirtualEx(&description);
        ASSERT_GE(deviceIndex, 0) << SDL_GetError();
        Pump();
        joystick = SDL_JoystickOpen(deviceIndex);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        attached.push_back(joystick);
    }

    // Unplugs one virtual joystick (the last attached when none is named).
    void Detach(SDL_Joystick *which = nullptr)
    {
        which = which ? which : joystick;
        if (which) {
            const SDL_JoystickID instance = SDL_JoystickInstanceID(which);
            SDL_JoystickClose(which);
            for (int32_t i = 0; i < SDL_NumJoysticks(); ++i) {
                if (SDL_JoystickGetDeviceInstanceID(i) == instance)
                    SDL_JoystickDetachVirtual(i);
            }
            attached.erase(std::find(attached.begin(), attached.end(), which));
        }
        joystick = attached.empty() ? nullptr : attached.back();
        deviceIndex = -1;
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
            Pump();
    }

    void DetachAll()
    {
        while (!attached.empty())
            Detach(attached.back());
    }

    // SDL's events as the SDL platform turns them into the engine's, then one engine frame.
    static void Pump()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (Platform::Sdl::HandlePadEvent(event) || event.type == SDL_JOYDEVICEADDED
                || event.type == SDL_JOYDEVICEREMOVED)
                Headless::PushEvent({Platform::EventPadsChanged});
        }
        Frame();
    }

    int deviceIndex = -1;
    SDL_Joystick *joystick = nullptr;
    std::vector<SDL_Joystick *> attached;
};

TEST_F(SdlPads, AVirtualPadJoinsTakesASlotAndComesBackToIt)
{
    ASSERT_EQ(inputDeviceCount, 4);
    Attach(true);
    ASSERT_EQ(inputDeviceCount, 5);
    EXPECT_EQ(inputDevices[4]->id, PadID(0));

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed all the way up
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTX, -20000);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTY, 20000);  // pulled down
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768); // at rest
    Pump();
    EXPECT_EQ(GetInputDeviceID(1), PadID(0));
    Pump();
    EXPECT_EQ(Held(controllers[1].keyA), Held2(1, 1));
    EXPECT_EQ(stickL[1].hDelta, 0.0f);
    EXPECT_EQ(stickL[1].vDelta, 1.0f);
    EXPECT_EQ(Held(stickL[1].keyUp), Held2(1, 1));
    EXPECT_EQ(stickR[1].hDelta, stickR[1].vDelta); // -20000, -20000 after y is turned upwards
    EXPECT_LT(stickR[1].vDelta, -0.3f);
    EXPECT_EQ(Held(stickR[1].keyDown), Held2(1, 1));
    EXPECT_EQ(Held(stickR[1].keyLeft), Held2(1, 1));
    EXPECT_EQ(triggerL[1].triggerDelta, 1.0f);
    EXPECT_EQ(triggerR[1].triggerDelta, 0.0f);
    EXPECT_EQ(Held(triggerL[1].keyBumper), Held2(1, 1));

    // Unplugged: the device goes at the pad change, the slot keeps waiting for it.
    Detach();
    EXPECT_EQ(inputDeviceCount, 4);
    EXPECT_EQ(GetInputDeviceID(1), PadID(0));
    EXPECT_EQ(controllers[1].keyA.down, 0);

    Attach(true);
    ASSERT_EQ(inputDeviceCount, 5);
    EXPECT_EQ(inputSlotDevices[0], inputDevices[4]);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 1);
    Pump();
    Pump();
    EXPECT_EQ(Held(controllers[1].keyB), Held2(1, 1));
}

TEST_F(SdlPads, AFifthPadWaitsAndTakesTheIndexThatFrees)
{
    for (int32_t pad = 0; pad < 5; ++pad)
        Attach(true);
    SDL_Joystick *fifth = joystick;
    ASSERT_EQ(inputDeviceCount, 8); // the four keyboards and four pads
    SDL_JoystickSetVirtualButton(fifth, SDL_CONTROLLER_BUTTON_Y, 1);
    Pump();
    Pump();
    EXPECT_EQ(controllers[0].keyY.down, 0); // not read while four are open

    // The second pad goes: the fifth takes index 1 and its held button reaches the controllers.
    Detach(attached[1]);
    ASSERT_EQ(inputDeviceCount, 8);
    Platform::PadState state;
    ASSERT_TRUE(Platform::Sdl::ReadPad(1, &state));
    EXPECT_EQ(state.buttons, Platform::PadY);
    Pump();
    EXPECT_EQ(controllers[0].keyY.down, 1);

    // Four pads again: one more going leaves three.
    Detach(attached[0]);
    EXPECT_EQ(inputDeviceCount, 7);
    EXPECT_FALSE(Platform::Sdl::ReadPad(0, &state));
    EXPECT_TRUE(Platform::Sdl::ReadPad(1, &state));
}

TEST_F(SdlPads, AnUnknownJoystickBecomesAPadThroughTheMappingVariable)
{
    Attach(false);
    EXPECT_EQ(inputDeviceCount, 4); // SDL has no mapping for it
    char guid[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick), guid, sizeof(guid));
    Detach();
    Platform::Sdl::StopPads();

    const std::string mapping = std::string(guid) + ",Odd Stick,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,platform:Linux,";
    setenv("SDL_GAMECONTROLLERCONFIG", mapping.c_str(), 1);
    Start();
    Attach(false);
    ASSERT_EQ(inputDeviceCount, 5);
    SDL_JoystickSetVirtualButton(joystick, 3, 1);                // y
    SDL_JoystickSetVirtualAxis(joystick, 0, -32768);
    Pump();
    Pump();
    EXPECT_EQ(Held(controllers[0].keyY), Held2(1, 1));
    EXPECT_EQ(stickL[0].hDelta, -1.0f);
}

} // namespace
