#pragma once
// Small text routines of the legacy script code: number texts, decimal digits, the name
// comparison and the token search.

#include <cstdint>

namespace Legacy {

// Converts a number text: an optional sign, then decimal digits or a 0x / 0b / 0o prefix and digits
// of that base. Each digit is weighted by the number of characters after it; the arithmetic wraps.
// False at the first character that is not a digit of the base (out keeps what the digits before
// it added, unsigned), or when the first character is neither a sign nor a digit (out 0). A sign or
// a prefix with no digits is true with 0.
bool ParseIntegerText(const char *text, int32_t &out);

// Appends the decimal digits of value (a '-' first for a negative value) to the text in place.
void AppendDecimalText(char *text, int32_t value);

// The legacy name comparison: a and b match up to b's end, its terminator included, where two
// characters match when equal or exactly 32 apart (as signed bytes). So letter case is ignored, and
// a first text that goes on with a blank after b ends still matches. A first text that ends before
// b does never matches.
bool NamesEqual(const char *a, const char *b);

// Index of the n-th (n taken modulo 256, from 1) occurrence of token in text, exact and overlapping;
// an empty token occurs at every index. -1 for an empty text, or when there are fewer occurrences.
int32_t FindStringToken(const char *text, const char *token, int32_t n);

// True when text begins with prefix, letter case counting (the first occurrence is at index 0).
inline bool TextBegins(const char *text, const char *prefix)
{
    if (!*text)
        return false;
    while (*prefix) {
        if (*text++ != *prefix++)
            return false;
    }
    return true;
}

} // namespace Legacy
