#pragma once
// What the natives of generation 4 share: reading the statement's text and the value addresses the
// interpreter hands them, the check result, and appending a row to a text menu.

#include <cstdint>

namespace Legacy {

// The statement's text when the interpreter passed one in the second place, else null. The
// interpreter passes its text buffer itself, so any other address is a value slot.
const char *NativeText(void *second);

// The 32-bit script value at an argument address; null stays null.
inline int32_t *NativeValue(void *argument) { return (int32_t *)argument; }

// Sets the generation 4 check result.
void SetNativeResult(int32_t value);

// Appends the text as a new row of text menu 0 or 1 with that highlight; nothing for any other
// menu number or a menu whose rows are all used (the text is cut at the menu's character limit).
void AppendNativeMenuRow(int32_t menu, const char *text, uint8_t highlight);

} // namespace Legacy
