#pragma once
// Video playback. Until it lands, a frame in the video state ends the video at once and returns
// to the state saved when it started.

void ProcessVideo();
