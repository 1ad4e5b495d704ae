// The headless audio output: the engine's mix callback is called when a test pulls a buffer, or,
// for tests of the two threads, by a pulling thread that stands in for the audio system's.

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "Platform/Headless/HeadlessPlatform.hpp"

namespace Platform {

using Headless::state;

namespace {

// The engine's mix function while output is open; close and reset clear it.
AudioMixCallback mixCallback = nullptr;

// The pulling thread holds pullLock around every call of the callback; start and stop take it
// too, as a real audio system holds its device lock around its callback.
std::thread puller;
std::mutex pullLock;
// Mirrors state.audio.running for the puller thread. Because it is set under pullLock, no mix call
// can start after SetRunning(false) has returned.
std::atomic<bool> pullRunning{false};
// Asks the puller to leave its loop. It is reset after the join so that a later open can start a
// new thread.
std::atomic<bool> pullQuit{false};

// Mixes one buffer roughly every 200 microseconds while running. The lock is released between
// pulls so that start, stop and close can take it.
void PullLoop()
{
    float buffer[AUDIO_OUTPUT_FLOATS];
    while (!pullQuit.load()) {
        {
            std::lock_guard<std::mutex> lock(pullLock);
            if (pullRunning.load() && mixCallback)
                mixCallback(buffer, AUDIO_OUTPUT_FLOATS);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void StopPuller()
{
    if (!puller.joinable())
        return;
    pullQuit = true;
    puller.join();
    pullQuit = false;
}

void SetRunning(bool running)
{
    std::lock_guard<std::mutex> lock(pullLock);
    state.audio.running = running;
    pullRunning = running;
}

} // namespace

namespace Headless {

// Gives silence when output is closed or stopped, has no callback, or is driven by the puller
// thread. The return value says whether a pull by hand is valid: it is true for an open, stopped
// output and false when output is closed or threaded.
bool PullAudio(float *buffer, int32_t floatCount)
{
    if (!state.audio.open || puller.joinable() || !state.audio.running || !mixCallback) {
        memset(buffer, 0, (size_t)floatCount * sizeof(float));
        return state.audio.open && !puller.joinable();
    }
    mixCallback(buffer, floatCount);
    return true;
}

// Pulls every whole buffer the test clock says is due since the open, where due frames are elapsed
// ticks times AUDIO_OUTPUT_RATE divided by the frequency. For example, with a frequency of 1000
// and a rate of 48000, 10 ticks make 480 frames due. Every pulled buffer is appended to
// state.audio.output, silent ones included, so the output keeps time even while stopped.
int32_t PaceAudio()
{
    if (!state.audio.open)
        return 0;
    const int64_t elapsed = state.clock.counter - state.audio.openedAt;
    const int64_t due = state.clock.frequency > 0 ? elapsed * AUDIO_OUTPUT_RATE / state.clock.frequency : 0;
    int32_t pulled = 0;
    float buffer[AUDIO_OUTPUT_FLOATS];
    while (state.audio.pacedFrames + AUDIO_OUTPUT_FRAMES <= due) {
        PullAudio(buffer, AUDIO_OUTPUT_FLOATS);
        state.audio.output.insert(state.audio.output.end(), buffer, buffer + AUDIO_OUTPUT_FLOATS);
        state.audio.pacedFrames += AUDIO_OUTPUT_FRAMES;
        ++pulled;
    }
    return pulled;
}

// Joins the thread before clearing the callback, so the puller cannot be calling it while it
// changes.
void ResetAudio()
{
    StopPuller();
    pullRunning = false;
    mixCallback = nullptr;
}

} // namespace Headless

// A backend set by a test takes over entirely. Opening an open output succeeds without reopening
// it. Switched-on failures are checked in the order system start, device, format, and a successful
// system start is remembered, so later opens skip that check.
int32_t OpenAudioOutput(AudioMixCallback mix)
{
    if (state.audioBackend.open)
        return state.audioBackend.open(mix);
    if (state.audio.open)
        return AudioOpened;
    if (!state.audio.systemStarted) {
        if (state.failures.audioSystem)
            return AudioSystemFailed;
        state.audio.systemStarted = true;
    }
    if (state.failures.audioDevice)
        return AudioDeviceFailed;
    if (state.failures.audioFormat)
        return AudioFormatFailed;

    // Output opens stopped, and pacing counts frames from this moment.
    mixCallback = mix;
    state.audio.open = true;
    state.audio.running = false;
    state.audio.opens++;
    state.audio.openedAt = state.clock.counter;
    state.audio.pacedFrames = 0;
    pullRunning = false;
    // In threaded mode the thread starts here but mixes only after StartAudioOutput sets running.
    if (state.audio.threaded)
        puller = std::thread(PullLoop);
    return AudioOpened;
}

void StartAudioOutput()
{
    if (state.audioBackend.start) {
        state.audioBackend.start();
        return;
    }
    if (state.audio.open)
        SetRunning(true);
}

void StopAudioOutput()
{
    if (state.audioBackend.stop) {
        state.audioBackend.stop();
        return;
    }
    if (state.audio.open)
        SetRunning(false);
}

void CloseAudioOutput()
{
    if (state.audioBackend.close) {
        state.audioBackend.close();
        return;
    }
    if (!state.audio.open)
        return;
    // The puller is joined before the callback it may be calling is cleared.
    StopPuller();
    SetRunning(false);
    state.audio.open = false;
    state.audio.closes++;
    mixCallback = nullptr;
}

void ShutdownAudioSystem()
{
    if (state.audioBackend.shutdown) {
        state.audioBackend.shutdown();
        return;
    }
    if (!state.audio.systemStarted)
        return;
    state.audio.systemStarted = false;
    state.audio.systemShutdowns++;
}

} // namespace Platform
