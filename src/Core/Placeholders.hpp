#pragma once
// Stand-ins for function-table slots whose operations are not in the engine yet. Each one logs
// "<Name> is not available yet" the first time it is called and returns a neutral value (zero,
// null, false or nothing), so game logic built against the full tables still links and runs.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "KOBU/ScreenBuffer.hpp"
#include "Graphics/Screens.hpp"

// A slot name usable as a template argument.
template <size_t N>
struct SlotName {
    char text[N];
    constexpr SlotName(const char (&name)[N]) { std::copy_n(name, N, text); }
};

// Logs the line for name unless *reported is set, then sets it.
void ReportUnavailable(const char *name, int32_t *reported);

template <typename Function, SlotName Name>
struct Placeholder;

template <SlotName Name, typename Result, typename... Arguments>
struct Placeholder<Result (*)(Arguments...), Name> {
    static Result Call(Arguments...)
    {
        static int32_t reported = 0;
        ReportUnavailable(Name.text, &reported);
        if constexpr (!std::is_void_v<Result>)
            return Result{};
    }
};

template <SlotName Name, typename Result, typename... Arguments>
struct Placeholder<Result (*)(Arguments..., ...), Name> {
    static Result Call(Arguments..., ...)
    {
        static int32_t reported = 0;
        ReportUnavailable(Name.text, &reported);
        if constexpr (!std::is_void_v<Result>)
            return Result{};
    }
};

// The stand-in for a slot of function type Function named Name.
template <typename Function, SlotName Name>
inline constexpr Function PlaceholderFor = &Placeholder<Function, Name>::Call;
