#pragma once
// The native functions generation 4 scripts call by number. The configuration reader registers
// them by name: a script global of the same name, when the game declares one, then holds the number.

#include <cstdint>

namespace Legacy {

constexpr int32_t NATIVE_FUNCTION_MAX = 48;

// What the interpreter hands a native: four addresses of 32-bit script values, except that the
// second is the interpreter's text buffer when the statement carried a text (NativeText tells).
// Natives called from elsewhere may get null addresses and check them.
typedef void (*NativeFunction)(void *first, void *second, void *third, void *fourth);

extern NativeFunction nativeFunctions[NATIVE_FUNCTION_MAX];
extern int32_t nativeFunctionCount;

// Sets the global variable of that name (when declared) to the next number and puts the function
// in that slot; nothing once all 48 slots are used.
void RegisterNativeFunction(const char *name, NativeFunction function);

// Empties the registry and registers the engine's 36 natives in their fixed order.
void RegisterNativeFunctions();

} // namespace Legacy
