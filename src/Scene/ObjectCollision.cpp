#include "Scene/ObjectCollision.hpp"

#include "Scene/CollisionSensors.hpp"
#include "Scene/DebugHitboxes.hpp"

namespace {

void MirrorBox(Hitbox *box, uint8_t direction)
{
    if (direction & 1) {
        const int16_t left = box->left;
        box->left = (int16_t)-box->right;
        box->right = (int16_t)-left;
    }
    if (direction & 2) {
        const int16_t top = box->top;
        box->top = (int16_t)-box->bottom;
        box->bottom = (int16_t)-top;
    }
}

// Mirrors both records in place by this entity's direction; a second call restores them. Mirroring
// is its own inverse, so one record passed for both is mirrored twice (tested as it is) and comes
// back intact.
void MirrorPair(Hitbox *thisBox, Hitbox *otherBox, uint8_t direction)
{
    MirrorBox(thisBox, direction);
    MirrorBox(otherBox, direction);
}

int32_t Pixels(int32_t fixed) { return fixed >> 16; }

// Records both shapes of a test and marks the given bits when they are non-zero.
void RecordPair(uint8_t type, Entity *thisEntity, Hitbox *thisBox, uint8_t thisBits, Entity *otherEntity,
                Hitbox *otherBox, uint8_t otherBits)
{
    if (!showHitboxes)
        return;
    const int32_t thisIndex = AddDebugHitbox(type, thisEntity->direction, thisEntity, thisBox);
    const int32_t otherIndex = AddDebugHitbox(type, otherEntity->direction, otherEntity, otherBox);
    if (thisBits)
        MarkDebugHitbox(thisIndex, thisBits);
    if (otherBits)
        MarkDebugHitbox(otherIndex, otherBits);
}

} // namespace

bool CheckTouchBox(Entity *thisEntity, Hitbox *thisBox, Entity *otherEntity, Hitbox *otherBox)
{
    if (!thisEntity || !thisBox || !otherEntity || !otherBox)
        return false;
    MirrorPair(thisBox, otherBox, thisEntity->direction);
    const Hitbox t = *thisBox, o = *otherBox;
    const int32_t tx = Pixels(thisEntity->position.x), ty = Pixels(thisEntity->position.y);
    const int32_t ox = Pixels(otherEntity->position.x), oy = Pixels(otherEntity->position.y);
    const bool hit = tx + t.left < ox + o.right && tx + t.right > ox + o.left && ty + t.top < oy + o.bottom &&
                     ty + t.bottom > oy + o.top;
    MirrorPair(thisBox, otherBox, thisEntity->direction);

    RecordPair(DebugTouchBox, thisEntity, thisBox, hit ? 1 : 0, otherEntity, otherBox, hit ? 1 : 0);
    return hit;
}

bool CheckTouchCircle(Entity *thisEntity, int32_t thisRadius, Entity *otherEntity, int32_t otherRadius)
{
    if (!thisEntity || !otherEntity)
        return false;
    // Differences and sums in 16.16 first, then whole pixels; 32-bit products.
    const int32_t dx = (thisEntity->position.x - otherEntity->position.x) >> 16;
    const int32_t dy = (thisEntity->position.y - otherEntity->position.y) >> 16;
    const int32_t r = (thisRadius + otherRadius) >> 16;
    const bool hit = dx * dx + dy * dy < r * r;

    if (showHitboxes) {
        Hitbox thisCircle = {(int16_t)(thisRadius >> 16), 0, 0, 0};
        Hitbox otherCircle = {(int16_t)(otherRadius >> 16), 0, 0, 0};
        const int32_t thisIndex = AddDebugHitbox(DebugCircle, 0, thisEntity, &thisCircle);
        const int32_t otherIndex = AddDebugHitbox(DebugCircle, 0, otherEntity, &otherCircle);
        if (hit) {
            MarkDebugHitbox(thisIndex, 1);
            MarkDebugHitbox(otherIndex, 1);
        }
    }
    return hit;
}

