/*
 * Builds a legacy stage from a character map and gives tests one uniform handle on a moving body.
 * Build turns each 8 x 8 block of the map into a chunk and always loads the collision masks from a
 * written file. The chunks, layout and the single animation come either from written stage and
 * animation files or straight into the engine's tables. ResetMovers then clears players, objects,
 * entities and sensors and points script 1 at animation file 0, so it must run after Build and
 * before PlacePlayer, which dereferences the player's objectPtr. MoverOf, Place and Move route
 * each call to the generation 3 player or the generation 4 entity.
 */
#include "Legacy/World/CollisionTrack.hpp"

#include <cstring>

#include "Core/MathTables.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/StageFiles.hpp"
#include "Legacy/World/StageLayers.hpp"
#include "fixtures/LegacyAnimationWriter.hpp"
#include "fixtures/LegacyStageFolder.hpp"
#include "fixtures/LegacyStageWriters.hpp"
#include "support/TempDir.hpp"

namespace CollisionTrack {

namespace {

// Which corner of the tile is solid. Top corners make roof-type masks, and the two right-hand
// corners rise to the right.
enum CornerShape { BottomRight, TopRight, TopLeft, BottomLeft };

// The loop room's corners, each met in this order by a mover running round: angles {floor, left
// wall, right wall, roof}.
struct CornerTile {
    char letter;
    CornerShape shape;
    uint8_t angles[4];
};
// Sixteen corner tiles fill kinds 11 to 26, so TileCornerFirst + CornerCount is 27, TileKindCount.
constexpr int32_t CornerCount = 16;
// Entry k becomes tile kind TileCornerFirst + k, so 'g' is 11 and 'w' is 26. TileFor looks letters
// up in this table.
constexpr CornerTile cornerTiles[CornerCount] = {
    {'g', BottomRight, {224, 224, 64, 128}}, {'h', BottomRight, {200, 200, 64, 128}},
    {'i', BottomRight, {196, 196, 64, 128}}, {'j', BottomRight, {196, 196, 64, 128}},
    {'k', TopRight, {0, 132, 64, 132}},      {'l', TopRight, {0, 140, 64, 140}},
    {'m', TopRight, {0, 156, 64, 156}},      {'n', TopRight, {0, 176, 64, 176}},
    {'o', TopLeft, {0, 192, 76, 76}},        {'p', TopLeft, {0, 192, 90, 90}},
    {'q', TopLeft, {0, 192, 104, 104}},      {'r', TopLeft, {0, 192, 124, 124}},
    {'s', BottomLeft, {52, 192, 52, 128}},   {'t', BottomLeft, {28, 192, 28, 128}},
    {'u', BottomLeft, {12, 192, 12, 128}},   {'w', BottomLeft, {4, 192, 4, 128}},
};

// Fully solid mask (solid 0xFFFF) with the given floor angle and the shared wall and roof angles.
// Heights are left as the record's default.
LegacyMaskRecord Record(uint8_t floorAngle, bool roofType = false)
{
    LegacyMaskRecord record;
    record.roofType = roofType;
    record.angles[0] = floorAngle;
    record.angles[1] = LeftWallAngle;
    record.angles[2] = RightWallAngle;
    record.angles[3] = RoofAngle;
    record.solid = 0xFFFF;
    return record;
}

// One record per tile kind for each of the two planes, serialized through
// WriteLegacyCollisionMasks.
std::string MaskFile()
{
    std::vector<std::vector<LegacyMaskRecord>> records(TileKindCount, std::vector<LegacyMaskRecord>(2));
    records[TileEmpty][0].solid = records[TileEmpty][1].solid = 0;
    records[TileBlock][0] = records[TileBlock][1] = Record(0);
    LegacyMaskRecord slope = Record(SlopeFloorAngle);
    // Heights 15 - c put column 0 at depth 15 and column 15 at depth 0, so the surface rises to
    // the right as '/' draws it.
    for (int32_t c = 0; c < 16; ++c)
        slope.heights[c] = (uint8_t)(15 - c);
    records[TileSlope][0] = records[TileSlope][1] = slope;
    // Only the half tile differs between planes: depth 8 in plane 0 and 4 in plane 1.
    for (int32_t plane = 0; plane < 2; ++plane) {
        LegacyMaskRecord half = Record(0);
        for (uint8_t &height : half.heights)
            height = plane == 0 ? 8 : 4;
        records[TileHalf][plane] = half;
        LegacyMaskRecord roof = Record(0, true);
        for (uint8_t &height : roof.heights)
            height = 7;
        records[TileRoof][plane] = roof;
    }
    records[TileFlat240][0] = records[TileFlat240][1] = Record(240);
    records[TileFlat250][0] = records[TileFlat250][1] = Record(250);
    records[TileFlat130][0] = records[TileFlat130][1] = Record(130);
    records[TileFlat20][0] = records[TileFlat20][1] = Record(20);
    records[TileFlat60][0] = records[TileFlat60][1] = Record(60);
    records[TileFlat200][0] = records[TileFlat200][1] = Record(200);
    for (int32_t k = 0; k < CornerCount; ++k) {
        const CornerTile &corner = cornerTiles[k];
        const bool roofType = corner.shape == TopRight || corner.shape == TopLeft;
        const bool rising = corner.shape == BottomRight || corner.shape == TopRight;
        LegacyMaskRecord record = Record(corner.angles[0], roofType);
        for (int32_t a = 1; a < 4; ++a)
            record.angles[a] = corner.angles[a];
        // Floor tiles give the surface's depth from the top, roof tiles the underside's.
        for (int32_t c = 0; c < 16; ++c) {
            // For BottomRight (rising, floor type), column 0 gets 15 - 0 = 15 and column 15 gets
            // 0, so the floor climbs to the right. For TopLeft (roof type, not rising), column 0
            // gets 15, so the underside hangs lowest on the solid left side.
            const int32_t grown = rising ? c : 15 - c;
            record.heights[c] = (uint8_t)(roofType ? grown : 15 - grown);
        }
        // Both planes get the same corner record.
        records[TileCornerFirst + k][0] = records[TileCornerFirst + k][1] = record;
    }
    return WriteLegacyCollisionMasks(records);
}

// Characters not handled by the switch or the corner table, such as '.', leave the tile
// default-constructed.
LegacyChunkTile TileFor(char c)
{
    LegacyChunkTile tile;
    switch (c) {
        case '#': tile.tile = TileBlock; break;
        case '/': tile.tile = TileSlope; break;
        case '\\': tile.tile = TileSlope; tile.direction = 1; break;
        case 'v': tile.tile = TileSlope; tile.direction = 2; break;
        case 'x': tile.tile = TileSlope; tile.direction = 3; break;
        case '=': tile.tile = TileHalf; break;
        case 'R': tile.tile = TileRoof; break;
        case 'a': tile.tile = TileFlat240; break;
        case 'b': tile.tile = TileFlat250; break;
        case 'c': tile.tile = TileFlat130; break;
        case 'd': tile.tile = TileFlat20; break;
        case 'e': tile.tile = TileFlat60; break;
        case 'f': tile.tile = TileFlat200; break;
        case '1': case '2': case '3': case '4':
            tile.tile = TileBlock;
            // The digit becomes the collision flag in both planes; for example '3' gives solidA =
            // solidB = 3.
            tile.solidA = tile.solidB = (uint8_t)(c - '0');
            break;
        default:
            for (int32_t k = 0; k < CornerCount; ++k)
                if (cornerTiles[k].letter == c)
                    tile.tile = (uint16_t)(TileCornerFirst + k);
            break;
    }
    return tile;
}

// Animation for the file route: one animation "Stand" with a single empty frame, and one hitbox
// set copied from Boxes.
LegacyAnimationFileSpec AnimationSpec()
{
    LegacyAnimationFileSpec spec;
    LegacyAnimationSpec animation;
    animation.name = "Stand";
    animation.frames.push_back({});
    spec.animations.push_back(animation);
    LegacyHitboxSpec boxes;
    for (int32_t k = 0; k < 8; ++k) {
        boxes.left[k] = Boxes[k][0];
        boxes.top[k] = Boxes[k][1];
        boxes.right[k] = Boxes[k][2];
        boxes.bottom[k] = Boxes[k][3];
    }
    spec.hitboxes.push_back(boxes);
    return spec;
}

// Writes the same content as AnimationSpec directly into the tables, under the same file name
// "Track.ani", so both routes leave matching state.
void SetAnimationInMemory()
{
    Legacy::ClearAnimationData();
    Legacy::AnimationFile &file = Legacy::animationFileList[0];
    strcpy(file.name, "Track.ani");
    file.animationCount = 1;
    Legacy::animationList[0].frameCount = 1;
    Legacy::hitboxList[0] = {};
    for (int32_t k = 0; k < 8; ++k) {
        Legacy::hitboxList[0].left[k] = Boxes[k][0];
        Legacy::hitboxList[0].top[k] = Boxes[k][1];
        Legacy::hitboxList[0].right[k] = Boxes[k][2];
        Legacy::hitboxList[0].bottom[k] = Boxes[k][3];
    }
    Legacy::animFileCount = Legacy::animationCount = Legacy::animFrameCount = Legacy::hitboxCount = 1;
}

} // namespace

// Example: MainTrack's 64 x 24 map gives xSize (64 + 7) / 8 = 8 and ySize (24 + 7) / 8 = 3.
void Build(const std::vector<std::string> &rows, bool throughFiles)
{
    const int32_t tileRows = (int32_t)rows.size();
    const int32_t tileColumns = rows.empty() ? 0 : (int32_t)rows[0].size();
    const int32_t xSize = (tileColumns + 7) / 8, ySize = (tileRows + 7) / 8;

    // Chunk 0 stays empty; each block of the map gets chunk 1 + its cell index.
    std::vector<LegacyChunkTile> tiles(512 * 64);
    // Cell (cx, cy) gets chunk 1 + cy * xSize + cx. Chunk 0 is never written and stays as its
    // default tiles.
    std::vector<uint16_t> layout(xSize * ySize, 0);
    for (int32_t cy = 0; cy < ySize; ++cy) {
        for (int32_t cx = 0; cx < xSize; ++cx) {
            // For MainTrack, cell (2, 1) becomes chunk 1 + 8 + 2 = 11, whose tiles are 704 to 767.
            const int32_t chunk = 1 + cy * xSize + cx;
            layout[cy * xSize + cx] = (uint16_t)chunk;
            for (int32_t r = 0; r < 8; ++r) {
                for (int32_t c = 0; c < 8; ++c) {
                    const int32_t row = cy * 8 + r, column = cx * 8 + c;
                    // Maps whose size is not a multiple of 8 leave the chunk's overhanging tiles
                    // at their default.
                    if (row < tileRows && column < tileColumns)
                        tiles[chunk * 64 + r * 8 + c] = TileFor(rows[row][column]);
                }
            }
        }
    }

    // Everything written under dir is loaded before Build returns, while dir still exists.
    TempDir dir{"legacytrack"};
    LegacyActData act;
    act.xSize = (uint8_t)xSize;
    act.ySize = (uint8_t)ySize;
    act.layout = layout;
    // On the in-memory route only the mask file has content; chunks and act are passed as empty
    // strings.
    WriteLegacyStageFolder("Track", "1",
                           {.collisionMasks = MaskFile(),
                            .chunks = throughFiles ? WriteLegacyChunks(tiles) : std::string(),
                            .act = throughFiles ? WriteLegacyAct(act) : std::string()});
    // Layer 0 is zeroed before loading, so no layout from an earlier Build survives.
    memset(&Legacy::tileLayers[0], 0, sizeof(Legacy::tileLayers[0]));
    Legacy::LoadStageCollisionMasks();
    if (throughFiles) {
        Legacy::LoadStageChunks();
        Legacy::v3::LoadActLayout();
        // Clears the animation tables first, as SetAnimationInMemory does on the other route.
        Legacy::ClearAnimationData();
        WriteWholeFile("Data/Animations/Track.ani", WriteLegacyAnimationFile(AnimationSpec()));
        Legacy::LoadAnimation("Track.ani");
        return;
    }
    // The in-memory route zeroes the whole chunk table, then copies every one of the 512 * 64
    // tiles.
    memset(&Legacy::chunkTiles, 0, sizeof(Legacy::chunkTiles));
    for (int32_t i = 0; i < 512 * 64; ++i) {
        Legacy::chunkTiles.tileIndex[i] = tiles[i].tile;
        Legacy::chunkTiles.direction[i] = tiles[i].direction;
        Legacy::chunkTiles.collisionFlags[0][i] = tiles[i].solidA;
        Legacy::chunkTiles.collisionFlags[1][i] = tiles[i].solidB;
    }
    Legacy::TileLayer &layer = Legacy::tileLayers[0];
    // The engine's layout rows are 256 cells apart, while the local vector's rows are xSize apart.
    // Cell (2, 1) goes to index 258.
    for (int32_t cy = 0; cy < ySize; ++cy)
        for (int32_t cx = 0; cx < xSize; ++cx)
            layer.layout[cy * 256 + cx] = layout[cy * xSize + cx];
    layer.XSize = (uint8_t)xSize;
    layer.YSize = (uint8_t)ySize;
    layer.Type = 1;
    SetAnimationInMemory();
}

// Sets every mover-related global back to a known start. Layer 0 and the chunk tables are left as
// Build made them.
void ResetMovers()
{
    // sin256[64] is the sine of a quarter turn, 256 when the tables exist, so they are built only
    // once.
    if (sin256[64] != 256)
        ::BuildTrigTables();
    Legacy::v3::ClearObjects();
    memset(Legacy::v3::playerList3, 0, sizeof(Legacy::v3::playerList3));
    // The memset above wipes the players' bindings, including objectPtr, so they are rebound
    // afterwards.
    Legacy::v3::ResetPlayerBindings();
    Legacy::v3::activePlayer = 0;
    Legacy::v3::objectLoop = 0;
    Legacy::v4::ClearEntities();
    Legacy::v4::objectEntityPos = 0;
    memset(Legacy::v4::typeGroups, 0, sizeof(Legacy::v4::typeGroups));
    // Entity 0 and object 0 get type 1, whose script points at animation file 0, the file Build
    // filled.
    Legacy::v4::objectScriptList[1].animFile = &Legacy::animationFileList[0];
    Legacy::v4::entityList4[0].type = 1;
    Legacy::v3::objectList3[0].Type = 1;
    memset(Legacy::v3::sensors, 0, sizeof(Legacy::v3::sensors));
    memset(Legacy::v4::sensors, 0, sizeof(Legacy::v4::sensors));
    Legacy::v3::scriptEng.checkResult = 0;
    Legacy::v4::scriptEng.checkResult = 0;
    Legacy::v4::collisionTolerance = 15;
    Legacy::v3::ClearObjectContacts();
}

const std::vector<std::string> &MainTrack()
{
    // 64 x 24 tiles. Floor at y 256 (row 16) up to column 15, a ramp up to y 192 over columns 16-19,
    // a floor at y 192 under a ceiling whose underside is y 144 (columns 22-27), a ledge down to y 320
    // at column 28, and a wall from column 44.
    static const std::vector<std::string> rows = [] {
        std::vector<std::string> map(24, std::string(64, '.'));
        for (int32_t c = 0; c < 64; ++c) {
            int32_t floorRow = 16;
            // The ramp column c gets row 15 - (c - 16); column 17 gives row 14, a floor top at y
            // 224.
            if (c >= 16 && c <= 19)
                floorRow = 15 - (c - 16);
            else if (c >= 20 && c <= 27)
                floorRow = 12;
            else if (c >= 28)
                floorRow = 20;
            for (int32_t r = floorRow; r < 24; ++r)
                map[r][c] = '#';
            // Only the top tile of each ramp column is a slope. The solid blocks below keep the
            // ramp filled.
            if (c >= 16 && c <= 19)
                map[floorRow][c] = '/';
            if (c >= 22 && c <= 27)
                for (int32_t r = 0; r < 9; ++r)
                    map[r][c] = '#';
            if (c >= 44)
                for (int32_t r = 8; r < 24; ++r)
                    map[r][c] = '#';
        }
        return map;
    }();
    return rows;
}

const std::vector<std::string> &LoopRoom()
{
    // 16 x 16 tiles: walls one tile thick, and in each corner a diagonal of four corner tiles with solid
    // blocks behind it. Inside, the straight floor, walls and ceiling run over tiles 5-10.
    static const std::vector<std::string> rows = [] {
        std::vector<std::string> map(16, std::string(16, '.'));
        for (int32_t i = 0; i < 16; ++i)
            map[0][i] = map[15][i] = map[i][0] = map[i][15] = '#';
        // k = 0 is the lower left tile of each diagonal.
        for (int32_t k = 0; k < 4; ++k) {
            // k = 0 puts 'g' at row 14, column 11; k = 3 puts 'j' at row 11, column 14.
            map[14 - k][11 + k] = "ghij"[k];
            map[1 + k][11 + k] = "klmn"[k];
            map[4 - k][1 + k] = "opqr"[k];
            map[11 + k][1 + k] = "stuw"[k];
            // Blocks fill the space between a right-hand diagonal and the outer wall; for k = 0
            // that is columns 12 to 14.
            for (int32_t c = 12 + k; c < 15; ++c) {
                map[14 - k][c] = '#';
                map[1 + k][c] = '#';
            }
            // On the left-hand diagonals the fill grows with k: none for k = 0, columns 1 to 3 for
            // k = 3.
            for (int32_t c = 1; c < 1 + k; ++c) {
                map[4 - k][c] = '#';
                map[11 + k][c] = '#';
            }
        }
        return map;
    }();
    return rows;
}

// The centre goes Boxes[0][3] = 20 pixels above the feet; feet at 256 give y 236, the height the
// trajectory samples show on the flat floor.
Legacy::v3::Player &PlacePlayer(int32_t x, int32_t feet)
{
    Legacy::v3::Player &player = Legacy::v3::playerList3[0];
    player.XPos = x << 16;
    player.YPos = (feet - Boxes[0][3]) << 16;
    player.TileCollisions = 1;
    player.objectPtr->Type = 1;
    return player;
}

// The same placement for an entity slot.
Legacy::v4::Entity &PlaceEntity(int32_t slot, int32_t x, int32_t feet, uint8_t type)
{
    Legacy::v4::Entity &entity = Legacy::v4::entityList4[slot];
    entity.xpos = x << 16;
    entity.ypos = (feet - Boxes[0][3]) << 16;
    entity.type = type;
    return entity;
}

// Pixel coordinates are shifted into 16.16 fixed point.
Legacy::CollisionSensor Sensor(int32_t x, int32_t y, int32_t angle)
{
    return {x << 16, y << 16, angle, 0};
}

} // namespace CollisionTrack

