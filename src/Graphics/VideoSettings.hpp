#pragma once
// Display configuration: what Settings.ini keeps under "Video:", the screen layout, idle dimming
// and the picture mapping derived by the device code.

#include "KOBU/Types.hpp"

struct VideoSettings {
    uint8_t windowed;
    uint8_t border;          // window frame and caption when windowed
    uint8_t exclusiveFS;     // exclusive full screen, else borderless
    uint8_t vsync;           // exclusive full screen only
    uint8_t tripleBuffering; // exclusive full screen only
    uint8_t shaderSupport;
    int32_t fsWidth;         // full-screen size; 0 = the desktop size
    int32_t fsHeight;
    int32_t refreshRate;     // frames per second; always at least 1
    int32_t winWidth;        // window client size
    int32_t winHeight;
    int32_t pixWidth;        // minimum width of the software screens
    int32_t pixHeight;       // height of the software screens
    int32_t windowState;
    int32_t screenShader;    // index into the shader table
    int32_t screenCount;     // screens presented, 1-4; 0 shows the image/video texture
    uint32_t dimTimer;       // frames without input
    uint32_t dimLimit;       // frames without input before the picture dims
    float dimMax;            // upper bound of the brightness factor
    float dimPercent;        // current brightness factor
    float viewScaleX;        // 1 / picture width on the display
    float viewScaleY;
    float viewOffsetX;       // picture position in the window's client area
    float viewOffsetY;
};

static_assert(offsetof(VideoSettings, fsWidth) == 8);
static_assert(offsetof(VideoSettings, dimTimer) == 48);
static_assert(sizeof(VideoSettings) == 80);

extern VideoSettings videoSettings;
// A saved copy: the video-setting ids for store and reload copy the live settings into it and back.
extern VideoSettings videoSettingsStore;
// Set when a value Settings.ini keeps has changed; the file is rewritten at shutdown only then.
extern int32_t settingsChanged;

enum VideoSettingID : int32_t {
    VideoSettingWindowed = 0,
    VideoSettingBorder = 1,
    VideoSettingExclusiveFS = 2,
    VideoSettingVSync = 3,
    VideoSettingTripleBuffering = 4,
    VideoSettingWinWidth = 5,
    VideoSettingWinHeight = 6,
    VideoSettingFSWidth = 7,
    VideoSettingFSHeight = 8,
    VideoSettingRefreshRate = 9,
    VideoSettingShaderSupport = 10,
    VideoSettingScreenShader = 11,
    VideoSettingScreenCount = 12,
    VideoSettingDimTimer = 13,
    VideoSettingStreamsEnabled = 14,
    VideoSettingStreamVolume = 15,
    VideoSettingSfxVolume = 16,
    VideoSettingLanguage = 17,
    VideoSettingStore = 18,
    VideoSettingReload = 19,
    VideoSettingChanged = 20,
    VideoSettingWrite = 21,
};

// Reads a setting by id (video values, audio volumes, language and the changed flag); 0 for any
// other id.
int32_t GetVideoSetting(int32_t id);
// Writes a setting by id; nothing is applied to the window until RefreshWindow.
void SetVideoSetting(int32_t id, int32_t value);
