#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <vector>

#include "Legacy/World/CollisionTrack.hpp"
#include "Legacy/World/LegacyTestSupport.hpp"

namespace {

using namespace CollisionTrack;

// One frame of the run: the position in whole pixels, the collision mode, angle and airborne flag.
struct Sample {
    int32_t frame, x, y, mode, angle, gravity;
};

bool operator==(const Sample &a, const Sample &b)
{
    return a.frame == b.frame && a.x == b.x && a.y == b.y && a.mode == b.mode && a.angle == b.angle &&
           a.gravity == b.gravity;
}

void PrintTo(const Sample &s, std::ostream *os)
{
    *os << "{" << s.frame << ", " << s.x << ", " << s.y << ", " << s.mode << ", " << s.angle << ", " << s.gravity
        << "}";
}

constexpr int32_t FrameCount = 320;
constexpr int32_t SampleEvery = 8;

// Fixed input over the main track: right held throughout, ground speed rising to 4 pixels per frame,
// one jump once the mover is under the low ceiling; gravity 0x3800 per frame in the air. The track
// leads over flat floor, up the ramp, under the ceiling, down the ledge and into the wall.
std::vector<Sample> RunOverTheTrack(int32_t generation)
{
    Build(MainTrack(), true);
    ResetMovers();
    TestMover m = MoverOf(generation);
    m.Place(40, 256);
    *m.right = 1;
    bool jumped = false;
    std::vector<Sample> samples;
    for (int32_t frame = 0; frame < FrameCount; ++frame) {
        if (*m.gravity == 0) {
            *m.speed = *m.speed + 0xC00 < 0x40000 ? *m.speed + 0xC00 : 0x40000;
            if (!jumped && m.PixelX() >= 380) {
                jumped = true;
                *m.gravity = 1;
                *m.xv = *m.speed;
                *m.yv = -0x50000;
            }
        } else {
            *m.yv += 0x3800;
        }
        m.Move();
        if (frame % SampleEvery == SampleEvery - 1)
            samples.push_back({frame, m.PixelX(), m.PixelY(), *m.mode, *m.angle, *m.gravity});
    }
    return samples;
}

// Reviewed once: 236 on the flat floor (feet at 256), up the 45-degree ramp at angle 224 to 172
// (feet at 192), the jump under the ceiling stopped at 164 (head at the underside, 143), the landing,
// the fall from the ledge at x 448 to 300 (feet at 320), and the stop at 694 against the wall at 704
// (box 0 reaches 10 pixels right). Both generations follow the same path on this track.
const Sample Expected[] = {
    {7, 41, 236, 0, 0, 0}, {15, 46, 236, 0, 0, 0}, {23, 54, 236, 0, 0, 0}, {31, 64, 236, 0, 0, 0},
    {39, 78, 236, 0, 0, 0}, {47, 95, 236, 0, 0, 0}, {55, 114, 236, 0, 0, 0}, {63, 137, 236, 0, 0, 0},
    {71, 163, 236, 0, 0, 0}, {79, 191, 236, 0, 0, 0}, {87, 223, 236, 0, 0, 0}, {95, 254, 229, 0, 224, 0},
    {103, 276, 207, 0, 224, 0}, {111, 299, 184, 0, 224, 0}, {119, 325, 172, 0, 0, 0}, {127, 357, 172, 0, 0, 0},
    {135, 389, 164, 0, 0, 1}, {143, 421, 171, 0, 0, 1}, {151, 453, 172, 0, 0, 0}, {159, 485, 178, 0, 0, 1},
    {167, 517, 198, 0, 0, 1}, {175, 549, 232, 0, 0, 1}, {183, 581, 280, 0, 0, 1}, {191, 613, 300, 0, 0, 0},
    {199, 645, 300, 0, 0, 0}, {207, 677, 300, 0, 0, 0}, {215, 694, 300, 0, 0, 0}, {223, 694, 300, 0, 0, 0},
    {231, 694, 300, 0, 0, 0}, {239, 694, 300, 0, 0, 0}, {247, 694, 300, 0, 0, 0}, {255, 694, 300, 0, 0, 0},
    {263, 694, 300, 0, 0, 0}, {271, 694, 300, 0, 0, 0}, {279, 694, 300, 0, 0, 0}, {287, 694, 300, 0, 0, 0},
    {295, 694, 300, 0, 0, 0}, {303, 694, 300, 0, 0, 0}, {311, 694, 300, 0, 0, 0}, {319, 694, 300, 0, 0, 0},
};

class LegacyCollisionTrajectory : public testing::TestWithParam<int32_t> {
protected:
    void SetUp() override { ResetLegacyConfigState(); }
    void TearDown() override { ResetLegacyConfigState(); }
};

TEST_P(LegacyCollisionTrajectory, MoverOverTheTrack)
{
    const std::vector<Sample> samples = RunOverTheTrack(GetParam());
    ASSERT_EQ(samples.size(), std::size(Expected));
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_EQ(samples[i], Expected[i]);
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, LegacyCollisionTrajectory, testing::Values(3, 4));

} // namespace
