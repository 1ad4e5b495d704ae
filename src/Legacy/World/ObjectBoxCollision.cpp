// Box collision between legacy movers and objects: touch boxes, two solid boxes (told apart by how
// they judge the sides), platforms and, in generation 3, contact boxes. Results: touch and platform
// 1 or 0; solid and contact boxes the side, 1 top, 2 left, 3 right, 4 bottom. While "Show Hitboxes"
// is on both boxes go to the debug hitbox list with the sides that were hit. The landing and
// push-out steps serve both generations through the Mover view; the generations differ in what they
// test: generation 3 the current player's box 0 against absolute edges of the current object,
// generation 4 two entities' boxes relative to each.

#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/ObjectBoxes.hpp"
#include "Scene/DebugHitboxes.hpp"

namespace Legacy {

// Places the mover so its hitbox bottom rests on top: with top at 100 px (6553600) and moverBottom
// 20, y becomes 80 px (5242880). Gravity, vertical speed, angle, rotation and control lock are all
// zeroed.
void LandOnBox(const Mover &mover, int64_t top, int32_t moverBottom)
{
    // Gravity is tested before it is zeroed below, so horizontal speed is cleared only when
    // gravity was already 0 and mode is 1 or 3.
    if (*mover.gravity == 0 && (*mover.mode == 1 || *mover.mode == 3)) {
        *mover.xv = 0;
        *mover.speed = 0;
    }
    *mover.gravity = 0;
    *mover.yv = 0;
    *mover.angle = 0;
    *mover.rotation = 0;
    *mover.controlLock = 0;
    *mover.y = Wrap(top - (int64_t)moverBottom * 65536);
}

// Moves the mover down so its hitbox top meets the box's bottom edge, and stops any upward motion.
void HitBoxFromBelow(const Mover &mover, int64_t bottom, int32_t moverTop, bool secondSolid)
{
    // The second solid kind always moves y. It clears horizontal speed under the same gravity and
    // mode test as LandOnBox.
    if (secondSolid) {
        if (*mover.gravity == 0 && (*mover.mode == 1 || *mover.mode == 3)) {
            *mover.xv = 0;
            *mover.speed = 0;
        }
        *mover.y = Wrap(bottom - (int64_t)moverTop * 65536);
        // Only upward motion is stopped here; a downward yv is kept.
        if (*mover.yv < 0)
            *mover.yv = 0;
        return;
    }
    // The first kind moves y only while gravity is 1. In every case yv ends at 0 or above.
    if (*mover.gravity == 1)
        *mover.y = Wrap(bottom - (int64_t)moverTop * 65536);
    if (*mover.yv <= 0)
        *mover.yv = 0;
}

// Puts the mover's right edge on the box's left edge; with moverRight 10, x becomes left minus 10
// px.
void PushOutLeft(const Mover &mover, int64_t left, int32_t moverRight, bool creep)
{
    *mover.x = Wrap(left - (int64_t)moverRight * 65536);
    // Speeds and the pushing flag change only when the mover was still moving right, into the box.
    if (*mover.xv > 0) {
        // Pushing is set only while direction is 0.
        if (*mover.direction == 0)
            *mover.pushing = 2;
        *mover.xv = 0;
        *mover.speed = creep && *mover.mode == 0 && mover.left ? -0x8000 : 0;
    }
}

// Mirror of PushOutLeft: the mover's left edge goes onto the box's right edge.
void PushOutRight(const Mover &mover, int64_t right, int32_t moverLeft, bool halfPixel, bool creep)
{
    *mover.x = Wrap(right - (int64_t)moverLeft * 65536);
    // Acts only while the mover still moves left, into the box.
    if (*mover.xv < 0) {
        // Pushing is set only while direction is 1.
        if (*mover.direction == 1)
            *mover.pushing = 2;
        // An xv of -0x18000 (1.5 px per frame) passes this test and adds 0x8000 to x, which is
        // half a pixel in 16.16.
        if (halfPixel && *mover.xv < -0x10000)
            *mover.x = Wrap((int64_t)*mover.x + 0x8000);
        *mover.xv = 0;
        *mover.speed = creep && *mover.mode == 0 && mover.right ? 0x8000 : 0;
    }
}

// Side results map to bits: result 2 marks bit 2 on the owner and bit 4 on the mover. Result 1
// (top) marks 1 and 8, so each side is paired with the opposite side of the mover.
void MarkBoxSides(int32_t ownerEntry, int32_t moverEntry, int32_t result)
{
    // A result of 0 marks nothing, and so does any value outside 1 to 4.
    if (result < 1 || result > 4)
        return;
    MarkDebugHitbox(ownerEntry, (uint8_t)(1 << (result - 1)));
    MarkDebugHitbox(moverEntry, (uint8_t)(1 << (4 - result)));
}

namespace v3 {

namespace {

// The current player and object, the player's mover and its box 0.
struct CurrentPair {
    Player *player;
    Object *object;
    Mover mover;
    HitboxBox box;
};

// Clears the result and finds the current pair, the collision edges set from the player's box; false
// when either index lies outside its table.
bool StartBoxTest(CurrentPair &pair)
{
    // The result is cleared first, so a failed lookup leaves 0.
    scriptEng.checkResult = 0;
    pair.player = GetPlayer(activePlayer);
    pair.object = GetObject(objectLoop);
    if (!pair.player || !pair.object)
        return false;
    pair.mover = PlayerMover(*pair.player);
    pair.box = MoverBox(pair.mover, 0);
    // These are box 0's pixel offsets from the player. TouchCollision replaces them with absolute
    // pixel edges.
    collisionLeft = pair.box.left;
    collisionTop = pair.box.top;
    collisionRight = pair.box.right;
    collisionBottom = pair.box.bottom;
    return true;
}

// The object's box relative to it and the player's box 0 at the player's position, after the test.
void RecordBoxes(uint8_t type, Object *object, int32_t left, int32_t top, int32_t right, int32_t bottom,
                 bool wholePixels, const HitboxBox &playerBox, int32_t ownerBits, int32_t moverBits)
{
    // Nothing is added while hitboxes are not being recorded.
    if (!RecordingHitboxes())
        return;
    // With whole pixels, edges and position are both in pixels, so the shift is 0. Otherwise the
    // 16.16 difference is shifted down: edge 0x00640000 with XPos 0x005A0000 gives 10.
    const int32_t x = wholePixels ? WholePixels(object->XPos) : object->XPos;
    const int32_t y = wholePixels ? WholePixels(object->YPos) : object->YPos;
    const int32_t shift = wholePixels ? 0 : 16;
    const auto relative = [shift](int32_t edge, int32_t base) { return Wrap((int64_t)edge - base) >> shift; };
    const int32_t ownerEntry = AddDebugHitbox(type, object, relative(left, x), relative(top, y), relative(right, x),
                                              relative(bottom, y));
    const int32_t moverEntry =
        AddDebugHitbox(type, nullptr, playerBox.left, playerBox.top, playerBox.right, playerBox.bottom);
    // The caller's bits are set as given: a side bit from SolidBox, or 1 and 1 for a touch.
    MarkDebugHitbox(ownerEntry, (uint8_t)ownerBits);
    MarkDebugHitbox(moverEntry, (uint8_t)moverBits);
}

// The side tests of the solid and contact boxes; 0 when nothing is hit.
struct PlayerFrame {
    // Copies of the player's position and velocity in 16.16, with the box in pixels.
    int64_t X, Y, XV, YV;
    HitboxBox box;
};

PlayerFrame FrameOf(const Player &player, const HitboxBox &box)
{
    return {player.XPos, player.YPos, player.XVelocity, player.YVelocity, box};
}

int32_t FloorTest(const Mover &mover, const PlayerFrame &f, int64_t left, int64_t top, int64_t right)
{
    // A player moving up never lands.
    if (f.YV < 0)
        return 0;
    const int64_t feet = f.Y + (int64_t)f.box.bottom * 65536;
    // The three probes are 2 px inside the left edge, the centre and 2 px inside the right edge.
    const int64_t points[3] = {f.X + (int64_t)(f.box.left + 2) * 65536, f.X, f.X + (int64_t)(f.box.right - 2) * 65536};
    bool hit = false;
    for (int32_t i = 0; i < 3; ++i) {
        // A probe counts when it lies strictly between the box's sides, the feet are at or below
        // top, and the previous origin (Y - YV) was above top. Each probe that counts sets its
        // floor sensor.
        if (left < points[i] && points[i] < right && feet >= top && f.Y - f.YV < top) {
            *mover.floorSensors[i] = 1;
            hit = true;
        }
    }
    if (!hit)
        return 0;
    // The landing happens once, however many probes hit.
    LandOnBox(mover, top, f.box.bottom);
    return 1;
}

int32_t RoofTest(const Mover &mover, const PlayerFrame &f, int64_t left, int64_t right, int64_t bottom)
{
    // Unlike FloorTest, there is no velocity test; only the previous origin must be below the
    // box's bottom.
    const int64_t head = f.Y + (int64_t)f.box.top * 65536;
    const int64_t points[2] = {f.X + (int64_t)(f.box.left + 2) * 65536, f.X + (int64_t)(f.box.right - 2) * 65536};
    bool hit = false;
    for (int64_t x : points)
        hit |= left < x && x < right && head <= bottom && f.Y - f.YV > bottom;
    if (!hit)
        return 0;
    // This passes false, so the first-kind rules of HitBoxFromBelow apply to both solid kinds
    // here.
    HitBoxFromBelow(mover, bottom, f.box.top, false);
    return 4;
}

// The side tests' vertical window: Y - 2 ... Y + 8 pixels, or the player's own height less 2 pixels.
bool SideWindow(const PlayerFrame &f, int64_t top, int64_t bottom, bool ownHeight)
{
    if (ownHeight)
        return f.Y + (int64_t)(f.box.bottom - 2) * 65536 > top && f.Y + (int64_t)(f.box.top + 2) * 65536 < bottom;
    // With Y at 50 px, this window spans 48 to 58 px and must overlap the box vertically.
    return f.Y + 8 * 65536 > top && f.Y - 2 * 65536 < bottom;
}

int32_t SolidSides(const Mover &mover, const PlayerFrame &f, int64_t left, int64_t top, int64_t right, int64_t bottom,
                   bool ownHeight)
{
    // The right edge is at or past the box's left, and the previous origin lies left of it, so the
    // player came from the left. This side is tried before the right side.
    if (f.X + (int64_t)f.box.right * 65536 >= left && f.X - f.XV < left && SideWindow(f, top, bottom, ownHeight)) {
        PushOutLeft(mover, left, f.box.right, false);
        return 2;
    }
    if (f.X + (int64_t)f.box.left * 65536 <= right && f.X - f.XV > right && SideWindow(f, top, bottom, ownHeight)) {
        PushOutRight(mover, right, f.box.left, false, false);
        return 3;
    }
    return 0;
}

// The result goes to the check result and the debug list; StartBoxTest has already zeroed it.
void SolidBox(int32_t left, int32_t top, int32_t right, int32_t bottom, bool ownHeight)
{
    CurrentPair pair;
    if (!StartBoxTest(pair))
        return;
    const auto &[player, object, mover, box] = pair;
    const PlayerFrame f = FrameOf(*player, box);

    // Modes 1 and 3 use XVelocity. Modes 0 and 2 fall back to Speed when XVelocity is 0. Any other
    // mode leaves m at 0, so the floor is tested first.
    int64_t m = 0;
    if (player->CollisionMode == 1 || player->CollisionMode == 3)
        m = Magnitude(player->XVelocity);
    else if (player->CollisionMode == 0 || player->CollisionMode == 2)
        m = player->XVelocity != 0 ? Magnitude(player->XVelocity) : Magnitude(player->Speed);
    int32_t result = 0;
    // Strictly greater: equal magnitudes test the floor first. XVelocity 3 px against YVelocity 1
    // px tests the sides first.
    if (m > Magnitude(player->YVelocity)) {
        result = SolidSides(mover, f, left, top, right, bottom, ownHeight);
        if (!result)
            result = FloorTest(mover, f, left, top, right);
        if (!result)
            result = RoofTest(mover, f, left, right, bottom);
    } else {
        result = FloorTest(mover, f, left, top, right);
        if (!result)
            result = RoofTest(mover, f, left, right, bottom);
        if (!result)
            result = SolidSides(mover, f, left, top, right, bottom, ownHeight);
    }
    scriptEng.checkResult = result;
    // Result 3 (right side) gives owner bit 4 and mover bit 2. A miss marks neither.
    const int32_t ownerBits = result ? 1 << (result - 1) : 0, moverBits = result ? 1 << (4 - result) : 0;
    RecordBoxes(DebugSolidBox, object, left, top, right, bottom, false, box, ownerBits, moverBits);
}

} // namespace

void TouchCollision(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    CurrentPair pair;
    if (!StartBoxTest(pair))
        return;
    const auto &[player, object, mover, box] = pair;
    // The player's position is cut to whole pixels, so the test and the collision edges are in
    // pixels.
    const int64_t x = WholePixels(player->XPos), y = WholePixels(player->YPos);
    collisionLeft = Wrap(x + box.left);
    collisionTop = Wrap(y + box.top);
    collisionRight = Wrap(x + box.right);
    collisionBottom = Wrap(y + box.bottom);
    // Strict comparisons mean edges that only touch do not count: x 100, box.right 10 and left 110
    // give no overlap.
    const bool overlap = x + box.right > left && x + box.left < right && y + box.bottom > top && y + box.top < bottom;
    scriptEng.checkResult = overlap ? 1 : 0;
    // Whole pixels are passed, because these edges are in pixels rather than 16.16.
    RecordBoxes(DebugTouchBox, object, left, top, right, bottom, true, box, overlap, overlap);
}

void TouchCollision2(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    TouchCollision(left, top, right, bottom);
}

void BoxCollision(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // The side window is Y - 2 to Y + 8 px.
    SolidBox(left, top, right, bottom, false);
}

void BoxCollision2(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // The side window uses the player's own height, inset 2 px.
    SolidBox(left, top, right, bottom, true);
}

void PlatformCollision(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    CurrentPair pair;
    if (!StartBoxTest(pair))
        return;
    const auto &[player, object, mover, box] = pair;
    const int64_t X = player->XPos, feet = (int64_t)player->YPos + (int64_t)box.bottom * 65536;
    // Unlike FloorTest, the probes sit 1 px inside the left edge, at the centre and exactly on the
    // right edge.
    const int64_t points[3] = {X + (int64_t)(box.left + 1) * 65536, X, X + (int64_t)box.right * 65536};
    bool hit = false;
    for (int32_t i = 0; i < 3; ++i) {
        // The feet must be below top - 2 in raw 16.16 units and above bottom, with the player
        // falling or still. There is no previous-position test, so a player can land from inside
        // the box.
        if (left < points[i] && points[i] < right && (int64_t)top - 2 < feet && feet < bottom &&
            player->YVelocity >= 0) {
            // Platforms set Flailing rather than the floor sensors.
            player->Flailing[i] = 1;
            hit = true;
        }
    }
    // On a miss the result stays at the 0 that StartBoxTest set.
    if (hit) {
        LandOnBox(mover, top, box.bottom);
        scriptEng.checkResult = 1;
    }
    // Owner top (1) and mover bottom (8) are marked only on a landing.
    RecordBoxes(DebugPlatform, object, left, top, right, bottom, false, box, hit ? 1 : 0, hit ? 8 : 0);
}

int32_t ContactBoxTest(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    CurrentPair pair;
    if (!StartBoxTest(pair))
        return 0;
    const auto &[player, object, mover, box] = pair;
    const PlayerFrame f = FrameOf(*player, box);
    // Floor and roof come first; the sides are tried only when both miss.
    int32_t result = FloorTest(mover, f, left, top, right);
    if (!result)
        result = RoofTest(mover, f, left, right, bottom);
    if (!result) {
        // The full box height is used here, with no 2 px inset as in SideWindow.
        const bool within = top < f.Y + (int64_t)box.bottom * 65536 && f.Y + (int64_t)box.top * 65536 < bottom;
        if (f.X + (int64_t)box.right * 65536 >= left && f.X - f.XV < left && within) {
            // Only XPos moves: velocities, speed and pushing stay as they were, unlike in
            // PushOutLeft.
            player->XPos = Wrap((int64_t)left - (int64_t)box.right * 65536);
            result = 2;
        } else if (f.X + (int64_t)box.left * 65536 <= right && f.X - f.XV > right && within) {
            player->XPos = Wrap((int64_t)right - (int64_t)box.left * 65536);
            result = 3;
        }
        // Only side results are remembered; floor and roof contacts are not.
        if (result)
            RecordContact(objectLoop, *object, left, top, right, bottom);
    }
    scriptEng.checkResult = result;
    // Any hit marks owner 1 and mover 8, whatever the side.
    RecordBoxes(DebugSolidBox, object, left, top, right, bottom, false, box, result ? 1 : 0, result ? 8 : 0);
    return result;
}

void ContactBoxCollision(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // The side result is dropped here; scripts read the check result.
    ContactBoxTest(left, top, right, bottom);
}

} // namespace v3

namespace v4 {

namespace {

struct EntityFrame {
    int64_t X, Y, XV, YV; // X and Y at the whole pixel
    HitboxBox box;
};

// Entity 1's box from its whole-pixel position, 16.16.
struct BoxEdges {
    int64_t left, top, right, bottom;
};

// Whole-pixel x 100 with left -16 gives 84 * 65536 for the left edge.
BoxEdges EdgesOf(const Entity &entity, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const int64_t x = WholePixels(entity.xpos), y = WholePixels(entity.ypos);
    return {(x + left) * 65536, (y + top) * 65536, (x + right) * 65536, (y + bottom) * 65536};
}

EntityFrame FrameOf(const Entity &entity, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // Positions are cut to whole pixels and scaled back to 16.16, while velocities keep their
    // fractions.
    return {(int64_t)WholePixels(entity.xpos) * 65536, (int64_t)WholePixels(entity.ypos) * 65536, entity.xvel,
            entity.yvel, {left, top, right, bottom}};
}

struct DebugPair {
    // Both stay -1 when nothing is recorded.
    int32_t owner = -1, mover = -1;
};

DebugPair RecordPair(uint8_t type, Entity *thisEntity, int32_t l1, int32_t t1, int32_t r1, int32_t b1,
                     Entity *otherEntity, int32_t l2, int32_t t2, int32_t r2, int32_t b2)
{
    DebugPair pair;
    if (RecordingHitboxes()) {
        // Both entries are added before the test, so they exist even when nothing is hit.
        pair.owner = AddDebugHitbox(type, thisEntity, l1, t1, r1, b1);
        pair.mover = AddDebugHitbox(type, otherEntity, l2, t2, r2, b2);
    }
    return pair;
}

// Solid boxes of both kinds; the second judges by positions instead of previous positions.
int32_t SolidBoxTests(const Entity &owner, const Mover &mover, const EntityFrame &f, const BoxEdges &e, bool second)
{
    // Previous positions are the whole-pixel positions less one frame of velocity.
    const int64_t prevX = f.X - f.XV, prevY = f.Y - f.YV;
    const int64_t feet = f.Y + (int64_t)f.box.bottom * 65536, head = f.Y + (int64_t)f.box.top * 65536;
    const int64_t moverRight = f.X + (int64_t)f.box.right * 65536, moverLeft = f.X + (int64_t)f.box.left * 65536;
    // The mover's height, inset 2 px at each end, must overlap the box.
    const bool within = e.top < f.Y + (int64_t)(f.box.bottom - 2) * 65536 &&
                        e.bottom > f.Y + (int64_t)(f.box.top + 2) * 65536;

    const auto floor = [&]() -> int32_t {
        if (f.YV < 0)
            return 0;
        // Probes 3 and 4 lie halfway from the centre to probes 0 and 2, since 32768 is half of
        // 65536.
        const int64_t points[5] = {f.X + (int64_t)(f.box.left + 2) * 65536, f.X,
                                   f.X + (int64_t)(f.box.right - 2) * 65536,
                                   f.X + (int64_t)(f.box.left + 2) * 32768, f.X + (int64_t)(f.box.right - 2) * 32768};
        // The second kind checks only the first three probes.
        const int32_t count = second ? 3 : 5;
        bool landed = false;
        for (int32_t i = 0; i < count; ++i) {
            // The second kind asks whether the feet are above the owner's origin; the first asks
            // whether the previous origin was above the box's top.
            const bool before = second ? feet < owner.ypos : prevY < e.top;
            if (e.left < points[i] && points[i] < e.right && feet >= e.top && before) {
                *mover.floorSensors[i] = 1;
                // The halfway probes set sensors but never cause a landing on their own.
                landed |= i < 3;
            }
        }
        if (!landed)
            return 0;
        LandOnBox(mover, e.top, f.box.bottom);
        return 1;
    };
    const auto roof = [&]() -> int32_t {
        const bool spans = e.left < f.X + (int64_t)(f.box.right - 2) * 65536 &&
                           e.right > f.X + (int64_t)(f.box.left + 2) * 65536;
        const bool below = second ? head > owner.ypos : prevY > e.bottom;
        // The head must be strictly above the bottom edge, and the probes span the box with 2 px
        // insets.
        if (!(spans && head < e.bottom && below))
            return 0;
        HitBoxFromBelow(mover, e.bottom, f.box.top, second);
        return 4;
    };
    const auto rightSide = [&]() -> int32_t {
        // The mover is approaching from the left: the second kind compares its right edge with the
        // owner's origin, the first compares its previous origin with the box's left.
        const bool before = second ? moverRight < owner.xpos : prevX < e.left;
        if (!(moverRight >= e.left && before && within))
            return 0;
        // Creep is on only for the first kind.
        PushOutLeft(mover, e.left, f.box.right, !second);
        return 2;
    };
    const auto leftSide = [&]() -> int32_t {
        const bool before = second ? moverLeft > owner.xpos : prevX > e.right;
        if (!(e.right > moverLeft && before && within))
            return 0;
        // The half-pixel nudge is always on in generation 4; creep is on only for the first kind.
        PushOutRight(mover, e.right, f.box.left, true, !second);
        return 3;
    };

    // Sides first when the mover is further from the box horizontally than vertically (the first
    // kind also when it moves mostly sideways).
    const int64_t x1 = owner.xpos, y1 = owner.ypos;
    // The second kind measures from the whole-pixel frame, the first from the mover's raw
    // position.
    const int64_t x2 = second ? f.X : *mover.x, y2 = second ? f.Y : *mover.y;
    // Owner at 100 px, mover at 130 px and e.right at 116 px give h = 14. Mover y 90 px, owner y
    // 100 px and e.top 84 px give v = -6. Since 14 > -6, the sides are tested first.
    const int64_t h = x1 <= x2 ? x2 - e.right : e.left - x2;
    const int64_t v = y1 > y2 ? e.top - y2 : y2 - e.bottom;
    // Halving xv means the first kind takes the sides first once xv is more than twice yv: xv 5,
    // yv 2 qualifies.
    const bool sidesFirst = h > v || (!second && Magnitude(*mover.xv) / 2 > Magnitude(*mover.yv));
    int32_t result;
    if (sidesFirst) {
        if (!(result = rightSide()) && !(result = leftSide()) && !(result = floor()))
            result = roof();
    } else {
        if (!(result = floor()) && !(result = roof()) && !(result = rightSide()))
            result = leftSide();
    }
    return result;
}

void SolidBox(Entity *thisEntity, int32_t l1, int32_t t1, int32_t r1, int32_t b1, Entity *otherEntity, int32_t l2,
              int32_t t2, int32_t r2, int32_t b2, bool second)
{
    // The result is cleared before the null test, so a null entity leaves 0.
    scriptEng.checkResult = 0;
    if (!thisEntity || !otherEntity)
        return;
    const DebugPair pair = RecordPair(DebugSolidBox, thisEntity, l1, t1, r1, b1, otherEntity, l2, t2, r2, b2);
    const Mover mover = EntityMover(*otherEntity);
    const int32_t result = SolidBoxTests(*thisEntity, mover, FrameOf(*otherEntity, l2, t2, r2, b2),
                                         EdgesOf(*thisEntity, l1, t1, r1, b1), second);
    scriptEng.checkResult = result;
    MarkBoxSides(pair.owner, pair.mover, result);
}

} // namespace

void TouchCollision(Entity *thisEntity, int32_t thisLeft, int32_t thisTop, int32_t thisRight, int32_t thisBottom,
                    Entity *otherEntity, int32_t otherLeft, int32_t otherTop, int32_t otherRight, int32_t otherBottom)
{
    scriptEng.checkResult = 0;
    if (!thisEntity || !otherEntity)
        return;
    const DebugPair pair = RecordPair(DebugTouchBox, thisEntity, thisLeft, thisTop, thisRight, thisBottom,
                                      otherEntity, otherLeft, otherTop, otherRight, otherBottom);
    const int64_t x1 = WholePixels(thisEntity->xpos), y1 = WholePixels(thisEntity->ypos);
    const int64_t x2 = WholePixels(otherEntity->xpos), y2 = WholePixels(otherEntity->ypos);
    // Strict overlap in whole pixels: boxes that only share an edge do not touch.
    if (x2 + otherRight > x1 + thisLeft && x2 + otherLeft < x1 + thisRight && y2 + otherBottom > y1 + thisTop &&
        y2 + otherTop < y1 + thisBottom) {
        scriptEng.checkResult = 1;
        MarkDebugHitbox(pair.owner, 1);
        MarkDebugHitbox(pair.mover, 1);
    }
}

void BoxCollision(Entity *thisEntity, int32_t thisLeft, int32_t thisTop, int32_t thisRight, int32_t thisBottom,
                  Entity *otherEntity, int32_t otherLeft, int32_t otherTop, int32_t otherRight, int32_t otherBottom)
{
    SolidBox(thisEntity, thisLeft, thisTop, thisRight, thisBottom, otherEntity, otherLeft, otherTop, otherRight,
             otherBottom, false);
}

void BoxCollision2(Entity *thisEntity, int32_t thisLeft, int32_t thisTop, int32_t thisRight, int32_t thisBottom,
                   Entity *otherEntity, int32_t otherLeft, int32_t otherTop, int32_t otherRight, int32_t otherBottom)
{
    SolidBox(thisEntity, thisLeft, thisTop, thisRight, thisBottom, otherEntity, otherLeft, otherTop, otherRight,
             otherBottom, true);
}

void PlatformCollision(Entity *thisEntity, int32_t thisLeft, int32_t thisTop, int32_t thisRight, int32_t thisBottom,
                       Entity *otherEntity, int32_t otherLeft, int32_t otherTop, int32_t otherRight,
                       int32_t otherBottom)
{
    scriptEng.checkResult = 0;
    if (!thisEntity || !otherEntity)
        return;
    const DebugPair pair = RecordPair(DebugPlatform, thisEntity, thisLeft, thisTop, thisRight, thisBottom,
                                      otherEntity, otherLeft, otherTop, otherRight, otherBottom);
    const Mover mover = EntityMover(*otherEntity);
    const EntityFrame f = FrameOf(*otherEntity, otherLeft, otherTop, otherRight, otherBottom);
    const BoxEdges e = EdgesOf(*thisEntity, thisLeft, thisTop, thisRight, thisBottom);
    const int64_t feet = f.Y + (int64_t)otherBottom * 65536;
    // The probes are the exact edges, with no inset, the centre, and the two halfway points.
    const int64_t points[5] = {f.X + (int64_t)otherLeft * 65536, f.X, f.X + (int64_t)otherRight * 65536,
                               f.X + (int64_t)otherLeft * 32768, f.X + (int64_t)otherRight * 32768};
    bool landed = false;
    for (int32_t i = 0; i < 5; ++i) {
        // The feet may be at most one raw 16.16 unit above the top, there is no previous-position
        // test, and the entity must be falling or still.
        if (e.left < points[i] && points[i] < e.right && e.top - 1 <= feet && feet < e.bottom && f.YV >= 0) {
            *mover.floorSensors[i] = 1;
            landed |= i < 3;
        }
    }
    // When only halfway probes hit, their sensors stay set but the result remains 0.
    if (!landed)
        return;
    LandOnBox(mover, e.top, otherBottom);
    scriptEng.checkResult = 1;
    MarkDebugHitbox(pair.owner, 1);
    // Owner top (1) and mover bottom (8).
    MarkDebugHitbox(pair.mover, 8);
}

void BoxCollisionTest(int32_t type, int32_t slot1, int32_t left1, int32_t top1, int32_t right1, int32_t bottom1,
                      int32_t slot2, int32_t left2, int32_t top2, int32_t right2, int32_t bottom2)
{
    Entity *thisEntity = GetEntity(slot1);
    Entity *otherEntity = GetEntity(slot2);
    // Missing entities give 0 and record nothing.
    if (!thisEntity || !otherEntity) {
        scriptEng.checkResult = 0;
        return;
    }
    // An edge of C_BOX stands for the entity's own hitbox edge.
    const HitboxBox box1 = EntityBox(*thisEntity), box2 = EntityBox(*otherEntity);
    // Each edge equal to C_BOX is replaced separately, so one box can mix given and own edges.
    const auto edge = [](int32_t operand, int32_t own) { return operand == C_BOX ? own : operand; };
    left1 = edge(left1, box1.left);
    top1 = edge(top1, box1.top);
    right1 = edge(right1, box1.right);
    bottom1 = edge(bottom1, box1.bottom);
    left2 = edge(left2, box2.left);
    top2 = edge(top2, box2.top);
    right2 = edge(right2, box2.right);
    bottom2 = edge(bottom2, box2.bottom);
    // Types 0 to 3 select the test. Any other type leaves the check result exactly as it was,
    // because it is not cleared here.
    switch (type) {
        case 0: TouchCollision(thisEntity, left1, top1, right1, bottom1, otherEntity, left2, top2, right2, bottom2); break;
        case 1: BoxCollision(thisEntity, left1, top1, right1, bottom1, otherEntity, left2, top2, right2, bottom2); break;
        case 2: BoxCollision2(thisEntity, left1, top1, right1, bottom1, otherEntity, left2, top2, right2, bottom2); break;
        case 3:
            PlatformCollision(thisEntity, left1, top1, right1, bottom1, otherEntity, left2, top2, right2, bottom2);
            break;
        default: break;
    }
}

} // namespace v4

} // namespace Legacy
