// Legacy sprite sheets in the pixel pool, animation files, the animation step, frame drawing by
// rotation style and the draw-list passes.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/World/Animations.hpp"
#include "Legacy/World/LegacyDrawSupport.hpp"
#include "fixtures/GifWriter.hpp"
#include "fixtures/LegacyAnimationWriter.hpp"
#include "fixtures/PackFixture.hpp"
#include "support/TempDir.hpp"

namespace {

using namespace Legacy;

// Each value is 1 + (i * 7 + seed) % 250, so it lies in 1..250 and is never 0. For example, i = 2
// and seed 1 give 1 + 15 = 16. A sheet's pool bytes can be compared one for one with what was
// written.
std::vector<uint8_t> Pattern(int32_t count, uint8_t seed)
{
    std::vector<uint8_t> pixels((size_t)count);
    for (int32_t i = 0; i < count; ++i)
        pixels[(size_t)i] = (uint8_t)(1 + (i * 7 + seed) % 250);
    return pixels;
}

// Writes "Data/Sprites/<name>" as a GIF of the given indices.
void WriteSheet(const std::string &name, int32_t width, int32_t height, const std::vector<uint8_t> &pixels)
{
    // A grey ramp: index i maps to i repeated in all three colour bytes, so index 3 is 0x030303.
    // Distinct indices stay distinct colours.
    std::vector<uint32_t> palette(256);
    for (uint32_t i = 0; i < 256; ++i)
        palette[i] = i * 0x010101u;
    WriteWholeFile("Data/Sprites/" + name, AsString(WriteGif(width, height, pixels, palette)));
}

// A GIF whose header announces width x height over a 1 x 1 picture (only the header is read when the
// sheet cannot fit).
void WriteOversizedSheet(const std::string &name, int32_t width, int32_t height)
{
    // In the GIF format, bytes 6 to 9 hold the logical screen width and height, low byte first.
    // 2048 becomes 0x00, 0x08. The one pixel of image data stays as written.
    std::vector<uint8_t> bytes = WriteGif(1, 1, {1}, std::vector<uint32_t>(2));
    bytes[6] = (uint8_t)width;
    bytes[7] = (uint8_t)(width >> 8);
    bytes[8] = (uint8_t)height;
    bytes[9] = (uint8_t)(height >> 8);
    WriteWholeFile("Data/Sprites/" + name, AsString(bytes));
}

// Before each test the fixture prepares loading, empties both object tables and zeroes every draw
// list, so list sizes start at 0. Sheets and animation files are written under a temporary
// directory for the test.
class LegacyAnimations : public LegacyDrawTest {
protected:
    void SetUp() override
    {
        LegacyDrawTest::SetUp();
        PrepareLoading();
        v3::ClearObjects();
        v4::ClearEntities();
        // The draw-list test relies on sizes it sets itself. Stale entries from an earlier test
        // would otherwise be walked.
        memset(drawLists, 0, sizeof(drawLists));
    }
    void TearDown() override
    {
        // The draw-list test replaces both hooks with recording lambdas. Without restoring them
        // here, later tests would record script runs instead of running them.
        v3::runScript = v3::ProcessScript;
        v4::runScript = v4::ProcessScript;
    }

    // Copies count bytes of graphicData starting at position. The range must stay inside the pool.
    static std::vector<uint8_t> PoolBytes(int32_t position, int32_t count)
    {
        return std::vector<uint8_t>(&graphicData[position], &graphicData[position + count]);
    }

