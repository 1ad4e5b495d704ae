// The generation 3 script variables of its own (the slots VariableListV3.inc marks Own): the object,
// player and active-player fields and the variables with behaviour of their own. The slots both
// generations share are served by ScriptVariables.cpp.

#include "Legacy/Script/VariablesV3.hpp"

#include <cstddef>
#include <type_traits>

#include "Core/EngineCore.hpp"
#include "Core/GameConfig.hpp"
#include "Input/Controllers.hpp"
#include "KOBU/SceneList.hpp"
#include "Legacy/Script/InterpreterSeams.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "Legacy/World/GlobalVariables.hpp"
#include "Legacy/World/LegacyWorld.hpp"
#include "Legacy/World/Parallax.hpp"
#include "Legacy/World/SaveRAM.hpp"
#include "Legacy/World/ScreenValues.hpp"
#include "Legacy/World/StageGlobals.hpp"
#include "Legacy/World/StageLayers.hpp"
#include "Scene/SceneInfo.hpp"

namespace Legacy::v3 {

// Volumes start at 100 and haptics off; Shared below binds these as the storage of the engine
// variables.
int32_t engineSfxVolume = 100;
int32_t engineBgmVolume = 100;
int32_t hapticsEnabled = 0;

namespace {

// The VariableInfo entries for every generation 3 slot, filled once by the constructor.
struct Table : VariableTableBuilder<VariableCount> {
    template <typename T>
    void PlayerField(int32_t variable, int32_t offset, VariableFamily family = FamilyPlayer)
    {
        // The size and signedness come from the field's type T. The offset is taken within the
        // player record, or within the player's object for FamilyPlayerObject.
        entries[variable] = {(uint8_t)family, sizeof(T), std::is_signed_v<T>, 0, 0, 0, offset, nullptr};
    }

