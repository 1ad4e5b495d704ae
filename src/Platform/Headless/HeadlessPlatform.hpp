#pragma once
// Controls of the headless platform, for tests: a virtual clock, injected events and keys, a
// presenter that keeps what it was given, and failure points.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Platform.hpp"

namespace Platform::Headless {

// The virtual clock. The counter and the millisecond clock move only when told to, except that
// every counter read may add `counterStep` ticks (and every millisecond read `millisecondStep`),
// so a loop that spins on the clock reaches its next frame.
struct Clock {
    // A program that runs on the headless platform (it never calls Reset) reads the real
    // monotonic clock; Reset switches to the virtual one below.
    bool realTime = true;
    int64_t frequency = 10000000; // 0: no high-resolution counter
    int64_t counter = 0;
    int64_t counterStep = 0;
    uint32_t milliseconds = 0;
    uint32_t millisecondStep = 0;
    int64_t counterReads = 0;
    int64_t millisecondReads = 0;
    uint32_t sleptMilliseconds = 0;
};

// The presentation device records what each frame did.
struct RecordedDraw {
    int32_t texture = -1;
    int32_t firstVertex = 0;
    int32_t triangles = 0;
    int32_t vertexShader = 0;
    int32_t pixelShader = 0;
    bool linear = false;
    float constants[4][4] = {};
    DeviceViewport viewport;
};

struct RecordedFrame {
    std::vector<DeviceViewport> viewports; // every SetViewport in order
    bool cleared = false;
    uint32_t clearColour = 0;
    int32_t shaderBinds = 0;               // BindShaders calls
    int32_t vertexShader = 0;              // bound at the end of the frame
    int32_t pixelShader = 0;
    bool linear = false;
    float constants[4][4] = {};
    std::vector<RecordedDraw> draws;
    bool presented = false;
};

// CPU copy of a device texture: 16-bit screens widened to 32 bits per pixel, width x height.
struct RecordedTexture {
    int32_t format = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
    std::vector<uint32_t> staging;
    int32_t uploads = 0;
};

struct RecordedShader {
    int32_t stage = 0;
    std::string source;
    bool released = false;
};

struct DeviceRecord {
    bool open = false;
    DeviceParameters parameters;
    int32_t targetWidth = 0;  // the drawable: the window's client size
    int32_t targetHeight = 0;
    bool shaderSupport = true;
    std::vector<RecordedTexture> textures;
    std::vector<DeviceVertex> vertices;
    int32_t vertexUploads = 0;
    std::vector<RecordedShader> shaders; // id = index + 1
    RecordedFrame frame;                  // the frame being built
    std::vector<RecordedFrame> frames;    // finished frames, the last 64 kept
    int32_t presentCalls = 0;             // including failed ones
};

struct Failures {
    bool window = false;        // CreateWindow fails
    bool presenter = false;     // CreatePresentDevice fails
    bool present = false;       // Present fails
    bool textureCreate = false; // CreateTexture fails
    bool textureLock = false;   // LockTexture and UpdateTexture fail
    bool vertexShader = false;  // compiling a vertex stage fails
    bool pixelShader = false;   // compiling a pixel stage fails
    bool linkShaders = false;   // linking two compiled stages fails
    bool audioSystem = false;   // OpenAudioOutput cannot start the audio system
    bool audioDevice = false;   // OpenAudioOutput finds no output device
    bool audioFormat = false;   // the output device refuses the format
};

// The audio output as the engine left it. Buffers are pulled by the test: by hand (PullAudio), or
// as many as the virtual clock says are due (PaceAudio); or, with `threaded` set when the output
// opens, by a thread of its own that mixes buffer after buffer until the output closes.
struct AudioRecord {
    bool systemStarted = false;
    bool open = false;
    bool running = false;
    bool threaded = false;
    int32_t opens = 0;           // successful opens
    int32_t closes = 0;
    int32_t systemShutdowns = 0;
    int64_t pacedFrames = 0;     // frames PaceAudio has pulled since the output opened
    int64_t openedAt = 0;        // the counter when the output opened
    std::vector<float> output;   // every buffer PaceAudio pulled
};

// Stands in for the headless output when set (a test drives a real device through the engine).
struct AudioBackend {
    int32_t (*open)(AudioMixCallback mix) = nullptr;
    void (*start)() = nullptr;
    void (*stop)() = nullptr;
    void (*close)() = nullptr;
    void (*shutdown)() = nullptr;
};

// One display of the headless desktop.
struct Display {
    std::string identifier = "Headless display";
    int32_t width = 1920;
    int32_t height = 1080;
    std::vector<DisplayMode> modes = {{640, 480, 60, 32}, {1280, 720, 60, 32}, {1920, 1080, 59, 32},
                                      {1920, 1080, 60, 32}}; // ascending, as the platform answers them
};

// One HID node of the headless system.
struct HidNode {
    std::string name;                          // the stable name text the pad is listed with
    int32_t vendorID = 0;
    int32_t productID = 0;
    std::vector<uint8_t> descriptor;           // its report descriptor
    std::deque<std::vector<uint8_t>> reports;  // pending, as the device sends them
    bool opens = true;                         // false: the node cannot be opened
    uint32_t handle = 0;                       // given by PlugHidNode
};

struct State {
    Clock clock;
    Failures failures;

