#include "Mods/ReloadEngine.hpp"

#include "Audio/SoundEffects.hpp"
#include "Core/EngineCore.hpp"
#include "Core/GameConfig.hpp"
#include "Core/GameLink.hpp"
#include "Core/MainLoop.hpp"
#include "Core/Storage.hpp"
#include "Mods/ModLoader.hpp"
#include "Mods/ModServices.hpp"
#include "Scene/SceneInfo.hpp"

#if KOBU_LEGACY
#include "Core/Generation.hpp"
#include "Core/LogicLibrary.hpp"
#include "Dev/DevMenu.hpp"
#include "Legacy/World/LegacyGameConfig.hpp"
#endif

namespace {

const char *const GameConfigPath = "Data/Game/GameConfig.bin";


#if KOBU_LEGACY
void ReadLegacyConfig(EngineGeneration generation)
{
    if (generation == 3)
        Legacy::v3::LoadGameConfig(GameConfigPath);
    else
        Legacy::v4::LoadGameConfig(GameConfigPath);
    CopyToField(gameTitle.version, sizeof(gameTitle.version), generation == 3 ? "Legacy v3 Mode" : "Legacy v4 Mode");
    engineCore.legacyState = 0;
    sceneInfo.state = EngineStateNoScenes;
}
#endif

} // namespace

void ReloadEngine()
{
    const uint8_t rememberedCategory = sceneInfo.activeCategory;
    const uint16_t rememberedListPos = sceneInfo.listPos;

    // The slots let go of their samples, and no channel plays them, before the pool holding them
    // is emptied; the configuration read below loads the global ones again.
    ClearAllSfx();
    ResetStorage(PoolSfx);

#if KOBU_LEGACY
    // The generation is detected anew from the mods as they are now: none is switched off for not
    // matching the one running until then (a mod may be the one that forces another).
    engineCore.generation = 0;
#endif
    // The active mods' game configurations join their redirection maps; nothing else is rescanned.
    RefreshModFiles(1, 0);
    ApplyActiveModFlags();

#if KOBU_LEGACY
    DetectEngineGeneration();
    if (engineCore.generation == 0)
        engineCore.generation = devMenu.generationOnOpen;

    if (LegacyGenerationRunning()) {
        ReadLegacyConfig(engineCore.generation);
    }
    else {
        globalVariablesInit = nullptr;
        LoadGameConfig();
        sceneInfo.state = EngineStateDeveloperMenu;
        engineCore.legacyState = 1;
    }

    if (engineCore.generation == devMenu.generationOnOpen) {
        sceneInfo.activeCategory = rememberedCategory;
        sceneInfo.listPos = rememberedListPos;
    }
#else
    LoadGameConfig();
    sceneInfo.activeCategory = rememberedCategory;
    sceneInfo.listPos = rememberedListPos;
#endif

    ApplyWindowTitle();
}
