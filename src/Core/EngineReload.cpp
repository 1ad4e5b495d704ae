// The engine reload that follows a change of the mod list in the developer menu.

#include "Audio/AudioDevice.hpp"
#include "Audio/SoundEffects.hpp"
#include "Core/EngineCore.hpp"
#include "Core/EngineStates.hpp"
#include "Core/Generation.hpp"
#include "Core/LogicLibrary.hpp"
#include "Core/MainLoop.hpp"
#include "Core/Storage.hpp"
#include "Dev/DevMenu.hpp"
#include "Graphics/Scene3D.hpp"
#include "Graphics/SpriteAnimation.hpp"
#include "Mods/ModLoader.hpp"
#include "Scene/Object.hpp"
#include "Scene/Scene.hpp"
#include "Scene/SceneInfo.hpp"

#if KOBU_LEGACY
#include "Legacy/World/LegacyWorld.hpp"
#endif

void ReloadEngineIfRequested()
{
    if (!devMenu.reloadPending)
        return;
#if KOBU_LEGACY
    const bool legacy = LegacyGenerationRunning();
    if (legacy ? engineCore.legacyState == 0 : sceneInfo.state == EngineStateDeveloperMenu)
        return;
    const EngineGeneration previousGeneration = engineCore.generation;
    engineCore.generation = 0; // no mod is switched off for a generation mismatch meanwhile
#else
    if (sceneInfo.state == EngineStateDeveloperMenu)
        return;
#endif
    devMenu.reloadPending = 0;

    // A music load still running reads through the mod redirections about to be rebuilt.
    Audio::JoinStreamLoader();
    SaveMods();
    RefreshModFiles(1, 1);
    ApplyActiveModFlags();

    for (ChannelInfo &channel : channels)
        ChangeChannelState(channel, 0xFF, ChannelFree);
    hardResetFlag = 1;

#if KOBU_LEGACY
    DetectEngineGeneration();
    if (engineCore.generation == 0)
        engineCore.generation = previousGeneration;
#endif

    const uint8_t rememberedCategory = sceneInfo.activeCategory;
    const uint16_t rememberedListPos = sceneInfo.listPos;
    const uint16_t rememberedClassCount = sceneInfo.classCount;
    const uint8_t rememberedState = sceneInfo.state;
#if KOBU_LEGACY
    const int32_t rememberedLegacyState = engineCore.legacyState;
    const int32_t rememberedStageState = Legacy::stageState;

    globalVariables = nullptr;
    globalVariablesInit = nullptr;
    ResetStorage(PoolStage);
    // The sound slots let go of their samples before the pool holding them is emptied.
    ClearAllSfx();
    ResetStorage(PoolSfx);
    // Sheets and animation sets held blocks of the emptied stage pool.
    ReleaseAllSpriteResources();
    ReleaseAll3DResources();
    sceneInfo.listData = nullptr;
    sceneInfo.listCategory = nullptr;
    for (int32_t c = 0; c < objectClassCount && c < OBJECT_CLASS_COUNT; ++c) {
        if (objectClassList[c].staticVars && *objectClassList[c].staticVars)
            *objectClassList[c].staticVars = nullptr;
    }
#endif

    InitEngineGeneration();

#if KOBU_LEGACY
    if (LegacyGenerationRunning()) {
        if (rememberedLegacyState == 1 && rememberedStageState == 0) {
            sceneInfo.activeCategory = rememberedCategory;
            sceneInfo.listPos = rememberedListPos;
        }
    }
    else
#endif
    {
        sceneInfo.classCount = rememberedClassCount;
        if (rememberedState == EngineStateLoadScene) {
            sceneInfo.activeCategory = rememberedCategory;
            sceneInfo.listPos = rememberedListPos;
        }
    }

    ApplyWindowTitle();
    sceneInfo.state = EngineStateLoadScene;
}