    TempDir dir{"legacyanim"};
    DataFileScope files;
};

TEST_F(LegacyAnimations, SheetsAreFoundByNameLetterCaseAsideAndOnAStoredNamesBlank)
{
    WriteSheet("Hero.gif", 4, 2, Pattern(8, 1));
    const int32_t hero = LoadSpriteSheet("Hero.gif");
    EXPECT_EQ(hero, 0);
    EXPECT_STREQ(surfaces[0].name, "Data/Sprites/Hero.gif");
    EXPECT_EQ(surfaces[0].width, 4);
    EXPECT_EQ(surfaces[0].height, 2);
    EXPECT_EQ(surfaces[0].widthShift, 2);
    EXPECT_EQ(PoolBytes(0, 8), Pattern(8, 1));
    // The pool end advances by width × height: 4 × 2 = 8.
    EXPECT_EQ(gfxDataPosition, 8);

    // Repeat lookups return the existing entry and copy no pixels, so the pool end stays at 8.
    EXPECT_EQ(LoadSpriteSheet("Hero.gif"), hero);
    EXPECT_EQ(LoadSpriteSheet("HERO.GIF"), hero);
    EXPECT_EQ(LoadSpriteSheet("Hero.gif and more"), hero); // a blank is the stored name's end + 32
    EXPECT_EQ(gfxDataPosition, 8);

    // A file that cannot be read: the free entry's number, left free.
    EXPECT_EQ(LoadSpriteSheet("Missing.gif"), 1);
    // The missing sheet's entry keeps an empty name. That is why Other.gif, loaded next, takes the
    // same entry 1.
    EXPECT_EQ(surfaces[1].name[0], 0);
    WriteSheet("Other.gif", 3, 1, Pattern(3, 2));
    EXPECT_EQ(LoadSpriteSheet("Other.gif"), 1);
    EXPECT_EQ(surfaces[1].widthShift, 1);

    // A full table answers surface 0.
    for (int32_t s = 2; s < SURFACE_COUNT; ++s)
        snprintf(surfaces[s].name, sizeof(surfaces[s].name), "Data/Sprites/Filler%d", (int)s);
    // With every name slot taken, the answer is 0, the same number the first real sheet has. A
    // caller cannot tell the two apart.
    EXPECT_EQ(LoadSpriteSheet("New.gif"), 0);
}

TEST_F(LegacyAnimations, RemovingASheetMovesTheLaterOnesDown)
{
    WriteSheet("A.gif", 100, 100, Pattern(10000, 1));
    WriteSheet("B.gif", 10, 10, Pattern(100, 2));
    WriteSheet("C.gif", 20, 5, Pattern(100, 3));
    ASSERT_EQ(LoadSpriteSheet("A.gif"), 0);
    ASSERT_EQ(LoadSpriteSheet("B.gif"), 1);
    ASSERT_EQ(LoadSpriteSheet("C.gif"), 2);
    // Sheets are packed in load order: B starts after A's 100 × 100 = 10000 pixels, and C after
    // B's 100 more.
    EXPECT_EQ(surfaces[1].dataPosition, 10000);
    EXPECT_EQ(surfaces[2].dataPosition, 10100);

    RemoveSpriteSheet("Data/Sprites/A.gif", -1);
    EXPECT_EQ(surfaces[0].name[0], 0);
    // Removing A's 10000 pixels moves B from 10000 to 0 and C from 10100 to 100. The pool end
    // falls from 10200 to 200, and the bytes themselves are moved as well.
    EXPECT_EQ(surfaces[1].dataPosition, 0);
    EXPECT_EQ(surfaces[2].dataPosition, 100);
    EXPECT_EQ(gfxDataPosition, 200);
    EXPECT_EQ(PoolBytes(0, 100), Pattern(100, 2));
    EXPECT_EQ(PoolBytes(100, 100), Pattern(100, 3));

    RemoveSpriteSheet(nullptr, 1);
    EXPECT_EQ(surfaces[2].dataPosition, 0);
    // An unknown name and an already-free entry both change nothing, so the pool end stays at 100,
    // where C alone ends.
    RemoveSpriteSheet("Data/Sprites/Nothing.gif", -1);
    RemoveSpriteSheet(nullptr, 1); // already free
    EXPECT_EQ(gfxDataPosition, 100);
    // The reloaded sheet reuses the lowest free entry, 0. Its pixels go at the current pool end,
    // 100, not back at 0.
    EXPECT_EQ(LoadSpriteSheet("A.gif"), 0); // the first free entry again
    EXPECT_EQ(surfaces[0].dataPosition, 100);
}

TEST_F(LegacyAnimations, ASheetThatDoesNotFitKeepsThePoolAsItWas)
{
    WriteSheet("Small.gif", 8, 8, Pattern(64, 4));
    WriteOversizedSheet("Huge.gif", 2048, 2048);
    WriteSheet("Next.gif", 4, 4, Pattern(16, 5));
    ASSERT_EQ(LoadSpriteSheet("Small.gif"), 0);

    LogWatch log;
    // 2048 × 2048 is 4194304 pixels, more than the pool accepts. The entry is still taken and
    // named, but gets NO_SHEET_PIXELS as its position, and no bytes are copied.
    EXPECT_EQ(LoadSpriteSheet("Huge.gif"), 1);
    EXPECT_TRUE(log.Has("WARNING: Exceeded max gfx size!"));
    EXPECT_STREQ(surfaces[1].name, "Data/Sprites/Huge.gif");
    EXPECT_EQ(surfaces[1].dataPosition, NO_SHEET_PIXELS);
    EXPECT_EQ(gfxDataPosition, 64);
    EXPECT_EQ(LoadSpriteSheet("Huge.gif"), 1); // found again by name

    // The failed sheet took no pool space, so the next sheet starts right after Small.gif's 8 × 8
    // = 64 pixels.
    ASSERT_EQ(LoadSpriteSheet("Next.gif"), 2);
    EXPECT_EQ(surfaces[2].dataPosition, 64);
    EXPECT_EQ(PoolBytes(0, 64), Pattern(64, 4)); // sheet 0 intact

    // Drawing it reads nothing; removing it moves nothing.
    currentScreen = &screens[0];
    // The drawn sheet is 1, the one without pixels.
    DrawSprite(0, 0, 16, 16, 0, 0, 1);
    EXPECT_EQ(DrawnPixels(), 0);
    RemoveSpriteSheet("Data/Sprites/Huge.gif", -1);
    EXPECT_EQ(surfaces[2].dataPosition, 64);
    // Nothing after Next.gif moves, and the pool end is 64 + 16 = 80, so no space was ever
    // reserved for the oversized sheet.
    EXPECT_EQ(gfxDataPosition, 80);
}

// Frame fields, in the order the assertions read them: sheet, hitbox set, sprX, sprY, width,
// height, pivotX, pivotY. Walk's third frame names sheet index 5 although only two sheets are
// listed. Spin has eight empty frames under the static-frames style. Two hitbox sets fill only a
// few of their eight entries each.
LegacyAnimationFileSpec HandWrittenFile()
{
    LegacyAnimationFileSpec spec;
    spec.sheets = {"Hero.gif", "Missing.gif"};
    LegacyAnimationSpec walk{"Walk", 60, 1, ROTSTYLE_NONE, {}};
    walk.frames = {{0, 0, 1, 2, 3, 4, -5, -6}, {1, 1, 7, 8, 9, 10, 11, -12}, {5, 0, 0, 0, 1, 1, 0, 0}};
    LegacyAnimationSpec spin{"Spin", 8, 0, ROTSTYLE_STATICFRAMES, {}};
    spin.frames.assign(8, LegacyFrameSpec{});
    spec.animations = {walk, spin};
    LegacyHitboxSpec box;
    box.left[0] = -8;
    box.top[0] = -16;
    box.right[0] = 8;
    box.bottom[0] = 16;
    box.bottom[7] = 99;
    LegacyHitboxSpec second;
    second.left[2] = -3;
    spec.hitboxes = {box, second};
    return spec;
}

TEST_F(LegacyAnimations, AHandWrittenFileFillsTheTablesAndTwoFilesChain)
{
    WriteSheet("Hero.gif", 4, 4, Pattern(16, 1));
    WriteWholeFile("Data/Animations/Hero.ani", WriteLegacyAnimationFile(HandWrittenFile()));
    WriteWholeFile("Data/Animations/Other.ani", WriteLegacyAnimationFile(HandWrittenFile()));

    AnimationFile *hero = LoadAnimation("Hero.ani");
    ASSERT_EQ(hero, &animationFileList[0]);
    EXPECT_STREQ(hero->name, "Hero.ani");
    EXPECT_EQ(hero->animationCount, 2);
    // The first file's animations and hitbox sets start at index 0 of the shared tables.
    EXPECT_EQ(hero->animListOffset, 0);
    EXPECT_EQ(hero->hitboxListOffset, 0);
    EXPECT_EQ(animFileCount, 1);
    EXPECT_EQ(animationCount, 2);
    // 3 Walk frames plus all 8 Spin frames make 11 stored frames, even though Spin reports a
    // frameCount of 4.
    EXPECT_EQ(animFrameCount, 11);
    EXPECT_EQ(hitboxCount, 2);

    const SpriteAnimation &walk = animationList[0];
    EXPECT_STREQ(walk.name, "Walk");
    EXPECT_EQ(walk.frameCount, 3);
    EXPECT_EQ(walk.speed, 60);
    EXPECT_EQ(walk.loopPoint, 1);
    EXPECT_EQ(walk.frameListOffset, 0);
    const AnimationFrame &first = animFrames[0];
    EXPECT_EQ(first.sheet, 0);
    EXPECT_EQ(first.sprX, 1);
    EXPECT_EQ(first.sprY, 2);
    EXPECT_EQ(first.width, 3);
    EXPECT_EQ(first.height, 4);
    EXPECT_EQ(first.pivotX, -5);
    EXPECT_EQ(first.pivotY, -6);
    // The missing sheet still got surface 1 when the file was read, so its frames point there.
    EXPECT_EQ(animFrames[1].sheet, 1); // the surface the missing sheet was given
    EXPECT_EQ(animFrames[1].hitbox, 1);
    EXPECT_EQ(animFrames[1].pivotY, -12);
    EXPECT_EQ(animFrames[2].sheet, NO_FRAME_SHEET); // index 5 lies past the file's two sheets

    EXPECT_EQ(animationList[1].frameCount, 4); // rotation style 3 halves the 8 frames
    EXPECT_EQ(animationList[1].frameListOffset, 3);

    AnimationFile *other = LoadAnimation("Other.ani");
    ASSERT_EQ(other, &animationFileList[1]);
    // The second file's indices follow the first file's two animations and two hitbox sets. Its
    // frames start at 11, after all of the first file's frames.
    EXPECT_EQ(other->animListOffset, 2);
    EXPECT_EQ(other->hitboxListOffset, 2);
    EXPECT_EQ(animationList[2].frameListOffset, 11);
    // File names match regardless of letter case.
    EXPECT_EQ(LoadAnimation("hero.ANI"), hero);
    EXPECT_EQ(animFileCount, 2);

    // The second argument picks the animation and the third the frame. The frame's hitbox number
    // selects the set. The last argument indexes that set's eight entries, so 0 reads the -8/16
    // values and 7 reads the 99 stored in bottom[7].
    const HitboxBox box = GetFrameHitbox(other, 0, 0, 0);
    EXPECT_EQ(box.left, -8);
    EXPECT_EQ(box.bottom, 16);
    EXPECT_EQ(GetFrameHitbox(other, 0, 1, 2).left, -3);  // frame 1 uses the file's second set
    EXPECT_EQ(GetFrameHitbox(other, 0, 0, 7).bottom, 99);
    EXPECT_EQ(GetFrameHitbox(other, 0, 1, 0).left, 0);
    // An animation or frame outside the tables, an entry index of 8, or a null file each give an
    // all-zero box rather than reading outside the arrays.
    for (const HitboxBox &outside : {GetFrameHitbox(other, 2000, 0, 0), GetFrameHitbox(other, 0, 5000, 0),
                                     GetFrameHitbox(other, 0, 0, 8), GetFrameHitbox(nullptr, 0, 0, 0)}) {
        EXPECT_EQ(outside.left | outside.top | outside.right | outside.bottom, 0);
    }

    // A file that cannot be opened keeps its entry and name and adds nothing.
    AnimationFile *missing = LoadAnimation("Nowhere.ani");
    ASSERT_EQ(missing, &animationFileList[2]);
    EXPECT_STREQ(missing->name, "Nowhere.ani");
    // The failed load added no animations: 4 is still the two files' 2 + 2. Only the file count
    // grew.
    EXPECT_EQ(animationCount, 4);
    EXPECT_EQ(animFileCount, 3);

    // Clearing resets every shared count, including scriptFrameCount, and empties the file names,
    // so the next load starts again at entry 0.
    ClearAnimationData();
    EXPECT_EQ(animFileCount + animationCount + animFrameCount + hitboxCount + scriptFrameCount, 0);
    EXPECT_EQ(animationFileList[0].name[0], 0);
}

TEST_F(LegacyAnimations, AFullFileTableAnswersNone)
{
    for (AnimationFile &file : animationFileList)
        strcpy(file.name, "Taken");
    EXPECT_EQ(LoadAnimation("New.ani"), nullptr);
    // The name match ignores case, so "taken" finds the first entry filled with "Taken".
    EXPECT_EQ(LoadAnimation("taken"), &animationFileList[0]);
}

// One object of generation 3 and one of generation 4 whose type uses the test file's animations.
class LegacyAnimationStep : public LegacyAnimations {
protected:
    // Both script records point at the same loaded file. The generation 3 and generation 4 steps
    // therefore read identical animation data.
    void SetUp() override
    {
        LegacyAnimations::SetUp();
        WriteWholeFile("Data/Animations/Hero.ani", WriteLegacyAnimationFile(HandWrittenFile()));
        script3.animFile = script4.animFile = LoadAnimation("Hero.ani");
    }
    v3::ObjectScript script3{};
    v4::ObjectScript script4{};
};

TEST_F(LegacyAnimationStep, SpeedSixtyAdvancesEveryFourthStepAndThreeHundredEveryStep)
{
    v3::Object &object = v3::objectList3[40];
    std::vector<int32_t> frames;
    for (int32_t step = 0; step < 9; ++step) {
        v3::ProcessAnimation(&script3, &object);
        // Walk has speed 60. Frames change on the fourth and eighth steps, and the object stays on
        // frame 2 for step nine.
        frames.push_back(object.Frame);
    }
    // Frame 2 is the last; the loop point is frame 1.
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 0, 0, 1, 1, 1, 1, 2, 2}));

    v4::Entity &entity = v4::entityList4[40];
    // Starting at 300, the entity's speed reads 240 after every step. Its frame advances each step
    // and wraps from the last frame, 2, back to loop point 1.
    entity.animationSpeed = 300;
    std::vector<int32_t> entityFrames;
    for (int32_t step = 0; step < 4; ++step) {
        v4::ProcessAnimation(&script4, &entity);
        entityFrames.push_back(entity.frame);
        EXPECT_EQ(entity.animationSpeed, 240);
    }
    EXPECT_EQ(entityFrames, (std::vector<int32_t>{1, 2, 1, 2}));
}

