// The generation 3 object passes: running, paused and the stage's start-up pass.

#include "Legacy/World/ObjectPasses.hpp"

#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/World/Animations.hpp"

namespace Legacy::v3 {

namespace {

bool Present(const ScriptPtr &entry)
{
    return (uint32_t)entry.scriptCodePtr < (uint32_t)ScriptCodeSize && scriptCode[entry.scriptCodePtr] > 0;
}

// Runs a sub of the object's type when the type has it; false when the script moved the current
// object outside the slots (the pass ends there).
bool RunSub(const ScriptPtr &entry, uint8_t sub)
{
    if (Present(entry))
        runScript(entry.scriptCodePtr, entry.jumpTablePtr, sub);
    return objectLoop >= 0 && objectLoop < OBJECT_COUNT;
}

bool IsActive(Object &object)
{
    const int32_t x = IntegerPosition(object.XPos);
    const int32_t y = IntegerPosition(object.YPos);
    switch (object.Priority) {
        case 0: return InWideBox(x, y);
        case 1:
        case 2: return true;
        case 3: return InWideBoxX(x);
        case 4:
            if (InWideBox(x, y))
                return true;
            object.Type = 0;
            return false;
        default: return false;
    }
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
    scriptFrameCount = 0;
    ClearAnimationData();
    ResetPassVisitWarning();
    activePlayer = 0;
    playerCount = 1;
    scriptEng.arrayPos[2] = TEMPENTITY_START;
    for (int32_t type = 0; type < ObjectTypeCount; ++type) {
        ObjectScript &script = objectScriptList[type];
        objectLoop = TEMPENTITY_START;
        script.frameListOffset = scriptFrameCount;
        script.spriteSheetID = 0;
        objectList3[TEMPENTITY_START].Type = (uint8_t)type;
        if (Present(script.subStartup))
            runScript(script.subStartup.scriptCodePtr, script.subStartup.jumpTablePtr, SubStartup);
        script.frameCount = scriptFrameCount - script.frameListOffset;
    }
    objectList3[TEMPENTITY_START].Type = 0;
}

} // namespace Legacy::v3
