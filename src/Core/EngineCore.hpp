#pragma once
// Engine-wide flags and values shared by every subsystem.

#include <cstdint>

#include "KOBU/Types.hpp"

typedef uint8_t EngineGeneration; // 3, 4 or 5; 0 while being decided

struct EngineCoreState {
    int32_t legacyState = 1;
    int32_t devMenu = 0;
    int32_t console = 0;
    int32_t confirmButtonFlip = 0;
    int32_t xButtonFlip = 0;
    uint8_t focusPaused = 0;
    uint8_t deviceCreated = 0;
    uint8_t channelFocusPaused[16] = {};
    int32_t initialized = 0;
    EngineGeneration generation = 5;
    int32_t gameType = 0;
    int32_t savedScreenShader = 0; // the screen shader a still image or a video returns to
    uint8_t savedState = 0;        // the state the error bars return to
    int32_t gameSpeed = 1;
    int32_t fastForwardSpeed = 8;
    int32_t frameStepRequest = 0;
    int32_t showPalettes = 0;
    uint8_t showObjectRange = 0;
    uint8_t showObjectInfo = 0;
    int32_t drawGroupVisible[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

    // Still image display (engine state 10): seconds left, fade change per frame, the skip test,
    // and the state it returns to. That state is the image's own, apart from the error bars'
    // savedState, so an error shown over an image and the image never loop into each other.
    double imageTimer = 0.0;
    double imageFadeSpeed = 0.0;
    bool32 (*imageSkipCallback)() = nullptr;
    uint8_t imageSavedState = 0;

    // Video playback (engine state 9, legacy state 9 of generation 3): the clock is imageTimer, the
    // skip test imageSkipCallback and the shader to return to savedScreenShader; the first frame
    // waits videoStartDelay seconds more (only while the audio device runs). The state to return
    // to is the video's own, apart from the error bars' savedState, for the same reason as the
    // image's.
    double videoStartDelay = 0.0;
    uint8_t videoSavedState = 0;

    // Audio volumes ("Audio:" settings and video-setting ids 14-16).
    int32_t streamsEnabled = 1;
    float streamVolume = 1.0f;
    float sfxVolume = 1.0f;

    // Texts the legacy script compilers read: platform, renderer, haptics and game-type tag.
    const char *legacyPlatformText = nullptr;
    const char *legacyRendererText = nullptr;
    const char *legacyHapticsText = nullptr;
    const char *legacyGameTypeText = nullptr;

    // Log output.
    int32_t logLineBreak = 1;

    // Data files: first mod to ask (-1: all of them) and the fopen modes of file modes 1-3.
    int32_t modFileIndex = -1;
    const char *fileModes[3] = {"rb", "wb", "rb+"};
};

extern EngineCoreState engineCore;

// Nonzero while the frame loop runs.
extern int32_t engineRunning;