TEST_F(LegacyAnimationStep, ChangingTheAnimationStartsItOver)
{
    v3::Object &object = v3::objectList3[40];
    object.Frame = 2;
    object.AnimationTimer = 200;
    object.AnimationSpeed = 100;
    object.Animation = 1;
    // The animation changed from PrevAnimation's cleared 0 to 1. Frame, timer and speed all return
    // to 0, and PrevAnimation records 1.
    v3::ProcessAnimation(&script3, &object);
    EXPECT_EQ(object.PrevAnimation, 1);
    EXPECT_EQ(object.Frame, 0);
    EXPECT_EQ(object.AnimationTimer, 0);
    EXPECT_EQ(object.AnimationSpeed, 0);

    // An animation outside the table, or no file, leaves the object as it is.
    object.Animation = 250;
    // With animListOffset 900, animation 250 points past the animation table. A null file is then
    // tried as well, and neither case changes PrevAnimation.
    script3.animFile->animListOffset = 900;
    v3::ProcessAnimation(&script3, &object);
    EXPECT_EQ(object.PrevAnimation, 1);
    script3.animFile = nullptr;
    v3::ProcessAnimation(&script3, &object);
    EXPECT_EQ(object.PrevAnimation, 1);
}

// Frames of a style-0 animation drawn at (20, 30) land by direction.
TEST_F(LegacyAnimationStep, StyleNonePlacesTheFrameByDirection)
{
    LegacyAnimationFileSpec spec;
    spec.sheets = {"Hero.gif"};
    spec.animations = {{"Stand", 1, 0, ROTSTYLE_NONE, {{0, 0, 0, 0, 2, 1, -3, -4}}}};
    WriteWholeFile("Data/Animations/Stand.ani", WriteLegacyAnimationFile(spec));
    ClearAnimationData();
    WriteSheet("Hero.gif", 2, 1, {1, 2});
    script3.animFile = LoadAnimation("Stand.ani");
    const struct {
        uint8_t direction;
        int32_t x, y;
        std::vector<uint16_t> row;
    } cases[] = {
        {0, 17, 26, {1, 2}},
        {1, 21, 26, {2, 1}},
        {2, 17, 33, {1, 2}},
        {3, 21, 33, {2, 1}},
    };
    v3::Object &object = v3::objectList3[40];
    for (const auto &c : cases) {
        SCOPED_TRACE((int)c.direction);
        FillFrame(Background);
        object.Direction = c.direction;
        v3::DrawObjectAnimation(&script3, &object, 20, 30);
        EXPECT_EQ(Row(c.x, c.y, 2), c.row);
        EXPECT_EQ(DrawnPixels(), 2);
    }
    FillFrame(Background);
    // Direction 4 falls outside the four cases. Together with the out-of-table frame below, it
    // must leave the drawn-pixel count at 0.
    object.Direction = 4;
    v3::DrawObjectAnimation(&script3, &object, 20, 30);
    object.Direction = 0;
    object.Frame = 200; // outside the frame table: nothing
    // The offsets are reset so that only frame index 200 plus offset 4000 is out of range.
    script3.animFile->animListOffset = 0;
    animationList[0].frameListOffset = 4000;
    v3::DrawObjectAnimation(&script3, &object, 20, 30);
    EXPECT_EQ(DrawnPixels(), 0);
}

