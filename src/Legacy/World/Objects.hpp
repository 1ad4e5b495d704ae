#pragma once
// The legacy object records: 1184 object slots (generation 3 objects with two player records, or
// generation 4 entities), the eight draw lists, the generation 4 type groups and the indexes of the
// object being processed. Scripts, object passes, collision and drawing share these fields, so their
// order and sizes are fixed.
//
// Slots 0-31 are the game's own, 32-1055 take the act layout's objects, 1056-1183 are temporary.
// A slot whose type is 0 is empty.

#include <cstddef>
#include <cstdint>

namespace Legacy {

struct AnimationFile;

constexpr int32_t OBJECT_COUNT = 1184;
constexpr int32_t ACT_OBJECT_START = 32;
constexpr int32_t ACT_OBJECT_MAX = 1024;
constexpr int32_t TEMPENTITY_START = 1056;
constexpr int32_t DRAW_LIST_COUNT = 8;

// Positions are 16.16; a script's integer position ("iXPos") is the sign-extended high half, and
// writing one clears the fraction.
inline int32_t IntegerPosition(int32_t position) { return position >> 16; }
inline int32_t PositionFromInteger(int32_t pixels) { return (int32_t)((uint32_t)pixels << 16); }

namespace v3 {

struct Object {
    int32_t XPos;
    int32_t YPos;
    int32_t Value0, Value1, Value2, Value3, Value4, Value5, Value6, Value7;
    int32_t Scale;            // 512 = 1.0
    int32_t Rotation;         // 512 steps per turn
    int32_t AnimationTimer;
    int32_t AnimationSpeed;
    uint8_t Type;             // 0: empty slot
    uint8_t PropertyValue;
    uint8_t State;
    uint8_t Priority;
    uint8_t DrawOrder;        // draw list 0-7; 8 and above: not drawn
    uint8_t Direction;
    uint8_t InkEffect;
    uint8_t Alpha;
    uint8_t Animation;
    uint8_t PrevAnimation;
    uint8_t Frame;
};
static_assert(offsetof(Object, Scale) == 40 && offsetof(Object, AnimationSpeed) == 52);
static_assert(offsetof(Object, Type) == 56 && offsetof(Object, Frame) == 66);
static_assert(sizeof(Object) == 68);

struct Player {
    int32_t EntityNo;         // object slot the player is bound to
    int32_t XPos;
    int32_t YPos;
    int32_t XVelocity;
    int32_t YVelocity;
    int32_t Speed;
    int32_t ScreenXPos;
    int32_t ScreenYPos;
    int32_t Angle;
    int32_t Timer;
    int32_t LookPos;
    int32_t Value8, Value9, Value10, Value11, Value12, Value13, Value14, Value15;
    uint8_t CollisionMode;    // 0 floor, 1 left wall, 2 roof, 3 right wall
    uint8_t Skidding;
    uint8_t Pushing;
    uint8_t CollisionPlane;
    int8_t ControlMode;       // -1 recording only, 0 normal input, 1 delayed follower
    uint8_t ControlLock;
    int32_t TopSpeed;
    int32_t Acceleration;
    int32_t Deceleration;
    int32_t AirAcceleration;
    int32_t AirDeceleration;
    int32_t GravityStrength;
    int32_t JumpStrength;
    int32_t JumpCap;
    int32_t RollingAcceleration;
    int32_t RollingDeceleration;
    uint8_t Visible;
    uint8_t TileCollisions;
    uint8_t ObjectInteraction;
    uint8_t Left, Right, Up, Down, JumpPress, JumpHold;
    uint8_t FollowPlayer1;
    uint8_t TrackScroll;
    uint8_t Gravity;          // 1 airborne
    uint8_t Water;
    uint8_t Flailing[3];
    AnimationFile *animationFile;
    Object *objectPtr;        // the bound object, through which the object fields are read and written
};
static_assert(offsetof(Player, Value8) == 44 && offsetof(Player, CollisionMode) == 76);
static_assert(offsetof(Player, ControlLock) == 81 && offsetof(Player, TopSpeed) == 84);
static_assert(offsetof(Player, Visible) == 124 && offsetof(Player, Flailing) == 137);
static_assert(offsetof(Player, animationFile) == 144 && offsetof(Player, objectPtr) == 152);
static_assert(sizeof(Player) == 160);

constexpr int32_t PLAYER_COUNT = 2;

extern Object objectList3[OBJECT_COUNT];
extern Player playerList3[PLAYER_COUNT];

// The slot being processed, the player record that player variables address, the number of players
// in play (1 or 2) and the chosen character.
extern int32_t objectLoop;
extern int32_t activePlayer;
extern int32_t playerCount;
extern int32_t playerListPos;

// Null outside 0-1183 / 0-1.
Object *GetObject(int32_t slot);
Player *GetPlayer(int32_t index);

// Every slot zero, then DrawOrder 3 and Scale 512.
void ClearObjects();

// Player 1 bound to slot 0 and player 2 to slot 1, both with the first animation file (the script
// state reset does this).
void ResetPlayerBindings();

} // namespace v3

namespace v4 {

struct Entity {
    int32_t xpos;
    int32_t ypos;
    int32_t xvel;
    int32_t yvel;
    int32_t speed;
    int32_t values[48];       // value0 ... value47
    int32_t state;
    int32_t angle;
    int32_t scale;            // 512 = 1.0
    int32_t rotation;
    int32_t alpha;
    int32_t animationTimer;
    int32_t animationSpeed;
    int32_t lookPosX;
    int32_t lookPosY;
    uint16_t groupID;         // custom type group 256-258, 0 = none
    uint8_t type;             // 0: empty slot
    uint8_t propertyValue;
    uint8_t priority;
    uint8_t drawOrder;
    uint8_t direction;
    uint8_t inkEffect;
    uint8_t animation;
    uint8_t prevAnimation;
    uint8_t frame;
    uint8_t collisionMode;
    uint8_t collisionPlane;
    int8_t controlMode;
    uint8_t controlLock;
    uint8_t pushing;
    uint8_t visible;
    uint8_t tileCollisions;
    uint8_t interaction;      // the entity joins the type groups
    uint8_t gravity;
    uint8_t left, right, up, down, jumpPress, jumpHold;
    uint8_t scrollTracking;
    uint8_t floorSensorL, floorSensorC, floorSensorR, floorSensorLC, floorSensorRC;
};
static_assert(offsetof(Entity, values) == 20 && offsetof(Entity, state) == 212);
static_assert(offsetof(Entity, lookPosY) == 244 && offsetof(Entity, groupID) == 248);
static_assert(offsetof(Entity, type) == 250 && offsetof(Entity, interaction) == 266);
static_assert(offsetof(Entity, floorSensorRC) == 279);
static_assert(sizeof(Entity) == 280);

constexpr int32_t TYPE_GROUP_COUNT = 259;

// Room for every slot twice: group 0 takes an active, interacting empty slot once as group 0 and
// once under its type 0.
constexpr int32_t TYPE_GROUP_CAPACITY = 2 * OBJECT_COUNT;

struct TypeGroupList {
    int32_t entityRefs[TYPE_GROUP_CAPACITY];
    int32_t listSize;
};

extern Entity entityList4[OBJECT_COUNT];
// Group 0: every active entity with interaction set; 1-255 such entities by type; 256-258 by groupID.
extern TypeGroupList typeGroups[TYPE_GROUP_COUNT];
// 1 where the entity passed the range test of the last running, frozen or two-player pass.
extern int32_t activeEntities[OBJECT_COUNT];

extern int32_t objectEntityPos;
extern int32_t playerListPos;

// Null outside 0-1183.
Entity *GetEntity(int32_t slot);

// Every slot zero, then drawOrder 3, scale 512, visible, tileCollisions and interaction 1.
void ClearEntities();

} // namespace v4

struct DrawList {
    int32_t entityRefs[OBJECT_COUNT]; // slot numbers in the order added
    int32_t listSize;
};

// One per draw order 0-7, shared by both generations.
extern DrawList drawLists[DRAW_LIST_COUNT];

} // namespace Legacy
