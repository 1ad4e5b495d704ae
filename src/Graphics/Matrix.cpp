/*
 * Builds and combines 4 x 4 fixed-point matrices in which 256 stands for 1.0. The builders fill a
 * Matrix from scratch (identity, scale, rotations), MatrixMultiply chains them, and MatrixInverse
 * undoes one in double precision. Scale and rotation go through SetLinear, so they always clear
 * the translation column and set the bottom-right entry to 256. MatrixTranslateXYZ overwrites only
 * the translation column, so it is called on a matrix already built or with setIdentity.
 */
#include "Graphics/Matrix.hpp"

#include <cstring>

#include "Core/MathTables.hpp"
#include "Graphics/FixedPoint.hpp"

namespace {

// Sine and cosine of a 1024-step angle in units of 1/256 (exact at the quarter turns).
inline int32_t Sine256(int32_t angle)
{
    // The mask wraps every angle, negatives included, into the 1024-entry table: 1024 reads entry
    // 0 and -1 reads entry 1023.
    return sin1024[angle & 1023] >> 2;
}
inline int32_t Cosine256(int32_t angle)
{
    return cos1024[angle & 1023] >> 2;
}

// Fills a matrix whose fourth row and column are those of the identity from its 3 x 3 part.
void SetLinear(Matrix *matrix, const int32_t rows[3][3])
{
    // Clearing first zeroes the translation column and the bottom row, which the loop below never
    // writes.
    memset(matrix, 0, sizeof(Matrix));
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 0; c < 3; ++c)
            matrix->values[r][c] = rows[r][c];
    matrix->values[3][3] = 256;
}

// Determinant of the 3 x 3 matrix left when row skipRow and column skipColumn are struck out.
double Minor(const double m[4][4], int32_t skipRow, int32_t skipColumn)
{
    double n[3][3];
    // nr and nc advance only on kept rows and columns, packing the nine survivors into n; the
    // return then expands n along its first row.
    for (int32_t r = 0, nr = 0; r < 4; ++r) {
        if (r == skipRow)
            continue;
        for (int32_t c = 0, nc = 0; c < 4; ++c) {
            if (c == skipColumn)
                continue;
            n[nr][nc++] = m[r][c];
        }
        ++nr;
    }
    return n[0][0] * (n[1][1] * n[2][2] - n[1][2] * n[2][1]) - n[0][1] * (n[1][0] * n[2][2] - n[1][2] * n[2][0]) +
           n[0][2] * (n[1][0] * n[2][1] - n[1][1] * n[2][0]);
}

} // namespace

void SetIdentityMatrix(Matrix *matrix)
{
    memset(matrix, 0, sizeof(Matrix));
    for (int32_t i = 0; i < 4; ++i)
        matrix->values[i][i] = 256;
}

void MatrixMultiply(Matrix *destination, const Matrix *a, const Matrix *b)
{
    // Built in a local and copied at the end, so destination may be a or b without an entry being
    // overwritten while it is still being read.
    Matrix result;
    for (int32_t r = 0; r < 4; ++r) {
        for (int32_t c = 0; c < 4; ++c) {
            int32_t sum = 0;
            for (int32_t k = 0; k < 4; ++k)
                sum += MulShift8(b->values[r][k], a->values[k][c]);
            result.values[r][c] = sum;
        }
    }
    *destination = result;
}

void MatrixTranslateXYZ(Matrix *matrix, int32_t x, int32_t y, int32_t z, bool32 setIdentity)
{
    if (setIdentity)
        SetIdentityMatrix(matrix);
    // The 16.16 inputs keep 8 fraction bits: x = 0x18000 (1.5) becomes 384. Without setIdentity,
    // every other entry stays as it was.
    matrix->values[0][3] = x >> 8;
    matrix->values[1][3] = y >> 8;
    matrix->values[2][3] = z >> 8;
}

void MatrixScaleXYZ(Matrix *matrix, int32_t scaleX, int32_t scaleY, int32_t scaleZ)
{
    const int32_t rows[3][3] = {{scaleX, 0, 0}, {0, scaleY, 0}, {0, 0, scaleZ}};
    SetLinear(matrix, rows);
}

void MatrixRotateX(Matrix *matrix, int32_t angle)
{
    const int32_t s = Sine256(angle), c = Cosine256(angle);
    const int32_t rows[3][3] = {{256, 0, 0}, {0, c, -s}, {0, s, c}};
    SetLinear(matrix, rows);
}

void MatrixRotateY(Matrix *matrix, int32_t angle)
{
    const int32_t s = Sine256(angle), c = Cosine256(angle);
    const int32_t rows[3][3] = {{c, 0, -s}, {0, 256, 0}, {s, 0, c}};
    SetLinear(matrix, rows);
}

void MatrixRotateZ(Matrix *matrix, int32_t angle)
{
    const int32_t s = Sine256(angle), c = Cosine256(angle);
    const int32_t rows[3][3] = {{c, s, 0}, {-s, c, 0}, {0, 0, 256}};
    SetLinear(matrix, rows);
}

void MatrixRotateXYZ(Matrix *matrix, int32_t angleX, int32_t angleY, int32_t angleZ)
{
    const int32_t sx = Sine256(angleX), cx = Cosine256(angleX);
    const int32_t sy = Sine256(angleY), cy = Cosine256(angleY);
    const int32_t sz = Sine256(angleZ), cz = Cosine256(angleZ);
    // sxsy and sxcy are shared by the first two rows and are already scaled back once, so each
    // term below takes a single MulShift8.
    const int32_t sxsy = MulShift8(sx, sy), sxcy = MulShift8(sx, cy);
    // A negation stands before its shift: (-(a * b)) >> 8 rounds the negated product down.
    const int32_t rows[3][3] = {
        {MulShift8(cz, cy) + MulShift8(sz, sxsy), MulShift8(-sz, cx), MulShift8(sz, sxcy) - MulShift8(cz, sy)},
        {MulShift8(sz, cy) - MulShift8(cz, sxsy), MulShift8(cz, cx), MulShift8(-sz, sy) - MulShift8(cz, sxcy)},
        {MulShift8(sy, cx), sx, MulShift8(cy, cx)},
    };
    SetLinear(matrix, rows);
}

void MatrixInverse(Matrix *destination, const Matrix *source)
{
    double m[4][4];
    // Entries are turned into plain numbers, so 256 becomes 1.0, before the cofactors are taken.
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 4; ++c)
            m[r][c] = source->values[r][c] / 256.0;

    // adjugate[c][r] is the cofactor of element (r, c).
    double adjugate[4][4];
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 4; ++c)
            adjugate[c][r] = ((r + c) & 1 ? -1.0 : 1.0) * Minor(m, r, c);

    double determinant = 0.0;
    // Expands along row 0 with the transposed cofactors: adjugate[c][0] holds the cofactor of
    // element (0, c).
    for (int32_t c = 0; c < 4; ++c)
        determinant += m[0][c] * adjugate[c][0];
    // Only an exact zero stops here; a nearly singular matrix is still inverted.
    if (determinant == 0.0)
        return;

    const double scale = 1.0 / determinant;
    // The adjugate divided by the determinant is the inverse, and times 256 it has 8 fraction bits
    // again. The identity gives determinant 1.0 and 256 on the diagonal.
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 4; ++c)
            destination->values[r][c] = TruncateToInt32(scale * adjugate[r][c] * 256.0);
}

void MatrixCopy(Matrix *destination, const Matrix *source)
{
    *destination = *source;
}
