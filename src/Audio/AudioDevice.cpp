#include "Audio/AudioDevice.hpp"

ChannelInfo channels[CHANNEL_COUNT];

namespace AudioDevice {

bool Init()
{
    return true;
}

void Update() {}

void Release() {}

} // namespace AudioDevice

namespace Audio {

// No loader thread is ever started yet.
void JoinStreamLoader() {}

} // namespace Audio
