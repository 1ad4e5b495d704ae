#pragma once
// Fixed-point 4x4 matrices with which game logic places models in its 3D scenes. Values carry 8
// fraction bits (256 is 1.0); points are column vectors, so the translation is the fourth column.

#include "KOBU/Types.hpp"

struct Matrix {
    int32_t values[4][4]; // row, column
};

static_assert(sizeof(Matrix) == 64);
