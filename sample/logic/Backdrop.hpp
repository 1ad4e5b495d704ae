#pragma once
// Backdrop: paints the screen's background every frame (under every other draw group) and shows
// the still picture "Data/Images/Splash.png" for a second when the game starts.

#include "Game.hpp"

struct ObjectBackdrop {
    Object base;
};

extern ObjectBackdrop *Backdrop;

void Backdrop_Register();
