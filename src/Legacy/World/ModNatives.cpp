/*
 * Implements the mod and file natives over the shared mod list. Each argument is read through
 * NativeValue or NativeText, and a native does nothing when a needed argument is null. Mod indexes
 * pass through ModAt, which rejects anything outside the list. The four text getters share one
 * helper that picks the string by member pointer. The two natives that change the list hold
 * modLookupLock exclusively while they write.
 */
#include "Legacy/World/ModNatives.hpp"

#include <mutex>
#include <string>

#include "Core/DataFile.hpp"
#include "Core/EngineCore.hpp"
#include "Dev/DevMenu.hpp"
#include "Legacy/World/NativeArguments.hpp"
#include "Mods/ModServices.hpp"
#include "Mods/ReloadEngine.hpp"

namespace Legacy {

namespace {

// The mod at a script index, or null when the index is not below the mod count.
ModEntry *ModAt(const int32_t *index)
{
    // The cast turns negative indexes into huge ones: -1 becomes 4294967295 and fails the same
    // single comparison as an index past the end.
    if (!index || (uint32_t)*index >= modList.size())
        return nullptr;
    return &modList[(uint32_t)*index];
}

// All three arguments must be present and the mod must exist, or no row is added.
void AppendModText(void *first, void *second, void *third, std::string ModEntry::*field)
{
    const int32_t *menu = NativeValue(first);
    const int32_t *highlight = NativeValue(second);
    const ModEntry *mod = ModAt(NativeValue(third));
    if (!menu || !highlight || !mod)
        return;
    // The highlight is cut to its low byte, so 257 gives 1.
    AppendNativeMenuRow(*menu, (mod->*field).c_str(), (uint8_t)*highlight);
}

} // namespace

void NativeFileExists(void *, void *second, void *, void *)
{
    const char *path = NativeText(second);
    if (!path)
        return;
    // The result is cleared only once a text is known, so a call without a text leaves the
    // previous check result as it was. Opening and then closing the file is the whole test.
    SetNativeResult(0);
    OpenFileState file = {};
    if (OpenFile(&file, path, FileModeRead)) {
        CloseFile(&file);
        SetNativeResult(1);
    }
}

void NativeOpenModMenu(void *, void *, void *, void *)
{
    OpenDevMenu();
    // The screen is set after the menu opens, so the mod manager is the screen shown.
    devMenu.screen = DevMenuMods;
}

void NativeGetModCount(void *, void *, void *, void *) { SetNativeResult((int32_t)modList.size()); }

void NativeGetModName(void *first, void *second, void *third, void *)
{
    AppendModText(first, second, third, &ModEntry::name);
}

void NativeGetModDescription(void *first, void *second, void *third, void *)
{
    AppendModText(first, second, third, &ModEntry::description);
}

void NativeGetModAuthor(void *first, void *second, void *third, void *)
{
    AppendModText(first, second, third, &ModEntry::author);
}

void NativeGetModVersion(void *first, void *second, void *third, void *)
{
    AppendModText(first, second, third, &ModEntry::version);
}

void NativeGetModActive(void *first, void *, void *, void *)
{
    // The result is cleared first, so a missing or out-of-range index reports 0.
    SetNativeResult(0);
    if (const ModEntry *mod = ModAt(NativeValue(first)))
        SetNativeResult(mod->active ? 1 : 0);
}

void NativeSetModActive(void *first, void *second, void *, void *)
{
    ModEntry *mod = ModAt(NativeValue(first));
    const int32_t *value = NativeValue(second);
    if (!mod || !value)
        return;
    std::unique_lock lock(modLookupLock);
    mod->active = *value != 0;
}

void NativeMoveMod(void *first, void *second, void *, void *)
{
    const int32_t *index = NativeValue(first);
    const int32_t *up = NativeValue(second);
    if (!index || !up)
        return;
    // The index is widened to 64 bits so that stepping past INT32_MIN or INT32_MAX cannot overflow
    // before the range check.
    const int64_t from = *index;
    const int64_t to = *up ? from - 1 : from + 1;
    const int64_t count = (int64_t)modList.size();
    // With three mods, index 0 moving up gives to = -1 and index 2 moving down gives to = 3. Both
    // are refused, so the list never wraps at its ends.
    if (from < 0 || to < 0 || from >= count || to >= count)
        return;
    std::unique_lock lock(modLookupLock);
    modList.Swap((size_t)from, (size_t)to);
}

void NativeRefreshEngine(void *, void *, void *, void *)
{
    // Legacy engine state 0 is the developer menu.
    if (engineCore.legacyState != 0) {
        OpenDevMenu();
        devMenu.reloadPending = 1;
    }
    // The reload runs in every state; only the menu step depends on the legacy state.
    ReloadEngine();
}

} // namespace Legacy
