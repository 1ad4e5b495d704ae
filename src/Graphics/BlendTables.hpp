#pragma once
// The blend and subtract tables of the blended inks.

void GenerateBlendTables();
