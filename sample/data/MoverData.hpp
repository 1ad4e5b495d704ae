#pragma once
// The sample scene's Mover: one square that player 1 moves.

#include "fixtures/SceneWriters.hpp"

SceneClass MoverSceneClass();
