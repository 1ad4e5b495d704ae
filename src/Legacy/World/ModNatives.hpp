#pragma once
// The natives through which generation 4 scripts list, switch and reorder mods, open the mod
// manager, reload the engine for a changed mod list and test for data files. Arguments as
// NativeFunction describes; a result for the script goes into the check result.

namespace Legacy {

// Text: check result 1 when the data-file layer opens the path for reading, else 0.
void NativeFileExists(void *first, void *second, void *third, void *fourth);
// Opens the developer menu on its mod manager.
void NativeOpenModMenu(void *first, void *second, void *third, void *fourth);
// Check result: the number of mods, active or not.
void NativeGetModCount(void *first, void *second, void *third, void *fourth);
// (menu, highlight, index): the mod's text as a new row of the menu, the highlight's low byte
// as the row's highlight.
void NativeGetModName(void *first, void *second, void *third, void *fourth);
void NativeGetModDescription(void *first, void *second, void *third, void *fourth);
void NativeGetModAuthor(void *first, void *second, void *third, void *fourth);
void NativeGetModVersion(void *first, void *second, void *third, void *fourth);
// (index): check result 0, or the mod's active flag for an index below the count.
void NativeGetModActive(void *first, void *second, void *third, void *fourth);
// (index, value): the active flag := value not 0. The list is neither saved nor reloaded.
void NativeSetModActive(void *first, void *second, void *third, void *fourth);
// (index, up): swaps the mod with the one before it (up not 0) or after it; nothing past either end.
void NativeMoveMod(void *first, void *second, void *third, void *fourth);
// Runs the engine reload for the current mod list. Called while the game runs, it first opens the
// developer menu (saving the game's state for resume) and marks the full reload pending, as the
// mod manager does.
void NativeRefreshEngine(void *first, void *second, void *third, void *fourth);

} // namespace Legacy
