#pragma once
// Music streams: an Ogg Vorbis file under "Data/Music/" read whole into PoolMusic and decoded
// 1024 stereo frames at a time into the stream buffer (sound slot 255) that one channel plays.
// One stream plays at a time. The file can be opened on a loader thread of its own; its channel
// waits in ChannelStreamLoading meanwhile.

#include <cstdint>

#include "KOBU/Types.hpp"

constexpr int32_t STREAM_BUFFER_FLOATS = 2048; // 1024 frames, left then right

extern char streamFilePath[64];
extern int32_t streamStartPos;
extern int32_t streamLoopPoint;
// The whole file: one PoolMusic block and its owner variable (the decoder reads through it, so a
// compaction of the pool is followed).
extern uint8_t *streamFileData;
extern int32_t streamFileSize;

// Engine table operation. A channel of 16 or more lets the engine choose; loop point 0 plays once.
int32_t PlayStream(const char *name, uint32_t channel, int32_t startSample, int32_t loopPoint, bool32 loadOnThread);

// Opens streamFilePath and fills the first buffer; only for a channel in ChannelStreamLoading.
void LoadStream(int32_t channel);
// Decodes the next 2048 floats into the stream buffer (audio thread, under audioLock).
void UpdateStreamBuffer(int32_t channel);

// Seconds played by the stream on channel 0, or -1.0 when none plays or the device is not ready.
double GetVideoStreamTime();

// The decoder's next sample (the position of the music), or -1 when no decoder knows it. Safe
// from any thread.
int64_t MusicDecoderPosition();

// Closes the decoder when one is open.
void CloseMusicDecoder();

// The mod unload's compaction of PoolMusic: after any running load, under audioLock.
void CompactMusicPool();

// Test hook: when set, the loader thread calls it before it opens the file.
extern void (*streamLoaderHook)();
