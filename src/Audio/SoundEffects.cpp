#include "Audio/SoundEffects.hpp"

void LoadSfx(const char *, uint8_t, uint8_t) {}
