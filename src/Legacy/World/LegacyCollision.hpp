#pragma once
// Tile and object collision of the legacy generations: the point sensors that read tile layer 0's
// collision masks, ground movement along floors, walls and ceilings, airborne movement with
// landing, the object tile tests and grips, and the box tests between movers and objects. These are
// the bodies of the collision statements the two interpreters run.
//
// Generation 3 moves players (their object fields reached through the bound object); generation 4
// moves entities. Each generation keeps its own collision state (hitbox edges and sensors), shared
// by every mover and overwritten by each call. Results go to the generation's check result. Each
// routine is declared once for both; what differs between the generations lives in the Mover view
// (CollisionMover.hpp), not in copies of the routines. The names a generation's statements call stay
// in its namespace, as using-declarations or as references to the shared routine.

#include <cstdint>

#include "Legacy/World/Objects.hpp"

namespace Legacy {

// A point sensor. After a check that found a surface, the coordinate along the search axis holds
// whole pixels; a check that found nothing leaves it as the 16.16 value of its start pixel.
struct CollisionSensor {
    int32_t XPos;
    int32_t YPos;
    int32_t angle;    // 0-255
    int32_t collided; // 0 or 1
};
static_assert(sizeof(CollisionSensor) == 16);

// The mover a sensor routine works for: a generation 3 player or a generation 4 entity (either
// converts to it); the routines use that generation's collision state and do nothing for a null
// mover or sensor.
struct SensorOwner {
    SensorOwner(v3::Player *player) : player(player) {}
    SensorOwner(v4::Entity *entity) : entity(entity) {}
    v3::Player *player = nullptr;
    v4::Entity *entity = nullptr;
};

// Places the ground sensors for the mover's collision mode around the working position (sensor 4)
// and sets the hitbox edges from the mode's main box.
void SetPathGripSensors(SensorOwner owner);

// Ground searches: follow the surface near startPixel (whole pixels along the search axis).
void FindFloorPosition(SensorOwner owner, CollisionSensor *sensor, int32_t startPixel);
void FindLeftWallPosition(SensorOwner owner, CollisionSensor *sensor, int32_t startPixel);
void FindRightWallPosition(SensorOwner owner, CollisionSensor *sensor, int32_t startPixel);
void FindRoofPosition(SensorOwner owner, CollisionSensor *sensor, int32_t startPixel);

// Penetration checks: has the sensor crossed a surface.
void FloorCollision(SensorOwner owner, CollisionSensor *sensor);
void LeftWallCollision(SensorOwner owner, CollisionSensor *sensor);
void RightWallCollision(SensorOwner owner, CollisionSensor *sensor);
void RoofCollision(SensorOwner owner, CollisionSensor *sensor);

// Ground movement along the mover's surface, and airborne movement with landing.
void ProcessPathGrip(SensorOwner owner);
void ProcessAirCollision(SensorOwner owner);

// Which surface a check looks for; also the statements' modes 0-3.
enum SurfaceSearch : uint8_t { SearchFloor = 0, SearchLeftWall = 1, SearchRightWall = 2, SearchRoof = 3 };

// The object a tile test moves: a generation 3 object or a generation 4 entity (either converts to
// it). For a null object a throwaway record moves; the result still goes to its generation's check result.
struct TileOwner {
    TileOwner(v3::Object *object) : object(object), generation(3) {}
    TileOwner(v4::Entity *entity) : entity(entity), generation(4) {}
    v3::Object *object = nullptr;
    v4::Entity *entity = nullptr;
    uint8_t generation;
};

// ObjectTileCollision and ObjectTileGrip modes 0-3 at a point offset (pixels) from the object's
// position, plane 0 or 1 (any other value reads plane 1). The collision pushes the object out of a
// surface the point lies in, the grip snaps it onto the nearest surface within 15 pixels.
void ObjectTileCollision(TileOwner owner, SurfaceSearch search, int32_t xOffset, int32_t yOffset, int32_t plane);
void ObjectTileGrip(TileOwner owner, SurfaceSearch search, int32_t xOffset, int32_t yOffset, int32_t plane);

namespace v3 {

constexpr int32_t SENSOR_COUNT = 6;

// The hitbox box in use, in pixels relative to the mover (the touch test writes absolute edges).
extern int32_t collisionLeft, collisionTop, collisionRight, collisionBottom;
// 0-2 surface sensors, 3 wall sensor; on the ground 4 is the working position, in the air 4 and 5
// are the roof sensors.
extern CollisionSensor sensors[SENSOR_COUNT];

// The PlayerTileCollision statement: air or ground movement of the player.
void ProcessPlayerTileCollision(Player *player);
using Legacy::ProcessAirCollision, Legacy::ProcessPathGrip;

// The objects the player leans against through contact boxes; objectPos -1 marks a free record.
struct ObjectContact {
    int32_t objectPos;
    uint8_t type;
    int32_t left;
    int32_t right;
    int32_t top;
    int32_t bottom;
};
static_assert(sizeof(ObjectContact) == 24);

constexpr int32_t OBJECT_CONTACT_COUNT = 2;
extern ObjectContact objectContacts[OBJECT_CONTACT_COUNT];
// Both records free (objectPos -1, type 0xFF, offsets 0).
void ClearObjectContacts();

// PlayerObjectCollision for the current player (activePlayer) against the current object. Touch
// boxes are absolute whole pixels, the others absolute 16.16 positions.
void TouchCollision(int32_t left, int32_t top, int32_t right, int32_t bottom);
void TouchCollision2(int32_t left, int32_t top, int32_t right, int32_t bottom);
void BoxCollision(int32_t left, int32_t top, int32_t right, int32_t bottom);
void BoxCollision2(int32_t left, int32_t top, int32_t right, int32_t bottom);
void PlatformCollision(int32_t left, int32_t top, int32_t right, int32_t bottom);
void ContactBoxCollision(int32_t left, int32_t top, int32_t right, int32_t bottom);
// ObjectTileGrip mode 4: follow (action 0), follow and release (1) or replay (2) the contacts.
void ObjectContactGrip(int32_t side, int32_t lift, int32_t action);

// Adds the box (pixels relative to the owner) to the debug hitbox list at the object's position,
// or at the current player's for a null object; the index of an equal entry, else of the new one,
// -1 when the list is full.
int32_t AddDebugHitbox(uint8_t type, Object *object, int32_t left, int32_t top, int32_t right, int32_t bottom);

} // namespace v3

namespace v4 {

constexpr int32_t SENSOR_COUNT = 7;

extern int32_t collisionLeft, collisionTop, collisionRight, collisionBottom;
// As generation 3, with 5 and 6 two more floor sensors on the ground (5 the second roof sensor in
// the air).
extern CollisionSensor sensors[SENSOR_COUNT];
// Snap distance of the ground searches, in pixels; set before every move.
extern int32_t collisionTolerance;

// The ProcessObjectMovement statement: sets the snap distance, then air or ground movement.
void ProcessTileCollision(Entity *entity);
using Legacy::ProcessAirCollision, Legacy::ProcessPathGrip;

// Grips that first try the members of type group value44, then the wall grip.
void ObjectEntityLeftWallGrip(int32_t xOffset, int32_t yOffset, int32_t plane);
void ObjectEntityRightWallGrip(int32_t xOffset, int32_t yOffset, int32_t plane);

// The statements with their modes: ObjectTileCollision (mode, a, b, c) and ObjectTileGrip (mode, x
// offset, y offset, plane). Modes 4 and 5 of the first take a's collision plane (a slot outside the
// table finds nothing). Other modes do nothing.
void ObjectTileCollision(int32_t mode, int32_t a, int32_t b, int32_t c);
void ObjectTileGrip(int32_t mode, int32_t xOffset, int32_t yOffset, int32_t plane);

// Entity 1 owns the box, entity 2 moves; edges in pixels relative to each entity.
void TouchCollision(Entity *thisEntity, int32_t thisLeft, int32_t thisTop, int32_t thisRight, int32_t thisBottom,
                    Entity *otherEntity, int32_t otherLeft, int32_t otherTop, int32_t otherRight, int32_t otherBottom);
void BoxCollision(Entity *thisEntity, int32_t thisLeft, int32_t thisTop, int32_t thisRight, int32_t thisBottom,
                  Entity *otherEntity, int32_t otherLeft, int32_t otherTop, int32_t otherRight, int32_t otherBottom);
void BoxCollision2(Entity *thisEntity, int32_t thisLeft, int32_t thisTop, int32_t thisRight, int32_t thisBottom,
                   Entity *otherEntity, int32_t otherLeft, int32_t otherTop, int32_t otherRight, int32_t otherBottom);
void PlatformCollision(Entity *thisEntity, int32_t thisLeft, int32_t thisTop, int32_t thisRight, int32_t thisBottom,
                       Entity *otherEntity, int32_t otherLeft, int32_t otherTop, int32_t otherRight,
                       int32_t otherBottom);

// The value of an edge operand that stands for the entity's own hitbox edge (box 0).
constexpr int32_t C_BOX = 0x10000;
// BoxCollisionTest: types 0 touch, 1 solid, 2 solid (own height at the sides), 3 platform; slots
// outside 0-1183 find nothing (result 0).
void BoxCollisionTest(int32_t type, int32_t slot1, int32_t left1, int32_t top1, int32_t right1, int32_t bottom1,
                      int32_t slot2, int32_t left2, int32_t top2, int32_t right2, int32_t bottom2);

// As generation 3; a null entity counts as position (0, 0).
int32_t AddDebugHitbox(uint8_t type, Entity *entity, int32_t left, int32_t top, int32_t right, int32_t bottom);

} // namespace v4

} // namespace Legacy
