#pragma once
// What the game and mod libraries of the static-block tests (BigStaticsLogic.cpp,
// BigStaticsMod.cpp) record for the test: the calls each of their classes received and what the
// engine answered them. Each library exports its record by name.
//
// The game registers two classes that its stage lists in this order: "Giant", whose static block
// is larger than the stage memory, and "Keeper", an ordinary class.

#include <cstdint>

// The stage lists Giant first: after the two built-in classes it is scene class 2, Keeper 3.
constexpr uint16_t BIG_STATICS_GIANT_NUMBER = 2;
constexpr int32_t BIG_STATICS_GIANT_SIZE = 32 * 1024 * 1024;
// What Keeper's StageLoad asks RegisterStaticVariables for, and what the mod built as
// BigStaticsModHuge asks for as its own block for Keeper: neither fits.
constexpr int32_t BIG_STATICS_HUGE_SIZE = 256 * 1024 * 1024;

struct BigStaticsCalls {
    int32_t staticLoad;
    int32_t stageLoad;
    int32_t create;
    int32_t update;
    int32_t lateUpdate;
    int32_t staticUpdate;
    int32_t draw;
    int32_t serialize;
    int32_t state; // runs of the class's state function (through the mod table's StateMachineRun)
};

// An entity as CreateEntity or ResetEntitySlot left it.
struct BigStaticsEntity {
    int32_t slot;
    uint16_t classID;
    uint8_t active;
    uint8_t visible;
    int32_t interaction;
};

// The entities Keeper's first Update makes, in this order.
enum BigStaticsMade : int32_t {
    MadeByGiantName,    // CreateEntity(FindObject("Giant"))
    MadeByMissingName,  // CreateEntity(FindObject("Missing")): a class no one registered
    MadeByGiantNumber,  // CreateEntity with Giant's place in the stage's class list
    ResetToGiantNumber, // ResetEntitySlot(20) with that number
    ResetToClassZero,   // ResetEntitySlot(21) with 0
    MADE_COUNT,
};

struct BigStaticsGameProbe {
    BigStaticsCalls giant;
    BigStaticsCalls keeper;
    void *giantStatics;           // the classes' static pointers
    void *keeperStatics;
    uint16_t keeperBlockClassID;  // classID of Keeper's static block at its StageLoad
    uint16_t findGiant;           // FindObject at Keeper's StageLoad
    uint16_t findKeeper;
    uint16_t findMissing;
    BigStaticsEntity made[MADE_COUNT];
    int32_t hugeAsked;            // RegisterStaticVariables calls for "HugeBlock" (Keeper's StageLoad)
    void *hugeBlock;              // what the last one gave
};

struct BigStaticsModProbe {
    int32_t giantStaticLoad;  // the mod's own StaticLoad of each override (KOBUv5U)
    int32_t keeperStaticLoad;
    int32_t giantStateHook;   // the mod's state hooks on the classes' state functions
    int32_t keeperStateHook;
    void *giantHook;          // the game's static block of each class, through the mod's hooks
    void *keeperHook;
    void *giantExtra;         // the mod's own extra static block of each class
    void *keeperExtra;
    int32_t staticLoadEvents; // OnStaticLoad callbacks, with the class records they were given
    const void *staticLoadClasses[16];
    int32_t keeperUpdate;     // BigStaticsModHuge: its own Keeper Update, which uses its own block
};

typedef BigStaticsGameProbe *(*BigStaticsGameProbeFunction)();
typedef BigStaticsModProbe *(*BigStaticsModProbeFunction)();
