/*
 * Implements the platform's time, event, window and output calls over the single shared State,
 * plus the test controls that feed that state. A test calls Reset first; that switches the clock
 * from the real steady clock to a virtual one. After that, time moves only through AdvanceCounter,
 * AdvanceMilliseconds, SleepMilliseconds and the per-read steps. Pushed events wait in a queue
 * that PollEvent drains oldest first, and key state changes only when a key event is taken. Window
 * and output calls record what they were given, for the test to inspect.
 */
#include "Platform/Headless/HeadlessPlatform.hpp"

#include <chrono>
#include <cstdio>
#include <thread>

namespace Platform {

namespace Headless {

State state;

void Reset()
{
    // Runs before the state is replaced, so a pulling audio thread is stopped while the audio
    // record it uses still exists.
    ResetAudio();
    state = State();
    // A fresh State has realTime true; Reset is what selects the virtual clock.
    state.clock.realTime = false;
}

void AdvanceCounter(int64_t ticks)
{
    state.clock.counter += ticks;
}

void AdvanceMilliseconds(uint32_t milliseconds)
{
    state.clock.milliseconds += milliseconds;
}

void PushEvent(const Event &event)
{
    state.pendingEvents.push_back(event);
}

void PushKey(int32_t key, bool down)
{
    Event event;
    event.type = down ? EventKeyDown : EventKeyUp;
    event.key = key;
    PushEvent(event);
}

void PushQuit()
{
    Event event;
    event.type = EventQuit;
    PushEvent(event);
}

void ResizeWindow(int32_t width, int32_t height)
{
    state.clientWidth = width;
    state.clientHeight = height;
    // The drawable size follows only while a device is open; otherwise only the client size
    // changes.
    if (state.device.open) {
        state.device.targetWidth = width;
        state.device.targetHeight = height;
    }
    Event event;
    event.type = EventResized;
    event.x = width;
    event.y = height;
    PushEvent(event);
}

} // namespace Headless

using Headless::state;

// Time

namespace {

int64_t RealNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

int64_t PerformanceFrequency()
{
    // The real clock counts nanoseconds, hence 1e9 ticks per second.
    return state.clock.realTime ? 1000000000 : state.clock.frequency;
}

int64_t PerformanceCounter()
{
    if (state.clock.realTime)
        return RealNanoseconds();

    state.clock.counterReads++;
    // Returns the value from before the step: with counterStep 5, successive reads give 0, 5, 10.
    int64_t now = state.clock.counter;
    state.clock.counter += state.clock.counterStep;
    return now;
}

uint32_t Milliseconds()
{
    if (state.clock.realTime)
        return (uint32_t)(RealNanoseconds() / 1000000);

    state.clock.millisecondReads++;
    uint32_t now = state.clock.milliseconds;
    state.clock.milliseconds += state.clock.millisecondStep;
    return now;
}

void SleepMilliseconds(uint32_t milliseconds)
{
    if (state.clock.realTime) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    state.clock.sleptMilliseconds += milliseconds;
    state.clock.milliseconds += milliseconds;
    // Keeps the counter in step with the sleep: at the default 10 MHz, sleeping 16 ms adds 10000 *
    // 16 = 160000 ticks. The integer division adds nothing when frequency is below 1000.
    if (state.clock.frequency > 0)
        state.clock.counter += state.clock.frequency / 1000 * milliseconds;
}

// Events

bool PollEvent(Event *event)
{
    if (state.pendingEvents.empty())
        return false;
    *event = state.pendingEvents.front();
    state.pendingEvents.erase(state.pendingEvents.begin());
    // Held state follows events as they are taken, not as they are pushed. Key codes outside
    // 0..255 are delivered but not tracked.
    if ((event->type == EventKeyDown || event->type == EventKeyUp) && event->key >= 0 && event->key < 256)
        state.keysHeld[event->key] = event->type == EventKeyDown;
    return true;
}

bool IsKeyHeld(int32_t key)
{
    switch (key) {
        // A generic modifier counts as held when it or either of its sides is held.
        case KeyShift: return state.keysHeld[KeyShift] || state.keysHeld[KeyLeftShift] || state.keysHeld[KeyRightShift];
        case KeyControl:
            return state.keysHeld[KeyControl] || state.keysHeld[KeyLeftControl] || state.keysHeld[KeyRightControl];
        case KeyAlt: return state.keysHeld[KeyAlt] || state.keysHeld[KeyLeftAlt] || state.keysHeld[KeyRightAlt];
        default: return key >= 0 && key < 256 && state.keysHeld[key];
    }
}

void GetClientSize(int32_t *width, int32_t *height)
{
    *width = state.windowOpen ? state.clientWidth : 0;
    *height = state.windowOpen ? state.clientHeight : 0;
}

// Window and presentation

bool CreateWindow(const WindowDescription &description)
{
    if (state.failures.window)
        return false;
    state.windowOpen = true;
    state.window = description;
    // The caller's title pointer is not kept; a copy goes to state.title, with null becoming
    // empty.
    state.window.title = "";
    state.title = description.title ? description.title : "";
    state.clientWidth = description.width;
    state.clientHeight = description.height;
    state.windowsCreated++;
    // Sets the cursor hidden without counting a ShowCursor change.
    state.cursorVisible = false; // the window hides the cursor over it
    return true;
}

bool ReshapeWindow(const WindowDescription &description)
{
    // Without an open window nothing changes; the title and windowsCreated stay untouched.
    if (!state.windowOpen)
        return false;
    state.window = description;
    state.window.title = "";
    state.clientWidth = description.width;
    state.clientHeight = description.height;
    return true;
}

void DestroyWindow()
{
    // The client size is kept, but GetClientSize reports 0 x 0 while no window is open.
    state.windowOpen = false;
}

bool HasWindow()
{
    return state.windowOpen;
}

void SetWindowTitle(const char *title)
{
    state.title = title ? title : "";
}

void RequestQuit()
{
    state.quitRequests++;
    // Each request is counted and also queued as EventQuit for PollEvent.
    Headless::PushQuit();
}

// Outputs

void WriteConsole(const char *text)
{
    if (!text)
        return;
    state.consoleOutput += text;
    // Console text is both recorded and echoed to stdout; debug text is only recorded.
    fputs(text, stdout);
}

void WriteDebugOutput(const char *text)
{
    if (text)
        state.debugOutput += text;
}

void ShowMessageBox(const char *caption, const char *text)
{
    // A null caption or text becomes empty, so the entry always has the "caption: text" shape.
    std::string entry = caption ? caption : "";
    entry += ": ";
    entry += text ? text : "";
    state.messageBoxes.push_back(entry);
}

} // namespace Platform