uint8_t CheckBoxCollision(Entity *thisEntity, Hitbox *thisBox, Entity *otherEntity, Hitbox *otherBox, bool setValues)
{
    if (!thisEntity || !thisBox || !otherEntity || !otherBox)
        return C_NONE;
    MirrorPair(thisBox, otherBox, thisEntity->direction);
    const Hitbox t = *thisBox, o = *otherBox;
    const int32_t tx = Pixels(thisEntity->position.x), ty = Pixels(thisEntity->position.y);
    const int32_t ox = Pixels(otherEntity->position.x), oy = Pixels(otherEntity->position.y);
    Entity &other = *otherEntity;

    // Horizontal candidate: the other box one pixel shorter at the top and the bottom.
    uint8_t horizontal = C_NONE;
    int32_t newX = other.position.x;
    const bool rowsMeet = ty + t.top < oy + o.bottom - 1 && ty + t.bottom > oy + o.top + 1;
    const int32_t cx = (t.right + 2 * tx + t.left) >> 1;
    if (ox <= cx) {
        if (ox + o.right >= tx + t.left && rowsMeet) {
            horizontal = C_LEFT;
            newX = thisEntity->position.x + PixelsToFixed(t.left - o.right);
        }
    }
    else if (ox + o.left < tx + t.right && rowsMeet) {
        horizontal = C_RIGHT;
        newX = thisEntity->position.x + PixelsToFixed(t.right - o.left);
    }

    // Vertical candidate: the other box one pixel narrower at the left and the right.
    uint8_t vertical = C_NONE;
    int32_t newY = other.position.y;
    const bool columnsMeet = tx + t.left < ox + o.right - 1 && tx + t.right > ox + o.left + 1;
    const int32_t cy = (t.bottom + 2 * ty + t.top) >> 1;
    if (oy < cy) {
        if (oy + o.bottom >= ty + t.top && columnsMeet) {
            vertical = C_TOP;
            newY = thisEntity->position.y + PixelsToFixed(t.top - o.bottom);
        }
    }
    else if (oy + o.top < ty + t.bottom && columnsMeet) {
        vertical = C_BOTTOM;
        newY = thisEntity->position.y + PixelsToFixed(t.bottom - o.top);
    }

    // The smaller push wins.
    const int32_t dx = (newX - other.position.x) >> 16;
    const int32_t dy = (newY - other.position.y) >> 16;
    uint8_t side;
    if (dx * dx < dy * dy)
        side = horizontal ? horizontal : vertical;
    else
        side = vertical ? vertical : horizontal;

    if (setValues) {
        switch (side) {
            case C_TOP:
                other.position.y = newY;
                if (other.velocity.y > 0)
                    other.velocity.y = 0;
#if KOBU_LEGACY
                if (other.tileCollisions != 2 && !other.onGround && other.velocity.y >= 0) {
#else
                if (!other.onGround && other.velocity.y >= 0) {
#endif
                    other.angle = 0;
                    other.onGround = 1;
                    other.groundVel = other.velocity.x;
                }
                break;
            case C_LEFT:
            case C_RIGHT: {
                other.position.x = newX;
                int32_t speed = other.velocity.x;
                if (other.onGround)
                    speed = other.collisionMode == CMODE_ROOF ? -other.groundVel : other.groundVel;
                if (side == C_LEFT ? speed > 0 : speed < 0) {
                    other.velocity.x = 0;
                    other.groundVel = 0;
                }
                break;
            }
            case C_BOTTOM:
                other.position.y = newY;
                if (other.velocity.y < 0)
                    other.velocity.y = 0;
#if KOBU_LEGACY
                if (other.tileCollisions == 2 && !other.onGround && other.velocity.y == 0) {
                    other.angle = 0x80;
                    other.onGround = 1;
                    other.groundVel = -other.velocity.x;
                }
#endif
                break;
            default: break;
        }
    }
#if !KOBU_LEGACY
    else {
        // KOBUv5 moves the other entity out of the box even when asked only to test.
        if (side == C_TOP || side == C_BOTTOM)
            other.position.y = newY;
        else if (side == C_LEFT || side == C_RIGHT)
            other.position.x = newX;
    }
#endif
    MirrorPair(thisBox, otherBox, thisEntity->direction);

    const uint8_t thisBits = side ? (uint8_t)(1 << (side - 1)) : 0;
    const uint8_t otherBits = side ? (uint8_t)(1 << (4 - side)) : 0;
    RecordPair(DebugSolidBox, thisEntity, thisBox, thisBits, otherEntity, otherBox, otherBits);
    return side;
}

bool CheckPlatformCollision(Entity *thisEntity, Hitbox *thisBox, Entity *otherEntity, Hitbox *otherBox,
                            bool setValues)
{
    if (!thisEntity || !thisBox || !otherEntity || !otherBox)
        return false;
    MirrorPair(thisBox, otherBox, thisEntity->direction);
    const Hitbox t = *thisBox, o = *otherBox;
    const int32_t tx = Pixels(thisEntity->position.x), ty = Pixels(thisEntity->position.y);
    const int32_t ox = Pixels(otherEntity->position.x), oy = Pixels(otherEntity->position.y);
    Entity &other = *otherEntity;
    // The other's pixel row before this frame's motion.
    const int32_t prevY = (other.position.y - other.velocity.y) >> 16;
    const bool columnsMeet = tx + t.left < ox + o.right && tx + t.right > ox + o.left;

#if KOBU_LEGACY
    const bool upsideDown = other.tileCollisions == 2;
#else
    const bool upsideDown = false;
#endif
    bool hit;
    if (!upsideDown) {
        hit = oy + o.bottom >= ty + t.top && prevY + o.bottom <= ty + t.bottom && columnsMeet &&
              other.velocity.y >= 0;
        if (hit) {
            other.position.y = thisEntity->position.y + PixelsToFixed(t.top - o.bottom);
            if (setValues) {
                other.velocity.y = 0;
                if (!other.onGround) {
                    other.angle = 0;
                    other.groundVel = other.velocity.x;
                    other.onGround = 1;
                }
            }
        }
    }
    else {
        hit = oy - o.bottom >= ty + t.top && prevY - o.bottom <= ty + t.bottom && columnsMeet &&
              other.velocity.y <= 0;
        if (hit) {
            other.position.y = thisEntity->position.y + PixelsToFixed(o.bottom + t.bottom);
            if (setValues) {
                other.velocity.y = 0;
                if (!other.onGround) {
                    other.angle = 0x80;
                    other.groundVel = -other.velocity.x;
                    other.onGround = 1;
                }
            }
        }
    }
    MirrorPair(thisBox, otherBox, thisEntity->direction);

    const uint8_t thisBits = hit ? (upsideDown ? 0x8 : 0x1) : 0;
    const uint8_t otherBits = hit ? (upsideDown ? 0x1 : 0x8) : 0;
    RecordPair(DebugPlatform, thisEntity, thisBox, thisBits, otherEntity, otherBox, otherBits);
    return hit;
}
