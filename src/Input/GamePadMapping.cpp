/*
 * Defines the button-word mask names and the game-pad mapping list, which starts empty.
 */
#include "Input/GamePadMapping.hpp"

const char *const gamePadMaskNames[GamePadMaskNameCount] = {
    "U", "D", "L", "R", "START", "SELECT", "LSTICK", "RSTICK", "L1", "R1", "C", "Z", "A", "B", "X", "Y", "L2", "R2",
};

GamePadMapping *gamePadMappings = nullptr;
int32_t gamePadMappingCount = 0;
