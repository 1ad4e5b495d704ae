// Tile tests of any legacy object at a point offset from its position: the collisions push the
// object out of a surface the point lies in, the grips snap it onto the nearest surface within 15
// pixels. Both generations run the same routines; what differs lives in TileMover (which fields and
// check result, and generation 3's far wall grip that keeps reporting a tile of flags 1). Generation
// 4 adds its statements' modes and two wall grips that first look at the members of a type group.

#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/CollisionMover.hpp"
#include "Legacy/World/StageLayers.hpp"

namespace Legacy {

namespace {

// Probes strictly inside layer 0's size only.
bool InsideLayer(int64_t x, int64_t y)
{
    const TileLayer &layer = tileLayers[0];
    return x > 0 && x < (int64_t)layer.XSize * 128 && y > 0 && y < (int64_t)layer.YSize * 128;
}

bool VerticalAxis(SurfaceSearch search) { return search == SearchFloor || search == SearchRoof; }

} // namespace

void ObjectTileCollision(TileOwner owner, SurfaceSearch search, int32_t xOffset, int32_t yOffset, int32_t plane)
{
    const Mover object = TileMover(owner);
    *object.checkResult = 0;
    const int64_t x = (int64_t)WholePixels(*object.x) + xOffset, y = (int64_t)WholePixels(*object.y) + yOffset;
    if (!InsideLayer(x, y))
        return;
    const SolidityRule rule = search == SearchFloor ? SolidAllButTwoAndThree : SolidZeroOrTwo;
    TileSurface surface;
    if (!FindTileSurface(search, rule, (int32_t)x, (int32_t)y, CollisionPlaneIndex(plane), surface))
        return;
    const int64_t s = surface.coordinate;
    bool hit = false;
    switch (search) {
        case SearchFloor: hit = y > s; break;
        case SearchLeftWall: hit = x > s; break;
        case SearchRightWall: hit = x < s; break;
        case SearchRoof: hit = y < s; break;
    }
    if (!hit)
        return;
    if (VerticalAxis(search))
        *object.y = Pixels(s - yOffset);
    else
        *object.x = Pixels(s - xOffset);
    *object.checkResult = 1;
}

void ObjectTileGrip(TileOwner owner, SurfaceSearch search, int32_t xOffset, int32_t yOffset, int32_t plane)
{
    const Mover object = TileMover(owner);
    *object.checkResult = 0;
    const bool vertical = VerticalAxis(search);
    const int64_t x = (int64_t)WholePixels(*object.x) + xOffset, y = (int64_t)WholePixels(*object.y) + yOffset;
    // Floor and left-wall grips probe from 16 pixels before the point forward, the others backward.
    const int64_t direction = (search == SearchFloor || search == SearchLeftWall) ? 1 : -1;
    const SolidityRule rule = search == SearchFloor ? SolidAllButTwoAndThree : SolidBelowThree;
    TileSurface surface;
    bool found = false;
    for (int64_t k = -1; k <= 1 && !found; ++k) {
        const int64_t px = vertical ? x : x + 16 * k * direction;
        const int64_t py = vertical ? y + 16 * k * direction : y;
        if (InsideLayer(px, py))
            found = FindTileSurface(search, rule, (int32_t)px, (int32_t)py, CollisionPlaneIndex(plane), surface);
    }
    if (!found)
        return;
    *object.checkResult = 1;
    const int64_t base = vertical ? y : x;
    const int64_t offset = vertical ? yOffset : xOffset;
    int32_t &coordinate = vertical ? *object.y : *object.x;
    const int64_t d = surface.coordinate - base;
    if (d > -16 && d < 16) {
        coordinate = Pixels(surface.coordinate - offset);
        return;
    }
    coordinate = Pixels(WholePixels(coordinate));
    const bool wall = !vertical;
    *object.checkResult = (wall && object.farWallKeepsFlagOne && surface.flags == 1) ? 1 : 0;
}

namespace v4 {

namespace {

// The members of type group value44 decide first: a member within 16 pixels vertically and in one
// of three horizontal ranges moves the entity beside it. The wall grip follows when none decides.
void EntityFirstGrip(bool rightWall, int32_t xOffset, int32_t yOffset, int32_t plane)
{
    scriptEng.checkResult = 0;
    Entity *entity = GetEntity(objectEntityPos);
    if (!entity)
        return;
    const int64_t x = (int64_t)WholePixels(entity->xpos) + xOffset;
    const int64_t y = (int64_t)WholePixels(entity->ypos) + yOffset;
    const int32_t group = entity->values[44];
    if (group >= 1 && group < TYPE_GROUP_COUNT) {
        const TypeGroupList &list = typeGroups[group];
        const int32_t size = list.listSize < 0 ? 0 : (list.listSize > OBJECT_COUNT ? OBJECT_COUNT : list.listSize);
        for (int32_t i = 0; i < size; ++i) {
            const Entity *member = GetEntity(list.entityRefs[i]);
            if (!member)
                continue;
            const int64_t ox = WholePixels(member->xpos), oy = WholePixels(member->ypos);
            if (y < oy - 16 || y > oy + 16)
                continue;
            const auto within = [x](int64_t low, int64_t high) { return x >= low && x <= high; };
            const auto move = [&] {
                entity->xpos = rightWall ? Wrap(member->xpos + (16 - (int64_t)xOffset) * 65536)
                                         : Wrap(member->xpos - ((int64_t)xOffset + 16) * 65536);
            };
            const bool solid = member->values[0] != 0;
            int32_t o = 0;
            if (rightWall ? within(ox - 32, ox) : within(ox, ox + 32)) {
                move();
                o = solid ? 1 : 2;
                scriptEng.checkResult = o;
            }
            if (rightWall ? within(ox - 48, ox + 16) : within(ox - 16, ox + 16)) {
                move();
                if (!solid)
                    o = 2;
                scriptEng.checkResult = o;
            }
            if (rightWall ? within(ox + 16, ox + 32) : within(ox - 16, ox)) {
                move();
                scriptEng.checkResult = !solid ? 2 : (o == 2 ? 2 : 1);
                return;
            }
            if (o != 0)
                return;
        }
    }
    Legacy::ObjectTileGrip(entity, rightWall ? SearchRightWall : SearchLeftWall, xOffset, yOffset, plane);
}

// The statements' tests in a direction: the right wall and roof ones from 1 pixel further back.
void CurrentEntityTileTest(bool grip, SurfaceSearch search, int32_t xOffset, int32_t yOffset, int32_t plane)
{
    if (search == SearchRightWall)
        xOffset = Wrap((int64_t)xOffset - 1);
    if (search == SearchRoof)
        yOffset = Wrap((int64_t)yOffset - 1);
    (grip ? Legacy::ObjectTileGrip : Legacy::ObjectTileCollision)(GetEntity(objectEntityPos), search, xOffset, yOffset,
                                                                  plane);
}

} // namespace

void ObjectEntityLeftWallGrip(int32_t xOffset, int32_t yOffset, int32_t plane)
{
    EntityFirstGrip(false, xOffset, yOffset, plane);
}

void ObjectEntityRightWallGrip(int32_t xOffset, int32_t yOffset, int32_t plane)
{
    EntityFirstGrip(true, xOffset, yOffset, plane);
}

void ObjectTileCollision(int32_t mode, int32_t a, int32_t b, int32_t c)
{
    if (mode >= 0 && mode <= 3) {
        CurrentEntityTileTest(false, (SurfaceSearch)mode, a, b, c);
        return;
    }
    if (mode != 4 && mode != 5)
        return;
    // Modes 4 and 5 test the walls at b: a names the entity whose collision plane is used, the tested
    // object stays the current one.
    const Entity *planeOwner = GetEntity(a);
    if (!planeOwner) {
        scriptEng.checkResult = 0;
        return;
    }
    CurrentEntityTileTest(false, mode == 4 ? SearchLeftWall : SearchRightWall, b, 0, planeOwner->collisionPlane);
}

void ObjectTileGrip(int32_t mode, int32_t xOffset, int32_t yOffset, int32_t plane)
{
    if (mode >= 0 && mode <= 3)
        CurrentEntityTileTest(true, (SurfaceSearch)mode, xOffset, yOffset, plane);
    else if (mode == 4 || mode == 5)
        EntityFirstGrip(mode == 5, xOffset, yOffset, plane);
}

} // namespace v4

} // namespace Legacy
