#pragma once
// The object class registry.

#include "Core/Hash.hpp"

// Empties every one of the 1024 class records: no hash, no callbacks, no static pointer, no sizes.
void ResetObjectClasses();

// Appends to the global class list the registry position of every registered class whose name hash
// is hash, in registry order.
void AppendGlobalClasses(const HashMD5 &hash);
