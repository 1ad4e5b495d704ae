#include "Core/LogicLibrary.hpp"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "Core/FunctionTables.hpp"
#include "Core/GameLink.hpp"
#include "Core/Hash.hpp"
#include "Core/Log.hpp"
#include "Core/Storage.hpp"
#include "Graphics/Screens.hpp"
#include "Input/Controllers.hpp"
#include "Mods/ModLoader.hpp"
#include "Mods/ModServices.hpp"
#include "Scene/Entity.hpp"
#include "Scene/Object.hpp"
#include "Scene/SceneInfo.hpp"
#include "User/RequestOrigin.hpp"

Platform::LibraryHandle gameLogicLibrary = nullptr;
void *globalVariables = nullptr;
GlobalVariablesInit globalVariablesInit = nullptr;
uint8_t engineInfoReservedBlock[48];

#if KOBU_LEGACY
void RegisterGlobalVariables(void **globals, int32_t size, GlobalVariablesInit init)
#else
void RegisterGlobalVariables(void **globals, int32_t size)
#endif
{
    if (!globals)
        return;
    if (size < 0)
        size = 0;
    AllocStorage(globals, (uint32_t)size, PoolStage, true);
    globalVariables = *globals;
#if KOBU_LEGACY
    globalVariablesInit = init;
#endif
}

std::string LibraryFileName(const char *name)
{
    std::string file = name ? name : "";
    if (file.size() >= 4 && strcasecmp(file.c_str() + file.size() - 4, ".dll") == 0)
        file.resize(file.size() - 4);
    if (file.size() < 3 || file.compare(file.size() - 3, 3, ".so") != 0)
        file += ".so";
    return file;
}

Platform::LibraryHandle LoadLibraryByName(const char *name)
{
    const size_t length = name ? strnlen(name, 0x400) : 0;
    if (length >= 0x400) {
        Platform::SetLibraryError("the library name is too long");
        return nullptr;
    }
    return Platform::OpenLibrary(LibraryFileName(name).c_str());
}

const char *GetLastErrorText()
{
    snprintf(textBuffer, sizeof(textBuffer), "%s", Platform::LibraryErrorText());
    return textBuffer;
}

void BuildEngineInfo(EngineInfo *info)
{
    *info = {};
    info->functionTable = &engineFunctions;
    info->apiTable = &apiFunctions;
    info->gameTitle = &gameTitle;
    info->platformSettings = &platformSettings;
    info->sceneInfo = &sceneInfo;
    info->controllers = controllers;
    info->stickL = stickL;
    info->stickR = stickR;
    info->triggerL = triggerL;
    info->triggerR = triggerR;
    info->touchStates = &touchStates;
    info->reservedBlock = engineInfoReservedBlock;
    info->screens = screens;
#if KOBU_LEGACY
    info->reserved = nullptr;
#endif
    info->modTable = &modFunctions;
}

namespace {

// Loads the library when needed and runs its link function; false when nothing was linked.
bool LinkGameLogicLibrary(EngineInfo *info)
{
    if (!gameLogicLibrary) {
        // The name is taken through a 256-character buffer: a longer one is refused, not cut.
        char name[GAME_LOGIC_NAME_LIMIT];
        const size_t length = strnlen(gameLogicName, sizeof(gameLogicName));
        if (length >= sizeof(name)) {
            Platform::SetLibraryError("the game logic name is 256 characters or longer");
        }
        else {
            memcpy(name, gameLogicName, length);
            name[length] = 0;
            gameLogicLibrary = LoadLibraryByName(name);
        }

        if (!gameLogicLibrary) {
            PrintLog(LogError, "ERROR: Failed to open game logic file -> %s", GetLastErrorText());
            return false;
        }
    }

    // The revision export is optional; a library without it passes.
    const int32_t *revision = (const int32_t *)Platform::FindLibrarySymbol(gameLogicLibrary, "KOBURevision");
    if (revision && *revision != ENGINE_REVISION) {
        PrintLog(LogNormal, "ERROR: Game Logic KOBU Revision doesn't match Engine KOBU Revision!");
        return false;
    }

    LinkGameLogicFunction link =
        (LinkGameLogicFunction)Platform::FindLibrarySymbol(gameLogicLibrary, "LinkGameLogicDLL");
    if (!link) {
        PrintLog(LogError, "ERROR: Failed to find 'LinkGameLogicDLL' -> %s", GetLastErrorText());
        return false;
    }

    link(info);
    return true;
}

// Each active mod's link functions, in mod order; a mod whose link fails is switched off, and
// its other functions and the later mods still link.
void LinkActiveMods(EngineInfo *info)
{
    for (ModEntry &mod : modList) {
        if (!mod.active)
            break;
        currentMod = &mod;
        RunningModCode running(mod.code);
        for (auto &link : mod.linkModLogic) {
            if (link && !link(info, mod.id.c_str())) {
                SetModActive(&mod, false);
                PrintLog(LogError, "[MOD] Failed to link logic for mod %s!", mod.id.c_str());
            }
        }
    }
    currentMod = nullptr;
}

} // namespace

void BindGameLogic()
{
    // A fresh registry and empty entity slots, then the two built-in classes as records 0 and 1;
    // the game registers its own classes during the link, the mods' link functions after it.
    ResetClassRegistry();
    currentMod = nullptr;
    ClearEntities();
    ResetForeachStack();
    RegisterBuiltInClasses();

    EngineInfo info;
    BuildEngineInfo(&info);

    if (!activeModFlags.disableGameLogic && !LinkGameLogicLibrary(&info))
        PrintLog(LogNormal, "ERROR: Failed to link game logic!");

    LinkActiveMods(&info);
}

void UnloadGameLogic()
{
    Platform::CloseLibrary(gameLogicLibrary);
    gameLogicLibrary = nullptr;
}
