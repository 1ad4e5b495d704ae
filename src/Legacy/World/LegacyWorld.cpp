#include "Legacy/World/LegacyWorld.hpp"

namespace Legacy {

char stageFolder[16];
int32_t stageState = 0;

void v3::ResetStage() {}
void v4::ResetStage() {}

// The stage loops arrive with the legacy world; a frame does nothing until then.
void v3::ProcessStage() {}
void v4::ProcessStage() {}

} // namespace Legacy
