/*
 * Small routines for script text that keep no state and work on null-terminated char arrays.
 * ParseIntegerText picks a base from an optional prefix and adds up digits in wrapping unsigned
 * arithmetic. AppendDecimalText writes a signed value in decimal after the existing text.
 * NamesEqual compares names without regard to case, and FindStringToken finds the n-th match of a
 * token, with overlapping matches allowed.
 */
#include "Legacy/Script/ScriptText.hpp"

#include <cstring>

namespace Legacy {

namespace {

// Value of c as a digit of base, or -1.
inline int32_t DigitValue(char c, int32_t base)
{
    // Hex letters map to 10–15 in either case. A digit that is not below the base is rejected: '9'
    // in base 8 gives -1. Any other character stays at -1.
    int32_t value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

// Repeated uint32_t multiplication, so overflow wraps modulo 2^32; an exponent of 0 or less gives
// 1.
uint32_t PowerWrapped(uint32_t base, int32_t exponent)
{
    uint32_t result = 1;
    while (exponent-- > 0)
        result *= base;
    return result;
}

} // namespace

bool ParseIntegerText(const char *text, int32_t &out)
{
    out = 0;
    const char first = text[0];
    // Text must not be null; an empty text fails here with out 0.
    if (first != '+' && first != '-' && !(first >= '0' && first <= '9'))
        return false;

    const char *p = text;
    const bool negative = first == '-';
    if (first == '+' || first == '-')
        ++p;

    uint32_t base = 10;
    // A prefix is only read after a leading '0'. So "0" alone and "07" stay decimal and give 0 and
    // 7.
    if (p[0] == '0') {
        switch (p[1]) {
            case 'x': case 'X': base = 16; p += 2; break;
            case 'b': case 'B': base = 2; p += 2; break;
            case 'o': case 'O': base = 8; p += 2; break;
            default: break;
        }
    }

    // Horner's rule gives every digit the weight of the characters after it; at a stray character
    // the digits before it still carry the weight of the whole rest of the text.
    uint32_t value = 0;
    for (; *p; ++p) {
        const int32_t digit = DigitValue(*p, (int32_t)base);
        if (digit < 0) {
            // The sign is not applied on this path. For "12z4", value is 12 at 'z' and
            // strlen("z4") is 2, so out is 12*10^2 = 1200 and the call returns false.
            out = (int32_t)(value * PowerWrapped(base, (int32_t)strlen(p)));
            return false;
        }
        value = value * base + (uint32_t)digit;
    }
    // Negating in unsigned arithmetic lets "-2147483648" reach INT32_MIN: the value 2147483648u
    // negates to itself.
    out = (int32_t)(negative ? 0u - value : value);
    return true;
}

void AppendDecimalText(char *text, int32_t value)
{
    // Writes after the existing terminator, so the buffer needs room for up to 11 more characters
    // plus a new terminator.
    char *end = text + strlen(text);
    uint32_t magnitude = (uint32_t)value;
    if (value < 0) {
        *end++ = '-';
        // Unsigned negation keeps INT32_MIN valid: its magnitude becomes 2147483648.
        magnitude = 0u - magnitude;
    }
    char digits[12];
    int32_t count = 0;
    // The do-while loop writes "0" for zero. Digits are collected least significant first, then
    // copied out in reverse.
    do {
        digits[count++] = (char)('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    while (count)
        *end++ = digits[--count];
    *end = 0;
}

bool NamesEqual(const char *a, const char *b)
{
    for (;; ++a, ++b) {
        // Bytes are compared as signed values, so characters above 127 are negative.
        const int32_t x = (int8_t)*a;
        const int32_t y = (int8_t)*b;
        if (!y)
            return x == 0 || x == 32 || x == -32;
        if (!x)
            return false;
        // Being 32 apart pairs 'a' with 'A', and also pairs any other two bytes that far apart.
        if (x != y && x - y != 32 && y - x != 32)
            return false;
    }
}

int32_t FindStringToken(const char *text, const char *token, int32_t n)
{
    // An empty text gives -1 even when the token is empty.
    if (!text[0])
        return -1;
    // Only the low byte of n counts, so 257 acts as 1. An n of 0 or 256 never matches, because
    // found is at least 1 when it is compared.
    const int32_t wanted = n & 0xFF;
    int32_t found = 0;
    for (int32_t p = 0; text[p]; ++p) {
        int32_t k = 0;
        while (token[k]) {
            // When the text ends partway through a match, no later start can hold the whole token,
            // so the search stops.
            if (!text[p + k])
                return -1;
            if (text[p + k] != token[k])
                break;
            ++k;
        }
        // Every start index is tried, so matches overlap: in "aaa" the second "aa" is at 1.
        if (!token[k] && ++found == wanted)
            return p;
    }
    return -1;
}

} // namespace Legacy
