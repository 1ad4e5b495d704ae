// The generation 3 object passes: running, paused and the stage's start-up pass. Its activity rules
// and subs live here; what both generations' passes do alike lives in ObjectPasses.hpp and
// ObjectPassCommon.cpp.

#include "Legacy/World/ObjectPasses.hpp"

#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/World/Animations.hpp"

namespace Legacy::v3 {

namespace {

bool Present(const ScriptPtr &entry) { return EntryPresent(scriptCode, entry); }

// Runs a sub of the object's type when the type has it; false when the script moved the current
// object outside the slots (the pass ends there).
bool RunSub(const ScriptPtr &entry, uint8_t sub)
{
    if (Present(entry))
        runScript(entry.scriptCodePtr, entry.jumpTablePtr, sub);
    return objectLoop >= 0 && objectLoop < OBJECT_COUNT;
}

// The activity rule of each priority: 0 the wide box, 1 and 2 always, 3 the wide box's columns, 4
// the wide box (and removed outside it).
const ActivityRule ActivityRules[8] = {
    {AreaWideBox, false}, {AreaAlways, false}, {AreaAlways, false}, {AreaWideX, false},
    {AreaWideBox, true},  {AreaNever, false},  {AreaNever, false},  {AreaNever, false},
};

bool IsActive(Object &object)
{
    return ActiveByRule(ActivityRules, object.Priority, object.XPos, object.YPos, object.Type);
}

// Where the player-interaction loop stops: both records in the paused pass, else the player count
// (read again after every sub, and never past the two records).
int32_t PlayerEnd(bool paused)
{
    return paused || playerCount > PLAYER_COUNT ? PLAYER_COUNT : playerCount;
}

// The main sub, then the player-interaction sub for each interacting player: in the running pass
// from the active player the main sub left (0 when it is negative), in the paused pass from player
// 0. False when the pass has to end.
bool RunObject(bool paused)
{
    const ObjectScript &script = objectScriptList[objectList3[objectLoop].Type];
    activePlayer = 0;
    if (!RunSub(script.subMain, SubMain))
        return false;
    if (Present(script.subPlayerInteraction)) {
        for (int32_t p = paused || activePlayer < 0 ? 0 : activePlayer; p < PlayerEnd(paused); ++p) {
            if (playerList3[p].ObjectInteraction) {
                activePlayer = p;
                if (!RunSub(script.subPlayerInteraction, SubPlayerInteraction))
                    return false;
            }
        }
    }
    AddToDrawList(objectList3[objectLoop].DrawOrder, objectLoop);
    return true;
}

} // namespace

void ProcessObjects()
{
    ClearDrawLists();
    int32_t visits = 0;
    for (objectLoop = 0; objectLoop < OBJECT_COUNT && NextPassVisit(visits, "object pass"); ++objectLoop) {
        Object &object = objectList3[objectLoop];
        if (!IsActive(object) || !object.Type)
            continue;
        if (!RunObject(false))
            return;
    }
}

void ProcessPausedObjects()
{
    ClearDrawLists();
    int32_t visits = 0;
    for (objectLoop = 0; objectLoop < OBJECT_COUNT && NextPassVisit(visits, "paused object pass"); ++objectLoop) {
        const Object &object = objectList3[objectLoop];
        if (object.Priority != 2 || !object.Type)
            continue;
        if (!RunObject(true))
            return;
    }
}

void ProcessStartupScripts()
{
    activePlayer = 0;
    playerCount = 1;
    scriptEng.arrayPos[2] = TEMPENTITY_START;
    RunStartupPass<ObjectScript>({objectScriptList, &ObjectScript::subStartup, &objectLoop,
                                  &objectList3[TEMPENTITY_START].Type, scriptCode, runScript, SubStartup});
}

} // namespace Legacy::v3
