/*
 * Parses an optional sign and decimal digits, summing in unsigned arithmetic so that too many
 * digits wrap rather than overflow a signed value.
 */
#include "Legacy/World/ScriptStandIns.hpp"

namespace Legacy {

bool ParseIntegerText(const char *text, int32_t *out)
{
    *out = 0;
    // Null text or a bad first character fails with out 0; a lone sign passes and gives 0.
    if (!text || !(*text == '+' || *text == '-' || (*text >= '0' && *text <= '9')))
        return false;
    const bool negative = *text == '-';
    if (*text == '+' || *text == '-')
        ++text;
    uint32_t value = 0;
    for (; *text; ++text) {
        if (*text < '0' || *text > '9') {
            *out = (int32_t)value;
            return false;
        }
        value = value * 10 + (uint32_t)(*text - '0');
    }
    *out = (int32_t)(negative ? 0u - value : value);
    return true;
}

} // namespace Legacy
