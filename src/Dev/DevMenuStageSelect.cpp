// The stage select: a category of the scene list, then one of its scenes (legacy games choose a
// player first). Rows that do not exist are neither drawn, highlighted nor chosen.

#include <cstring>

#include "Core/EngineCore.hpp"
#include "Core/GameConfig.hpp"
#include "Core/Generation.hpp"
#include "Dev/DevMenuCommon.hpp"
#include "Graphics/DevText.hpp"
#include "Scene/SceneInfo.hpp"

#if KOBU_LEGACY
#include "Legacy/World/LegacyGameConfig.hpp"
#include "Legacy/World/LegacyWorld.hpp"
#include "Legacy/World/Objects.hpp"
#include "Legacy/World/StageLoop.hpp"
#endif

namespace {

// Every name shown here lives in a 32-byte field that a mod may have filled to the end.
constexpr size_t NameField = 32;

// Categories SceneInfo lists that the category array really holds.
int32_t CategoryCount()
{
    // With no category array, nothing is listed.
    if (!sceneInfo.listCategory)
        return 0;
    int32_t count = sceneInfo.categoryCount;
    // The count can only be checked when the pointer is the engine's own sceneCategories vector.
    // There, 12 claimed categories with 10 held give 10. Any other array's count is used as given.
    if (sceneInfo.listCategory == sceneCategories.data() && count > (int32_t)sceneCategories.size())
        count = (int32_t)sceneCategories.size();
    return count;
}

// The chosen category's scenes that the scene list really holds.
int32_t SceneCount(const SceneListCategory &category)
{
    if (!sceneInfo.listData)
        return 0;
    int32_t count = category.sceneCount;
    if (sceneInfo.listData == sceneList.data()) {
        // Room is what the vector holds from the category's first scene. With 40 scenes and offset
        // 36, room is 4, so a claimed 6 becomes 4. An offset past the end gives 0.
        const int32_t room = (int32_t)sceneList.size() - category.sceneOffsetStart;
        if (count > room)
            count = room > 0 ? room : 0;
    }
    return count;
}

const SceneListCategory *ChosenCategory()
{
    // A chosen category at or beyond the count yields null, so the scene screen then draws nothing
    // and accepts nothing.
    if (devMenu.chosenCategory >= CategoryCount())
        return nullptr;
    return &sceneInfo.listCategory[devMenu.chosenCategory];
}

// Names of the visible rows scroll to scroll + 7 that exist, from cy - 28, 8 pixels apart.
template <typename NameOf>
void DrawRows(int32_t count, int32_t x, int32_t align, NameOf nameOf)
{
    const int32_t y = DevCenterY() - 28;
    // The loop stops at count as well as after 8 rows, so a short list draws only the rows it has.
    for (int32_t k = 0; k < DevListRows && devMenu.scroll + k < count; ++k) {
        const int32_t row = devMenu.scroll + k;
        if (row < 0)
            continue;
        const char *field = nameOf(row);
        char name[NameField + 1] = {};
        // strnlen stops at 32 bytes and the buffer is zero-filled with one extra byte, so a name
        // that fills its whole field still ends.
        memcpy(name, field, strnlen(field, NameField));
        DrawDevText(name, x, y + 8 * k, align, DevRowColor(row == devMenu.selection));
    }
}

// With count 0, DevMenuMove leaves the selection at 0, which fails this check, so empty lists
// accept nothing.
bool SelectionValid(int32_t count) { return devMenu.selection >= 0 && devMenu.selection < count; }

} // namespace

