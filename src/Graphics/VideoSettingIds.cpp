// The numeric setting ids through which game logic, mods and scripts read and write the display
// settings, the audio volumes and the language.

#include "Core/EngineCore.hpp"
#include "Core/GameLink.hpp"
#include "Core/Settings.hpp"
#include "Graphics/VideoSettings.hpp"

namespace {

// Stores the low byte; marks the settings changed when it differs.
void StoreByte(uint8_t *field, int32_t value, bool marks)
{
    // The stored byte is compared with the full int, so value 256 over a stored 0 marks a change
    // yet stores 0 again. With marks false, the flag is left alone.
    if (*field != value && marks)
        settingsChanged = 1;
    *field = (uint8_t)value;
}

// Same rule as StoreByte for full-width fields; here only window size, screen shader and the
// streams flag use it.
void StoreInt(int32_t *field, int32_t value, bool marks)
{
    if (*field != value && marks)
        settingsChanged = 1;
    *field = value;
}

// Volume as a fraction of 1024: 512 stores 0.5, and any change marks the settings.
void StoreVolume(float *field, int32_t value)
{
    const float volume = (float)value / 1024.0f;
    if (*field != volume) {
        *field = volume;
        settingsChanged = 1;
    }
}

} // namespace

// Unknown ids read 0. Volumes are scaled back by 1024 and truncated, so 0.5 reads 512.
int32_t GetVideoSetting(int32_t id)
{
    switch (id) {
        case VideoSettingWindowed: return videoSettings.windowed;
        case VideoSettingBorder: return videoSettings.border;
        case VideoSettingExclusiveFS: return videoSettings.exclusiveFS;
        case VideoSettingVSync: return videoSettings.vsync;
        case VideoSettingTripleBuffering: return videoSettings.tripleBuffering;
        case VideoSettingWinWidth: return videoSettings.winWidth;
        case VideoSettingWinHeight: return videoSettings.winHeight;
        case VideoSettingFSWidth: return videoSettings.fsWidth;
        case VideoSettingFSHeight: return videoSettings.fsHeight;
        case VideoSettingRefreshRate: return videoSettings.refreshRate;
        case VideoSettingShaderSupport: return videoSettings.shaderSupport;
        case VideoSettingScreenShader: return videoSettings.screenShader;
        case VideoSettingScreenCount: return videoSettings.screenCount;
        // Reads dimTimer, while setting this id writes dimLimit.
        case VideoSettingDimTimer: return (int32_t)videoSettings.dimTimer;
        case VideoSettingStreamsEnabled: return engineCore.streamsEnabled;
        case VideoSettingStreamVolume: return (int32_t)(engineCore.streamVolume * 1024.0f);
        case VideoSettingSfxVolume: return (int32_t)(engineCore.sfxVolume * 1024.0f);
        case VideoSettingLanguage: return platformSettings.language;
        case VideoSettingChanged: return settingsChanged;
        default: return 0;
    }
}

// Window, display mode, screen shader, streams and volumes mark the settings changed when they
// differ. Full-screen size, refresh rate, screen count, dim limit, language and shader support do
// not.
void SetVideoSetting(int32_t id, int32_t value)
{
    switch (id) {
        case VideoSettingWindowed: StoreByte(&videoSettings.windowed, value, true); break;
        case VideoSettingBorder: StoreByte(&videoSettings.border, value, true); break;
        case VideoSettingExclusiveFS: StoreByte(&videoSettings.exclusiveFS, value, true); break;
        case VideoSettingVSync: StoreByte(&videoSettings.vsync, value, true); break;
        case VideoSettingTripleBuffering: StoreByte(&videoSettings.tripleBuffering, value, true); break;
        case VideoSettingWinWidth: StoreInt(&videoSettings.winWidth, value, true); break;
        case VideoSettingWinHeight: StoreInt(&videoSettings.winHeight, value, true); break;
        case VideoSettingFSWidth: videoSettings.fsWidth = value; break;
        case VideoSettingFSHeight: videoSettings.fsHeight = value; break;
        case VideoSettingRefreshRate: videoSettings.refreshRate = value; break;
        case VideoSettingShaderSupport: StoreByte(&videoSettings.shaderSupport, value, false); break;
        case VideoSettingScreenShader: StoreInt(&videoSettings.screenShader, value, true); break;
        // Written unmarked; video playback sets it to 0 and back to 1 the same way.
        case VideoSettingScreenCount: videoSettings.screenCount = value; break;
        case VideoSettingDimTimer: videoSettings.dimLimit = (uint32_t)value; break;
        case VideoSettingStreamsEnabled: StoreInt(&engineCore.streamsEnabled, value, true); break;
        case VideoSettingStreamVolume: StoreVolume(&engineCore.streamVolume, value); break;
        case VideoSettingSfxVolume: StoreVolume(&engineCore.sfxVolume, value); break;
        case VideoSettingLanguage: platformSettings.language = value; break;
        // Store snapshots the whole video-settings block. Reload copies it back and marks a change
        // even when nothing differs.
        case VideoSettingStore: videoSettingsStore = videoSettings; break;
        case VideoSettingReload:
            videoSettings = videoSettingsStore;
            settingsChanged = 1;
            break;
        // Writes the flag directly, so 0 clears a pending change.
        case VideoSettingChanged: settingsChanged = value; break;
        case VideoSettingWrite: SaveSettingsINI(value); break;
        default: break;
    }
}
