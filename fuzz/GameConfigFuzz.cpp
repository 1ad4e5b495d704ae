// Fuzz target: any bytes as "Data/Game/GameConfig.bin", through LoadGameConfig (titles, global
// classes, palette store, sound effects, scene list, global variables, start scene). One input in
// three also carries a scene from the command line, which the list takes on at its end.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "Core/GameConfig.hpp"
#include "FuzzSupport.hpp"
#include "Scene/Object.hpp"
#include "Scene/Scene.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzRegisterClasses(nullptr);
    FuzzResetEngine();
    if (size % 3 == 0) {
        snprintf(commandLineFolder, sizeof(commandLineFolder), "Fuzz");
        snprintf(commandLineScene, sizeof(commandLineScene), "1");
    }
    FuzzDataFile("Data/Game/GameConfig.bin", data, size);
    LoadGameConfig();

    FuzzCheckSceneList();
    FuzzCheck(globalObjectCount >= 2 && globalObjectCount <= OBJECT_CLASS_COUNT, "the global class list is out of range");
    for (int32_t c = 0; c < globalObjectCount; ++c)
        FuzzCheck(globalObjectIDs[c] >= 0 && globalObjectIDs[c] < objectClassCount, "a global class is not registered");
    if (!sceneList.empty())
        FuzzCheck(CurrentSceneEntry() != nullptr, "the start scene is not in the list");
    return 0;
}
