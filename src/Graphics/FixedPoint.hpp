#pragma once
// Integer helpers of the 3D code: 32-bit products shifted on their own, and float-to-integer
// truncation that stays defined for any value.

#include <cstdint>

// (a * b) >> 8 with the product kept to 32 bits (wrapping) and an arithmetic shift.
inline int32_t MulShift8(int32_t a, int32_t b)
{
    return (int32_t)((uint32_t)a * (uint32_t)b) >> 8;
}

// Truncation toward zero into an int32. Values outside the int32 range and NaN give INT32_MIN,
// as the processor's own conversion does.
inline int32_t TruncateToInt32(double value)
{
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return INT32_MIN;
    return (int32_t)value;
}
