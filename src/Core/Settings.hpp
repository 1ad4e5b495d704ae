#pragma once
// "Settings.ini" in the base path: read once at start-up, written back at shutdown when a kept
// value changed, or whenever a video setting asks for it.

#include "KOBU/Types.hpp"

// Settings that belong to no other record.
struct SettingsValues {
    int8_t region = -1;                    // "Game:region"; -1: the game decides
    int32_t confirmButtonFlip = 0;         // both from "Game:faceButtonFlip"
    int32_t xButtonFlip = 0;
    int32_t enableControllerDebugging = 0; // "Game:enableControllerDebugging"
    int32_t disableFocusPause = 0;         // "Game:disableFocusPause"
    int32_t txtScripts = 0;                // "Game:txtScripts" (legacy generations only)
    int32_t maxPixWidth = 424;             // "Video:maxPixWidth"; 0 = no maximum
    char username[128] = {};               // "Game:username"
};

extern SettingsValues settingsValues;

// Reads the file into the engine, video, audio and input records and loads the data pack it
// names. Without a usable file the defaults are applied and a new file is written; a file the
// reader refused is logged with the line it refused.
void LoadSettingsINI();

// Writes the file when force is set or the video settings are marked changed. The game-pad maps
// stay for the whole run (pads plugged in later are still matched) and every save writes them.
// A file there that the reader refuses is first kept beside as "Settings.ini.bad" (".bad.2" ...);
// when no copy can be made the file is left as it is and nothing is written.
void SaveSettingsINI(bool32 force);

// Largest software-screen width the screen buffers hold at the given height.
int32_t MaxScreenWidth(int32_t height);
