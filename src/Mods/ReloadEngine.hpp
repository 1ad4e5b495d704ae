#pragma once
// The short engine reload that follows a change of the mod list while the developer menu shows.

// Re-reads what decides the generation and the game configuration for the current mod list and
// leaves the engine in the developer menu of whichever generation now runs. The full reload
// (libraries, game logic, scene) follows when the menu closes with devMenu.reloadPending set.
void ReloadEngine();
