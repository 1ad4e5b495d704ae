#pragma once
// Fixed-point matrices for game logic's 3D scenes. Every operation writes only the matrix it is
// given; all arithmetic is 32-bit integer (products wrap, shifts are arithmetic) except the inverse.

#include "KOBU/Matrix.hpp"

void SetIdentityMatrix(Matrix *matrix);
// destination = b applied after a (for column vectors); destination may be a or b.
void MatrixMultiply(Matrix *destination, const Matrix *a, const Matrix *b);
// x, y, z are 16.16 and stored with 8 fraction bits; with setIdentity the rest becomes the identity.
void MatrixTranslateXYZ(Matrix *matrix, int32_t x, int32_t y, int32_t z, bool32 setIdentity);
void MatrixScaleXYZ(Matrix *matrix, int32_t scaleX, int32_t scaleY, int32_t scaleZ);
// Angles of 1024 steps a turn. The Y and Z matrices are the transposes of the usual ones.
void MatrixRotateX(Matrix *matrix, int32_t angle);
void MatrixRotateY(Matrix *matrix, int32_t angle);
void MatrixRotateZ(Matrix *matrix, int32_t angle);
void MatrixRotateXYZ(Matrix *matrix, int32_t angleX, int32_t angleY, int32_t angleZ);
// Inverse in double precision by the adjugate; a singular source leaves destination unchanged.
void MatrixInverse(Matrix *destination, const Matrix *source);
void MatrixCopy(Matrix *destination, const Matrix *source);

