#pragma once
// The audio device and its 16 mixing channels. Until the mixer lands this holds only what the
// frame loop, the developer menu and the reload write: each channel's state byte, and the device
// calls of the start-up, frame and shutdown order, which do nothing yet.

#include <cstdint>

constexpr int32_t CHANNEL_COUNT = 16;

enum ChannelStateValue : uint8_t {
    ChannelFree = 0,
    ChannelSfx = 1,
    ChannelStream = 2,
    ChannelStreamLoading = 3, // belongs to the music loader thread
    ChannelPausedBit = 0x40,
};

struct ChannelInfo {
    uint8_t state; // ChannelStateValue, with ChannelPausedBit while paused
};

extern ChannelInfo channels[CHANNEL_COUNT];

namespace AudioDevice {
// Starts audio output; false (after telling the user) when it cannot. The program goes on silent.
bool Init();
// Once a frame: restarts the device after a device error.
void Update();
// Shutdown: stops and releases the device.
void Release();
} // namespace AudioDevice

namespace Audio {
// Waits for a music loader thread that is still running. Called before the pools are released.
void JoinStreamLoader();
} // namespace Audio
