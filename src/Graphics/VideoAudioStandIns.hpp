#pragma once
// Stand-ins for the two audio-device values video playback reads, until the audio device is in the
// engine: the seconds played by the music stream on channel 0 (-1 while none plays) and the audio
// device state (1 while it runs). When the audio device lands, video playback reads its
// GetVideoStreamTime() and audioDeviceState instead, and this file goes.

#include <cstdint>

// -1.0: no stream plays (the video clock then gains 1/60 s a frame).
extern double standInVideoStreamTime;
// 0 no device, 1 ready.
extern uint8_t standInAudioDeviceState;

double StandInGetVideoStreamTime();
