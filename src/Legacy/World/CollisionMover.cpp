// The generations' collision state and their movers. This is where generation 3 and 4 differ for
// the shared collision routines: PlayerMover and EntityMover say which fields a mover's view points
// at (a player's object fields through its bound object, an entity's own), TileMover the same for a
// tile test's object (with generation 3's far-wall flag), StateV3 and StateV4 which collision state
// it writes.

#include "Legacy/World/CollisionMover.hpp"

#include "Legacy/Script/ScriptStorage.hpp"
#include "Scene/DebugHitboxes.hpp"

namespace Legacy {

namespace v3 {
// Generation 3's collision box and sensors, reached through StateV3.
int32_t collisionLeft = 0, collisionTop = 0, collisionRight = 0, collisionBottom = 0;
CollisionSensor sensors[SENSOR_COUNT];
} // namespace v3

namespace v4 {
int32_t collisionLeft = 0, collisionTop = 0, collisionRight = 0, collisionBottom = 0;
CollisionSensor sensors[SENSOR_COUNT];
// The snap distance that generation 4's ground searches use, according to SearchTolerance.
int32_t collisionTolerance = 15;
} // namespace v4

namespace {
// Stand in for the bound object of a player that has none and for a missing tile test object: their
// fields are written and forgotten.
v3::Object unboundObject;
v4::Entity missingEntity;
} // namespace

// Points at the generation 3 globals, so any routine writing through the returned state updates
// them directly.
CollisionState StateV3()
{
    return {&v3::collisionLeft, &v3::collisionTop, &v3::collisionRight, &v3::collisionBottom, v3::sensors,
            v3::SENSOR_COUNT};
}

CollisionState StateV4()
{
    return {&v4::collisionLeft, &v4::collisionTop, &v4::collisionRight, &v4::collisionBottom, v4::sensors,
            v4::SENSOR_COUNT};
}

// Position, speed, angle and flags alias the player, while rotation and direction alias the bound
// object. Animation and frame are copied when the mover is built, so later changes to them are not
// seen.
Mover PlayerMover(v3::Player &player)
{
    v3::Object &object = player.objectPtr ? *player.objectPtr : unboundObject;
    Mover mover{};
    mover.generation = 3;
    mover.x = &player.XPos;
    mover.y = &player.YPos;
    mover.xv = &player.XVelocity;
    mover.yv = &player.YVelocity;
    mover.speed = &player.Speed;
    mover.angle = &player.Angle;
    mover.rotation = &object.Rotation;
    mover.mode = &player.CollisionMode;
    mover.gravity = &player.Gravity;
    mover.pushing = &player.Pushing;
    mover.controlLock = &player.ControlLock;
    mover.direction = &object.Direction;
    // Only three floor sensors; entries 3 and 4 stay null from the zeroed Mover.
    for (int32_t i = 0; i < 3; ++i)
        mover.floorSensors[i] = &player.Flailing[i];
    mover.floorSensorCount = 3;
    mover.left = player.Left;
    mover.right = player.Right;
    mover.down = player.Down;
    // Any non-zero plane maps to 1.
    mover.plane = CollisionPlaneIndex(player.CollisionPlane);
    mover.animFile = player.animationFile;
    mover.animation = object.Animation;
    mover.frame = object.Frame;
    mover.checkResult = &v3::scriptEng.checkResult;
    mover.state = StateV3();
    // Only generation 3 sets this flag.
    mover.farWallKeepsFlagOne = true;
    return mover;
}

// Every pointer aims at the entity's own fields. The floor sensors L, C, R, LC and RC fill all
// five slots.
Mover EntityMover(v4::Entity &entity)
{
    Mover mover{};
    mover.generation = 4;
    mover.x = &entity.xpos;
    mover.y = &entity.ypos;
    mover.xv = &entity.xvel;
    mover.yv = &entity.yvel;
    mover.speed = &entity.speed;
    mover.angle = &entity.angle;
    mover.rotation = &entity.rotation;
    mover.mode = &entity.collisionMode;
    mover.gravity = &entity.gravity;
    mover.pushing = &entity.pushing;
    mover.controlLock = &entity.controlLock;
    mover.direction = &entity.direction;
    mover.floorSensors[0] = &entity.floorSensorL;
    mover.floorSensors[1] = &entity.floorSensorC;
    mover.floorSensors[2] = &entity.floorSensorR;
    mover.floorSensors[3] = &entity.floorSensorLC;
    mover.floorSensors[4] = &entity.floorSensorRC;
    mover.floorSensorCount = 5;
    mover.left = entity.left;
    mover.right = entity.right;
    mover.down = entity.down;
    mover.plane = CollisionPlaneIndex(entity.collisionPlane);
    // The animation file comes from the script entry of the entity's type.
    mover.animFile = v4::objectScriptList[entity.type].animFile;
    mover.animation = entity.animation;
    mover.frame = entity.frame;
    mover.checkResult = &v4::scriptEng.checkResult;
    mover.state = StateV4();
    mover.farWallKeepsFlagOne = false;
    return mover;
}

// If both are set the player wins; with neither, an entity reference is taken from null, so
// callers check HasMover first.
Mover OwnerMover(SensorOwner owner) { return owner.player ? PlayerMover(*owner.player) : EntityMover(*owner.entity); }

// Only position, check result and the far-wall flag are filled; every other pointer stays null
// from Mover{}.
Mover TileMover(TileOwner owner)
{
    Mover mover{};
    mover.generation = owner.generation;
    if (owner.generation == 3) {
        v3::Object &object = owner.object ? *owner.object : unboundObject;
        mover.x = &object.XPos;
        mover.y = &object.YPos;
        mover.checkResult = &v3::scriptEng.checkResult;
        mover.farWallKeepsFlagOne = true;
    } else {
        // Any generation other than 3 is handled as generation 4.
        v4::Entity &entity = owner.entity ? *owner.entity : missingEntity;
        mover.x = &entity.xpos;
        mover.y = &entity.ypos;
        mover.checkResult = &v4::scriptEng.checkResult;
    }
    return mover;
}

HitboxBox MoverBox(const Mover &mover, int32_t box)
{
    return GetFrameHitbox(mover.animFile, mover.animation, mover.frame, box);
}

HitboxBox EntityBox(const v4::Entity &entity)
{
    return GetFrameHitbox(v4::objectScriptList[entity.type].animFile, entity.animation, entity.frame, 0);
}

bool RecordingHitboxes() { return showHitboxes != 0; }

namespace v3 {

// The recorded position is the object's when there is one, otherwise the active player's,
// otherwise the origin.
int32_t AddDebugHitbox(uint8_t type, Object *object, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    Vector2 position{0, 0};
    if (object) {
        position = {object->XPos, object->YPos};
    } else if (const Player *player = GetPlayer(activePlayer)) {
        position = {player->XPos, player->YPos};
    }
    return AddDebugHitboxEntry(type, object, left, top, right, bottom, position);
}

} // namespace v3

namespace v4 {

int32_t AddDebugHitbox(uint8_t type, Entity *entity, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // Generation 4 has no player fallback: a null entity records at the origin.
    const Vector2 position = entity ? Vector2{entity->xpos, entity->ypos} : Vector2{0, 0};
    return AddDebugHitboxEntry(type, entity, left, top, right, bottom, position);
}

} // namespace v4

} // namespace Legacy
