#pragma once
// Diagnostic lines: console or debugger output, "log.txt", popups and error bars.

#include <cstdint>

#include "KOBU/Types.hpp"

// Last formatted line (shown by the error bars) and the legacy script-error text.
extern char lastLogLine[1024];
extern char scriptErrorText[1024];

// One log line formatted with the C rules; see LogMode for what the mode does besides writing it.
// Safe to call from the music loader thread.
void PrintLog(int32_t mode, const char *format, ...) __attribute__((format(printf, 2, 3)));

// Typed print helpers of the engine function table. Message texts are printed, never used as formats.
void PrintText(int32_t mode, const char *message);
void PrintString(int32_t mode, const EngineString *message);
void PrintUInt32(int32_t mode, const char *message, uint32_t value);
void PrintInt32(int32_t mode, const char *message, int32_t value);
void PrintFloat(int32_t mode, const char *message, float value);
void PrintVector2(int32_t mode, const char *message, Vector2 value);
void PrintHitbox(int32_t mode, const char *message, Hitbox value);

// Formatted text straight to standard output (the console channel of the log).
void PrintToStdout(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Empties the developer menu's debug-value list.
void ClearDebugValues();
