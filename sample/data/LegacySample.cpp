/*
 * Builds a small legacy-format game (generation 3 or 4) and writes it under one folder. Each
 * helper returns the bytes of one file: the game and stage configurations, the tile sheet, the
 * chunks of 8x8 tiles, the collision masks, a sky background, the act with one mover, the mover's
 * sheet and its text script. WriteLegacySample lists them in a table and writes them in order. The
 * tile and chunk constants tie Tiles, Chunks, Backgrounds and Act together: Tiles draws tile n in
 * sheet rows 16n to 16n+15, chunks hold tile indices, and layouts hold chunk indices.
 */
#include "LegacySample.hpp"

#include <cstdint>
#include <vector>

#include "fixtures/GifWriter.hpp"
#include "fixtures/LegacyConfigWriter.hpp"
#include "fixtures/LegacyStageWriters.hpp"
#include "fixtures/SceneWriters.hpp"

namespace {

// Tiles: 0 empty, 1 dirt, 2 grass over dirt, 3-10 sky shades from top to bottom.
constexpr int32_t TileCount = 11;
// Tile 0 keeps its 16 rows at palette index 0, since Tiles starts drawing at row 16.
constexpr uint16_t Dirt = 1, Grass = 2, FirstSky = 3;
// Chunks: 0 empty, 1 ground, 2 ground with a wall at tile column 1, 3 ground with a wall at column 0,
// 4 the sky's gradient, 5 the sky's last shade.
constexpr uint16_t EmptyChunk = 0, Ground = 1, GroundLeftWall = 2, GroundRightWall = 3, Sky = 4, SkyEnd = 5;
// Solidity given to both planes of every tile that is not ground; ground tiles get 0.
constexpr uint8_t NotSolid = 3;

// The mover walks over the floor and turns at the walls: a wall sensor 16 pixels ahead of its
// middle, then the floor grip under its feet.
const char *const MoverScript = R"(// Mover: walks over the floor and turns around at the walls.
sub ObjectMain
	if Object.Direction == FACING_RIGHT
		Object.XPos += 0x10000
		ObjectTileCollision(1, 16, -8, 0)
	else
		Object.XPos -= 0x10000
		ObjectTileCollision(2, -16, -8, 0)
	endif
	if CheckResult == true
		if Object.Direction == FACING_RIGHT
			Object.Direction = FACING_LEFT
		else
			Object.Direction = FACING_RIGHT
		endif
	endif
	ObjectTileGrip(0, 0, 0, 0)
	Object.Value0++
	Object.Frame = Object.Value0
	Object.Frame >>= 3
	Object.Frame &= 1
endsub

sub ObjectDraw
	DrawSpriteFX(Object.Frame, FX_FLIP, Object.XPos, Object.YPos)
endsub

sub ObjectStartup
	LoadSpriteSheet("Sample/Mover.gif")
	SpriteFrame(-16, -32, 32, 32, 0, 0)
	SpriteFrame(-16, -32, 32, 32, 32, 0)
endsub
)";

// The same mover in the generation 4 script language.
const char *const MoverScript4 = R"(// Mover: walks over the floor and turns around at the walls.
event ObjectUpdate
	if object.direction == FACING_RIGHT
		object.xpos += 0x10000
		ObjectTileCollision(1, 16, -8, 0)
	else
		object.xpos -= 0x10000
		ObjectTileCollision(2, -16, -8, 0)
	end if
	if checkResult == true
		if object.direction == FACING_RIGHT
			object.direction = FACING_LEFT
		else
			object.direction = FACING_RIGHT
		end if
	end if
	ObjectTileGrip(0, 0, 0, 0)
	object.value0++
	object.frame = object.value0
	object.frame >>= 3
	object.frame &= 1
end event

event ObjectDraw
	DrawSpriteFX(object.frame, FX_FLIP, object.xpos, object.ypos)
end event

event ObjectStartup
	LoadSpriteSheet("Sample/Mover.gif")
	SpriteFrame(-16, -32, 32, 32, 0, 0)
	SpriteFrame(-16, -32, 32, 32, 32, 0)
end event
)";

const char *const SettingsText = "; Settings of the legacy sample game, left here by the build.\n"
                                 "[Game]\ndevMenu=y\ntxtScripts=y\n\n"
                                 "[Video]\nwindowed=y\nborder=y\nvsync=n\nwinWidth=848\nwinHeight=480\n"
                                 "refreshRate=60\nshaderSupport=y\nscreenShader=0\nmaxPixWidth=424\n";