    std::vector<Event> pendingEvents;
    bool keysHeld[256] = {};
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;

    bool windowOpen = false;
    WindowDescription window;     // as last created or reshaped (title pointer not kept)
    std::string title;
    int32_t windowsCreated = 0;
    int32_t presentersCreated = 0; // devices created
    int32_t quitRequests = 0;

    int32_t presentCount = 0;      // successful presents
    DeviceRecord device;
    // When set, CreatePresentDevice hands out this factory's device instead of the recorder (a
    // test drives a real device through the engine's render device code).
    std::function<PresentDevice *(const DeviceParameters &)> deviceFactory;
    std::vector<Display> displays = {Display()}; // one 1920 x 1080 display

    // Input devices.
    bool hidFails = false;          // the HID layer cannot start or list devices
    bool padAttached[PadCount] = {};
    PadState pads[PadCount] = {};
    // When set, GetPadState asks this instead of the pads above (a test reads real pads).
    std::function<bool(int32_t, PadState *)> padSource;
    std::vector<HidNode> hidNodes;
    uint32_t nextHidHandle = 1;
    int32_t mouseX = 0;             // client area units
    int32_t mouseY = 0;
    // When set, GetMousePosition asks this instead (a test reads a real window's mouse).
    std::function<bool(int32_t *, int32_t *)> mouseSource;
    bool cursorVisible = true;
    int32_t cursorChanges = 0;      // ShowCursor calls

    AudioRecord audio;
    AudioBackend audioBackend;

    std::string consoleOutput;
    std::string debugOutput;
    std::vector<std::string> messageBoxes; // "caption: text"
};

extern State state;

// Back to a fresh platform: no window, empty queues, the virtual clock at 0 with a 10 MHz counter.
void Reset();

void AdvanceCounter(int64_t ticks);
void AdvanceMilliseconds(uint32_t milliseconds);

// A finished frame of the device, n frames before the last (0 the last); null when there is none.
const RecordedFrame *PresentedFrameBack(int32_t n = 0);

// Queues an event for PollEvent. Key events also update the held-key state when they are taken.
void PushEvent(const Event &event);
void PushKey(int32_t key, bool down);
void PushQuit();
// The user or a window manager gives the window a client area of width x height: the drawable
// follows at once and EventResized is queued.
void ResizeWindow(int32_t width, int32_t height);

// Pads: attaching or detaching one queues EventPadsChanged, as the system would.
void AttachPad(int32_t index, const PadState &pad = PadState());
void DetachPad(int32_t index);
// HID nodes: plugging gives the node a new handle (returned) and queues EventPadsChanged;
// unplugging by handle does too. A report goes to the node's queue as the device sent it.
uint32_t PlugHidNode(HidNode node);
void UnplugHidNode(uint32_t handle);
void PushHidReport(uint32_t handle, const std::vector<uint8_t> &report);

// Mixes one buffer through the open output's callback (silence while it is stopped). False, with
// silence, when no output is open or its thread is pulling.
bool PullAudio(float *buffer, int32_t floatCount);
// Pulls every whole buffer of 1024 frames the virtual clock says is due since the output opened,
// appending them to state.audio.output; the number of buffers pulled.
int32_t PaceAudio();
// Stops a pulling thread and forgets the output (part of Reset).
void ResetAudio();

} // namespace Platform::Headless
