#pragma once
// The native functions generation 4 scripts call by number. The configuration reader registers
// them by name: a script global of the same name, when the game declares one, then holds the number.

#include <cstdint>

namespace Legacy {

constexpr int32_t NATIVE_FUNCTION_MAX = 48;

// What the interpreter hands a native: up to four arguments, each the address of a 32-bit script
// value, except that the second may be a text; places the call does not fill are null.
typedef void (*NativeFunction)(void *first, void *second, void *third, void *fourth);

extern NativeFunction nativeFunctions[NATIVE_FUNCTION_MAX];
extern int32_t nativeFunctionCount;

// Sets the global variable of that name (when declared) to the next number and puts the function
// in that slot; nothing once all 48 slots are used.
void RegisterNativeFunction(const char *name, NativeFunction function);

// Empties the registry and registers the engine's 36 natives in their fixed order.
void RegisterNativeFunctions();

} // namespace Legacy
