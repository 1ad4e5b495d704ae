// Stand-in for the generation 4 interpreter until it lands: a script run does nothing.

#include "Legacy/Script/LegacyScript.hpp"

namespace Legacy {

void v4::ProcessScript(int32_t, int32_t, uint8_t) {}

} // namespace Legacy
