// Out-of-range values given to legacy drawing, and damaged or oversized animation, text and font
// files: everything stays inside its tables and the pixel pool (the sanitizers watch), and the
// readers stay in step.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Legacy/World/Animations.hpp"
#include "Legacy/World/LegacyDrawSupport.hpp"
#include "Legacy/World/Scene3D.hpp"
#include "Legacy/World/TextMenus.hpp"
#include "fixtures/LegacyAnimationWriter.hpp"
#include "fixtures/LegacyTextWriter.hpp"
#include "fixtures/PackFixture.hpp"
#include "support/TempDir.hpp"

namespace {

using namespace Legacy;

// Each case's run does the work, and check is optional. When logged is set, the case's log must
// contain that text.
struct RobustnessCase {
    const char *name;
    std::function<void()> run;
    std::function<void()> check;
    const char *logged = nullptr;
};

// Each case starts from this SetUp: cleared text menus and 3D buffers, identity world and view
// matrices, and a 4 x 4 sheet in slot 0 whose pixels are all index 3.
class LegacyDrawRobustness : public LegacyDrawTest {
protected:
    void SetUp() override
    {
        LegacyDrawTest::SetUp();
        PrepareLoading();
        memset(textMenus, 0, sizeof(textMenus));
        vertexCount = faceCount = 0;
        SetIdentityMatrix(&matWorld);
        SetIdentityMatrix(&matView);
        memset(v4::faceBuffer, 0, sizeof(v4::faceBuffer));
        memset(v4::vertexBuffer, 0, sizeof(v4::vertexBuffer));
        PlaceSheet(0, 4, 4, std::vector<uint8_t>(16, 3));
    }
    // Resets the counts so values like 5000 set by a case do not reach later tests.
    void TearDown() override { vertexCount = faceCount = 0; }

    void RunCases(const std::vector<RobustnessCase> &cases)
    {
        // SetUp is run again before every case so no case sees another's tables. LogWatch is
        // created after it so it holds only that case's log.
        for (const RobustnessCase &c : cases) {
            SCOPED_TRACE(c.name);
            SetUp();
            LogWatch log;
            c.run();
            if (c.check)
                c.check();
            if (c.logged) {
                EXPECT_TRUE(log.Text().find(c.logged) != std::string::npos) << log.Text();
            }
        }
    }

