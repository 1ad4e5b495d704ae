/*
 * Storage for the title, platform settings and game-logic name, which starts as "Game".
 */
#include "Core/GameLink.hpp"

GameTitleInfo gameTitle = {};
PlatformSettings platformSettings = {};
char gameLogicName[512] = "Game";
