#pragma once
// An engine string's characters as plain text, each 16-bit character cut to its low byte.

#include <string>

#include "KOBU/Types.hpp"

inline std::string Text(const EngineString &string)
{
    std::string text;
    for (uint16_t i = 0; i < string.length; ++i)
        text.push_back((char)string.chars[i]);
    return text;
}
