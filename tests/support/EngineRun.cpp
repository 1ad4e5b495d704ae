#include "support/EngineRun.hpp"

#include <cstring>

#include "Audio/AudioDevice.hpp"
#include "Audio/SoundEffects.hpp"
#include "Core/EngineCore.hpp"
#include "Core/LogicLibrary.hpp"
#include "Core/Storage.hpp"
#include "Dev/DevMenu.hpp"
#include "Mods/ModLoader.hpp"
#include "Platform/Headless/HeadlessPlatform.hpp"
#include "Scene/BuiltInClasses.hpp"
#include "Scene/Scene.hpp"
#include "Scene/SceneInfo.hpp"

void EngineRunTest::ResetEngine()
{
    // No music loader or output left running, and no sound slot pointing into the pools of an
    // earlier test: the next start sets the channels and the stream buffer up afresh.
    AudioDevice::Release();
    memset(sfxList, 0, sizeof(sfxList));
    Platform::Headless::Reset();
    engineCore = EngineCoreState{};
    memset(&sceneInfo, 0, sizeof(sceneInfo));
    engineRunning = 0;
    devMenu.reloadPending = 0;
    hardResetFlag = 0;
    currentFolder[0] = 0;
    storageInitFailPool = -1;
    // The built-in classes' blocks went with the pools of the last run.
    defaultObjectStatics = nullptr;
    devOutputStatics = nullptr;
    for (ChannelInfo &channel : channels) {
        memset(&channel, 0, sizeof(channel));
        channel.soundID = -1;
    }
}

void EngineRunTest::SetUp()
{
    ResetEngine();
    memcpy(savedName, gameLogicName, sizeof(savedName));
}

void EngineRunTest::TearDown()
{
    ReleaseStorage();
    UnloadMods();
    UnloadGameLogic();
    memcpy(gameLogicName, savedName, sizeof(savedName));
    globalVariables = nullptr;
    globalVariablesInit = nullptr;
    sceneInfo.listData = nullptr;
    sceneInfo.listCategory = nullptr;
    ResetEngine();
}
