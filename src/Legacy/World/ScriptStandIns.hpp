#pragma once
// Stand-in for the script text helpers, which are not in the engine yet: the act-layout loader reads
// the act number with the scripts' integer parser. The script helpers replace this file.

#include <cstdint>

namespace Legacy {

// out := the integer the text holds; false (out keeping what the digits before the first wrong
// character gave) when it is not one. The stand-in reads an optional sign and decimal digits only.
bool ParseIntegerText(const char *text, int32_t *out);

} // namespace Legacy
