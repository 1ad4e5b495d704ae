// The generation 4 object passes: running, paused, frozen, two-player and the stage's start-up
// pass, and the type groups the running passes rebuild. Its activity rules and events live here;
// what both generations' passes do alike lives in ObjectPasses.hpp and ObjectPassCommon.cpp.

#include "Legacy/World/ObjectPasses.hpp"

#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/World/Animations.hpp"
#include "Legacy/World/ScreenValues.hpp"

namespace Legacy::v4 {

namespace {

// Runs the update event of the current entity's type; false when the script moved the current
// entity outside the slots (the pass ends there).
bool RunUpdate()
{
    const ObjectScript &script = objectScriptList[entityList4[objectEntityPos].type];
    if (EntryPresent(scriptCode, script.eventUpdate))
        runScript(script.eventUpdate.scriptCodePtr, script.eventUpdate.jumpTablePtr, EventUpdate);
    return objectEntityPos >= 0 && objectEntityPos < OBJECT_COUNT;
}

// The activity rule of the running and frozen passes, by priority: 0 the wide box, 1, 2 and 7
// always, 3 the wide box's columns, 4 those columns (and removed outside them), 6 the narrow box.
const ActivityRule ActivityRules[8] = {
    {AreaWideBox, false}, {AreaAlways, false}, {AreaAlways, false},    {AreaWideX, false},
    {AreaWideX, true},    {AreaNever, false},  {AreaNarrowBox, false}, {AreaAlways, false},
};

bool IsActive(Entity &entity)
{
    return ActiveByRule(ActivityRules, entity.priority, entity.xpos, entity.ypos, entity.type);
}

// The two-player rule around one entity at (px, py), 16.16 positions.
int32_t NearEntity(const Entity &entity, const Entity &around)
{
    const int64_t dx = (int64_t)entity.xpos - around.xpos;
    const int64_t dy = (int64_t)entity.ypos - around.ypos;
    const auto within = [](int64_t d, int64_t pixels) { return d > -(pixels << 16) && d < (pixels << 16); };
    switch (entity.priority) {
        case 0: return within(dx, 512) && within(dy, 384);
        case 1:
        case 2:
        case 7: return 1;
        case 3:
        case 4: return within(dx, 512);
        case 6: return within(dx, 384) && within(dy, 256);
        default: return 0;
    }
}

void AddToGroup(int32_t group, int32_t slot)
{
    TypeGroupList &list = typeGroups[group];
    if (list.listSize >= 0 && list.listSize < TYPE_GROUP_CAPACITY)
        list.entityRefs[list.listSize++] = slot;
}

void BuildTypeGroups()
{
    for (TypeGroupList &group : typeGroups)
        group.listSize = 0;
    for (int32_t slot = 0; slot < OBJECT_COUNT; ++slot) {
        const Entity &entity = entityList4[slot];
        if (!activeEntities[slot] || !entity.interaction)
            continue;
        if (entity.groupID > 255 && entity.groupID < TYPE_GROUP_COUNT)
            AddToGroup(entity.groupID, slot);
        AddToGroup(entity.type, slot);
        AddToGroup(0, slot);
    }
}

// The running pass's loop: updateAll false runs only priority 2 entities (the frozen pass).
void RunPass(bool updateAll)
{
    ClearDrawLists();
    int32_t visits = 0;
    const char *pass = updateAll ? "object pass" : "frozen object pass";
    for (objectEntityPos = 0; objectEntityPos < OBJECT_COUNT && NextPassVisit(visits, pass); ++objectEntityPos) {
        Entity &entity = entityList4[objectEntityPos];
        const bool active = IsActive(entity);
        activeEntities[objectEntityPos] = active;
        if (!active || !entity.type)
            continue;
        if ((updateAll || entity.priority == 2) && !RunUpdate())
            break;
        AddToDrawList(entityList4[objectEntityPos].drawOrder, objectEntityPos);
    }
    BuildTypeGroups();
}

} // namespace

void ProcessObjects() { RunPass(true); }

void ProcessFrozenObjects() { RunPass(false); }

void Process2PObjects()
{
    ClearDrawLists();
    int32_t visits = 0;
    for (objectEntityPos = 0; objectEntityPos < OBJECT_COUNT && NextPassVisit(visits, "two-player object pass");
         ++objectEntityPos) {
        Entity &entity = entityList4[objectEntityPos];
        int32_t active = NearEntity(entity, entityList4[0]);
        if (!active)
            active = NearEntity(entity, entityList4[1]);
        if (!active && entity.priority == 4)
            entity.type = 0;
        activeEntities[objectEntityPos] = active;
        if (!active || !entity.type)
            continue;
        if (!RunUpdate())
            break;
        AddToDrawList(entityList4[objectEntityPos].drawOrder, objectEntityPos);
    }
    BuildTypeGroups();
}

void ProcessPausedObjects()
{
    ClearDrawLists();
    int32_t visits = 0;
    for (objectEntityPos = 0; objectEntityPos < OBJECT_COUNT && NextPassVisit(visits, "paused object pass");
         ++objectEntityPos) {
        const Entity &entity = entityList4[objectEntityPos];
        if (entity.priority != 2 || !entity.type)
            continue;
        if (!RunUpdate())
            return;
        AddToDrawList(entityList4[objectEntityPos].drawOrder, objectEntityPos);
    }
}

void ProcessStartupScripts()
{
    scriptEng.arrayPos[8] = TEMPENTITY_START;
    objectBorderX1 = 128;
    objectBorderX3 = 32;
    objectBorderX2 = screenWidth + 128;
    objectBorderX4 = screenWidth + 32;
    for (int32_t &entry : foreachStack)
        entry = -1;
    for (int32_t &entry : jumpTableStack)
        entry = 0;
    RunStartupPass<ObjectScript>({objectScriptList, &ObjectScript::eventStartup, &objectEntityPos,
                                  &entityList4[TEMPENTITY_START].type, scriptCode, runScript, EventStartup});
}

} // namespace Legacy::v4