// Style 2 draws the frame rotated to the nearest eighth of a turn; style 3 picks the diagonal frame.
TEST_F(LegacyAnimationStep, RotationStylesSnapToEighths)
{
    LegacyAnimationFileSpec spec;
    spec.sheets = {"Hero.gif"};
    spec.animations = {{"Eighths", 1, 0, ROTSTYLE_45DEG, {{0, 0, 0, 0, 4, 2, -2, -1}}},
                       {"Static", 1, 0, ROTSTYLE_STATICFRAMES, {{0, 0, 0, 0, 4, 2, -2, -1}, {0, 0, 0, 2, 4, 2, -2, -1}}}};
    WriteWholeFile("Data/Animations/Turn.ani", WriteLegacyAnimationFile(spec));
    ClearAnimationData();
    WriteSheet("Hero.gif", 4, 4, Pattern(16, 9));
    script4.animFile = LoadAnimation("Turn.ani");

    v4::Entity &entity = v4::entityList4[40];
    const struct {
        int32_t rotation, snapped;
    } eighths[] = {{43, 0}, {44, 64}, {276, 256}, {277, 320}, {500, 512}};
    for (const auto &c : eighths) {
        SCOPED_TRACE(c.rotation);
        FillFrame(Background);
        // The reference draws the same 4 × 2 rectangle with the frame's pivot negated, at the
        // snapped angle. The result of the animation draw must match it pixel for pixel over the
        // first 100 lines.
        DrawRotatedSprite(0, 50, 50, 2, 1, 0, 0, 4, 2, c.snapped, 0);
        const std::vector<uint16_t> expected = Row(0, 0, TestLineSize * 100);
        FillFrame(Background);
        entity.rotation = c.rotation;
        v4::DrawObjectAnimation(&script4, &entity, 50, 50);
        EXPECT_EQ(Row(0, 0, TestLineSize * 100), expected);
    }

    // Sector 1 (rotation 64) facing right: the diagonal frame a quarter turn on.
    entity.animation = 1;
    entity.rotation = 64;
    FillFrame(Background);
    // Sector 1 picks the stored diagonal frame, which sits at sprY 2, and draws it at angle 128.
    DrawRotatedSprite(0, 50, 50, 2, 1, 0, 2, 4, 2, 128, 0);
    const std::vector<uint16_t> diagonal = Row(0, 0, TestLineSize * 100);
    FillFrame(Background);
    v4::DrawObjectAnimation(&script4, &entity, 50, 50);
    EXPECT_EQ(Row(0, 0, TestLineSize * 100), diagonal);
    // Sector 2 (rotation 128): the straight frame at a quarter turn.
    entity.rotation = 128;
    FillFrame(Background);
    DrawRotatedSprite(0, 50, 50, 2, 1, 0, 0, 4, 2, 128, 0);
    const std::vector<uint16_t> straight = Row(0, 0, TestLineSize * 100);
    FillFrame(Background);
    v4::DrawObjectAnimation(&script4, &entity, 50, 50);
    EXPECT_EQ(Row(0, 0, TestLineSize * 100), straight);
}

