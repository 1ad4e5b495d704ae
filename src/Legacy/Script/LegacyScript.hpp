#pragma once
// The legacy script state (generations 3 and 4).

#include <cstdint>

namespace Legacy {

// Script values the engine sets: "engine.deviceType", "Engine.Language" / "engine.language".
extern int32_t deviceType;
extern int32_t language;

namespace v3 {
// "Engine.PlatformID".
extern int32_t platformID;
// "KeyPress.AnyStart": 1 when the last input step saw a first-frame press of A, B, C, X, Y, Z,
// start or select on controller 0.
extern int32_t keyPressAnyStart;
void ClearScriptData();
} // namespace v3

namespace v4 {
void ClearScriptData();
} // namespace v4

} // namespace Legacy
