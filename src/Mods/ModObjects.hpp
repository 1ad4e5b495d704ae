#pragma once
// Mod object classes: registration with overrides and inheritance, the wrappers that make the
// owning mod current while its class code runs, Super, object hooks and static-record lookups
// (mod table slots 1 to 4 and 6).

#include <cstdint>

#include "KOBU/ModLogic.hpp"

struct ObjectClass;
struct ModObjectStatics;

// Slot 2: registers a class for the current mod. A name already registered is overridden in place
// (same position, the game's static record kept, the older version reachable through Super); a
// new class with a registered parent name derives from a copy of that parent. Callbacks given are
// run with the mod current; with a parent, the kinds not given run the parent's.
#if KOBU_LEGACY
void ModRegisterObjectFunctions(void **staticVars, void **modStaticVars, const char *name, uint32_t entityClassSize,
                                uint32_t staticClassSize, uint32_t modClassSize, ModObjectFunction update,
                                ModObjectFunction lateUpdate, ModObjectFunction staticUpdate, ModObjectFunction draw,
                                ModCreateFunction create, ModObjectFunction stageLoad,
                                ModObjectFunction extraCallbackA, ModObjectFunction extraCallbackB,
                                ModObjectFunction serialize, ModStaticLoadFunction staticLoad, const char *inherited);
// Slot 1: the same with plain functions (null ones stay empty).
void ModRegisterObject(void **staticVars, void **modStaticVars, const char *name, uint32_t entityClassSize,
                       uint32_t staticClassSize, uint32_t modClassSize, ObjectCallback update,
                       ObjectCallback lateUpdate, ObjectCallback staticUpdate, ObjectCallback draw,
                       ObjectCreateCallback create, ObjectCallback stageLoad, ObjectCallback extraCallbackA,
                       ObjectCallback extraCallbackB, ObjectCallback serialize, ObjectStaticLoadCallback staticLoad,
                       const char *inherited);
#else
void ModRegisterObjectFunctions(void **staticVars, void **modStaticVars, const char *name, uint32_t entityClassSize,
                                uint32_t staticClassSize, uint32_t modClassSize, ModObjectFunction update,
                                ModObjectFunction lateUpdate, ModObjectFunction staticUpdate, ModObjectFunction draw,
                                ModCreateFunction create, ModObjectFunction stageLoad,
                                ModObjectFunction extraCallbackA, ModObjectFunction extraCallbackB,
                                ModObjectFunction serialize, const char *inherited);
void ModRegisterObject(void **staticVars, void **modStaticVars, const char *name, uint32_t entityClassSize,
                       uint32_t staticClassSize, uint32_t modClassSize, ObjectCallback update,
                       ObjectCallback lateUpdate, ObjectCallback staticUpdate, ObjectCallback draw,
                       ObjectCreateCallback create, ObjectCallback stageLoad, ObjectCallback extraCallbackA,
                       ObjectCallback extraCallbackB, ObjectCallback serialize, const char *inherited);
#endif

// Slot 3: at every scene load the variable receives the current static record of the registered
// class of that name. Nothing when either is null.
void RegisterObjectHook(void **staticVars, const char *name);

// Points every hooked variable at the current static record of its class (first registered class
// of the name that has a static pointer); hooks of unregistered classes are left alone.
void RunObjectHooks();

// Slot 4: the current static record of the scene class of that name; null when the current scene
// has no such class or the class has no static pointer.
void *FindObjectStatics(const char *name);

// Runs the older version (override) or the parent's (derived class) callback of the kind for the
// record. Counts nested calls per inheritance level so the n-th nested Super of an override chain
// reaches the n-th older version. Kinds outside 0 to 8 call nothing. The current mod is restored.
void CallSuperCallback(ObjectClass *record, int32_t kind, void *data);

// Slot 6: CallSuperCallback on the record of a class number of the current scene; nothing for a
// number not below the scene's class count.
void Super(int32_t classID, int32_t kind, void *data);

// The extra static blocks mods keep for the class: each mod, in list order, that registered one
// gets it allocated and filled from the static-variable file of "<mod id>_<class name>". Stops at
// the first block that does not fit, whose variable it sets to null, and answers it; null when
// every block fits.
const ModObjectStatics *LoadModObjectStatics(ObjectClass *objectClass);

// Drops the saved class copies and the object hooks (the mods that made them are unloaded).
void ReleaseModClassRegistrations();

// Empties the Super counters and sets the level to 0.
void ResetSuperDepths();
