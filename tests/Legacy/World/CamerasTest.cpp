// The legacy cameras: shake decay, boundary easing, the generation 3 window follow and the
// generation 4 styles and clamps.

#include "Legacy/World/StageTestSupport.hpp"

namespace {

using namespace Legacy;

// Each test starts with no shake and with every current boundary equal to its new one, spanning
// 0..4000 across and 0..2000 down. Easing therefore has nothing to do unless a case changes a
// pair.
class LegacyCameras : public LegacyStageTest {
protected:
    void SetUp() override
    {
        LegacyStageTest::SetUp();
        cameraShakeX = cameraShakeY = 0;
        curXBoundary1 = newXBoundary1 = 0;
        curXBoundary2 = newXBoundary2 = 4000;
        curYBoundary1 = newYBoundary1 = 0;
        curYBoundary2 = newYBoundary2 = 2000;
    }
};

TEST_F(LegacyCameras, ShakeDecaysBySignFlips)
{
    cameraShakeX = 4;
    cameraShakeY = -2;
    std::vector<int32_t> xs;
    for (int32_t frame = 0; frame < 9; ++frame) {
        xs.push_back(cameraShakeX);
        DecayShake();
    }
    // Each call flips the sign, and the size drops by one after each negative value: 4, -4, 3, -3,
    // and so on down to 0. The y shake, starting at -2, reaches 0 within the same nine calls.
    EXPECT_EQ(xs, (std::vector<int32_t>{4, -4, 3, -3, 2, -2, 1, -1, 0}));
    EXPECT_EQ(cameraShakeY, 0);
}

TEST_F(LegacyCameras, BoundaryEasing)
{
    struct Case {
        const char *what;
        int32_t x, y, velocity;
        int32_t curX1, newX1, curX2, newX2, curY1, newY1, curY2, newY2;
        int32_t wantX1, wantX2, wantY1, wantY2;
    };
    // Worked numbers: a screen at y 400 with 240 rows ends at 640. A new bottom of 500 sits above
    // that, so the current bottom jumps to 640. When moving, the left edge goes from 100 to 94 at
    // -5 pixels of velocity, and the right edge from 320 to 324 at +3. Each moves one pixel beyond
    // the velocity.
    const Case cases[] = {
        {"raised top meets the screen", 0, 300, 0, 0, 0, 4000, 4000, 0, 400, 2000, 2000, 0, 4000, 300, 2000},
        {"lowered top steps", 0, 100, 0, 0, 0, 4000, 4000, 200, 50, 2000, 2000, 0, 4000, 199, 2000},
        {"lowered bottom with the screen above jumps to it", 0, 400, 0, 0, 0, 4000, 4000, 0, 0, 1000, 500, 0,
         4000, 0, 640},
        {"lowered bottom below the screen steps", 0, 400, 0, 0, 0, 4000, 4000, 0, 0, 1000, 800, 0, 4000, 0, 999},
        {"raised bottom above the screen bottom jumps", 0, 100, 0, 0, 0, 4000, 4000, 0, 0, 1000, 1500, 0, 4000, 0,
         1500},
        {"left moving left follows the velocity", 100, 0, -5 << 16, 100, 0, 4000, 4000, 0, 0, 2000, 2000, 94,
         4000, 0, 2000},
        {"right grows with the velocity up to the new one", 0, 0, 3 << 16, 0, 0, 320, 326, 0, 0, 2000, 2000, 0,
         324, 0, 2000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        xScrollOffset = c.x;
        yScrollOffset = c.y;
        curXBoundary1 = c.curX1;
        newXBoundary1 = c.newX1;
        curXBoundary2 = c.curX2;
        newXBoundary2 = c.newX2;
        curYBoundary1 = c.curY1;
        newYBoundary1 = c.newY1;
        curYBoundary2 = c.curY2;
        newYBoundary2 = c.newY2;
        EaseBoundaries(true, c.velocity, false);
        EXPECT_EQ(curXBoundary1, c.wantX1);
        EXPECT_EQ(curXBoundary2, c.wantX2);
        EXPECT_EQ(curYBoundary1, c.wantY1);
        EXPECT_EQ(curYBoundary2, c.wantY2);
    }
}

TEST_F(LegacyCameras, Generation3FollowCatchesUpSixteenPixelsAFrame)
{
    v3::Player &player = v3::playerList3[0];
    player.objectPtr = &v3::objectList3[0];
    v3::cameraWindow = {1000, 1320, 500, 740};
    // The player stands at x 1190, 30 pixels right of the window's centre at 1160, and at 104
    // pixels below the window top.
    player.XPos = (1000 + 160 + 30) << 16;
    player.YPos = (500 + 104) << 16;
    currentCamera->target = 0;
    v3::UpdateCamera();
    EXPECT_EQ(v3::cameraWindow.left, 1016);
    v3::UpdateCamera();
    // The target left is 1190 - 160 = 1030, and 8 behind that is 1022.
    EXPECT_EQ(v3::cameraWindow.left, 1022) << "within 25: 8 pixels behind the target";
    // The placement keeps the screen inside the window: the scroll is the window's left.
    EXPECT_EQ(xScrollOffset, 1022);
    // 1190 + 320 - 1342 = 168 pixels.
    EXPECT_EQ(player.ScreenXPos, 1190 + 2 * 160 - (1022 + 320));

    // Targets past the two player records are no target.
    currentCamera->target = 2;
    xScrollOffset = 7;
    v3::UpdateCamera();
    EXPECT_EQ(xScrollOffset, 7);
}

TEST_F(LegacyCameras, Generation4StylesAndClamps)
{
    v4::Entity &entity = v4::entityList4[0];
    Camera &camera = cameras[0];
    camera.target = 0;
    curXBoundary2 = newXBoundary2 = 1000;
    curYBoundary2 = newYBoundary2 = 600;

    // Disabled (enabled 2): the boundaries still ease, the camera does not follow.
    camera.enabled = 2;
    newXBoundary1 = 50;
    xScrollOffset = 0;
    entity.xpos = 500 << 16;
    v4::UpdateCamera();
    EXPECT_EQ(curXBoundary1, 0) << "x 0 is at or left of the new boundary";
    EXPECT_EQ(xScrollOffset, 0);
    newXBoundary1 = curXBoundary1 = 0;

    struct Case {
        const char *what;
        uint8_t style;
        int32_t x, y, lookY, camX, camY;
        int32_t wantScrollX, wantScrollY;
    };
    // Tight centres the entity on a 320 × 240 screen and clamps to the boundaries, so 990 gives
    // 1000 - 320 = 680. Scripted centres the camera position at 160 across and 104 down plus
    // lookPosY. It is clamped at 0 at the top and 600 - 240 = 360 at the bottom.
    const Case cases[] = {
        {"tight in the middle", CAMERASTYLE_TIGHT, 500, 300, 0, 0, 0, 500 - 160, 300 - 120},
        {"tight at the left and top", CAMERASTYLE_TIGHT, 10, 10, 0, 0, 0, 0, 0},
        {"tight at the right and bottom", CAMERASTYLE_TIGHT, 990, 590, 0, 0, 0, 1000 - 320, 600 - 240},
        {"script-placed", CAMERASTYLE_SCRIPTED, 0, 0, 20, 400, 300, 400 - 160, 300 - 104 + 20},
        {"script-placed above the top", CAMERASTYLE_SCRIPTED, 0, 0, 0, 400, 50, 240, 0},
        {"script-placed below the bottom", CAMERASTYLE_SCRIPTED, 0, 0, 0, 400, 590, 240, 600 - 240},
    };
    camera.enabled = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        camera.style = c.style;
        camera.xpos = c.camX;
        camera.ypos = c.camY;
        entity.xpos = c.x << 16;
        entity.ypos = c.y << 16;
        entity.lookPosY = c.lookY;
        v4::UpdateCamera();
        EXPECT_EQ(xScrollOffset, c.wantScrollX);
        EXPECT_EQ(yScrollOffset, c.wantScrollY);
    }

    // Screens 2 and 3 have no camera: the offsets stay.
    currentScreen = &screens[2];
    xScrollOffset = 77;
    v4::UpdateCamera();
    EXPECT_EQ(xScrollOffset, 77);
    EXPECT_EQ(currentCamera, &cameras[0]);
    currentScreen = &screens[0];
}

} // namespace
