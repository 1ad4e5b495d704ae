/*
 * The object class registry: registration fills objectClassList in call order,
 * RegisterBuiltInClasses starts the global list with records 0 and 1, AppendGlobalClasses adds
 * further positions by name hash, and scene class numbers reach records through stageObjectIDs.
 * Leaving a class out of the scene records its registry position so that ClearClassStaticPointers
 * can null its static variable at the next stage change and then forget those positions.
 * ResetClassRegistry only zeroes counts and the Super depth state; releasing the callables
 * themselves is left to ResetObjectClasses.
 */
#include "Scene/Object.hpp"

#include <utility>

#include "Core/Log.hpp"
#include "Scene/BuiltInClasses.hpp"
#include "Scene/SceneInfo.hpp"

ObjectClass objectClassList[OBJECT_CLASS_COUNT];
int32_t objectClassCount = 0;
int32_t globalObjectIDs[OBJECT_CLASS_COUNT];
int32_t globalObjectCount = 0;
int32_t stageObjectIDs[OBJECT_CLASS_COUNT];

Object *defaultObjectStatics = nullptr;
Object *devOutputStatics = nullptr;

std::map<int32_t, int32_t> superDepths;
int32_t superCurrentDepth = 0;

namespace {

// The registry positions of the classes left out of the current scene: their static pointers are
// cleared with the scene's at the next stage change, though the class list no longer names them.
int32_t leftOutPositions[OBJECT_CLASS_COUNT];
// Number of valid entries in leftOutPositions; LeaveClassOutOfScene caps it at OBJECT_CLASS_COUNT
// and only ClearClassStaticPointers sets it back to 0.
int32_t leftOutCount = 0;

// Wraps a plain function pointer; null gives an empty callable.
template <typename Callable, typename Pointer>
Callable Wrap(Pointer function)
{
    // A default-constructed Callable tests false, so ObjectClass users can skip the callback with
    // a plain bool test.
    if (!function)
        return Callable();
    return Callable(function);
}

} // namespace

void ConstructObjectClass(ObjectClass *objectClass)
{
    if (!objectClass)
        return;
    *objectClass = ObjectClass{};
}

void ResetObjectClasses()
{
    for (ObjectClass &objectClass : objectClassList)
        ConstructObjectClass(&objectClass);
    objectClassCount = 0;
}

void ResetClassRegistry()
{
    objectClassCount = 0;
    for (int32_t &id : globalObjectIDs)
        id = 0;
    globalObjectCount = 0;
    superDepths.clear();
    superCurrentDepth = 0;
}

void RegisterObjectFunctions(void **staticVars, const char *name, int32_t entityClassSize, int32_t staticClassSize,
                             std::function<void()> update, std::function<void()> lateUpdate,
                             std::function<void()> staticUpdate, std::function<void()> draw,
                             std::function<void(void *)> create, std::function<void()> stageLoad,
                             std::function<void()> extraCallbackA, std::function<void()> extraCallbackB,
                             std::function<void()> serialize
#if KOBU_LEGACY
                             ,
                             std::function<void(Object *)> staticLoad
#endif
)
{
    // objectClassCount is also the index of the next free record, so the negative test keeps a bad
    // count from indexing before objectClassList.
    if (objectClassCount < 0 || objectClassCount >= OBJECT_CLASS_COUNT)
        return;

    // The unsigned casts make a negative size compare as huge, so it is logged too: -1 becomes
    // 0xFFFFFFFF, above ENTITY_SLOT_SIZE.
    if ((uint32_t)entityClassSize > (uint32_t)ENTITY_SLOT_SIZE)
        PrintLog(LogNormal, "Class exceeds max entity memory: %s", name ? name : "");

    ObjectClass &objectClass = objectClassList[objectClassCount];
    objectClass.hash = HashName(name);
    objectClass.staticVars = staticVars;
    objectClass.entityClassSize = entityClassSize;
    objectClass.staticClassSize = staticClassSize;
    objectClass.Update = std::move(update);
    objectClass.LateUpdate = std::move(lateUpdate);
    objectClass.StaticUpdate = std::move(staticUpdate);
    objectClass.Draw = std::move(draw);
    objectClass.Create = std::move(create);
    objectClass.StageLoad = std::move(stageLoad);
    objectClass.ExtraCallbackA = std::move(extraCallbackA);
    objectClass.ExtraCallbackB = std::move(extraCallbackB);
    objectClass.Serialize = std::move(serialize);
#if KOBU_LEGACY
    objectClass.StaticLoad = std::move(staticLoad);
#endif
    objectClass.name = name;
    // The count rises only after every field is written, so loops bounded by objectClassCount
    // never reach a half-filled record.
    ++objectClassCount;
}

#if KOBU_LEGACY
void RegisterObject(void **staticVars, const char *name, int32_t entityClassSize, int32_t staticClassSize,
                    ObjectCallback update, ObjectCallback lateUpdate, ObjectCallback staticUpdate, ObjectCallback draw,
                    ObjectCreateCallback create, ObjectCallback stageLoad, ObjectCallback extraCallbackA,
                    ObjectCallback extraCallbackB, ObjectCallback serialize, ObjectStaticLoadCallback staticLoad)
#else
void RegisterObject(void **staticVars, const char *name, int32_t entityClassSize, int32_t staticClassSize,
                    ObjectCallback update, ObjectCallback lateUpdate, ObjectCallback staticUpdate, ObjectCallback draw,
                    ObjectCreateCallback create, ObjectCallback stageLoad, ObjectCallback extraCallbackA,
                    ObjectCallback extraCallbackB, ObjectCallback serialize)
