#pragma once
// The stage configuration (StageConfig.bin in the stage folder): the load-global-scripts flag,
// palette entries 96-127, the stage's sound effects and its object types with their scripts.
// Generation 3 holds the types before the sound effects, generation 4 the sound effects first
// (names, then paths).

#include <cstdint>

#include "Core/DataFile.hpp"

namespace Legacy {

// The first byte of the current stage's StageConfig.bin (0 when it does not open).
int32_t ReadLoadGlobalScriptsFlag();

// Reads the whole file (flag included) for generation 3 or 4: palette entries 96-127 of the active
// palette, the sound effects into the slots after the global ones, the type names from firstType
// on, and the scripts (compiled one by one, or the stage bytecode when it opens and text scripts are
// off). Types past 255 and sound effects reaching slot 255 are refused with a warning. False when a
// script error stopped it. The number of stage types named goes to typeCount.
bool ReadStageConfig(bool v3, int32_t firstType, int32_t *typeCount);

// True when the stage's bytecode file (generation 3: "Data/Scripts/ByteCode/<folder>.bin",
// generation 4: "Bytecode/<folder>.bin") will be used: it opens and text scripts are off.
bool UsesStageBytecode(bool v3);

// True when a script compile has switched the engine to the script-error screen.
bool ScriptErrorRaised();

} // namespace Legacy
