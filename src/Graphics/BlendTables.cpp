#include "Graphics/BlendTables.hpp"

void GenerateBlendTables() {}
