#pragma once
// Values the game-logic link shares with the rest of the engine.

#include "KOBU/GameInfo.hpp"

extern GameTitleInfo gameTitle;
extern PlatformSettings platformSettings;

// Name of the game-logic library ("Game:gameLogic"), at most 511 characters.
extern char gameLogicName[512];