    Table();
};

// Maps an Object field to an array over objectList3 with a stride of sizeof(Object), so a
// variable's index picks the object slot. Size and type follow the field through decltype.
#define OBJECT_FIELD(var, field)                                                                                   \
    Array<decltype(Object::field)>(Var##var, objectList3, OBJECT_COUNT, sizeof(Object), offsetof(Object, field))
// PLAYER_FIELD reads the Player record; PLAYER_OBJECT_FIELD uses an Object offset, read from the
// player's object record.
#define PLAYER_FIELD(var, field) PlayerField<decltype(Player::field)>(Var##var, offsetof(Player, field))
#define PLAYER_OBJECT_FIELD(var, field)                                                                            \
    PlayerField<decltype(Object::field)>(Var##var, offsetof(Object, field), FamilyPlayerObject)

Table::Table()
{
    Shared(variableAccess, {scriptEng.tempValue, &scriptEng.checkResult, scriptEng.arrayPos, 2, &engineSfxVolume,
                            &engineBgmVolume, &hapticsEnabled, &playerListPos, vertexBuffer, faceBuffer});

    OBJECT_FIELD(ObjectType, Type);
    OBJECT_FIELD(ObjectPropertyValue, PropertyValue);
    OBJECT_FIELD(ObjectXPos, XPos);
    OBJECT_FIELD(ObjectYPos, YPos);
    OBJECT_FIELD(ObjectState, State);
    OBJECT_FIELD(ObjectRotation, Rotation);
    OBJECT_FIELD(ObjectScale, Scale);
    OBJECT_FIELD(ObjectPriority, Priority);
    OBJECT_FIELD(ObjectDrawOrder, DrawOrder);
    OBJECT_FIELD(ObjectDirection, Direction);
    OBJECT_FIELD(ObjectInkEffect, InkEffect);
    OBJECT_FIELD(ObjectAlpha, Alpha);
    OBJECT_FIELD(ObjectFrame, Frame);
    OBJECT_FIELD(ObjectAnimation, Animation);
    OBJECT_FIELD(ObjectPrevAnimation, PrevAnimation);
    OBJECT_FIELD(ObjectAnimationSpeed, AnimationSpeed);
    OBJECT_FIELD(ObjectAnimationTimer, AnimationTimer);
    // Value0 to Value7 are consecutive int32_t fields, so Value v sits at offsetof(Value0) + 4·v.
    for (int32_t v = 0; v < 8; ++v)
        Array<int32_t>(VarObjectValue0 + v, objectList3, OBJECT_COUNT, sizeof(Object),
                       (int32_t)(offsetof(Object, Value0) + v * sizeof(int32_t)));

    // A player's state, like its drawing fields further down, is kept in its object record, not in
    // Player.
    PLAYER_OBJECT_FIELD(PlayerState, State);
    PLAYER_FIELD(PlayerControlMode, ControlMode);
    PLAYER_FIELD(PlayerControlLock, ControlLock);
    PLAYER_FIELD(PlayerCollisionMode, CollisionMode);
    PLAYER_FIELD(PlayerCollisionPlane, CollisionPlane);
    PLAYER_FIELD(PlayerXPos, XPos);
    PLAYER_FIELD(PlayerYPos, YPos);
    PLAYER_FIELD(PlayerScreenXPos, ScreenXPos);
    PLAYER_FIELD(PlayerScreenYPos, ScreenYPos);
    PLAYER_FIELD(PlayerSpeed, Speed);
    PLAYER_FIELD(PlayerXVelocity, XVelocity);
    PLAYER_FIELD(PlayerYVelocity, YVelocity);
    PLAYER_FIELD(PlayerGravity, Gravity);
    PLAYER_FIELD(PlayerAngle, Angle);
    PLAYER_FIELD(PlayerSkidding, Skidding);
    PLAYER_FIELD(PlayerPushing, Pushing);
    PLAYER_FIELD(PlayerTrackScroll, TrackScroll);
    PLAYER_FIELD(PlayerUp, Up);
    PLAYER_FIELD(PlayerDown, Down);
    PLAYER_FIELD(PlayerLeft, Left);
    PLAYER_FIELD(PlayerRight, Right);
    PLAYER_FIELD(PlayerJumpPress, JumpPress);
    PLAYER_FIELD(PlayerJumpHold, JumpHold);
    PLAYER_FIELD(PlayerFollowPlayer1, FollowPlayer1);
    PLAYER_FIELD(PlayerLookPos, LookPos);
    PLAYER_FIELD(PlayerWater, Water);
    PLAYER_FIELD(PlayerTopSpeed, TopSpeed);
    PLAYER_FIELD(PlayerAcceleration, Acceleration);
    PLAYER_FIELD(PlayerDeceleration, Deceleration);
    PLAYER_FIELD(PlayerAirAcceleration, AirAcceleration);
    PLAYER_FIELD(PlayerAirDeceleration, AirDeceleration);
    PLAYER_FIELD(PlayerGravityStrength, GravityStrength);
    PLAYER_FIELD(PlayerJumpStrength, JumpStrength);
    PLAYER_FIELD(PlayerJumpCap, JumpCap);
    PLAYER_FIELD(PlayerRollingAcceleration, RollingAcceleration);
    PLAYER_FIELD(PlayerRollingDeceleration, RollingDeceleration);
    // Written out in full because this one-byte unsigned entry carries nonzero values in the three
    // fields PlayerField always sets to 0.
    entries[VarPlayerFlailing] = {FamilyPlayer, 1, 0, 1, 3, 1, offsetof(Player, Flailing), nullptr};
    PLAYER_FIELD(PlayerTimer, Timer);
    PLAYER_FIELD(PlayerTileCollisions, TileCollisions);
    PLAYER_FIELD(PlayerObjectInteraction, ObjectInteraction);
    PLAYER_FIELD(PlayerVisible, Visible);
    PLAYER_OBJECT_FIELD(PlayerRotation, Rotation);
    PLAYER_OBJECT_FIELD(PlayerScale, Scale);
    PLAYER_OBJECT_FIELD(PlayerPriority, Priority);
    PLAYER_OBJECT_FIELD(PlayerDrawOrder, DrawOrder);
    PLAYER_OBJECT_FIELD(PlayerDirection, Direction);
    PLAYER_OBJECT_FIELD(PlayerInkEffect, InkEffect);
    PLAYER_OBJECT_FIELD(PlayerAlpha, Alpha);
    PLAYER_OBJECT_FIELD(PlayerFrame, Frame);
    PLAYER_OBJECT_FIELD(PlayerAnimation, Animation);
    PLAYER_OBJECT_FIELD(PlayerPrevAnimation, PrevAnimation);
    PLAYER_OBJECT_FIELD(PlayerAnimationSpeed, AnimationSpeed);
    PLAYER_OBJECT_FIELD(PlayerAnimationTimer, AnimationTimer);
    // A player's values 0 to 7 live in its object record, and values 8 to 15 in Player starting at
    // Value8.
    for (int32_t v = 0; v < 8; ++v) {
        PlayerField<int32_t>(VarPlayerValue0 + v, (int32_t)(offsetof(Object, Value0) + v * sizeof(int32_t)),
                             FamilyPlayerObject);
        PlayerField<int32_t>(VarPlayerValue8 + v, (int32_t)(offsetof(Player, Value8) + v * sizeof(int32_t)));
    }

    // Stage.ActivePlayer reads and writes activePlayer directly; the player variables above all
    // resolve through it.
    Value(VarStageActivePlayer, &activePlayer);
}

#undef OBJECT_FIELD
#undef PLAYER_FIELD
#undef PLAYER_OBJECT_FIELD

// A function-local static, so the table is built on the first call and shared after that.
const Table &TheTable()
{
    static const Table table;
    return table;
}

// 1 when integer position (x, y) lies outside the wide activity box around the camera.
int32_t OutOfBounds(int32_t xPos, int32_t yPos)
{
    // The test works in whole pixels. For example, with xScrollOffset 1000 and objectBorderX1 128,
    // any x up to and including 872 is out. Vertically the window is fixed: from 256 above
    // yScrollOffset to 496 below it, both edges counting as out.
    const int32_t x = IntegerPosition(xPos);
    const int32_t y = IntegerPosition(yPos);
    return x <= xScrollOffset - objectBorderX1 || x >= xScrollOffset + objectBorderX2 ||
           y <= yScrollOffset - 256 || y >= yScrollOffset + 496;
}

// What an object and a player record both answer by their 16.16 position (XPos, YPos): the integer
// x (or y) position, its write, and the activity test; 0 and no write without a record.
template <typename Record>
int32_t IntegerPositionOf(const Record *record, bool x)
{
    // x picks XPos and otherwise YPos, so one routine serves both the IXPos and IYPos variables.
    return record ? IntegerPosition(x ? record->XPos : record->YPos) : 0;
}

template <typename Record>
void SetIntegerPosition(Record *record, bool x, int32_t value)
{
    // The write replaces the whole 16.16 position, including any fraction it had.
    if (record)
        (x ? record->XPos : record->YPos) = PositionFromInteger(value);
}

template <typename Record>
int32_t RecordOutOfBounds(const Record *record)
{
    return record ? OutOfBounds(record->XPos, record->YPos) : 0;
}

// Edge `edge` (0 left, 1 top, 2 right, 3 bottom) of the first box of the hitbox of the player
// object's current frame; 0 when any record on the way is missing.
int32_t PlayerHitboxEdge(int32_t edge)
{
    const Player *player = GetPlayer(activePlayer);
    // Without a player or an object record bound to it, every edge reads 0.
    if (!player || !player->objectPtr)
        return 0;
    // Uses the player's animation file with the current animation and frame of its object record.
    return HitboxEdge(player->animationFile, player->objectPtr->Animation, player->objectPtr->Frame, edge);
}

void WriteActiveList(int32_t value)
{
    // Values 0 and 1 keep their list while 2 and 3 swap: writing 2 moves to list 3. Any value
    // outside 0 to 3 goes to list 2.
    static const int32_t Lists[4] = {0, 1, 3, 2};
    MoveToStageList(value >= 0 && value < 4 ? Lists[value] : 2);
}

} // namespace

// The entries of the single shared table that the read, write and classify routines below all use.
const VariableInfo *VariableTable() { return TheTable().entries; }

// Serves the slots whose value is worked out rather than stored; index is the operand's array
// index, usually an object slot.
int32_t ReadSpecialVariable(int32_t variable, int32_t index)
{
    switch (variable) {
        // An object's entity number is simply the slot it was read with.
        case VarObjectEntityNo: return index;
        case VarObjectIXPos:
        case VarObjectIYPos: return IntegerPositionOf(GetObject(index), variable == VarObjectIXPos);
        case VarObjectOutOfBounds: return RecordOutOfBounds(GetObject(index));
        case VarPlayerIXPos:
        case VarPlayerIYPos: return IntegerPositionOf(GetPlayer(activePlayer), variable == VarPlayerIXPos);
        case VarPlayerEntityNo: {
            const Player *player = GetPlayer(activePlayer);
            return player ? player->EntityNo : 0;
        }
        case VarPlayerCollisionLeft: return PlayerHitboxEdge(0);
        case VarPlayerCollisionTop: return PlayerHitboxEdge(1);
        case VarPlayerCollisionRight: return PlayerHitboxEdge(2);
        case VarPlayerCollisionBottom: return PlayerHitboxEdge(3);
        case VarPlayerOutOfBounds: return RecordOutOfBounds(GetPlayer(activePlayer));
        // The read comes from sceneInfo, while writes go through WriteActiveList's remapping.
        case VarStageActiveList: return sceneInfo.activeCategory;
        case VarScreenXOffset: return xScrollOffset;
        case VarScreenYOffset: return yScrollOffset;
        case VarObjectSpriteSheet: {
            const Object *object = GetObject(index);
            // The sheet belongs to the object's type, so the write below changes it for every
            // object of that type.
            return object ? objectScriptList[object->Type].spriteSheetID : 0;
        }
        case VarEnginePlatformID: return platformID;
        case VarKeyPressAnyStart: return keyPressAnyStart;
        default: // Engine.Message, Engine.OnlineActive, the frame-skip values and the reserved slot read 0
            // Slots this generation marks as its own, and numbers outside the list, reach the
            // shared reader as AccessOwn.
            return ReadSharedVariable(SlotAccess(variableAccess, VariableCount, variable), index);
    }
}

void WriteSpecialVariable(int32_t variable, int32_t index, int32_t value)
{
    switch (variable) {
        case VarObjectIXPos:
        case VarObjectIYPos: SetIntegerPosition(GetObject(index), variable == VarObjectIXPos, value); break;
        case VarPlayerIXPos:
        case VarPlayerIYPos: SetIntegerPosition(GetPlayer(activePlayer), variable == VarPlayerIXPos, value); break;
        case VarStageActiveList: WriteActiveList(value); break;
        // Moving the scroll offset also moves the camera window, which keeps the screen's size.
        // With value 100 and a screenWidth of 424, the window spans 100 to 524.
        case VarScreenXOffset:
            xScrollOffset = value;
            cameraWindow.left = value;
            cameraWindow.right = value + screenWidth;
            break;
        case VarScreenYOffset:
            yScrollOffset = value;
            cameraWindow.top = value;
            // Vertically the window is always SCREEN_LINES tall.
            cameraWindow.bottom = value + SCREEN_LINES;
            break;
        case VarObjectSpriteSheet: {
            const Object *object = GetObject(index);
            if (object)
                objectScriptList[object->Type].spriteSheetID = value;
            break;
        }
        default: WriteSharedVariable(SlotAccess(variableAccess, VariableCount, variable), index, value); break;
    }
}

int32_t ReadScriptVariable(int32_t variable, int32_t index)
{
    // Fields in the table are read from their records; ReadSpecialVariable is the handler for the
    // computed slots.
    return ReadByTable<VariableField, ReadSpecialVariable>(VariableTable(), VariableCount, variable, index);
}

void WriteScriptVariable(int32_t variable, int32_t index, int32_t value)
{
    // Writes mirror the reads, with WriteSpecialVariable handling the computed slots.
    WriteByTable<VariableField, WriteSpecialVariable>(VariableTable(), VariableCount, variable, index, value);
}

// Operands are classified against the same table that reads and writes use, so all three agree on
// each slot.
void ClassifyVariable(DecodedOperand &operand) { ClassifyByTable(VariableTable(), VariableCount, operand); }

} // namespace Legacy::v3