    TempDir dir{"legacyrobust"};
    DataFileScope files;
};

// A sheet at the pool's very end: its second half of rows lies past the pool.
void PlaceSheetAtPoolEnd()
{
    surfaces[5] = {"Data/Sprites/End.gif", 4, 4, 2, GFX_POOL_SIZE - 8};
    memset(&graphicData[GFX_POOL_SIZE - 8], 6, 8);
}

TEST_F(LegacyDrawRobustness, DrawingWithValuesOutsideTheTables)
{
    RunCases({
        {"sheet 30",
         [] {
             // Sheet 30 lies past the surface list, and DrawSpriteFlipped gets sheet -1; none of
             // them may draw a pixel.
             DrawSprite(0, 0, 4, 4, 0, 0, 30);
             DrawSpriteFlipped(0, 0, 4, 4, 0, 0, 3, -1);
             DrawScaledSprite(0, 10, 10, 0, 0, 512, 512, 4, 4, 0, 0, 30);
             DrawRotatedSprite(0, 10, 10, 0, 0, 0, 0, 4, 4, 30, 24);
             DrawRotoZoomSprite(1, 10, 10, 0, 0, 0, 0, 4, 4, 30, 300, 30);
             DrawAdditiveBlendedSprite(0, 0, 4, 4, 0, 0, 255, 30);
         },
         [] { EXPECT_EQ(DrawnPixels(), 0); }},
        {"sprX -5000",
         [] {
             // Source x -5000 lies entirely outside the sheet.
             DrawSprite(0, 0, 40, 40, -5000, 0, 0);
             DrawSpriteFlipped(0, 0, 40, 40, -5000, -9, 1, 0);
             DrawScaledSprite(1, 10, 10, 0, 0, 700, 300, 40, 40, -5000, 0, 0);
             DrawRotatedSprite(1, 10, 10, 0, 0, -5000, 0, 40, 40, 77, 0);
             DrawSubtractiveBlendedSprite(0, 0, 40, 40, -5000, 0, 100, 0);
         },
         [] { EXPECT_EQ(DrawnPixels(), 0); }},
        {"a rectangle past the pool's end",
         [] {
             // The sheet in slot 5 is drawn through every sprite and quad path. Only the two rows
             // inside the pool may show.
             PlaceSheetAtPoolEnd();
             DrawSprite(0, 0, 4, 4, 0, 0, 5);
             DrawSpriteFlipped(10, 0, 4, 4, 0, 0, 3, 5);
             DrawScaledSprite(1, 20, 0, 0, 0, 2048, 2048, 4, 4, 0, 0, 5);
             DrawRotatedSprite(0, 50, 10, 0, 0, 0, 0, 4, 4, 0, 5);
             DrawRotoZoomSprite(1, 70, 10, 0, 0, 0, 0, 4, 4, 100, 1024, 5);
             DrawAlphaBlendedSprite(0, 30, 4, 40, 0, 0, 100, 5);
             const SceneVertex quad[4] = {{0, 100, 0, 0, 0}, {8, 100, 0, 40, 0}, {8, 108, 0, 40, 40}, {0, 108, 0, 0, 40}};
             DrawTexturedQuad(quad, 5);
             DrawTexturedQuadBlended(quad, 5);
         },
         [] {
             // Rows 0 and 1 show the 6 written at the pool's end, and rows 2 and 3 stay
             // background. Flip 3 puts source row 0 at screen row 3.
             EXPECT_EQ(Row(0, 0, 4), std::vector<uint16_t>(4, BankColour(0, 6)));
             EXPECT_EQ(Row(0, 2, 4), std::vector<uint16_t>(4, Background));
             EXPECT_EQ(Row(10, 3, 4), std::vector<uint16_t>(4, BankColour(0, 6))); // mirrored in y
         }},
        {"huge sizes and positions",
         [] {
             // No check follows: the extreme sizes and positions only have to stay inside the pool
             // and the screen.
             DrawSprite(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, 0);
             DrawSpriteFlipped(-100, -100, 1000000, 1000000, 0, 0, 3, 0);
             DrawScaledSprite(1, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX, 1, INT32_MAX, 9999, 9999, -7, -7, 0);
             DrawRotoZoomSprite(1, 0, 0, INT32_MAX, INT32_MIN, INT32_MAX, 0, 9999, 9999, 123, 1, 0);
             DrawRect(INT32_MAX, 0, INT32_MAX, 10, 1, 2, 3, 100);
             DrawTintRect(-5, -5, 1000000, 1000000);
             const SceneVertex wide[4] = {{INT32_MIN, -1, 0, INT32_MIN, 0}, {INT32_MAX, 0, 0, INT32_MAX, 0},
                                          {0, INT32_MAX, 0, 0, INT32_MAX}, {5, 7, 0, 0, 0}};
             DrawTexturedQuad(wide, 0);
             DrawQuad(wide, 0xFFFFFFFF);
             DrawFadedQuad(wide, 0, 0, 100);
         },
         nullptr},
        {"vertex count 5000 and face count 2000",
         [] {
             // The counts exceed the buffers' contents. Both generations' transform, sort and draw
             // must stop at the tables.
             vertexCount = 5000;
             faceCount = 2000;
             v4::TransformSceneVertices();
             v4::SortFaces();
             v4::Draw3DScene(0);
             v3::TransformSceneVertices();
             v3::SortFaces();
             v3::Draw3DScene(0);
         },
         nullptr},
        {"face vertex -1",
         [] {
             v4::vertexBuffer[0] = {0, 0, 300, 0, 0};
             // Vertex index -1, a textured face with index 4096, and a sprite face at -7 must all
             // draw nothing.
             v4::faceBuffer[0] = {0, 0, 0, -1, (int32_t)0xFFFFFFFF, FACE_COLOURED_3D};
             v4::faceBuffer[1] = {4096, 0, 0, 0, 0, FACE_TEXTURED_C};
             v4::faceBuffer[2] = {0, -7, 0, 0, 0, FACE_SPRITE_3D};
             vertexCount = 1;
             faceCount = 3;
             v4::TransformSceneVertices();
             v4::SortFaces();
             v4::Draw3DScene(0);
         },
         [] { EXPECT_EQ(DrawnPixels(), 0); }},
        {"flag-7 type 300 and frame 9000",
         [] {
             v4::vertexBuffer[0] = {0, 0, 300, 300, 0};
             v4::vertexBuffer[1] = {0, 0, 300, 9000, 0};
             v4::vertexBuffer[2] = {0, 0, 300, 512, 0};
             v4::faceBuffer[0] = {0, 1, 2, 0, 0, FACE_SPRITE_3D};
             v4::faceBuffer[1] = {2, 1, 2, 0, 0, FACE_SPRITE_3D};
             vertexCount = 3;
             faceCount = 2;
             // Script 255 gets frame offset 4000, and the vertices carry 300 and 9000. Together
             // they test the sprite face's script and frame lookups.
             v4::objectScriptList[255].frameListOffset = 4000;
             v4::vertexBuffer[2].u = 255;
             v4::TransformSceneVertices();
             v4::SortFaces();
             v4::Draw3DScene(0);
         },
         [] { EXPECT_EQ(DrawnPixels(), 0); }},
        {"600 menu rows and character 0xFFFF",
         [] {
             TextMenu *menu = &textMenus[1];
             // Asking for 600 rows clamps rowCount to TEXTENTRY_COUNT, and 600 additions clamp the
             // same way.
             SetupTextMenu(menu, 600);
             EXPECT_EQ(menu->rowCount, TEXTENTRY_COUNT);
             SetupTextMenu(menu, 0);
             for (int32_t r = 0; r < 600; ++r)
                 AddTextMenuEntry(menu, "\xFF\xFF");
             EXPECT_EQ(menu->rowCount, TEXTENTRY_COUNT);
             // Rows 600 and -1 lie outside the entry table.
             EditTextMenuEntry(menu, "x", 600);
             EditTextMenuEntry(menu, "x", -1);
             // Selection, offset and visible row values are far beyond the 600 rows, then
             // visibleRowCount is set to 0.
             menu->selectionCount = 3;
             menu->selection1 = 100000;
             menu->visibleRowOffset = 60000;
             menu->visibleRowCount = 60000;
             DrawTextMenu(menu, 0, 0);
             menu->visibleRowCount = 0;
             DrawTextMenu(menu, 0, 0);
             menu->rowCount = 65535;
             menu->entrySize[3] = 100000;
             menu->entryStart[5] = -40;
             DrawTextMenu(menu, 0, 0);
             DrawTextMenuEntry(menu, 9999, 0, 0, 128);
             DrawTextMenuEntryHighlighted(menu, -3, 0, 0, 128);
             // Gives character 0 a glyph, so the following DrawText calls reach the drawing code.
             fontCharacters[0] = {0, 0, 0, 4, 4, 0, 0, 4};
             v3::DrawText(menu, 0, 0, 512, 8, -100, -1);
             v3::DrawText(menu, 0, 0, 512, 8, INT32_MIN, INT32_MAX);
             v3::DrawText(nullptr, 0, 0, 512, 8, 0, 1);
         },
         nullptr},
        {"a text of 12000 characters",
         [] {
             // The first entry fills the text store to TEXTDATA_SIZE. "b" still counts as a second
             // row, but with size 0 because no space is left.
             std::string long_text(12000, 'a');
             AddTextMenuEntry(&textMenus[0], long_text.c_str());
             AddTextMenuEntry(&textMenus[0], "b");
         },
         [] {
             EXPECT_EQ(textMenus[0].entrySize[0], TEXTDATA_SIZE);
             EXPECT_EQ(textMenus[0].entrySize[1], 0);
             EXPECT_EQ(textMenus[0].rowCount, 2);
         }},
    });
}

// An animation with frames identical frames, each 1 x 1 and on sheet 0.
LegacyAnimationSpec Animation(const std::string &name, int32_t frames)
{
    LegacyAnimationSpec animation{name, 1, 0, 0, {}};
    animation.frames.assign((size_t)frames, LegacyFrameSpec{0, 0, 0, 0, 1, 1, 0, 0});
    return animation;
}

TEST_F(LegacyDrawRobustness, DamagedAnimationTextAndFontFiles)
{
    RunCases({
        {"an animation file cut in a frame",
         [] {
             LegacyAnimationFileSpec spec;
             spec.animations = {Animation("Walk", 3), Animation("Run", 2)};
             std::string bytes = WriteLegacyAnimationFile(spec);
             // Removing the last 12 bytes cuts into the last frame. Both animations and all 3 + 2
             // frames are still counted, but no hitbox set is.
             bytes.resize(bytes.size() - 12);
             WriteWholeFile("Data/Animations/Cut.ani", bytes);
             LoadAnimation("Cut.ani");
         },
         [] {
             EXPECT_EQ(animationCount, 2);
             EXPECT_EQ(animFrameCount, 5);
             EXPECT_EQ(hitboxCount, 0);
         }},
        {"30 sheets and a sheet index past the list",
         [] {
             LegacyAnimationFileSpec spec;
             for (int32_t s = 0; s < 30; ++s)
                 spec.sheets.push_back("Sheet" + std::to_string(s) + ".gif");
             spec.animations = {Animation("Walk", 1)};
             // Sheet 27 is past the 24 sheets that are kept, so the frame gets NO_FRAME_SHEET.
             spec.animations[0].frames[0].sheet = 27;
             spec.hitboxes.resize(1);
             spec.hitboxes[0].left[0] = -4;
             WriteWholeFile("Data/Animations/Sheets.ani", WriteLegacyAnimationFile(spec));
             LoadAnimation("Sheets.ani");
         },
         [] {
             EXPECT_EQ(animFrames[0].sheet, NO_FRAME_SHEET);
             // The hitbox set after the 30 names reads back correctly only if every dropped name
             // was still skipped.
             EXPECT_EQ(hitboxList[0].left[0], -4); // the reader stayed in step
         },
         "sheets past 24 are left out"},
        {"1275 animations over five files",
         [] {
             LegacyAnimationFileSpec spec;
             for (int32_t a = 0; a < 255; ++a)
                 spec.animations.push_back(Animation("A" + std::to_string(a), 0));
             spec.hitboxes.resize(1);
             spec.hitboxes[0].top[3] = 9;
             // Five files of 255 animations each make 1275. The fifth file starts at 4 * 255 =
             // 1020, so only 1024 - 1020 = 4 of its animations fit.
             for (int32_t f = 0; f < 5; ++f) {
                 const std::string name = "Many" + std::to_string(f) + ".ani";
                 WriteWholeFile("Data/Animations/" + name, WriteLegacyAnimationFile(spec));
                 LoadAnimation(name.c_str());
             }
         },
         [] {
             EXPECT_EQ(animationCount, ANIMATION_COUNT);
             EXPECT_EQ(animationFileList[4].animListOffset, 1020);
             EXPECT_EQ(animationFileList[4].animationCount, 4);
             // Each file adds one hitbox set, so the fifth file's set lands at index 4.
             EXPECT_EQ(hitboxList[4].top[3], 9);
         },
         "animations past 1024 are left out"},
        {"4335 frames and 40 hitbox sets",
         [] {
             LegacyAnimationFileSpec spec;
             // 17 * 255 = 4335 frames, of which 4096 are kept. 40 hitbox sets exceed
             // HITBOX_SET_COUNT, while set 31 is still kept.
             for (int32_t a = 0; a < 17; ++a)
                 spec.animations.push_back(Animation("F" + std::to_string(a), 255));
             spec.hitboxes.resize(40);
             spec.hitboxes[31].right[0] = 31;
             spec.hitboxes[39].right[0] = 39;
             WriteWholeFile("Data/Animations/Frames.ani", WriteLegacyAnimationFile(spec));
             LoadAnimation("Frames.ani");
         },
         [] {
             EXPECT_EQ(animFrameCount, ANIMFRAME_COUNT);
             EXPECT_EQ(animationCount, 17);
             EXPECT_EQ(hitboxCount, HITBOX_SET_COUNT);
             EXPECT_EQ(hitboxList[31].right[0], 31);
             // Animation 16 starts at frame 16 * 255 = 4080, so its frame 254 would be 4334, past
             // the 4096 kept.
             EXPECT_EQ(GetAnimationFrame(&animationList[16], 254), nullptr); // frames past the table
         },
         "frames past 4096 are left out"},
        {"long names",
         [] {
             LegacyAnimationFileSpec spec;
             spec.sheets = {std::string(60, 's')};
             spec.animations = {Animation(std::string(40, 'n'), 1)};
             // The 40-character file name is cut to 31 characters. Loading it a second time
             // returns the same file and adds no second entry.
             const std::string fileName = std::string(40, 'f');
             WriteWholeFile("Data/Animations/" + fileName, WriteLegacyAnimationFile(spec));
             AnimationFile *file = LoadAnimation(fileName.c_str());
             EXPECT_EQ(LoadAnimation(fileName.c_str()), file);
         },
         [] {
             EXPECT_EQ(strlen(animationFileList[0].name), 31u);
             EXPECT_EQ(animFileCount, 1);
             // The 40-character animation name keeps 15 characters.
             EXPECT_EQ(strlen(animationList[0].name), 15u);
             EXPECT_EQ(animationList[0].frameCount, 1);
         },
         "is cut to 31 characters"},
        {"600 text rows and 12000 characters",
         [] {
             std::string text;
             // 600 rows clamp at TEXTENTRY_COUNT, and the last kept row still holds its single
             // 'r'.
             for (int32_t r = 0; r < 600; ++r)
                 text += "r\r\n";
             WriteWholeFile("Data/Text/Rows.txt", text);
             v3::LoadTextFile(&textMenus[0], "Data/Text/Rows.txt", false);
             // The 12000 'q' characters stop at TEXTDATA_SIZE, so the tail after '\r' never
             // becomes a second row.
             WriteWholeFile("Data/Text/Long.txt", std::string(12000, 'q') + "\rtail");
             v4::LoadTextFile(&textMenus[1], "Data/Text/Long.txt");
         },
         [] {
             EXPECT_EQ(textMenus[0].rowCount, TEXTENTRY_COUNT);
             EXPECT_EQ(textMenus[0].entrySize[511], 1);
             EXPECT_EQ(textMenus[1].textPos, TEXTDATA_SIZE);
             EXPECT_EQ(textMenus[1].rowCount, 1);
         }},
        {"an odd UTF-16 tail and empty files",
         [] {
             // After the UTF-16 mark there are three bytes. 'A' and the NUL form one unit, and the
             // lone 'B' still comes through as the second character.
             WriteWholeFile("Data/Text/Odd.txt", std::string("\xFF\xFE" "A\0B", 5));
             v3::LoadTextFile(&textMenus[0], "Data/Text/Odd.txt", false);
             WriteWholeFile("Data/Text/Empty.txt", "");
             // An empty text file still gives one row of size 0, and an empty font file must load
             // without reading past its end.
             v4::LoadTextFile(&textMenus[1], "Data/Text/Empty.txt");
             WriteWholeFile("Data/Text/Empty.bin", "");
             v3::LoadTextFont("Data/Text/Empty.bin");
         },
         [] {
             EXPECT_EQ(textMenus[0].entrySize[0], 2);
             EXPECT_EQ(textMenus[0].text[1], u'B');
             EXPECT_EQ(textMenus[1].rowCount, 1);
             EXPECT_EQ(textMenus[1].entrySize[0], 0);
         }},
        {"1100 font records and a cut record",
         [] {
             std::vector<LegacyFontRecord> records(1100);
             // Only the first 1024 of the 1100 records are kept; record 1023 is the last one
             // inside.
             records[1023].id = 1023;
             WriteWholeFile("Data/Text/Big.bin", WriteLegacyFont(records));
             v3::LoadTextFont("Data/Text/Big.bin");
             std::string cut = WriteLegacyFont({{5, 1, 2, 3, 4, 5, 6, 7}});
             // Cutting the single record to 7 bytes leaves its last field unread.
             cut.resize(7);
             WriteWholeFile("Data/Text/Cut.bin", cut);
             v3::LoadTextFont("Data/Text/Cut.bin");
         },
         [] {
             EXPECT_EQ(fontCharacters[1023].id, 1023);
             EXPECT_EQ(fontCharacters[0].id, 5);
             EXPECT_EQ(fontCharacters[0].srcY, 0x0002 & 0xFF); // its missing byte reads as 0
             EXPECT_EQ(fontCharacters[0].width, 1);
             EXPECT_EQ(fontCharacters[1].id, 0);
         },
         "font records past 1024 are left out"},
    });
}

} // namespace
