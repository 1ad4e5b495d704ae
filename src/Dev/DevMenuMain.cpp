// The menu's main screen: title, the six entries and the storage pools' use.

#include <cstring>

#include "Core/EngineCore.hpp"
#include "Core/GameLink.hpp"
#include "Core/Generation.hpp"
#include "Core/Storage.hpp"
#include "Dev/DevMenuCommon.hpp"
#include "Graphics/DevText.hpp"
#include "Mods/ModLoader.hpp"
#include "Mods/ModServices.hpp"
#include "Scene/SceneInfo.hpp"

#if KOBU_LEGACY
#include "Legacy/World/LegacyWorld.hpp"
#endif

namespace {

#if KOBU_LEGACY
constexpr const char *EngineBanner = "TARSK ENGINE v5U";
#else
constexpr const char *EngineBanner = "TARSK ENGINE v5";
#endif

constexpr const char *MainEntries[6] = {"Resume", "Restart", "Stage Select", "Options", "Mods", "Exit"};
// One label per storage pool, in the order of storagePools.
constexpr const char *PoolLabels[STORAGE_POOL_COUNT] = {"STG", "MUS", "SFX", "STR", "TMP"};

// A text field of the game's title record, drawn even when it fills its field without an end.
template <size_t N>
void DrawTitleField(const char (&field)[N], int32_t x, int32_t y)
{
    // The buffer is one byte longer than the field, so a field that fills all N bytes still prints
    // as N characters.
    char text[N + 1];
    memcpy(text, field, N);
    text[N] = 0;
    DrawDevText(text, x, y, DevTextCenter, DevEntryColor);
}

void DrawMainScreen()
{
    const int32_t cx = DevCenterX();
    const int32_t cy = DevCenterY();

    DrawDevTitlePanel();
    DrawDevText(EngineBanner, cx, cy - 80, DevTextCenter, DevTitleColor);
    DrawDevText("Dev Menu", cx, cy - 72, DevTextCenter, DevTitleColor);
    // While a reload is pending, the warning replaces the build line.
    if (devMenu.reloadPending)
        DrawDevText("Game will restart on resume!", cx, cy - 64, DevTextCenter, DevWarningColor);
    else
        DrawDevText("DX9 - 1.1.1", cx, cy - 64, DevTextCenter, DevEntryColor);
    DrawTitleField(gameTitle.title, cx, cy - 56);
    DrawTitleField(gameTitle.version, cx, cy - 48);

    DrawDevBodyPanel();
    // The six entries sit 10 pixels apart from cy - 24, so the last one, at cy + 26, stays inside
    // the body panel, which ends at cy + 40.
    for (int32_t e = 0; e < 6; ++e)
        DrawDevText(MainEntries[e], cx, cy - 24 + 10 * e, DevTextCenter, DevRowColor(devMenu.selection == e));

    for (int32_t p = 0; p < STORAGE_POOL_COUNT; ++p) {
        // The pool bars start at cy + 56, below the body panel. The five rows run 10 pixels apart.
        const int32_t y = cy + 56 + 10 * p;
        DrawDevText(PoolLabels[p], cx - 64, y, DevTextLeft, DevValueColor);
        // The 128-pixel background bar leaves a 1-pixel border around the fill bar, which is at
        // most 126 by 6.
        DevFillRect(cx - 40, y, 128, 8, DevPanelColor);
        const StoragePool &pool = storagePools[p];
        // For example, size 1000 and usedWords 125 give 125 * 4 / 1000 * 126 = 63, half of the
        // bar. A size of 0 draws no fill.
        const int32_t fill = pool.size ? (int32_t)((double)pool.usedWords * 4.0 / (double)pool.size * 126.0) : 0;
        DevFillRect(cx - 39, y + 1, fill, 6, DevSelectedColor);
    }
}

void ShowStageSelect()
{
#if KOBU_LEGACY
    // In a legacy generation, a player is chosen before the category.
    if (LegacyGenerationRunning()) {
        DevShowScreen(DevMenuPlayerSelect, 0);
        return;
    }
#endif
    DevShowScreen(DevMenuStageCategory, 0);
    // The timer at 1 keeps a direction that is still held from stepping the new screen's selection
    // until 8 frames have passed.
    devMenu.repeatTimer = 1;
}

} // namespace

void DevMenuMain()
{
    DrawMainScreen();

    DevMenuTouchInput(0);
    // All six entries fit on screen, so nothing scrolls and DevMenuFollowScroll is not needed.
    DevMenuMove(6);

    const bool accept = DevAcceptPressed();
    // Back closes the menu only on frames without an accept, so accept takes precedence.
    if (!accept) {
        if (DevBackPressed())
            CloseDevMenu();
        return;
    }

#if KOBU_LEGACY
    // The mod screen's reload moved to another generation: the full reload takes over on resume.
    if (devMenu.selection <= 1 && engineCore.generation != devMenu.generationOnOpen) {
        Legacy::stageState = 1;
        // Forcing 0 sends both Resume and Restart down the Resume path below, which closes the
        // menu.
        devMenu.selection = 0;
    }
#endif

    switch (devMenu.selection) {
        case 0: CloseDevMenu(); break;
        case 1: DevLoadScene(); break;
        case 2: ShowStageSelect(); break;
        case 3:
            DevShowScreen(DevMenuOptions, 0);
            devMenu.repeatTimer = 1;
            break;
        case 4:
            // The mod list is loaded first. When it comes back empty, the main screen stays up.
            LoadMods(1, 0);
            if (!modList.empty())
                DevShowScreen(DevMenuMods, 0);
            devMenu.repeatTimer = 1;
            break;
        case 5: engineRunning = 0; break;
        default: break;
    }
}
