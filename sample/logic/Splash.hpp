#pragma once
// Splash: shows the still picture "Data/Images/Splash.png" for a second when the game starts.

#include "Game.hpp"

struct ObjectSplash {
    Object base;
};

extern ObjectSplash *Splash;

void Splash_Register();
