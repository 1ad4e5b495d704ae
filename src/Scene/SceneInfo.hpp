#pragma once
#include "KOBU/SceneInfo.hpp"

// The one scene-state record handed to game logic and mods.
extern SceneInfo sceneInfo;