// Lets the GIF writers' byte vectors sit in the same string-typed file table as the other writers'
// output.
std::string Bytes(const std::vector<uint8_t> &bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string GameConfig(int32_t generation)
{
    LegacyConfigData data;
    data.generation = generation;
    data.title = "KOBU Legacy Sample";
    data.description = "A mover walking over a floor";
    data.players = {"MOVER"};
    // Stage folder "Sample" and act "1" match the paths WriteLegacySample uses; the title matches
    // the one Act sets.
    data.stageLists[0] = {{"Sample", "1", "MOVER FIELD", 0}};
    return WriteLegacyGameConfig(data);
}

std::string StageConfig(int32_t generation)
{
    LegacyStageConfigData data;
    data.generation = generation;
    data.loadGlobalScripts = 0;
    data.palette[0] = 0xF08020; // the mover's body, eye and pupil (entries 96-98)
    data.palette[1] = 0xFFFFFF;
    data.palette[2] = 0x202020;
    data.objects = {{"Mover", "Sample/Mover.txt"}};
    return WriteLegacyStageConfig(data);
}

std::string Tiles()
{
    std::vector<uint32_t> palette(256, 0);
    palette[130] = 0x7A4A22;
    palette[131] = 0x9A6A3A;
    palette[132] = 0x38A040;
    // Eight sky shades at indices 140-147, lighter further down: s 0 gives 0x3060E0, s 7 gives
    // 0x84C2E0.
    for (int32_t s = 0; s < 8; ++s)
        palette[140 + s] = (uint32_t)(0x30 + s * 12) << 16 | (uint32_t)(0x60 + s * 14) << 8 | 0xE0;
    std::vector<uint8_t> pixels(16 * 16 * TileCount, 0);
    // The sheet is 16 pixels wide and 16 * 11 = 176 rows tall.
    for (int32_t y = 16; y < 16 * TileCount; ++y) {
        const int32_t tile = y / 16, row = y % 16;
        for (int32_t x = 0; x < 16; ++x) {
            // Dirt is a checkerboard of 4x4 blocks: x 5 on row 2 gives 1 + 0, odd, so index 131.
            // Grass and sky tiles then override it.
            const uint8_t dirt = ((x / 4 + row / 4) & 1) ? 131 : 130;
            uint8_t index = dirt;
            if (tile == Grass && row < 5)
                index = 132;
            else if (tile >= FirstSky)
                index = (uint8_t)(140 + tile - FirstSky);
            pixels[(size_t)y * 16 + x] = index;
        }
    }
    return Bytes(WriteGif(16, 16 * TileCount, pixels, palette));
}

std::string Chunks()
{
    // Six chunks of 64 tiles, chunk by chunk, row by row: chunk 2, row 3, column 1 is entry 128 +
    // 24 + 1 = 153.
    std::vector<LegacyChunkTile> tiles(6 * 64);
    for (int32_t chunk = 0; chunk < 6; ++chunk) {
        for (int32_t row = 0; row < 8; ++row) {
            for (int32_t col = 0; col < 8; ++col) {
                LegacyChunkTile &t = tiles[(size_t)(chunk * 64 + row * 8 + col)];
                t.solidA = t.solidB = NotSolid;
                // A Sky chunk takes one shade per tile row (row 0 is tile 3, row 7 is tile 10).
                // SkyEnd repeats tile 10, so a SkyEnd chunk below a Sky chunk carries on the last
                // shade. Sky tiles stay NotSolid.
                if (chunk == Sky || chunk == SkyEnd) {
                    t.tile = chunk == Sky ? (uint16_t)(FirstSky + row) : (uint16_t)(FirstSky + 7);
                    continue;
                }
                // Each wall is two tiles tall (rows 2 and 3), above the ground that starts at row
                // 4.
                const bool wall = row >= 2 && row < 4 &&
                                  ((chunk == GroundLeftWall && col == 1) || (chunk == GroundRightWall && col == 0));
                if (chunk != EmptyChunk && (row >= 4 || wall)) {
                    // Row 4 and a wall's top tile get grass and the rest dirt. Only these tiles
                    // become solid.
                    t.tile = row == 4 || (wall && row == 2) ? Grass : Dirt;
                    t.solidA = t.solidB = 0;
                }
            }
        }
    }
    return WriteLegacyChunks(tiles);
}

std::string CollisionMasks()
{
    LegacyMaskRecord full;
    full.solid = 0xFFFF;
    // Tile 0 keeps a default entry. Dirt and grass (tiles 1 and 2) each get two records with every
    // solid bit set.
    return WriteLegacyCollisionMasks({{}, {full, full}, {full, full}});
}

// Layer 1: the sky, scrolling at half the camera's speed.
std::string Backgrounds(int32_t generation)
{
    LegacyBackgroundsData data;
    data.generation = generation;
    LegacyBackgroundLayer sky;
    sky.xSize = 4;
    sky.ySize = 2;
    sky.parallaxFactor = 128;
    // A 4x2 grid of chunks: the top row is the gradient and the bottom row is the last shade.
    sky.layout = {Sky, Sky, Sky, Sky, SkyEnd, SkyEnd, SkyEnd, SkyEnd};
    data.layers = {sky};
    return WriteLegacyBackgrounds(data);
}

// The sky (layer 1) under the ground (layer 0); the mover stands on the floor at y 192.
std::string Act(int32_t generation)
{
    LegacyActData data;
    data.generation = generation;
    data.title = "MOVER FIELD";
    data.activeLayers[0] = 1;
    data.activeLayers[1] = 0;
    data.xSize = 4;
    data.ySize = 2;
    // The top chunk row is empty. The ground row starts at tile row 8, and its grass is at tile
    // row 12, pixel 192, where the mover stands. The walls sit at tile columns 1 and 3 * 8 = 24,
    // so the mover turns between them.
    data.layout = {EmptyChunk, EmptyChunk, EmptyChunk, EmptyChunk, GroundLeftWall, Ground, Ground, GroundRightWall};
    data.typeNames = {"Blank Object", "Mover"};
    LegacyActObject mover;
    mover.type = 1;
    // Generation 4 places objects at 16.16 positions.
    const int32_t shift = generation == 3 ? 0 : 16;
    // Generation 4 stores 200 as 200 << 16 = 13107200. Any generation other than 3 takes the
    // shifted form.
    mover.x = 200 << shift;
    mover.y = 192 << shift;
    data.objects = {mover};
    return WriteLegacyAct(data);
}

// Two 32x32 frames side by side: a round body on two feet, the eye looking right; the feet swap.
std::string MoverSheet()
{
    // The sheet's own palette stays all zero. Its indices 96-98 are the entries StageConfig sets.
    std::vector<uint32_t> palette(256, 0);
    std::vector<uint8_t> pixels(64 * 32, 0);
    for (int32_t frame = 0; frame < 2; ++frame) {
        for (int32_t y = 0; y < 32; ++y) {
            for (int32_t x = 0; x < 32; ++x) {
                // Later tests overwrite earlier ones in this order: body disc (centre 16,14,
                // radius 13), eye disc (centre 22,10, radius 4), a 2x3 pupil, then the feet.
                const int32_t dx = x - 16, dy = y - 14;
                uint8_t index = 0;
                if (dx * dx + dy * dy < 13 * 13)
                    index = 96;
                if ((x - 22) * (x - 22) + (y - 10) * (y - 10) < 16)
                    index = 97;
                if (x >= 23 && x <= 24 && y >= 9 && y <= 11)
                    index = 98;
                const int32_t foot = frame == 0 ? 8 : 12;
                // Feet fill rows 27-31. With foot 8 they cover x 8-12 and 19-23. With foot 12 they
                // cover x 12-16 and 15-19, so they overlap.
                if (y >= 27 && ((x >= foot && x < foot + 5) || (x >= 32 - foot - 5 && x < 32 - foot)))
                    index = 98;
                // Frame 1 is written 32 columns to the right in the 64-wide sheet.
                pixels[(size_t)y * 64 + frame * 32 + x] = index;
            }
        }
    }
    return Bytes(WriteGif(64, 32, pixels, palette));
}

} // namespace

bool WriteLegacySample(const std::string &folder, int32_t generation)
{
    const std::string root = folder + "/";
    const struct {
        const char *path;
        std::string bytes;
    } files[] = {
        {"Settings.ini", SettingsText},
        {"Data/Game/GameConfig.bin", GameConfig(generation)},
        {"Data/Stages/Sample/StageConfig.bin", StageConfig(generation)},
        {"Data/Stages/Sample/16x16Tiles.gif", Tiles()},
        {"Data/Stages/Sample/CollisionMasks.bin", CollisionMasks()},
        {"Data/Stages/Sample/Backgrounds.bin", Backgrounds(generation)},
        {"Data/Stages/Sample/128x128Tiles.bin", Chunks()},
        {"Data/Stages/Sample/Act1.bin", Act(generation)},
        {"Data/Sprites/Sample/Mover.gif", MoverSheet()},
        // Text scripts are read as loose files beside the program's working folder.
        {"Scripts/Sample/Mover.txt", generation == 3 ? MoverScript : MoverScript4},
    };
    // Stops at the first file that fails. Files already written stay in place.
    for (const auto &file : files) {
        if (!WriteDataFile(root + file.path, file.bytes))
            return false;
    }
    return true;
}
