#pragma once
// The per-frame object passes of the legacy stages: each walks the 1184 slots, tests each object's
// activity rule, runs its scripts and fills the draw lists (and, in generation 4, the type groups).
// Also the start-up pass of a stage load, the object-type names, the generation 4 line palettes
// and the generation 3 player control with its follow history.

#include <cstdint>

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
