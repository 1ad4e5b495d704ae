// Touches as menu buttons on a 424 x 240 screen (centre 212, 120): the quadrants, the three modes,
// the held buttons that silence it, one act every 8th frame and the centre column.

#include <string>
#include <vector>

#include "Dev/DevMenuCoreFixture.hpp"

namespace {

// One touch for SetTouches. The cases give positions as fractions of the screen (0.25 is a quarter
// of the way across). down defaults to 1, so a case writes a third value of 0 only for a released
// touch.
struct Touch {
    float x, y;
    int32_t down = 1;
};

class MenuTouches : public DevMenuCoreTest {
protected:
    // Resets the whole touch state first, so slots past the list are zero. count is then the list
    // length, and slots at or above it are not meant to be read.
    static void SetTouches(const std::vector<Touch> &touches)
    {
        touchStates = TouchStates{};
        for (size_t t = 0; t < touches.size(); ++t) {
            touchStates.x[t] = touches[t].x;
            touchStates.y[t] = touches[t].y;
            touchStates.down[t] = touches[t].down;
        }
        touchStates.count = (uint8_t)touches.size();
    }

    // Runs the translation until its frame counter is a multiple of 8 for the next call.
    static void ToEighthFrame()
    {
        // A top-left touch in mode 0 presses up on acting frames only. That makes it a marker for
        // finding where the eight-frame cycle stands.
        SetTouches({{0.25f, 0.25f}});
        int32_t calls = 0;
        do {
            memset(controllers, 0, sizeof(controllers));
            DevMenuTouchInput(0);
            ++calls;
        } while (!controllers[0].keyUp.press && calls <= 8);
        ASSERT_LE(calls, 8);
        // With no touches, the seven further calls only advance the counter. The acting call plus
        // seven more puts the next call on an acting frame.
        touchStates = TouchStates{};
        for (int32_t f = 1; f < 8; ++f)
            DevMenuTouchInput(0);
        // Clears what the stepping calls left in the controllers, so the next call starts from
        // released buttons.
        memset(controllers, 0, sizeof(controllers));
    }

    // Collects controller 0's buttons whose press or down field (chosen by the member pointer) is
    // set. Bit b is controllerButtons[b], which the cases compare with Bit of the enum value. For
    // example, up and B set give Bit(ButtonUp) | Bit(ButtonB).
    static uint32_t Mask(int32_t InputState::*field)
    {
        uint32_t mask = 0;
        for (int32_t b = 0; b < ControllerButtonCount; ++b) {
            if (controllers[0].*controllerButtons[b].*field)
                mask |= 1u << b;
        }
        return mask;
    }
};

constexpr uint32_t Bit(ControllerButton button) { return 1u << button; }

TEST_F(MenuTouches, QuadrantsAndModes)
{
    // mode 0 is a plain list, 1 a value row and 2 a held value, as the case names say. press and
    // down are the masks expected after the call.
    struct Case {
        const char *name;
        int32_t mode;
        std::vector<Touch> touches;
        uint32_t held; // buttons down before the call
        uint32_t press, down;
    };
    const uint32_t up = Bit(ButtonUp), dn = Bit(ButtonDown), left = Bit(ButtonLeft), right = Bit(ButtonRight);
    const uint32_t b = Bit(ButtonB), start = Bit(ButtonStart);
    // The boundaries meet at exact values. x 0.74 in mode 1 lowers and 0.75 raises. y 0.5 on the
    // right still counts as the top. x 0.5 is the skipped centre column.
    const Case cases[] = {
        {"top left holds up", 0, {{0.25f, 0.25f}}, 0, up, up},
        {"bottom left holds down", 1, {{0.25f, 0.75f}}, 0, dn, dn},
        {"top right goes back", 0, {{0.75f, 0.25f}}, 0, b, b},
        {"level with the centre on the right goes back", 1, {{0.75f, 0.5f}}, 0, b, b},
        {"bottom right starts in plain lists", 0, {{0.6f, 0.75f}}, 0, start, start},
        {"bottom right below 3/4 lowers", 1, {{0.6f, 0.75f}}, 0, left, left},
        {"bottom right just below 3/4 lowers", 1, {{0.74f, 0.75f}}, 0, left, left},
        {"bottom right from 3/4 raises", 1, {{0.75f, 0.75f}}, 0, right, right},
        {"the same while held", 2, {{0.75f, 0.75f}}, 0, right, right},
        {"back already held is not pressed again", 0, {{0.75f, 0.25f}}, b, 0, b},
        {"right already held silences value rows", 1, {{0.25f, 0.25f}}, right, 0, right},
        {"left already held silences value rows", 2, {{0.25f, 0.25f}}, left, 0, left},
        {"left held does not silence plain lists", 0, {{0.25f, 0.25f}}, left, up, up | left},
        {"start held silences plain lists", 0, {{0.25f, 0.25f}}, start, 0, start},
        {"start held does not silence value rows", 1, {{0.25f, 0.75f}}, start, dn, dn | start},
        {"up held silences every mode", 2, {{0.75f, 0.75f}}, up, 0, up},
        {"down held silences every mode", 0, {{0.75f, 0.25f}}, dn, 0, dn},
        {"the centre column is skipped", 0, {{0.5f, 0.25f}, {0.25f, 0.75f}}, 0, dn, dn},
        {"a released touch is skipped", 0, {{0.25f, 0.25f, 0}, {0.75f, 0.25f}}, 0, b, b},
        {"the first touch that acts decides", 0, {{0.25f, 0.75f}, {0.75f, 0.25f}}, 0, dn, dn},
        {"only touches below the count", 0, {}, 0, 0, 0},
    };
    // Each case starts on an acting frame, so a missing press shows a rule of the translation and
    // not the frame counter.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ToEighthFrame();
        SetTouches(c.touches);
        // Marks slot 0 as down while count stays 0, proving that only counted slots are read.
        if (c.touches.empty())
            touchStates.down[0] = 1; // down, but not counted
        // Held buttons get down only, not press, to stand for buttons already held before this
        // frame.
        for (int32_t button = 0; button < ControllerButtonCount; ++button) {
            if (c.held & (1u << button))
                (controllers[0].*controllerButtons[button]).down = 1;
        }
        DevMenuTouchInput(c.mode);
        EXPECT_EQ(Mask(&InputState::press), c.press);
        EXPECT_EQ(Mask(&InputState::down), c.down);
    }
}