#endif
{
    using Plain = std::function<void()>;
    // Null pointers become empty callables; in legacy builds staticLoad bypasses Wrap and is
    // captured by a lambda that forwards the block.
    RegisterObjectFunctions(staticVars, name, entityClassSize, staticClassSize, Wrap<Plain>(update),
                            Wrap<Plain>(lateUpdate), Wrap<Plain>(staticUpdate), Wrap<Plain>(draw),
                            Wrap<std::function<void(void *)>>(create), Wrap<Plain>(stageLoad),
                            Wrap<Plain>(extraCallbackA), Wrap<Plain>(extraCallbackB), Wrap<Plain>(serialize)
#if KOBU_LEGACY
                                ,
                            staticLoad ? std::function<void(Object *)>([staticLoad](Object *block) { staticLoad(block); })
                                       : std::function<void(Object *)>()
#endif
    );
}

void RegisterBuiltInClasses()
{
    RegisterEngineClasses();
    // Overwrites the first two entries and sets the count to 2, so anything appended before is
    // dropped from the global list.
    globalObjectIDs[0] = 0;
    globalObjectIDs[1] = 1;
    globalObjectCount = 2;
}

void AppendGlobalClasses(const HashMD5 &hash)
{
    // Every record with a matching hash is appended, so two classes registered under one name both
    // enter the list, lower registry position first.
    for (int32_t c = 0; c < objectClassCount && c < OBJECT_CLASS_COUNT; ++c) {
        if (objectClassList[c].hash != hash)
            continue;
        // When the list fills, the matches already appended stay and the remaining ones are
        // skipped after a single log line.
        if (globalObjectCount < 0 || globalObjectCount >= OBJECT_CLASS_COUNT) {
            PrintLog(LogNormal, "Global class list is full: %d classes", OBJECT_CLASS_COUNT);
            return;
        }
        globalObjectIDs[globalObjectCount++] = c;
    }
}

ObjectClass *GetSceneClass(uint32_t classID)
{
    if (classID >= (uint32_t)OBJECT_CLASS_COUNT)
        return nullptr;
    const int32_t position = stageObjectIDs[classID];
    // LEFT_OUT_CLASS (-1) fails this test, which is how a left-out class yields null.
    if (position < 0 || position >= OBJECT_CLASS_COUNT)
        return nullptr;
    return &objectClassList[position];
}

void LeaveClassOutOfScene(uint32_t classID)
{
    if (classID >= (uint32_t)OBJECT_CLASS_COUNT)
        return;
    const int32_t position = stageObjectIDs[classID];
    // Only a real registry position is recorded; leaving the same class out twice finds -1 the
    // second time and records nothing more.
    if (position >= 0 && position < OBJECT_CLASS_COUNT && leftOutCount < OBJECT_CLASS_COUNT)
        leftOutPositions[leftOutCount++] = position;
    stageObjectIDs[classID] = LEFT_OUT_CLASS;
}

uint16_t CreatableClassNumber(uint16_t classID)
{
    // With scene class 7 left out, stageObjectIDs[7] is -1 and 0 is returned; numbers of 1024 or
    // more pass through unchanged.
    if (classID < OBJECT_CLASS_COUNT && stageObjectIDs[classID] == LEFT_OUT_CLASS)
        return DEFAULT_OBJECT_CLASS;
    return classID;
}

Object *GetClassStatics(uint32_t classID)
{
    ObjectClass *objectClass = GetSceneClass(classID);
    if (!objectClass || !objectClass->staticVars)
        return nullptr;
    // staticVars points at the game's own variable, so this reads the block pointer as it stands
    // now, possibly null.
    return (Object *)*objectClass->staticVars;
}

int32_t StaticBlockSize(const ObjectClass &objectClass)
{
    // A static size of 0 still yields sizeof(Object) bytes, so every block can hold the Object
    // header.
    return objectClass.staticClassSize < (int32_t)sizeof(Object) ? (int32_t)sizeof(Object)
                                                                  : objectClass.staticClassSize;
}

uint16_t FindObject(const char *name)
{
    return FindObjectByHash(HashName(name));
}

uint16_t FindObjectByHash(const HashMD5 &hash)
{
    // The clamp keeps a classCount above 1024 from reading past stageObjectIDs. A match on scene
    // class 0 and no match both return 0.
    const int32_t count = sceneInfo.classCount < OBJECT_CLASS_COUNT ? sceneInfo.classCount : OBJECT_CLASS_COUNT;
    for (int32_t c = 0; c < count; ++c) {
        const ObjectClass *objectClass = GetSceneClass((uint32_t)c);
        if (objectClass && objectClass->hash == hash)
            return (uint16_t)c;
    }
    return 0;
}

void ClearClassStaticPointers()
{
    const int32_t count = sceneInfo.classCount < OBJECT_CLASS_COUNT ? sceneInfo.classCount : OBJECT_CLASS_COUNT;
    for (int32_t c = 0; c < count; ++c) {
        ObjectClass *objectClass = GetSceneClass((uint32_t)c);
        if (objectClass && objectClass->staticVars)
            *objectClass->staticVars = nullptr;
    }
    // A class left out may still hold a block (its own fitted, a mod's for it did not): without
    // this the next stage would take it for one that has its block.
    for (int32_t l = 0; l < leftOutCount; ++l) {
        const int32_t position = leftOutPositions[l];
        // Positions at or past objectClassCount are skipped, as after a registry reset that came
        // between leaving the class out and this call.
        if (position < objectClassCount && objectClassList[position].staticVars)
            *objectClassList[position].staticVars = nullptr;
    }
    // Emptying the list makes each left-out position cleared once; the next scene starts with
    // none.
    leftOutCount = 0;
}
