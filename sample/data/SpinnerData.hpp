#pragma once
// The sample scene's Spinner: a small cube model turning in the corner of the stage.

#include <string>

#include "fixtures/SceneWriters.hpp"

// The cube the Spinner draws: quads with normals and a colour per side, in two animation frames
// (the second a little larger, so the cube breathes), as "Data/Meshes/Cube.bin".
std::string SpinnerModel();

SceneClass SpinnerSceneClass();