// Sixteen calls per case. Each frame writes x if any button is down afterwards, so the string
// shows which frames acted.
TEST_F(MenuTouches, ActsEveryEighthFrameExceptValuesHeldBottomRight)
{
    struct Case {
        const char *name;
        int32_t mode;
        Touch touch;
        bool upHeldFirst; // the first call is silenced by a held up, and still counts
        std::string acts;
    };
    const Case cases[] = {
        {"plain list", 0, {0.25f, 0.25f}, false, "x.......x......."},
        {"plain list, bottom right", 0, {0.75f, 0.75f}, false, "x.......x......."},
        {"value row", 1, {0.75f, 0.75f}, false, "x.......x......."},
        {"held value, bottom right", 2, {0.75f, 0.75f}, false, "xxxxxxxxxxxxxxxx"},
        {"held value, bottom left", 2, {0.25f, 0.75f}, false, "x.......x......."},
        {"held value, top right", 2, {0.75f, 0.25f}, false, "x.......x......."},
        {"silenced first frame", 0, {0.25f, 0.25f}, true, "........x......."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ToEighthFrame();
        SetTouches({c.touch});
        std::string acts;
        for (int32_t f = 0; f < 16; ++f) {
            // Cleared every frame, so a down bit comes only from this call's translation.
            memset(controllers, 0, sizeof(controllers));
            // Up is held only for frame 0, which silences it. The frame still uses up a count, so
            // the next act falls on frame 8, not 9.
            if (f == 0 && c.upHeldFirst)
                controllers[0].keyUp.down = 1;
            DevMenuTouchInput(c.mode);
            // Up is cleared again before Mask reads it, so the silenced frame records '.'.
            if (f == 0 && c.upHeldFirst)
                controllers[0].keyUp.down = 0;
            acts += Mask(&InputState::down) ? 'x' : '.';
        }
        EXPECT_EQ(acts, c.acts);
    }
}

TEST_F(MenuTouches, TheMainScreenReadsTouches)
{
    // Aligning first lets the menu frame's own translation be an acting one.
    ToEighthFrame();
    // The menu's own frames count too: the main screen translates before it moves.
    SetTouches({{0.25f, 0.75f}});
    // A bottom-left touch is down in plain-list mode, so the main screen moves from selection 0 to
    // 1 in this frame.
    OpenDevMenu();
    MenuFrame();
    EXPECT_EQ(devMenu.selection, 1);
    // Bottom right is start: Restart.
    controllers[0].keyDown = {};
    // Seven calls bring the counter to the next acting frame.
    for (int32_t f = 1; f < 8; ++f)
        DevMenuTouchInput(0);
    // Bottom right in mode 0 is start. On selection 1 it leads to a scene load, which the
    // expectation checks.
    SetTouches({{0.9f, 0.9f}});
    MenuFrame();
    EXPECT_EQ(sceneInfo.state, EngineStateLoadScene);
}

} // namespace
