// Stand-ins for the two script interpreters until they land: a script run does nothing.

#include "Legacy/Script/LegacyScript.hpp"

namespace Legacy {

void v3::ProcessScript(int32_t, int32_t, uint8_t) {}
void v4::ProcessScript(int32_t, int32_t, uint8_t) {}

} // namespace Legacy
