#pragma once
// The object class registry: every class the game logic (and the mods) registered, the global
// class list of the game configuration and the current scene's class list.
//
// Scene class numbers (positions in stageObjectIDs) identify classes everywhere outside this file;
// registry positions appear only in stageObjectIDs and globalObjectIDs.

#include <cstdint>
#include <functional>
#include <map>

#include "Core/Hash.hpp"
#include "KOBU/Entity.hpp"
#include "KOBU/FunctionTables.hpp"

constexpr int32_t OBJECT_CLASS_COUNT = 1024;

// Scene class numbers of the two built-in classes, the same in every scene.
constexpr uint16_t DEFAULT_OBJECT_CLASS = 0;
constexpr uint16_t DEV_OUTPUT_CLASS = 1;

// Entity record sizes of the built-in classes.
constexpr int32_t DEFAULT_OBJECT_ENTITY_SIZE = ENTITY_SLOT_SIZE;
#if KOBU_LEGACY
constexpr int32_t DEV_OUTPUT_ENTITY_SIZE = 1120;
#else
constexpr int32_t DEV_OUTPUT_ENTITY_SIZE = 1112;
#endif

// One registered class. Every callable may be empty; callers test before calling.
struct ObjectClass {
    HashMD5 hash;                            // MD5 of the name
    std::function<void()> Update;            // per entity, when in range
    std::function<void()> LateUpdate;        // per entity, after every Update of the pass
    std::function<void()> StaticUpdate;      // once per pass, gated by the static block's `active`
    std::function<void()> Draw;              // per visible listed entity
    std::function<void(void *)> Create;      // per entity, with the creation data
    std::function<void()> StageLoad;         // once per scene, before the placed entities exist
    std::function<void()> ExtraCallbackA;    // stored only; reached through the mod layer's Super
    std::function<void()> ExtraCallbackB;    // as ExtraCallbackA
    std::function<void()> Serialize;         // declares the editable attributes of scene files
#if KOBU_LEGACY
    std::function<void(Object *)> StaticLoad; // fills a new static block instead of its file
#endif
    void **staticVars;                       // the game's variable holding the static block; may be null
    int32_t entityClassSize;                 // bytes of the instance record, base Entity included
    int32_t staticClassSize;                 // bytes of the static block, Object header included
    ObjectClass *inherited;                  // parent class; written only by the mod layer
    const char *name;                        // the caller's text, not copied
};

// The registry, for the life of the process. Registration appends; only a new link empties it.
extern ObjectClass objectClassList[OBJECT_CLASS_COUNT];
extern int32_t objectClassCount;

// Registry positions of the game's global classes: {0, 1} after a link, then what the game
// configuration and the mods' Game.xml files name.
extern int32_t globalObjectIDs[OBJECT_CLASS_COUNT];
extern int32_t globalObjectCount;

// The current scene's class list: entry n is the registry position of scene class n;
// SceneInfo::classCount is its length. Scene loading builds it.
extern int32_t stageObjectIDs[OBJECT_CLASS_COUNT];

// The class-list entry of a class left out of the scene (LeaveClassOutOfScene): its number names
// no class.
constexpr int32_t LEFT_OUT_CLASS = -1;

// The static pointer variables of the two built-in classes.
extern Object *defaultObjectStatics;
extern Object *devOutputStatics;

// Inheritance depths of the mod layer's Super: the call counter of each depth and the current
// depth. Entity creation keeps the current depth's counter at 0 while a Create callback runs.
extern std::map<int32_t, int32_t> superDepths;
extern int32_t superCurrentDepth;

// Engine table operation: wraps each non-null function pointer as a callable (null ones stay
// empty) and registers the class with RegisterObjectFunctions.
#if KOBU_LEGACY
void RegisterObject(void **staticVars, const char *name, int32_t entityClassSize, int32_t staticClassSize,
                    ObjectCallback update, ObjectCallback lateUpdate, ObjectCallback staticUpdate, ObjectCallback draw,
                    ObjectCreateCallback create, ObjectCallback stageLoad, ObjectCallback extraCallbackA,
                    ObjectCallback extraCallbackB, ObjectCallback serialize, ObjectStaticLoadCallback staticLoad);
#else
void RegisterObject(void **staticVars, const char *name, int32_t entityClassSize, int32_t staticClassSize,
                    ObjectCallback update, ObjectCallback lateUpdate, ObjectCallback staticUpdate, ObjectCallback draw,
                    ObjectCreateCallback create, ObjectCallback stageLoad, ObjectCallback extraCallbackA,
                    ObjectCallback extraCallbackB, ObjectCallback serialize);
#endif

// Appends one class to the registry. With 1024 classes registered the call is dropped silently;
// an entity size above the slot size is logged and registered anyway (its entities are cleared
// only up to the slot size). The name text is kept by pointer.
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
);

// Engine table operation: the first scene class number whose class has the name's hash; 0 when no
// class of the current scene has it.
uint16_t FindObject(const char *name);
// The same by the name's hash.
uint16_t FindObjectByHash(const HashMD5 &hash);

// Returns one record to its start state: empty callables, zero hash, sizes and pointers.
void ConstructObjectClass(ObjectClass *objectClass);

// Empties every one of the 1024 class records (callables released) and sets objectClassCount to 0.
void ResetObjectClasses();

// The registry reset of a game-logic link: no classes, an empty global class list, no Super depths.
// Entity slots and the iteration stack are reset by the entity table (ResetEntities).
void ResetClassRegistry();

// Registers ":DefaultObject:" and ":DevOutput:" as registry records 0 and 1 and makes the global
// class list {0, 1}.
void RegisterBuiltInClasses();

// Appends to the global class list the registry position of every registered class whose name hash
// is hash, in registry order (nothing past 1024 entries).
void AppendGlobalClasses(const HashMD5 &hash);

// For every class of the current scene with a static pointer variable, and every class left out of
// it, sets that variable to null.
void ClearClassStaticPointers();

// The registry record of a scene class number; null for numbers of 1024 or more and for list
// entries that name no registry position (a class left out of the scene among them).
ObjectClass *GetSceneClass(uint32_t classID);

// Leaves a class of the current scene out of it, as if the stage did not list it: its number names
// no class from now until the next stage change, so none of its callbacks runs, FindObject does
// not find it, a scene file's entities of it are not placed and entities created or reset with
// its number are of class 0 (CreatableClassNumber). The other classes keep their numbers.
void LeaveClassOutOfScene(uint32_t classID);

// The class number an entity created or reset as classID gets: classID, or 0 (what FindObject
// gives for a class the scene lacks) when that class was left out of the scene.
uint16_t CreatableClassNumber(uint16_t classID);

// The static block of a scene class (the value of its static pointer variable); null when the class
// has no static pointer variable or no block yet.
Object *GetClassStatics(uint32_t classID);

// Bytes to allocate for a class's static block: its static size, but never less than the 4-byte
// Object header.
int32_t StaticBlockSize(const ObjectClass &objectClass);
