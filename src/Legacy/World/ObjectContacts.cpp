// Generation 3 contact records: the contact box remembers up to two objects the player leans
// against at their sides, and the contact grip keeps the player beside them as they move, replays
// the contact box against every object of a remembered type, or releases them.

#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/ObjectBoxes.hpp"

namespace Legacy::v3 {

namespace {
// An objectPos of -1 marks a record as free.
constexpr ObjectContact FreeContact = {-1, 0xFF, 0, 0, 0, 0};

bool InUse(const ObjectContact &contact) { return contact.objectPos != -1; }
} // namespace

// Both start free: a record of slot 0 would hold a contact that never happened.
ObjectContact objectContacts[OBJECT_CONTACT_COUNT] = {FreeContact, FreeContact};

void ClearObjectContacts()
{
    for (ObjectContact &contact : objectContacts)
        contact = FreeContact;
}

void RecordContact(int32_t slot, const Object &object, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    for (ObjectContact &contact : objectContacts) {
        // A slot already held leaves the records unchanged.
        if (contact.objectPos == slot)
            return;
        // The first free record is filled, and nothing is stored once both are in use.
        if (!InUse(contact)) {
            // The offsets as the statement gave them, in pixels from the object's position.
            contact = {slot,
                       object.Type,
                       Wrap((int64_t)left - object.XPos) >> 16,
                       Wrap((int64_t)right - object.XPos) >> 16,
                       Wrap((int64_t)top - object.YPos) >> 16,
                       Wrap((int64_t)bottom - object.YPos) >> 16};
            return;
        }
    }
}

void ObjectContactGrip(int32_t side, int32_t lift, int32_t action)
{
    // The check result is 1 whenever any record is in use; the grip below may change it.
    scriptEng.checkResult = 0;
    Player *player = GetPlayer(activePlayer);
    if (!player)
        return;
    const Mover mover = PlayerMover(*player);
    const HitboxBox box = MoverBox(mover, 0);
    collisionLeft = box.left;
    collisionTop = box.top;
    collisionRight = box.right;
    collisionBottom = box.bottom;
    const int32_t inUse = InUse(objectContacts[0]) + InUse(objectContacts[1]);
    if (inUse)
        scriptEng.checkResult = 1;
    // Record 1 wins when both are held.
    const ObjectContact &contact = InUse(objectContacts[1]) ? objectContacts[1] : objectContacts[0];

    if (action == 2) {
        if (!inUse)
            return;
        // The copy matters because ContactBoxTest can call RecordContact and overwrite the records
        // mid-loop.
        const ObjectContact replay = contact;
        for (int32_t slot = 0; slot < OBJECT_COUNT; ++slot) {
            const Object &object = objectList3[slot];
            if (object.Type != replay.type)
                continue;
            const auto at = [](int32_t base, int32_t offset) { return Wrap(base + (int64_t)offset * 65536); };
            // The remembered offsets are rebuilt as absolute 16.16 edges around each object of
            // that type.
            ContactBoxTest(at(object.XPos, replay.left), at(object.YPos, replay.top), at(object.XPos, replay.right),
                           at(object.YPos, replay.bottom));
        }
        return;
    }
    if (action != 0 && action != 1)
        return;

    // Zero or two records in use mean release; with exactly one, release depends on vertical
    // overlap.
    bool release = inUse != 1;
    const Object *object = GetObject(contact.objectPos);
    if (inUse == 1 && object) {
        scriptEng.checkResult = 0;
        // Lift moves the box down by the hitbox bottom plus 5 px; otherwise it moves up 5 px.
        const int64_t e = lift ? box.bottom + 5 : -5;
        const int64_t boxLeft = (int64_t)object->XPos + (int64_t)contact.left * 65536;
        const int64_t boxRight = (int64_t)object->XPos + (int64_t)contact.right * 65536;
        const int64_t boxTop = (int64_t)object->YPos + ((int64_t)contact.top + e) * 65536;
        const int64_t boxBottom = (int64_t)object->YPos + ((int64_t)contact.bottom + e) * 65536;
        const int64_t X = player->XPos, Y = player->YPos, previousX = X - player->XVelocity;
        const bool vertical = boxTop < Y + (int64_t)box.bottom * 65536 && Y + (int64_t)box.top * 65536 < boxBottom;
        if (side != 0) {
            // A nonzero side holds the player at the box's right edge, but only when the previous
            // origin lay right of it and the player overlaps vertically.
            if (X + (int64_t)box.left * 65536 <= boxRight && boxRight < previousX && vertical) {
                player->XPos = Wrap(boxRight - (int64_t)box.left * 65536);
                scriptEng.checkResult = 1;
            }
        } else if (X + (int64_t)box.right * 65536 >= boxLeft && boxLeft > previousX) {
            player->XPos = Wrap(boxLeft - (int64_t)box.right * 65536);
            if (vertical)
                scriptEng.checkResult = 1;
        }
        release = !vertical;
    }
    // Only action 1 frees the records; action 0 keeps them.
    if (action == 1 && release)
        ClearObjectContacts();
}

} // namespace Legacy::v3
