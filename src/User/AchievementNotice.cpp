// The achievement notice: a box at the bottom right of the screen with the header text over the
// name of the achievement just unlocked, shown for 180 frames counted from its first drawing.

#include <cstring>

#include "Core/EngineStrings.hpp"
#include "Core/GameLink.hpp"
#include "Graphics/Polygons.hpp"
#include "Graphics/Rectangles.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/SpriteAnimation.hpp"
#include "Graphics/SpriteDraw.hpp"
#include "KOBU/SceneList.hpp"
#include "Scene/SceneInfo.hpp"
#include "User/Achievements.hpp"

// Read anew on each BuildNoticeStrings call; InitAchievementNoticeText restores the default.
std::string achievementNoticeHeader = "Achievement!";

namespace {

constexpr int32_t NoticeFrames = 180;
constexpr int32_t NoticeHeight = 40;
// Passed whole to DrawRect and split into its three bytes for DrawFace.
constexpr uint32_t NoticeColour = 0xFF107C;

// Shared state: ProcessAchievements takes entries from the queue and times them, and
// DrawAchievements draws them and marks them drawn.
struct AchievementNotice {
    int32_t enabled;  // for this scene
    int32_t showing;
    // A new achievement is taken only while this is 0.
    int32_t currentID; // 0: none
    int32_t timer;
    int32_t drawn; // drawn since it was taken from the queue
    EngineString header;
    EngineString name;
    // Scratch strings: pool blocks need owner variables that outlive the call.
    EngineString fetched;
    EngineString measured;
    uint16_t headerFont = SPRITE_ANIMATION_NONE;
    uint16_t nameFont = SPRITE_ANIMATION_NONE;
    Animator headerAnimator;
    Animator nameAnimator;
    // Measured once, when an achievement is taken from the queue. Example: header 100 and name 140
    // give boxWidth 156 and textOffset 20.
    int32_t headerWidth;
    int32_t nameWidth;
    int32_t boxWidth;
    int32_t textOffset;
};

AchievementNotice notice;

bool ServiceEnabled()
{
    return achievements && achievements->CheckAchievementsEnabled();
}

// The comparison is bounded by the size of the folder field, so an unterminated folder name is
// never read past its end.
bool NoticeFolder(const char *folder)
{
    return strncmp(folder, "Logos", sizeof(SceneListEntry::folder)) == 0 ||
           strncmp(folder, "Title", sizeof(SceneListEntry::folder)) == 0;
}

// Builds both strings for the current achievement.
void BuildNoticeStrings()
{
    // Rebuilt on every draw as well. The service fills the scratch string, which is then copied
    // into name.
    InitString(&notice.header, achievementNoticeHeader.c_str(), 0);
    InitString(&notice.fetched, nullptr, 0);
    achievements->GetAchievementName(&notice.fetched, notice.currentID);
    CopyString(&notice.name, &notice.fetched);
}

// The width of a line in its font: the text mapped to the font's frames first, as drawing does.
int32_t LineWidth(uint16_t font, const EngineString &text)
{
    // The mapping to font frames is applied to the scratch copy, leaving header and name as they
    // were built.
    CopyString(&notice.measured, &text);
    SetSpriteString(font, 0, &notice.measured);
    return GetStringWidth(font, 0, &notice.measured, 0, 0, 0);
}

} // namespace

void InitAchievementNoticeText()
{
    achievementNoticeHeader = "Achievement!";
    notice.enabled = 0;
    notice.showing = 0;
    notice.currentID = 0;
    notice.timer = 0;
    notice.drawn = 0;
}