namespace CollisionTrack {

// Any generation other than 3 gets entity slot 0. For generation 3, rotation and direction come
// from the player's bound object, so ResetMovers must have bound it.
TestMover MoverOf(int32_t generation)
{
    if (generation == 3) {
        Legacy::v3::Player &p = Legacy::v3::playerList3[0];
        Legacy::v3::Object &o = *p.objectPtr;
        return {3,         &p.XPos,       &p.YPos,  &p.XVelocity, &p.YVelocity, &p.Speed,
                &p.Angle,  &o.Rotation,   &p.CollisionMode, &p.Gravity, &p.Pushing, &p.ControlLock,
                &p.Left,   &p.Right,      &p.Down,  &o.Direction, p.Flailing,   &Legacy::v3::scriptEng.checkResult,
                Legacy::v3::sensors};
    }
    Legacy::v4::Entity &e = Legacy::v4::entityList4[0];
    return {4,        &e.xpos,     &e.ypos, &e.xvel,      &e.yvel,          &e.speed,
            &e.angle, &e.rotation, &e.collisionMode, &e.gravity, &e.pushing, &e.controlLock,
            &e.left,  &e.right,    &e.down, &e.direction, &e.floorSensorL,  &Legacy::v4::scriptEng.checkResult,
            Legacy::v4::sensors};
}

void TestMover::Place(int32_t pixelX, int32_t feet)
{
    if (generation == 3)
        PlacePlayer(pixelX, feet);
    else
        PlaceEntity(0, pixelX, feet);
}

// Runs one frame of tile collision for the mover that generation selects.
void TestMover::Move()
{
    if (generation == 3)
        Legacy::v3::ProcessPlayerTileCollision(&Legacy::v3::playerList3[0]);
    else
        Legacy::v4::ProcessTileCollision(&Legacy::v4::entityList4[0]);
}

} // namespace CollisionTrack
