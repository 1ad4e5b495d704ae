#pragma once
// The numbered callbacks legacy scripts raise to report game events: each logs a line, and a few set
// script globals or send the game back to a stage.

#include <cstdint>

namespace Legacy {

namespace v3 {
// The values come from the globals "game.callbackParam0" to "game.callbackParam2" (0 for one the game
// does not declare).
void EngineCallback(int32_t id);
} // namespace v3

namespace v4 {
// Nothing when id or p0 is null; a null p1 or p2 reads 0.
void NotifyCallback(int32_t *id, int32_t *p0, int32_t *p1, int32_t *p2);
} // namespace v4

} // namespace Legacy
