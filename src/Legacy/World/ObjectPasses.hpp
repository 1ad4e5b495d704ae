#pragma once
// The per-frame object passes of the legacy stages: each walks the 1184 slots, tests each object's
// activity rule, runs its scripts and fills the draw lists (and, in generation 4, the type groups).
// Also the start-up pass of a stage load, the object-type names, the generation 4 line palettes
// and the generation 3 player control with its follow history. What both generations do is written
// once here and in ObjectPassCommon.cpp; a generation's difference (its activity rules, its subs or
// events, its extra passes) lives in ObjectPassesV3.cpp or ObjectPassesV4.cpp.

#include <cstdint>

#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/Animations.hpp"
#include "Legacy/World/Objects.hpp"

namespace Legacy {

// The object-type names of each generation (spaces removed).
constexpr int32_t TYPE_NAME_SIZE = 64;

// The activity boxes around the camera (integer stage pixels, strict bounds).
bool InWideBoxX(int32_t x);
bool InWideBox(int32_t x, int32_t y);
bool InNarrowBox(int32_t x, int32_t y);
// Appends a slot to draw list `list` when the list is below 8 and has room.
void AddToDrawList(int32_t list, int32_t slot);
// Empties the eight draw lists.
void ClearDrawLists();

// A pass visits each slot once, but a script may move the current object back (generation 4's
// stage.entityPos) and so make the pass walk the same slots again and again. A pass ends after this
// many slot visits, so that the frame still completes.
constexpr int32_t PASS_VISIT_LIMIT = 4 * OBJECT_COUNT;
// Counts one slot visit of a pass; false (with a warning naming the pass, once per stage) when the
// pass has used up its visits and has to end.
bool NextPassVisit(int32_t &visits, const char *pass);
// Allows the warning of NextPassVisit again (the start-up passes call it when a stage loads).
void ResetPassVisitWarning();

// Where an object of a priority is active (the 16.16 position's integer part against the activity
// boxes); `clears`: an inactive object of that priority is removed (its type becomes 0).
enum ActivityArea : uint8_t { AreaNever, AreaAlways, AreaWideBox, AreaWideX, AreaNarrowBox };
struct ActivityRule {
    uint8_t area; // ActivityArea
    bool clears;
};

// The activity of an object by its generation's rules for priorities 0-7 (any other is inactive).
inline bool ActiveByRule(const ActivityRule (&rules)[8], int32_t priority, int32_t xpos, int32_t ypos, uint8_t &type)
{
    if ((uint32_t)priority >= 8)
        return false;
    const ActivityRule &rule = rules[priority];
    const int32_t x = IntegerPosition(xpos);
    const int32_t y = IntegerPosition(ypos);
    bool active = false;
    switch (rule.area) {
        case AreaAlways: active = true; break;
        case AreaWideBox: active = InWideBox(x, y); break;
        case AreaWideX: active = InWideBoxX(x); break;
        case AreaNarrowBox: active = InNarrowBox(x, y); break;
        default: break;
    }
    if (!active && rule.clears)
        type = 0;
    return active;
}

// True when a script entry point has code (its first word is an opcode) in `code`.
inline bool EntryPresent(const int32_t *code, const ScriptPtr &entry)
{
    return (uint32_t)entry.scriptCodePtr < (uint32_t)ScriptCodeSize && code[entry.scriptCodePtr] > 0;
}

// A generation's side of the start-up pass: its object scripts and their start-up entry point, the
// current-slot number its scripts read, the type of its temporary slot, its code and how it runs a
// script (with the start-up sub or event number).
template <typename Script>
struct StartupView {
    Script *scripts; // ObjectTypeCount
    ScriptPtr Script::*startup;
    int32_t *slot;
    uint8_t *tempType;
    const int32_t *code;
    void (*run)(int32_t codeStart, int32_t jumpStart, uint8_t event);
    uint8_t event;
};

// The start-up pass of a stage load: the script frames and animations are emptied, then each object
// type in turn stands in the temporary slot and runs its start-up entry; the type records the script
// frames it added. The temporary slot is empty afterwards.
template <typename Script>
void RunStartupPass(const StartupView<Script> &view)
{
    scriptFrameCount = 0;
    ClearAnimationData();
    ResetPassVisitWarning();
    for (int32_t type = 0; type < ObjectTypeCount; ++type) {
        Script &script = view.scripts[type];
        *view.slot = TEMPENTITY_START;
        script.frameListOffset = scriptFrameCount;
        script.spriteSheetID = 0;
        *view.tempType = (uint8_t)type;
        const ScriptPtr &entry = script.*view.startup;
        if (EntryPresent(view.code, entry))
            view.run(entry.scriptCodePtr, entry.jumpTablePtr, view.event);
        script.frameCount = scriptFrameCount - script.frameListOffset;
    }
    *view.tempType = 0;
}

namespace v3 {
extern char typeNames[256][TYPE_NAME_SIZE];
void SetObjectTypeName(const char *name, int32_t type);

void ProcessObjects();
void ProcessPausedObjects();
void ProcessStartupScripts();

// The follow history: six 16-bit words (up, down, left, right, jump press, jump hold), bit 0 the
// latest call, and 16 recorded positions.
enum HistoryFlag : int32_t { HISTORY_UP, HISTORY_DOWN, HISTORY_LEFT, HISTORY_RIGHT, HISTORY_JUMPPRESS, HISTORY_JUMPHOLD };
struct HistoryPosition {
    int16_t x;
    int16_t y;
};
extern uint16_t playerInputHistory[6];
extern HistoryPosition playerPositionHistory[16];
extern uint8_t historyWritePos;
extern uint8_t historyReadPos;

void ProcessPlayerControl(Player *player);
} // namespace v3

namespace v4 {
extern char typeNames[256][TYPE_NAME_SIZE];
void SetObjectTypeName(const char *name, int32_t type);

void ProcessObjects();
void ProcessPausedObjects();
void ProcessFrozenObjects();
void Process2PObjects();
void ProcessStartupScripts();

// Lines startLine up to endLine (below 240, from 0) use bank when it is below 8; then the active
// palette is line 0's bank.
void SetActivePalette(uint8_t bank, int32_t startLine, int32_t endLine);
} // namespace v4

} // namespace Legacy
