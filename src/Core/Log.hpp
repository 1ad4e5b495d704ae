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
