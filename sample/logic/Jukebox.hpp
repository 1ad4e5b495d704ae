#pragma once
// Jukebox: no entities, only its class. When the stage loads it starts the music, and every second
// of running it plays a short beep, panned left and right in turn.

#include "Game.hpp"

struct ObjectJukebox {
    Object base;
    uint16_t beep;        // sound-effect slot of "Beep.wav" (a global sound of the game configuration)
    int32_t timer;        // frames since the stage loaded
    int32_t musicChannel; // the channel the music plays on, or -1
};

extern ObjectJukebox *Jukebox;

void Jukebox_Register();
