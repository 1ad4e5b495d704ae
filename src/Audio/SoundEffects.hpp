#pragma once
// Sound-effect slots.

#include <cstdint>

#include "KOBU/Types.hpp"

void LoadSfx(const char *name, uint8_t maxConcurrentPlays, uint8_t scope);
