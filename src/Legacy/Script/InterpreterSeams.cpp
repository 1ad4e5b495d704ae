// STAND-INS; see InterpreterSeams.hpp. Each block goes when its owner lands.

#include "Legacy/Script/InterpreterSeams.hpp"

#include "Legacy/Script/LegacyScript.hpp"

namespace Legacy {

// ---- Generation 4 interpreter: a script run does nothing ----
void v4::ProcessScript(int32_t, int32_t, uint8_t) {}

} // namespace Legacy