// One script run as seen by the recording hook: where its code starts, which slot was being
// processed, and which kind of run it was.
struct RecordedRun {
    int32_t codeStart;
    int32_t slot;
    int32_t kind;
};
// The hooks are captureless lambdas, so they reach the record through this global. It is cleared
// before each pass.
std::vector<RecordedRun> runs;

// Records a draw script's run; the first one adds another object to the list being drawn.
void Record(int32_t codeStart, int32_t slot, uint8_t kind)
{
    runs.push_back({codeStart, slot, kind});
    if (runs.size() == 1)
        drawLists[2].entityRefs[drawLists[2].listSize++] = 45;
}

TEST_F(LegacyAnimations, TheDrawListPassReadsItsCountOnceOrAfterEveryEntry)
{
    v3::scriptCode[100] = 1;
    v3::objectScriptList[7].subDraw = {100, 3};
    v3::objectScriptList[8].subDraw = {NoScriptCode, NoJumpTable};
    v3::scriptCode[NoScriptCode] = 0;
    v3::objectList3[40].Type = 7;
    v3::objectList3[41].Type = 8; // no draw sub
    v3::objectList3[42].Type = 0; // empty slot
    v3::objectList3[45].Type = 7;
    // Of the four entries, 40 has a draw sub and 41 has none. 42 is an empty slot, and 5000 is
    // outside the object table. Only slot 40 is expected to run.
    drawLists[2].listSize = 4;
    const int32_t entries[] = {40, 41, 42, 5000};
    memcpy(drawLists[2].entityRefs, entries, sizeof(entries));
    v3::activePlayer = 1;
    runs.clear();
    v3::runScript = [](int32_t code, int32_t, uint8_t kind) { Record(code, v3::objectLoop, kind); };
    v3::DrawObjectList(2);
    ASSERT_EQ(runs.size(), 1u); // the entry the script added is not drawn
    EXPECT_EQ(runs[0].codeStart, 100);
    EXPECT_EQ(runs[0].slot, 40);
    EXPECT_EQ(runs[0].kind, v3::SubDraw);
    // After the pass, activePlayer is expected to be 0, though it was set to 1 beforehand.
    EXPECT_EQ(v3::activePlayer, 0);

    v4::scriptCode[200] = 5;
    v4::objectScriptList[7].eventDraw = {200, 0};
    v4::entityList4[40].type = 7;
    v4::entityList4[45].type = 7;
    // With a size of 1, only entry 40 is drawn unless the pass notices the entry appended during
    // its first run.
    drawLists[2].listSize = 1;
    runs.clear();
    v4::runScript = [](int32_t code, int32_t, uint8_t kind) { Record(code, v4::objectEntityPos, kind); };
    v4::DrawObjectList(2);
    ASSERT_EQ(runs.size(), 2u); // the added entry is drawn in the same pass
    EXPECT_EQ(runs[1].slot, 45);
    EXPECT_EQ(runs[1].kind, v4::EventDraw);
    // Lists 8 and -1 run nothing, leaving the record at the two runs from list 2.
    v4::DrawObjectList(8);
    v4::DrawObjectList(-1);
    EXPECT_EQ(runs.size(), 2u);
}

} // namespace
