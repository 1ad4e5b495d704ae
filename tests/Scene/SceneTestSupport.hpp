#pragma once
// Shared set-up of the object and entity tests: an empty registry, empty slots and a scene class
// list that maps scene class n to registry record n.

#include <cstring>
#include <string>
#include <vector>

#include "Core/Log.hpp"
#include "Scene/Cameras.hpp"
#include "Scene/Entity.hpp"
#include "Scene/Object.hpp"
#include "Scene/ObjectPasses.hpp"
#include "Scene/SceneInfo.hpp"

// Every callback a test class ran, as "<what>:<slot>" texts in call order.
inline std::vector<std::string> &CallLog()
{
    static std::vector<std::string> calls;
    return calls;
}

inline void ResetSceneState()
{
    ResetObjectClasses();
    ResetClassRegistry();
    ClearEntities();
    ResetForeachStack();
    ClearTypeGroups();
    ClearCameras();
    memset((void *)cameras, 0, sizeof(cameras));
    for (DrawGroup &group : drawGroups)
        group.entityCount = 0;
    for (int32_t c = 0; c < OBJECT_CLASS_COUNT; ++c)
        stageObjectIDs[c] = c;
    sceneInfo = SceneInfo{};
    sceneInfo.createSlot = TEMP_ENTITY_START;
    CallLog().clear();
    lastLogLine[0] = 0;
}

// Registers a class whose callbacks append "<what>:<current slot>" to the call log and makes the
// registry's size the scene's class count. Returns the class's number.
inline uint16_t AddRecordingClass(const char *name, Object **statics, int32_t entitySize = sizeof(Entity) + 16)
{
    auto record = [](const char *what) {
        return [what]() { CallLog().push_back(std::string(what) + ":" + std::to_string(sceneInfo.entitySlot)); };
    };
    const uint16_t classID = (uint16_t)objectClassCount;
    RegisterObjectFunctions((void **)statics, name, entitySize, (int32_t)sizeof(Object), record("Update"),
                            record("LateUpdate"), record("StaticUpdate"), record("Draw"), {}, {}, {}, {}, {}
#if KOBU_LEGACY
                            ,
                            {}
#endif
    );
    sceneInfo.classCount = (uint16_t)objectClassCount;
    return classID;
}
