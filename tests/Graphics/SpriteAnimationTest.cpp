/*
 * Tests sprite animation sets held in the global spriteAnimations table, where a set's id is its
 * index and 0xFFFF means failure. Sets come from binary files written by the support helpers or
 * are created in memory and filled through EditSpriteAnimation. All animations of a set share one
 * frame list, which each animation enters at its frameListOffset. The tests also drive an Animator
 * through SetSpriteAnimation and ProcessAnimation, check the frame, hitbox and string queries, and
 * check which scope each release call frees.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "Graphics/SpriteTestSupport.hpp"

namespace {

using SpriteAnimations = SpriteTest;

// Every frame from this helper has the same source rectangle, height and pivot; only sheet,
// duration, character and width vary.
SpriteFrameSpec Frame(uint8_t sheet, int16_t duration, uint16_t character, int16_t width = 8)
{
    SpriteFrameSpec frame;
    frame.sheet = sheet;
    frame.duration = duration;
    frame.unicodeChar = character;
    frame.sprX = 1;
    frame.sprY = 2;
    frame.width = width;
    frame.height = 6;
    frame.pivotX = -4;
    frame.pivotY = -3;
    return frame;
}

// Two sheets (the second missing), three hitboxes, two animations.
SpriteFileSpec TwoSheetSpec()
{
    // Idle takes frames 0 and 1 of the shared list and Run takes frames 2 to 4. Only Idle's first
    // frame has hitboxes, one per name in order.
    SpriteFileSpec spec;
    spec.sheets = {"Player.gif", "Missing.gif"};
    spec.hitboxNames = {"Body", "Feet", "Hand"};
    SpriteAnimationSpec idle{"Idle", 1, 0, 0, {Frame(0, 4, 'a'), Frame(0, 4, 'b')}};
    idle.frames[0].hitboxes = {{-1, -2, 3, 4}, {5, 6, 7, 8}, {-9, -10, 11, 12}};
    SpriteAnimationSpec run{"Run", 2, 1, ROTATE_SNAP45, {Frame(1, 2, 'c'), Frame(0, 2, 'd'), Frame(1, 2, 'e')}};
    spec.animations = {idle, run};
    return spec;
}

TEST_F(SpriteAnimations, LoadsAFileWithAMissingSheet)
{
    // Only Player.gif is written, so the second sheet listed in the file does not load.
    SaveSheet("Player.gif", 16, 16, [](int32_t, int32_t) { return 3; });
    SaveSpriteFile("Player.bin", TwoSheetSpec());
    const uint16_t id = LoadSpriteAnimation("Player.bin", SCOPE_STAGE);
    // The first load in a fresh fixture takes slot 0.
    ASSERT_EQ(id, 0);
    const SpriteAnimation &set = spriteAnimations[id];
    EXPECT_EQ(set.animationCount, 2);
    EXPECT_EQ(set.scope, SCOPE_STAGE);
    EXPECT_EQ(FindSpriteAnimation(id, "Run"), 1);
    EXPECT_EQ(FindSpriteAnimation(id, "Walk"), 0xFFFF);
    EXPECT_EQ(set.animations[1].frameListOffset, 2);
    EXPECT_EQ(set.animations[1].loopIndex, 1);
    EXPECT_EQ(set.animations[1].rotationStyle, ROTATE_SNAP45);

    const SpriteFrame *frame = GetFrame(id, 0, 0);
    ASSERT_NE(frame, nullptr);
    // Frames on the loaded sheet get surface 2, and frames on the missing sheet get 0xFF.
    EXPECT_EQ(frame->sheetID, 2);
    EXPECT_EQ(frame->hitboxCount, 3);
    EXPECT_EQ(frame->hitboxes[2].left, -9);
    EXPECT_EQ(frame->hitboxes[2].bottom, 12);
    EXPECT_EQ(frame->pivotX, -4);
    EXPECT_EQ(GetFrame(id, 1, 0)->sheetID, 0xFF);
    EXPECT_EQ(GetFrame(id, 1, 1)->sheetID, 2);
    EXPECT_EQ(GetFrame(id, 1, 2)->unicodeChar, 'e');
    EXPECT_EQ(GetFrame(id, 1, 3), nullptr); // past the set's five frames
    // A negative frame, or an animation past the set's count, gives null.
    EXPECT_EQ(GetFrame(id, 1, -1), nullptr);
    EXPECT_EQ(GetFrame(id, 2, 0), nullptr);

    // Even with the file deleted, the same name returns the id already loaded, under a different
    // scope as well, so a loaded name is matched before any file is read.
    std::remove("Data/Sprites/Player.bin");
    EXPECT_EQ(LoadSpriteAnimation("Player.bin", SCOPE_GLOBAL), id);
}

TEST_F(SpriteAnimations, StageChangeFreesStageSetsOnly)
{
    SaveSpriteFile("A.bin", TwoSheetSpec());
    SaveSpriteFile("B.bin", TwoSheetSpec());
    const uint16_t global = LoadSpriteAnimation("A.bin", SCOPE_GLOBAL);
    const uint16_t stage = LoadSpriteAnimation("B.bin", SCOPE_STAGE);
    ASSERT_NE(global, 0xFFFF);
    ASSERT_NE(stage, 0xFFFF);
    // Stage release clears the scope and frames of stage sets only; ReleaseAllSpriteResources then
    // frees the global set too.
    ReleaseStageSpriteResources();
    EXPECT_EQ(spriteAnimations[global].scope, SCOPE_GLOBAL);
    EXPECT_NE(spriteAnimations[global].frames, nullptr);
    EXPECT_EQ(spriteAnimations[stage].scope, SCOPE_NONE);
    EXPECT_EQ(spriteAnimations[stage].frames, nullptr);
    EXPECT_EQ(GetFrame(stage, 0, 0), nullptr);
    ReleaseAllSpriteResources();
    EXPECT_EQ(spriteAnimations[global].scope, SCOPE_NONE);
}

TEST_F(SpriteAnimations, FilesBreakingTheLimitsAreRefused)
{
    // Each case breaks one limit of the valid base spec. Every refusal must return 0xFFFF and
    // leave slot 0 empty, with no set half built.
    struct Case {
        const char *what;
        SpriteFileSpec spec;
        size_t cut; // bytes kept (0: all)
    };
    std::vector<Case> cases;
    SpriteFileSpec base = TwoSheetSpec();

    Case sheets{"33 sheets", base, 0};
    sheets.spec.sheets.assign(33, "Missing.gif");
    cases.push_back(sheets);
    Case hitboxes{"9 hitboxes", base, 0};
    hitboxes.spec.hitboxNames.assign(9, "Box");
    cases.push_back(hitboxes);
    Case longName{"32-character hitbox name", base, 0};
    longName.spec.hitboxNames[1] = std::string(32, 'h');
    cases.push_back(longName);
    Case overTotal{"frames beyond the total", base, 0};
    overTotal.spec.totalFramesOverride = 4;
    cases.push_back(overTotal);
    Case hugeTotal{"a total no file could hold", base, 0};
    hugeTotal.spec.totalFramesOverride = 0xFFFFFFFFll;
    cases.push_back(hugeTotal);
    Case signature{"wrong signature", base, 0};
    signature.spec.signature = 0x00525054;
    cases.push_back(signature);
    Case truncated{"cut in the last frame", base, 0};
    // The full file cut 5 bytes short ends partway through the last frame.
    truncated.cut = WriteSpriteFile(base).size() - 5;
    cases.push_back(truncated);

    for (const Case &c : cases) {
        std::vector<uint8_t> bytes = WriteSpriteFile(c.spec);
        if (c.cut)
            bytes.resize(c.cut);
        WriteWholeFile("Data/Sprites/Bad.bin", std::string(bytes.begin(), bytes.end()));
        EXPECT_EQ(LoadSpriteAnimation("Bad.bin", SCOPE_STAGE), 0xFFFF) << c.what;
        EXPECT_EQ(spriteAnimations[0].scope, SCOPE_NONE) << c.what;
        EXPECT_EQ(spriteAnimations[0].frames, nullptr) << c.what;
    }

    // A frame naming a sheet the file does not list draws nothing, the rest of the file loads.
    SpriteFileSpec outOfRange = base;
    // The file lists only sheets 0 and 1.
    outOfRange.animations[0].frames[1].sheet = 7;
    SaveSpriteFile("Odd.bin", outOfRange);
    const uint16_t id = LoadSpriteAnimation("Odd.bin", SCOPE_STAGE);
    ASSERT_EQ(id, 0);
    EXPECT_EQ(GetFrame(id, 0, 1)->sheetID, 0xFF);
    EXPECT_EQ(LoadSpriteAnimation("Absent.bin", SCOPE_STAGE), 0xFFFF);
    // A scope of 0 is refused, even for a name that is already loaded.
    EXPECT_EQ(LoadSpriteAnimation("Odd.bin", 0), 0xFFFF);
}

// A set built in memory with one animation of the given durations.
uint16_t MakeAnimation(const char *name, const std::vector<int16_t> &durations, int16_t speed, uint8_t loopIndex)
{
    // The set gets room for exactly these frames and one animation.
    const uint16_t id = CreateSpriteAnimation(name, (uint32_t)durations.size(), 1, SCOPE_STAGE);
    if (id == 0xFFFF)
        return id;
    // Created sets start with no animations, and EditSpriteAnimation refuses an index at or past
    // the count, so the count is set first.
    spriteAnimations[id].animationCount = 1;
    // Animation 0 starts at list offset 0 with one frame per duration, plus the given speed and
    // loop frame and rotation style 0.
    EditSpriteAnimation(id, 0, "Anim", 0, (uint16_t)durations.size(), speed, loopIndex, 0);
    for (size_t f = 0; f < durations.size(); ++f) {
        SpriteFrame *frame = GetFrame(id, 0, (int32_t)f);
        frame->duration = durations[f];
        // Characters 100, 101 and 102 are what the string tests match against.
        frame->unicodeChar = (uint16_t)(100 + f);
    }
    return id;
}

TEST_F(SpriteAnimations, CreatedSetsWaitForTheirCount)
{
    // Asked for 5000 frames and 100 animations, the set still holds only 1024 frames and 64
    // animations, as the checks below show.
    const uint16_t id = CreateSpriteAnimation("Made", 5000, 100, SCOPE_GLOBAL);
    ASSERT_NE(id, 0xFFFF);
    EXPECT_EQ(spriteAnimations[id].animationCount, 0);
    EXPECT_EQ(GetFrame(id, 0, 0), nullptr);
    EditSpriteAnimation(id, 0, "X", 0, 1, 1, 0, 0); // refused: no animations yet
    spriteAnimations[id].animationCount = 200;       // more than the 64 the set holds
    // Frames are bounded by the set's 1024-entry list, not by the animation's own length: offset 0
    // plus 1023 fits, but 1024 does not.
    EXPECT_NE(GetFrame(id, 63, 1023), nullptr);
    EXPECT_EQ(GetFrame(id, 63, 1024), nullptr);
    EXPECT_EQ(GetFrame(id, 64, 0), nullptr);
    EditSpriteAnimation(id, 100, "X", 0, 1, 1, 0, 0); // beyond the capacity: nothing
    // An offset of 1000 plus 30 frames reaches 1030, past 1024, so the edit is refused; 1000 plus
    // 24 ends exactly at 1024 and is accepted.
    EditSpriteAnimation(id, 1, "Jump", 1000, 30, 1, 0, 0); // frames past 1024: nothing
    EXPECT_EQ(FindSpriteAnimation(id, "Jump"), 0xFFFF);
    EditSpriteAnimation(id, 1, "Jump", 1000, 24, 3, 2, 1);
    EXPECT_EQ(FindSpriteAnimation(id, "Jump"), 1);
    // Creating with an existing name returns that set, whatever sizes and scope are passed.
    EXPECT_EQ(CreateSpriteAnimation("Made", 1, 1, SCOPE_STAGE), id);
    EXPECT_EQ(FindSpriteAnimation(1024, "Jump"), 0);
}

TEST_F(SpriteAnimations, Timing)
{
    const uint16_t id = MakeAnimation("Four", {4, 4, 4, 4}, 1, 0);
    Animator animator{};
    // The arguments after the animator are force and start frame. frameDuration is taken from the
    // first frame and frameCount from the animation.
    SetSpriteAnimation(id, 0, &animator, 1, 0);
    EXPECT_EQ(animator.frameDuration, 4);
    EXPECT_EQ(animator.frameCount, 4);
    std::vector<int32_t> frames;
    // At speed 1 and duration 4, each frame shows for four steps, and the thirteenth step reaches
    // frame 3.
    for (int32_t step = 0; step < 13; ++step) {
        ProcessAnimation(&animator);
        frames.push_back(animator.frameID);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3}));

    // Speed 0 holds the current frame.
    animator.speed = 0;
    ProcessAnimation(&animator);
    EXPECT_EQ(animator.frameID, 3);

    // Durations 2, 2, 2, loop 1, speed 5: from frame 0 one step lands on frame 2 with timer 1.
    const uint16_t skip = MakeAnimation("Skip", {2, 2, 2}, 5, 1);
    SetSpriteAnimation(skip, 0, &animator, 1, 0);
    ProcessAnimation(&animator);
    EXPECT_EQ(animator.frameID, 2);
    EXPECT_EQ(animator.timer, 1);
    ProcessAnimation(&animator); // 6: frame 2 ends, back to 1 (timer 4), then 2 (timer 2)
    EXPECT_EQ(animator.frameID, 2);
    EXPECT_EQ(animator.timer, 2);

    // The running animation is kept unless forced.
    animator.timer = 1;
    SetSpriteAnimation(skip, 0, &animator, 0, 0);
    EXPECT_EQ(animator.frameID, 2);
    EXPECT_EQ(animator.timer, 1);
    SetSpriteAnimation(skip, 0, &animator, 1, 7); // a frame outside the animation starts at 0
    EXPECT_EQ(animator.frameID, 0);
    EXPECT_EQ(animator.timer, 0);
    EXPECT_EQ(animator.prevAnimationID, 0);

    // An id past the table leaves the animator with no frame table, and then ProcessAnimation has
    // to return both for it and for null.
    SetSpriteAnimation(1024, 0, &animator, 0, 0);
    EXPECT_EQ(animator.frames, nullptr);
    ProcessAnimation(&animator);
    ProcessAnimation(nullptr);
}

TEST_F(SpriteAnimations, ZeroDurationLoopReturns)
{
    // Stepping at speed 5 runs back into the zero-duration frames 1 and 2. The test only requires
    // that each step returns and leaves the frame inside the loop.
    const uint16_t id = MakeAnimation("Zero", {3, 0, 0}, 5, 1);
    Animator animator{};
    SetSpriteAnimation(id, 0, &animator, 1, 0);
    ProcessAnimation(&animator);
    EXPECT_GE(animator.frameID, 1);
    EXPECT_LT(animator.frameID, 3);
    ProcessAnimation(&animator);

    // The table-less marker counts frames without reading any.
    Animator counter{};
    // ANIMATOR_NO_TABLE lets the animator count through frameCount frames with no frame array
    // behind it.
    counter.frames = ANIMATOR_NO_TABLE;
    counter.frameCount = 3;
    counter.speed = 1;
    counter.frameDuration = 0;
    ProcessAnimation(&counter);
    // With no table, the frame query gives 0 and the hitbox query gives null.
    EXPECT_EQ(GetFrameID(&counter), 0);
    EXPECT_EQ(GetHitbox(&counter, 0), nullptr);
    counter.frameDuration = 2;
    counter.timer = 0;
    counter.frameID = 0;
    counter.speed = 5;
    ProcessAnimation(&counter); // 5 -> frame 1 (3) -> frame 2 (1)
    EXPECT_EQ(counter.frameID, 2);
    EXPECT_EQ(counter.timer, 1);
}

TEST_F(SpriteAnimations, FrameQueries)
{
    SaveSpriteFile("Player.bin", TwoSheetSpec());
    const uint16_t id = LoadSpriteAnimation("Player.bin", SCOPE_STAGE);
    Animator animator{};
    SetSpriteAnimation(id, 0, &animator, 1, 0);
    // GetFrameID returns the current frame's unicodeChar rather than its index.
    EXPECT_EQ(GetFrameID(&animator), 'a');
    ASSERT_NE(GetHitbox(&animator, 10), nullptr);
    // 10 & 7 is 2, the third hitbox, whose left edge is -9.
    EXPECT_EQ(GetHitbox(&animator, 10)->left, -9); // hitbox 10 & 7
    EXPECT_EQ(GetFrameID(nullptr), 0);
    EXPECT_EQ(GetHitbox(nullptr, 0), nullptr);
    // Frame 5 is past the two frames of Idle.
    animator.frameID = 5; // past the set
    EXPECT_EQ(GetFrameID(&animator), 0);
    EXPECT_EQ(GetHitbox(&animator, 0), nullptr);
}

TEST_F(SpriteAnimations, StringsOfFrameIndexes)
{
    const uint16_t id = MakeAnimation("Font", {0, 0, 0}, 0, 0); // characters 100, 101, 102
    for (int32_t f = 0; f < 3; ++f)
        GetFrame(id, 0, f)->width = 8;
    uint16_t chars[5] = {101, 100, 999, 102, 100};
    EngineString text{chars, 5, 5};
    // Each character is swapped for the index of the frame with that unicodeChar: 101 becomes 1
    // and 100 becomes 0, while 999 matches nothing and becomes 0xFFFF.
    SetSpriteString(id, 0, &text);
    EXPECT_EQ(chars[0], 1);
    EXPECT_EQ(chars[1], 0);
    EXPECT_EQ(chars[2], 0xFFFF);
    EXPECT_EQ(chars[3], 2);

    // The arguments are start, end and spacing, with end 0 meaning the whole length. Characters 0
    // to 1 give 8 + 1 + 8; over the whole string, the 0xFFFF entry adds neither width nor spacing.
    EXPECT_EQ(GetStringWidth(id, 0, &text, 0, 2, 1), 17);
    EXPECT_EQ(GetStringWidth(id, 0, &text, 0, 0, 1), 8 + 1 + 8 + 1 + 8 + 1 + 8);
    EXPECT_EQ(GetStringWidth(id, 0, &text, 3, 5, 1), 17);
    uint16_t three[3] = {0, 1, 2};
    EngineString valid{three, 3, 3};
    EXPECT_EQ(GetStringWidth(id, 0, &valid, 0, 3, 1), 26);
    // A start past the end gives 0, as do an unknown set, an empty string and a null string.
    EXPECT_EQ(GetStringWidth(id, 0, &valid, 2, 1, 1), 0);
    EXPECT_EQ(GetStringWidth(1024, 0, &valid, 0, 3, 1), 0);
    EngineString empty{three, 0, 3};
    EXPECT_EQ(GetStringWidth(id, 0, &empty, 0, 0, 1), 0);
    EXPECT_EQ(GetStringWidth(id, 0, nullptr, 0, 0, 1), 0);
}

} // namespace
