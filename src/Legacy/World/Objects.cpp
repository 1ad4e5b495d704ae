/*
 * Holds the legacy object storage: generation 3 objects and players, generation 4 entities, type
 * groups and active flags, and the eight shared draw lists. The getters check bounds and return
 * null rather than clamping. Each clear zeroes every slot, which also empties it (type 0), then
 * sets the non-zero defaults again.
 */
#include "Legacy/World/Objects.hpp"

#include <cstring>

#include "Legacy/Script/ScriptSeams.hpp"

namespace Legacy {

DrawList drawLists[DRAW_LIST_COUNT];

namespace v3 {

Object objectList3[OBJECT_COUNT];
Player playerList3[PLAYER_COUNT];
int32_t objectLoop = 0;
int32_t activePlayer = 0;
int32_t playerCount = 1;
int32_t playerListPos = 0;

Object *GetObject(int32_t slot) { return slot >= 0 && slot < OBJECT_COUNT ? &objectList3[slot] : nullptr; }

Player *GetPlayer(int32_t index) { return index >= 0 && index < PLAYER_COUNT ? &playerList3[index] : nullptr; }

void ClearObjects()
{
    memset(objectList3, 0, sizeof(objectList3));
    for (Object &object : objectList3) {
        object.DrawOrder = 3;
        object.Scale = 512;
    }
}

void ResetPlayerBindings()
{
    for (int32_t p = 0; p < PLAYER_COUNT; ++p) {
        playerList3[p].EntityNo = p;
        // Player p's object fields are read and written through slot p's object.
        playerList3[p].objectPtr = &objectList3[p];
        playerList3[p].animationFile = &animationFileList[0];
    }
}

} // namespace v3

namespace v4 {

Entity entityList4[OBJECT_COUNT];
TypeGroupList typeGroups[TYPE_GROUP_COUNT];
int32_t activeEntities[OBJECT_COUNT];
int32_t objectEntityPos = 0;
int32_t playerListPos = 0;

Entity *GetEntity(int32_t slot) { return slot >= 0 && slot < OBJECT_COUNT ? &entityList4[slot] : nullptr; }

void ClearEntities()
{
    memset(entityList4, 0, sizeof(entityList4));
    for (Entity &entity : entityList4) {
        entity.drawOrder = 3;
        entity.scale = 512;
        entity.visible = 1;
        entity.tileCollisions = 1;
        entity.interaction = 1;
    }
}

} // namespace v4

} // namespace Legacy
