#pragma once
// Writes a software screen to a PNG file so that a drawn frame can be looked at.

#include "KOBU/ScreenBuffer.hpp"

// The screen's visible size.x by size.y pixels as an 8-bit RGB PNG at path. false when the size
// is empty or the file cannot be written.
bool WriteScreenPng(const ScreenBuffer *screen, const char *path);
