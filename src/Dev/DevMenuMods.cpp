// The mod manager: every mod with its switch; confirm, start, left or right toggle the highlighted
// mod, moving with C held carries it through the list, back saves the list and applies it.

#include <mutex>

#include "Core/EngineCore.hpp"
#include "Dev/DevMenuCommon.hpp"
#include "Graphics/DevText.hpp"
#include "Input/Controllers.hpp"
#include "Mods/ModLoader.hpp"
#include "Mods/ModServices.hpp"
#include "Mods/ModStatus.hpp"
#include "Mods/ReloadEngine.hpp"

namespace {

void DrawModRows(int32_t count)
{
    const int32_t cx = DevCenterX();
    const int32_t y = DevCenterY() - 28;
    for (int32_t k = 0; k < DevListRows && devMenu.scroll + k < count; ++k) {
        const int32_t row = devMenu.scroll + k;
        if (row < 0)
            continue;
        const ModEntry &mod = modList[(size_t)row];
        const uint32_t colour = DevRowColor(row == devMenu.selection);
        DrawDevText(mod.name.c_str(), cx - 96, y + 8 * k, DevTextLeft, colour);
        DrawDevText(mod.active ? "Y" : "N", cx + 96, y + 8 * k, DevTextRight, colour);
    }
}

void SwapMods(int32_t a, int32_t b)
{
    std::unique_lock lock(modLookupLock);
    modList.Swap((size_t)a, (size_t)b);
}

// Saves the list; after a change draws the notice and runs the short reload.
void LeaveModScreen()
{
    DevShowScreen(DevMenuMain, 4);
#if KOBU_LEGACY
    // No mod is switched off for a generation mismatch while the list is saved.
    engineCore.generation = 0;
#endif
    SaveMods();
    if (!devMenu.reloadPending) {
#if KOBU_LEGACY
        engineCore.generation = devMenu.generationOnOpen;
#endif
        return;
    }
    DrawDevText("Reloading mods...", DevCenterX(), DevCenterY() - 56, DevTextCenter, DevWarningColor);
    PresentModScreen();
    ReloadEngine();
}

} // namespace

void DevMenuMods()
{
    const int32_t count = (int32_t)modList.size();
    DrawDevScreenFrame("MANAGE MODS");
    DrawModRows(count);

    DevMenuTouchInput(0);
    const int32_t before = devMenu.selection;
    DevMenuMoveList(count);
    const int32_t after = devMenu.selection;
    const bool listed = before >= 0 && before < count && after >= 0 && after < count;

    const ControllerState &pad = controllers[0];
    if (DevAcceptPressed() || pad.keyLeft.press || pad.keyRight.press) {
        if (!listed)
            return;
        ModEntry &mod = modList[(size_t)after];
        SetModActive(&mod, !mod.active);
        devMenu.reloadPending = 1;
    }
    else if (pad.keyC.down) {
        if (!listed)
            return;
        SwapMods(before, after);
        devMenu.reloadPending = 1;
    }
    else if (DevBackPressed()) {
        LeaveModScreen();
    }
}
