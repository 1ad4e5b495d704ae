// The audio state every part of the engine shares: the channels, the lock and the device state.

#include "Audio/AudioDevice.hpp"

ChannelInfo channels[CHANNEL_COUNT];
uint8_t audioDeviceState = 0;
uint8_t audioInitialized = 0;
std::mutex audioLock;
float interpolationTable[1024];