void LoadAchievementAssets()
{
    if (!ServiceEnabled())
        return;
    if (!achievements->CheckAchievementPopupsEnabled()) {
        notice.enabled = 0;
        return;
    }
    // A notice still showing from the previous scene restarts its full time.
    if (notice.currentID)
        notice.timer = NoticeFrames;
    MergeSaveFolderAchievements();
    const SceneListEntry *entry = sceneInfo.listData ? &sceneInfo.listData[sceneInfo.listPos] : nullptr;
    // Logo and title scenes show no notice, even with popups enabled.
    if (entry && NoticeFolder(entry->folder)) {
        notice.enabled = 0;
        return;
    }
    notice.enabled = 1;
    // The same font is loaded twice into two handles, one per line, each with its own animator.
    notice.headerFont = LoadSpriteAnimation("UI/SmallFont.bin", SCOPE_STAGE);
    SetSpriteAnimation(notice.headerFont, 0, &notice.headerAnimator, 1, 0);
    notice.nameFont = LoadSpriteAnimation("UI/SmallFont.bin", SCOPE_STAGE);
    SetSpriteAnimation(notice.nameFont, 0, &notice.nameAnimator, 1, 0);
}

void ProcessAchievements()
{
    if (!ServiceEnabled() || !notice.enabled)
        return;
    if (!notice.currentID) {
        notice.currentID = achievements->GetNextAchievementID();
        if (notice.currentID) {
            notice.showing = 1;
            notice.timer = NoticeFrames;
            notice.drawn = 0;
            // The ID is removed from the queue once taken, so each achievement is shown once.
            achievements->PopAchievementID();
            BuildNoticeStrings();
            // Language 5 uses a fixed 13 pixels per character instead of measuring the line.
            if (platformSettings.language == 5) {
                notice.headerWidth = notice.header.length * 13;
                notice.nameWidth = notice.name.length * 13;
            }
            else {
                notice.headerWidth = LineWidth(notice.headerFont, notice.header);
                notice.nameWidth = LineWidth(notice.nameFont, notice.name);
            }
            const bool nameWider = notice.nameWidth > notice.headerWidth;
            notice.boxWidth = (nameWider ? notice.nameWidth : notice.headerWidth) + 16;
            notice.textOffset = nameWider ? 20 : 0;
        }
    }
    // The countdown runs only after the first drawing; when it reaches 0, the notice is cleared.
    if (notice.drawn && --notice.timer <= 0) {
        notice.currentID = 0;
        notice.showing = 0;
    }
}

void DrawAchievements()
{
    if (!ServiceEnabled() || !notice.enabled || !notice.showing || !notice.currentID)
        return;
    BuildNoticeStrings();

    const int32_t width = currentScreen->size.x;
    const int32_t height = currentScreen->size.y;
    // With the example widths, the box starts at width − 136 and is 136 wide. The triangle reaches
    // 40 further left.
    const int32_t x = width - notice.boxWidth + notice.textOffset;
    DrawRect(x, height - NoticeHeight, notice.boxWidth - notice.textOffset, NoticeHeight, NoticeColour, 16, 0, 1);
    // Coordinates are 16.16 fixed point, hence the shifts by 16.
    Vector2 corner[3] = {{(x - NoticeHeight) << 16, height << 16},
                         {x << 16, (height - NoticeHeight) << 16},
                         {x << 16, height << 16}};
    DrawFace(corner, 3, (NoticeColour >> 16) & 0xFF, (NoticeColour >> 8) & 0xFF, NoticeColour & 0xFF, 16, 0);

    Vector2 headerPosition = {(width - 8) << 16, (height - 30) << 16};
    SetSpriteString(notice.headerFont, 0, &notice.header);
    DrawText(&notice.headerAnimator, &headerPosition, &notice.header, 0, notice.header.length, 2, 0, 0, nullptr, 1);
    Vector2 namePosition = {(width - 8) << 16, (height - 2) << 16};
    SetSpriteString(notice.nameFont, 0, &notice.name);
    DrawText(&notice.nameAnimator, &namePosition, &notice.name, 0, notice.name.length, 2, 0, 0, nullptr, 1);
    // Starts the countdown in ProcessAchievements.
    notice.drawn = 1;
}
