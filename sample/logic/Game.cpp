// The sample game's link with the engine: the two exports every game-logic library has.

#include "Game.hpp"

#include "Jukebox.hpp"
#include "Label.hpp"
#include "Mover.hpp"
#include "Orbiter.hpp"
#include "Player.hpp"
#include "Spinner.hpp"
#include "Splash.hpp"
#include "Ticker.hpp"
#include "Walker.hpp"

EngineFunctionTable *Engine = nullptr;
APIFunctionTable *API = nullptr;
SceneInfo *sceneInfo = nullptr;
ControllerState *controllers = nullptr;
GlobalVariables *globals = nullptr;

// The engine refuses a library built for the other program.
int32_t KOBURevision = KOBU_ENGINE_REVISION;

namespace {

#if KOBU_LEGACY
// Runs after every reading of the game configuration.
void InitGlobals(void *block)
{
    GlobalVariables *variables = (GlobalVariables *)block;
    variables->backgroundColor = 0x202040;
}
#endif

} // namespace

// Called once at start-up and again after every engine reload, each time with empty class and
// entity tables: register the global variables and every object class here.
void LinkGameLogicDLL(EngineInfo *info)
{
    Engine = info->functionTable;
    API = info->apiTable;
    sceneInfo = info->sceneInfo;
    controllers = info->controllers;

#if KOBU_LEGACY
    Engine->RegisterGlobalVariables((void **)&globals, sizeof(GlobalVariables), InitGlobals);
#else
    Engine->RegisterGlobalVariables((void **)&globals, sizeof(GlobalVariables));
#endif

    Jukebox_Register();
    Mover_Register();
    Orbiter_Register();
    Player_Register();
    Spinner_Register();
    Ticker_Register();
    Walker_Register();
    Label_Register();
    Splash_Register();
    Engine->PrintText(0, "Sample game linked");
}
