// A mod library that reaches the engine only through the mod function table, loaded, linked,
// reloaded and unloaded the way the engine does it.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "Core/LogicLibrary.hpp"
#include "Mods/ModPublicFunctions.hpp"
#include "Mods/ModStateHooks.hpp"
#include "Mods/ModTestSupport.hpp"
#include "Scene/Object.hpp"

namespace {

class ModTableLink : public testing::Test {
protected:
    void SetUp() override
    {
        engineCore.generation = 5;
        scope.CopyLibrary("Probe", "ModTableProbe", "Logic.so");
        WriteModFolder("mods", "Probe", {{"LogicFile", "Logic"}, {"ModID", "probe"}, {"Name", "Prober"}});
        WriteModList("mods", {{"Probe", "y"}});
    }
    void TearDown() override { activeModFlags = {}; }

    // A full load and link without a game-logic library, then the engine-init event.
    static void LoadAndLink()
    {
        LoadMods(0, 0);
        activeModFlags.disableGameLogic = 1;
        BindGameLogic();
        RunModCallbacks(OnEngineInit, nullptr);
    }

    static void *Exported(const char *name)
    {
        if (modList.empty() || modList[0].modLogicHandles.empty())
            return nullptr;
        return Platform::FindLibrarySymbol(modList[0].modLogicHandles[0], name);
    }

    ModScope scope;
};

} // namespace

TEST_F(ModTableLink, SlotsCalledByNumberReachTheirOperations)
{
    LoadAndLink();
    ASSERT_EQ(modList.size(), 1u);
    EXPECT_EQ(scope.ProbeLog(), "own found\n"
                                "mods 1\n"
                                "info Prober 1 probe\n"
                                "state\n"
                                "hook 0\n"
                                "linked\n"
                                "init\n");
    // The class made of function objects runs with its mod current.
    const HashMD5 hash = HashName("ProbeClass");
    ObjectClass *probeClass = nullptr;
    for (int32_t c = 0; c < objectClassCount; ++c) {
        if (objectClassList[c].hash == hash)
            probeClass = &objectClassList[c];
    }
    ASSERT_NE(probeClass, nullptr);
    probeClass->Update();
    RunModCallbacks(OnSceneLoad, nullptr);
    EXPECT_NE(scope.ProbeLog().find("init\nprobe class update\nscene load seen\n"), std::string::npos)
        << scope.ProbeLog();
    EXPECT_EQ(currentMod, nullptr);
    EXPECT_EQ(GetPublicFunction(nullptr, "ProbeGlobal"), Exported("ProbeGlobal"));
}

TEST_F(ModTableLink, AFullReloadDropsWhatTheOldLibraryRegistered)
{
    LoadAndLink();
    ASSERT_NE(Exported("ProbeGlobal"), nullptr);

    // Everything the library made (its function objects in the callback lists and the class
    // registry) is gone before the library is released; the reloaded library registers afresh.
    LoadAndLink();
    EXPECT_EQ(GetPublicFunction(nullptr, "ProbeGlobal"), Exported("ProbeGlobal"));
    EXPECT_EQ(ModCallbackCount(OnSceneLoad), 1);
    EXPECT_EQ(ModCallbackCount(OnEngineInit), 1);

    // At shutdown the registry is cleared before the libraries go.
    UnloadMods();
    EXPECT_EQ(objectClassCount, 0);
    EXPECT_EQ(ModCallbackCount(OnSceneLoad), 0);
    EXPECT_EQ(GetPublicFunction(nullptr, "ProbeGlobal"), nullptr);
}
