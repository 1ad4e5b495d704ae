#pragma once
// The sample game's sprites: one sheet holding a walking figure and a font, the two animation
// files that cut it into frames, the palette row they are drawn with, the scene's sprite
// entities, and the still picture shown at start.

#include <string>

#include "fixtures/SceneWriters.hpp"

// The sprite classes of the stage, and row 8 of palette bank 0: the colours of the sheet's pixels
// (the stage tiles use row 0).
void AddSpriteClasses(StageConfigData &data);

// The Walker, Label and Splash entities of the start scene.
void AddSpriteEntities(SceneFileData &data);

// Writes "Data/Sprites/Sample/..." and "Data/Images/Splash.png" under root; false when a file
// cannot be written.
bool WriteSpriteData(const std::string &root);
