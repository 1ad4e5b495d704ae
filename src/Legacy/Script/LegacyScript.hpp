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
void ClearScriptData();
} // namespace v3

namespace v4 {
void ClearScriptData();
} // namespace v4

} // namespace Legacy
