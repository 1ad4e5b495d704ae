#pragma once
// The legacy world (generations 3 and 4).

#include <cstdint>

namespace Legacy {

// Stage folder of the last legacy stage load; a first character of 0 makes the next load read the
// whole stage.
extern char stageFolder[16];

void BuildTrigTables();
void GenerateBlendTables();

namespace v3 {
void LoadGameConfig(const char *path);
void ResetStage();
} // namespace v3

namespace v4 {
void LoadGameConfig(const char *path);
void ResetStage();
} // namespace v4

} // namespace Legacy
