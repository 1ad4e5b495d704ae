// Fuzz target: any bytes as an active mod's "Data/Game/Game.xml", applied through LoadGameXML to a
// game whose configuration has two categories of scenes: first everything but the palettes, then
// the palettes alone, as the configuration load and every scene load apply it.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Core/GameConfig.hpp"
#include "Core/GameXml.hpp"
#include "FuzzSupport.hpp"
#include "Mods/ModServices.hpp"
#include "Scene/Object.hpp"
#include "Scene/SceneInfo.hpp"

namespace {

// The scene list the game configuration left: "Zone" with two scenes, "Bonus" with one.
void ConfigSceneList()
{
    const char *const scenes[3][3] = {{"Zone 1", "ZoneF", "1"}, {"Zone 2", "ZoneF", "2"}, {"Bonus", "BonusF", "1"}};
    sceneList.assign(3, SceneListEntry{});
    for (int32_t s = 0; s < 3; ++s)
        FillSceneListEntry(&sceneList[(size_t)s], scenes[s][0], scenes[s][1], scenes[s][2], 0xFF);
    sceneCategories.assign(2, SceneListCategory{});
    const char *const names[2] = {"Zone", "Bonus"};
    for (int32_t c = 0; c < 2; ++c) {
        SceneListCategory &category = sceneCategories[(size_t)c];
        CopyToField(category.name, sizeof(category.name), names[c]);
        const HashMD5 hash = HashName(category.name);
        memcpy(category.hash, hash.bytes, sizeof(category.hash));
        category.sceneOffsetStart = (uint16_t)(c * 2);
        category.sceneCount = (uint8_t)(2 - c);
        category.sceneOffsetEnd = (uint16_t)(category.sceneOffsetStart + category.sceneCount - 1);
    }
    sceneInfo.categoryCount = 2;
    PointSceneInfoAtLists();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzRegisterClasses(nullptr);
    FuzzResetEngine();
    ConfigSceneList();

    ModEntry mod;
    mod.id = "Fuzz";
    mod.folder = "Fuzz";
    mod.path = std::string(FuzzBaseFolder()) + "mods/Fuzz";
    mod.active = 1;
    mod.fileMap["data/game/game.xml"] = FuzzLooseFile("mods/Fuzz/Data/Game/Game.xml", data, size);
    modList.push_back(mod);

    LoadGameXML(false);
    FuzzCheckSceneList();
    FuzzCheck(globalObjectCount <= OBJECT_CLASS_COUNT, "the global class list is too long");
    LoadGameXML(true);
    return 0;
}
