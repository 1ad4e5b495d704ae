// Fuzz target: any bytes as "Data/Stages/Fuzz/StageConfig.bin", through LoadStageConfig (the
// stage's class list on top of the global one or the built-in classes, static blocks, palette
// store, sound effects).

#include <cstddef>
#include <cstdint>

#include "Core/Hash.hpp"
#include "FuzzClasses.hpp"
#include "FuzzSupport.hpp"
#include "Scene/Object.hpp"
#include "Scene/SceneInfo.hpp"
#include "Scene/StageConfig.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzRegisterClasses(nullptr);
    FuzzResetEngine();
    // The game configuration named the first class as global.
    AppendGlobalClasses(HashName(FuzzClassNames[0]));
    FuzzDataFile("Data/Stages/Fuzz/StageConfig.bin", data, size);
    LoadStageConfig("Fuzz");

    FuzzCheck(sceneInfo.classCount <= OBJECT_CLASS_COUNT, "the scene's class list is too long");
    for (int32_t c = 0; c < sceneInfo.classCount; ++c) {
        if (stageObjectIDs[c] == LEFT_OUT_CLASS)
            continue; // no room for its static block: the class sits the stage out
        FuzzCheck(stageObjectIDs[c] >= 0 && stageObjectIDs[c] < objectClassCount, "a scene class is not registered");
        const ObjectClass *objectClass = GetSceneClass((uint32_t)c);
        // A class listed twice keeps the number of its first place.
        if (objectClass && objectClass->staticVars && *objectClass->staticVars) {
            const uint16_t number = ((Object *)*objectClass->staticVars)->classID;
            FuzzCheck(number <= c && GetSceneClass(number) == objectClass, "a static block has another class's number");
        }
    }
    return 0;
}