void DevMenuStageCategory()
{
    const int32_t count = CategoryCount();
    DrawDevScreenFrame("SELECT STAGE CATEGORY");
    DrawRows(count, DevCenterX() - 64, DevTextLeft, [](int32_t row) { return sceneInfo.listCategory[row].name; });

    DevMenuTouchInput(0);
    DevMenuMoveList(count);

    if (DevAcceptPressed()) {
        // A category is entered only when it has at least one scene, so the scene screen never
        // opens on an empty list.
        if (SelectionValid(count) && SceneCount(sceneInfo.listCategory[devMenu.selection]) > 0) {
            // This index is what ChosenCategory reads on the next screen.
            devMenu.chosenCategory = (uint8_t)devMenu.selection;
            DevShowScreen(DevMenuStageScene, 0);
        }
    }
    else if (DevBackPressed()) {
        devMenu.chosenCategory = 0;
#if KOBU_LEGACY
        // Back in a legacy generation returns to the player list, the same path ShowStageSelect
        // takes forward.
        if (LegacyGenerationRunning()) {
            DevShowScreen(DevMenuPlayerSelect, 0);
            return;
        }
#endif
        // Selection 2 puts the highlight back on "Stage Select".
        DevShowScreen(DevMenuMain, 2);
    }
}

void DevMenuStageScene()
{
    const SceneListCategory *category = ChosenCategory();
    const int32_t count = category ? SceneCount(*category) : 0;
    DrawDevScreenFrame("SELECT STAGE SCENE");
    if (category) {
        const int32_t first = category->sceneOffsetStart;
        // Row k shows scene first + k, so the list is indexed from the category's first scene.
        DrawRows(count, DevCenterX() + 96, DevTextRight,
                 [first](int32_t row) { return sceneInfo.listData[first + row].name; });
    }

    DevMenuTouchInput(0);
    DevMenuMoveList(count);

    if (DevAcceptPressed()) {
        if (!category || !SelectionValid(count))
            return;
        sceneInfo.activeCategory = devMenu.chosenCategory;
        // listPos is the index across the whole scene list: offset 36 plus selection 2 gives 38.
        sceneInfo.listPos = (uint16_t)(category->sceneOffsetStart + devMenu.selection);
#if KOBU_LEGACY
        if (LegacyGenerationRunning()) {
            // Of the two accept buttons, confirm sets debugMode to 1 and start alone sets it to 0.
            Legacy::debugMode = DevConfirmPressed() ? 1 : 0;
            // Generation 3 takes the chosen player through its own position variable; any other
            // generation uses the v4 one.
            if (engineCore.generation == 3)
                Legacy::v3::playerListPos = devMenu.chosenPlayer;
            else
                Legacy::v4::playerListPos = devMenu.chosenPlayer;
        }
#endif
        DevLoadScene();
    }
    else if (DevBackPressed()) {
        devMenu.chosenCategory = 0;
        // Back returns to the category list with selection 0 and the chosen category cleared.
        DevShowScreen(DevMenuStageCategory, 0);
    }
}

#if KOBU_LEGACY
void DevMenuPlayerSelect()
{
    // The count is held to 0 to PLAYER_NAME_MAX, so DrawRows never reads past playerNames.
    int32_t count = Legacy::playerNameCount;
    if (count < 0)
        count = 0;
    if (count > Legacy::PLAYER_NAME_MAX)
        count = Legacy::PLAYER_NAME_MAX;
    DrawDevScreenFrame("SELECT PLAYER");
    // DrawRows reads at most NameField bytes per name, so the player-name size must match it.
    static_assert(Legacy::PLAYER_NAME_SIZE == NameField);
    DrawRows(count, DevCenterX() - 64, DevTextLeft, [](int32_t row) { return (const char *)Legacy::playerNames[row]; });

    DevMenuTouchInput(0);
    DevMenuMoveList(count);

    if (DevAcceptPressed()) {
        if (!SelectionValid(count))
            return;
        // The chosen player is kept until the scene screen's accept writes it into the legacy
        // player position.
        devMenu.chosenPlayer = devMenu.selection;
        // The timer at 1 stops a held direction from moving the category selection at once.
        devMenu.repeatTimer = 1;
        DevShowScreen(DevMenuStageCategory, 0);
    }
    else if (DevBackPressed()) {
        devMenu.chosenPlayer = 0;
        // Back clears the chosen player and returns to the main screen with "Stage Select"
        // highlighted.
        DevShowScreen(DevMenuMain, 2);
    }
}
#endif
