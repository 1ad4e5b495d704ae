/*
 * Drives the headless platform through its public calls: queued input events come back in push
 * order, a present device can only be made after a window exists and only one at a time, and
 * texture uploads and draw calls are recorded into Headless::state. Failure switches in that state
 * make window creation, device creation or present fail. Reset runs before and after every test
 * because that state is shared between tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/Headless/HeadlessPlatform.hpp"

namespace {

namespace Headless = Platform::Headless;

class HeadlessPlatformTest : public testing::Test {
protected:
    void SetUp() override { Headless::Reset(); }
    void TearDown() override { Headless::Reset(); }
};

TEST_F(HeadlessPlatformTest, EventsComeOutInOrderAndKeysAreHeld)
{
    // Three events of different kinds are queued; PollEvent hands them out in that order and
    // returns false once the queue is empty.
    Headless::PushKey(Platform::KeyAlt, true);
    Headless::PushEvent({Platform::EventFocusLost});
    Headless::PushQuit();

    Platform::Event event;
    ASSERT_TRUE(Platform::PollEvent(&event));
    EXPECT_EQ(event.type, Platform::EventKeyDown);
    EXPECT_TRUE(Platform::IsKeyHeld(Platform::KeyAlt));
    ASSERT_TRUE(Platform::PollEvent(&event));
    EXPECT_EQ(event.type, Platform::EventFocusLost);
    ASSERT_TRUE(Platform::PollEvent(&event));
    EXPECT_EQ(event.type, Platform::EventQuit);
    EXPECT_FALSE(Platform::PollEvent(&event));
}

TEST_F(HeadlessPlatformTest, DeviceRecordsTheFrameAndKeepsTextureCopiesWithoutThePitch)
{
    EXPECT_EQ(Platform::CreatePresentDevice({}), nullptr); // no window yet
    Platform::WindowDescription description;
    description.title = "Title";
    description.width = 4;
    description.height = 2;
    ASSERT_TRUE(Platform::CreateWindow(description));
    std::unique_ptr<Platform::PresentDevice> device(Platform::CreatePresentDevice({}));
    ASSERT_TRUE(device);
    EXPECT_EQ(Platform::CreatePresentDevice({}), nullptr); // one device at a time

    const int32_t texture = device->CreateTexture(Platform::TextureRGB565, 4, 2);
    ASSERT_GE(texture, 0);
    // Rows are 16 elements apart but the update covers only 3 x 2. So the blue at element 16 is
    // row 1, column 0, and it lands at index 4 of the copy, whose rows are the texture's width of
    // 4. The RGB565 0xF800 comes back as 0xFFFF0000.
    std::vector<uint16_t> pixels(16 * 2, 0);
    pixels[1] = 0xF800;  // red
    pixels[16] = 0x001F; // blue, on the second row one pitch later
    ASSERT_TRUE(device->UpdateTexture(texture, pixels.data(), 16, 3, 2));
    const Headless::RecordedTexture &copy = Headless::state.device.textures[(size_t)texture];
    EXPECT_EQ(copy.pixels[1], 0xFFFF0000u);
    EXPECT_EQ(copy.pixels[4], 0xFF0000FFu);

    device->Clear(0xFF000000u);
    // The second argument is the one the draw records as its pixel shader, 4 here.
    device->BindShaders(3, 4);
    device->BindTexture(texture);
    device->DrawTriangles(0, 2);
    ASSERT_TRUE(device->Present());
    EXPECT_EQ(Headless::state.presentCount, 1);
    const Headless::RecordedFrame *frame = Headless::PresentedFrameBack();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->cleared && frame->presented);
    ASSERT_EQ(frame->draws.size(), 1u);
    EXPECT_EQ(frame->draws[0].texture, texture);
    EXPECT_EQ(frame->draws[0].pixelShader, 4);

    // A failing present leaves presentCount at 1, and the frame at the back is marked not
    // presented.
    Headless::state.failures.present = true;
    EXPECT_FALSE(device->Present());
    EXPECT_EQ(Headless::state.presentCount, 1);
    EXPECT_FALSE(Headless::PresentedFrameBack()->presented);
}

TEST_F(HeadlessPlatformTest, FailurePointsRefuseWindowAndPresenter)
{
    Headless::state.failures.window = true;
    EXPECT_FALSE(Platform::CreateWindow({}));
    EXPECT_FALSE(Platform::HasWindow());
    Headless::state.failures.window = false;
    Headless::state.failures.presenter = true;
    ASSERT_TRUE(Platform::CreateWindow({}));
    EXPECT_EQ(Platform::CreatePresentDevice({}), nullptr);
}

} // namespace
