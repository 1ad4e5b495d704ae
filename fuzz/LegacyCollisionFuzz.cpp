// Fuzz target: the legacy collision under any values a script or a stage can give it. The input is
// read as plain bytes (no file): 64 bytes of mover and statement values, 32 of the hitbox set, 256
// of chunk tiles (index, mirroring and both planes' solidity of the 64 tiles of the one chunk that
// fills a 256 x 256 pixel layer), then per tile index 0-15 its 64 mask entries and 4 angle bytes in
// each plane, any values at all (the mask reader would never give most of them). Both generations'
// movers move once, and the object tile, grip and box statements run with the values as operands.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Core/MathTables.hpp"
#include "FuzzSupport.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/Animations.hpp"
#include "Legacy/World/LegacyCollision.hpp"
#include "Legacy/World/StageLayers.hpp"
#include "Scene/DebugHitboxes.hpp"

namespace {

// Reads the fuzz bytes front to back. Past the end every byte is 0, so a short input still fills
// the whole world, with its tail as zeros.
struct Input {
    const uint8_t *data;
    size_t size;
    size_t pos = 0;

    uint8_t Byte() { return pos < size ? data[pos++] : 0; }
    // Four bytes, least significant first: 01 00 00 80 gives 0x80000001, which is a negative
    // value.
    int32_t Word()
    {
        uint32_t value = 0;
        for (int32_t i = 0; i < 4; ++i)
            value |= (uint32_t)Byte() << (8 * i);
        return (int32_t)value;
    }
};

// Only tile indices 0-15 get mask and angle data; every other index keeps the zeros the memset
// leaves.
constexpr int32_t MaskTiles = 16;

void BuildWorld(Input &in)
{
    using namespace Legacy;
    // One animation file holds one animation of one frame, and hitbox set 0 takes 8 entries of
    // four signed input bytes. The counts are set to 1 so the tables read as loaded.
    ClearAnimationData();
    strcpy(animationFileList[0].name, "Fuzz.ani");
    animationFileList[0].animationCount = 1;
    animationList[0].frameCount = 1;
    for (int32_t k = 0; k < 8; ++k) {
        hitboxList[0].left[k] = (int8_t)in.Byte();
        hitboxList[0].top[k] = (int8_t)in.Byte();
        hitboxList[0].right[k] = (int8_t)in.Byte();
        hitboxList[0].bottom[k] = (int8_t)in.Byte();
    }
    animFileCount = animationCount = animFrameCount = hitboxCount = 1;

    memset(&tileLayers[0], 0, sizeof(tileLayers[0]));
    // Three layout cells hold chunk 1, and cell 257 holds a chunk number past the table.
    tileLayers[0].XSize = tileLayers[0].YSize = 2;
    tileLayers[0].layout[0] = tileLayers[0].layout[1] = 1;
    tileLayers[0].layout[256] = 1;
    tileLayers[0].layout[257] = 600; // a chunk number past the table
    memset(&chunkTiles, 0, sizeof(chunkTiles));
    // Entries 64-127 hold the one chunk's 64 tiles. The last tile has 0xFC00 ORed into its index,
    // so that index is at least 64512, far past the 16 indices with masks.
    for (int32_t t = 0; t < 64; ++t) {
        chunkTiles.tileIndex[64 + t] = (uint16_t)(in.Byte() | (t == 63 ? 0xFC00 : 0));
        chunkTiles.direction[64 + t] = in.Byte();
        chunkTiles.collisionFlags[0][64 + t] = in.Byte();
        chunkTiles.collisionFlags[1][64 + t] = in.Byte();
    }
    // For tiles 0-15, each set gets 16 entries in each of the four mask arrays plus one angle
    // word, which is 68 input bytes per tile.
    for (CollisionMaskSet &set : collisionMasks) {
        memset(&set, 0, sizeof(set));
        for (int32_t tile = 0; tile < MaskTiles; ++tile) {
            for (int32_t i = 0; i < 16; ++i) {
                set.floorMasks[tile * 16 + i] = (int8_t)in.Byte();
                set.lWallMasks[tile * 16 + i] = (int8_t)in.Byte();
                set.rWallMasks[tile * 16 + i] = (int8_t)in.Byte();
                set.roofMasks[tile * 16 + i] = (int8_t)in.Byte();
            }
            set.angles[tile] = (uint32_t)in.Word();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace Legacy;
    FuzzResetEngine();
    // The trig tables persist across runs, so they are built only when sin256[64] is not yet 256.
    if (sin256[64] != 256)
        BuildTrigTables();
    Input in{data, size};
    int32_t w[16];
    for (int32_t &word : w)
        word = in.Word();
    BuildWorld(in);
    showHitboxes = w[15] & 1;
    debugHitboxCount = (w[15] >> 1) & 1 ? DEBUG_HITBOX_COUNT : 0;

    v3::ClearObjects();
    v3::ResetPlayerBindings();
    v4::ClearEntities();
    memset(v3::playerList3, 0, sizeof(v3::playerList3));
    // The memset wipes the bindings the first call made, including player.objectPtr used below, so
    // they have to be made again.
    v3::ResetPlayerBindings();
    v4::objectScriptList[1].animFile = &animationFileList[0];
    // The bytes of w[6] give the collision mode, gravity, plane and the left, right and down bits,
    // and both generations' movers get the same values.
    const uint8_t *bytes = (const uint8_t *)&w[6];

    v3::Player &player = v3::playerList3[0];
    player.XPos = w[0];
    player.YPos = w[1];
    player.XVelocity = w[2];
    player.YVelocity = w[3];
    player.Speed = w[4];
    player.Angle = w[5];
    player.CollisionMode = bytes[0];
    player.Gravity = bytes[1] & 1;
    player.CollisionPlane = bytes[2];
    player.Left = bytes[3] & 1;
    player.Right = (bytes[3] >> 1) & 1;
    player.Down = (bytes[3] >> 2) & 1;
    player.objectPtr->Type = 1;

    v4::Entity &entity = v4::entityList4[0];
    entity.type = 1;
    entity.xpos = w[0];
    entity.ypos = w[1];
    entity.xvel = w[2];
    entity.yvel = w[3];
    entity.speed = w[4];
    entity.angle = w[5];
    entity.collisionMode = bytes[0];
    entity.gravity = bytes[1] & 1;
    entity.collisionPlane = bytes[2];
    entity.left = bytes[3] & 1;
    entity.right = (bytes[3] >> 1) & 1;
    entity.down = (bytes[3] >> 2) & 1;
    entity.values[44] = w[10];
    entity.tileCollisions = 1;
    v4::Entity &other = v4::entityList4[1];
    other = entity;
    // The second entity sits at w[7] and w[8] times 65536, so 3 becomes 196608. Type group 5 lists
    // entity 1 and an arbitrary reference from w[10].
    other.xpos = w[7] * 65536;
    other.ypos = w[8] * 65536;
    other.values[0] = w[9];
    v4::typeGroups[5].entityRefs[0] = 1;
    v4::typeGroups[5].entityRefs[1] = w[10];
    v4::typeGroups[5].listSize = 2;

    v3::activePlayer = 0;
    v3::objectLoop = 2;
    // The v3 object in slot 2, the current object loop, takes its type from the low byte of w[11]
    // and takes the position unscaled.
    v3::objectList3[2].Type = (uint8_t)w[11];
    v3::objectList3[2].XPos = w[7];
    v3::objectList3[2].YPos = w[8];
    v4::objectEntityPos = 0;

    v3::ProcessPlayerTileCollision(&player);
    v4::ProcessTileCollision(&entity);

    const int32_t a = w[7], b = w[8], c = w[9];
    // These are the four signed bytes of w[12], low first: 0x80FF0102 gives l 2, t 1, r -1 and bo
    // -128.
    const int32_t l = (int8_t)(w[12] & 0xFF), t = (int8_t)((w[12] >> 8) & 0xFF);
    const int32_t r = (int8_t)((w[12] >> 16) & 0xFF), bo = (int8_t)((w[12] >> 24) & 0xFF);
    // Modes 0-3 pick the search direction for the v3 tile statements, and 4-7 run its contact
    // grip; the v4 statements take the mode as it is. For example, w[11] = 0x105 gives mode 5 and
    // box 1.
    const int32_t mode = w[11] & 7;
    switch (mode) {
        case 0:
        case 1:
        case 2:
        case 3: {
            const SurfaceSearch search[4] = {SearchFloor, SearchLeftWall, SearchRightWall, SearchRoof};
            const TileOwner owner(v3::GetObject(v3::objectLoop));
            ObjectTileCollision(owner, search[mode], a, b, c);
            ObjectTileGrip(owner, search[mode], a, b, c);
            break;
        }
        default: v3::ObjectContactGrip(a, b, c & 3); break;
    }
    v4::ObjectTileCollision(mode, a, b, c);
    v4::ObjectTileGrip(mode, a, b, c);

    const int32_t box = (w[11] >> 8) & 7;
    switch (box) {
        // Touch collision takes r and bo unscaled; the other box tests scale them by 65536.
        case 0: v3::TouchCollision(a, b, a + r, b + bo); break;
        case 1: v3::BoxCollision(a, b, a + r * 65536, b + bo * 65536); break;
        case 2: v3::BoxCollision2(a, b, a + r * 65536, b + bo * 65536); break;
        case 3: v3::PlatformCollision(a, b, a + r * 65536, b + bo * 65536); break;
        default: v3::ContactBoxCollision(a, b, a + r * 65536, b + bo * 65536); break;
    }
    v3::ObjectContactGrip(c, a, (w[11] >> 12) & 3);
    // Bit 16 of w[11] swaps slot 1 for the arbitrary slot w[13], and bit 20 swaps the edge l for
    // C_BOX.
    const int32_t slot = (w[11] >> 16) & 1 ? w[13] : 1;
    const int32_t edge = (w[11] >> 20) & 1 ? v4::C_BOX : l;
    v4::BoxCollisionTest(box, slot, edge, t, r, bo, 0, edge, v4::C_BOX, w[14], v4::C_BOX);
    v3::ClearObjectContacts();
    // Both values were set from the input; putting them back to 0 keeps the next run from
    // inheriting them.
    showHitboxes = 0;
    debugHitboxCount = 0;
    return 0;
}
