/*
 * Plain globals for the video clock and device state; the getter returns the clock.
 */
#include "Graphics/VideoAudioStandIns.hpp"

double standInVideoStreamTime = -1.0;
uint8_t standInAudioDeviceState = 0;

double StandInGetVideoStreamTime()
{
    return standInVideoStreamTime;
}
