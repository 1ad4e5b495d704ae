#include "Legacy/World/LegacyWorld.hpp"

namespace Legacy {

char stageFolder[16];

void BuildTrigTables() {}
void GenerateBlendTables() {}

void v3::LoadGameConfig(const char *) {}
void v3::ResetStage() {}
void v4::LoadGameConfig(const char *) {}
void v4::ResetStage() {}

} // namespace Legacy
