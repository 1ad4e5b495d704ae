#pragma once
// Decoding a HID game pad's report through the entries of its game-pad map: buttons by bit, hat
// switches, axes by byte. Positions are bit offsets into the report, counted from its report id
// byte.

#include <cstdint>

#include "Input/GamePadMapping.hpp"

enum { HidAxisCount = GamePadMappingEntryCount - GamePadMappingButtonCount };

// The button word of a report (entries 0-17) and the axis values of entries 18-23 (-1..1).
// Entries whose byte lies outside the report do nothing (an axis reads 0).
void DecodeHidReport(const GamePadMappingEntry entries[GamePadMappingEntryCount], const uint8_t *report,
                     int32_t size, uint32_t *buttons, float axes[HidAxisCount]);
