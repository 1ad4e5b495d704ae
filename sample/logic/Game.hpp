#pragma once
// What every file of the sample game shares: the engine's tables and records, kept from the link,
// and the game's global variables.

#include "KOBU/EngineInfo.hpp"

// The engine hands these over in LinkGameLogicDLL; they stay valid for the whole run.
extern EngineFunctionTable *Engine;
extern APIFunctionTable *API;
extern SceneInfo *sceneInfo;
extern ControllerState *controllers;

// Variables that live for the whole game, in a block the engine allocates and keeps.
struct GlobalVariables {
    int32_t frameCount;
    uint32_t backgroundColor;
    int32_t demoLength; // frames after which the game ends itself; 0 runs until the window closes
    int32_t splashShown; // the still picture of the start has been shown
};

extern GlobalVariables *globals;
