// The legacy 3D matrices. Built without floating-point contraction (see CMakeLists.txt): the
// inverse rounds each double-precision operation on its own, the same on every machine.

#include <cmath>
#include <cstring>

#include "Core/MathTables.hpp"
#include "Legacy/World/Scene3D.hpp"

namespace Legacy {

// Builds and combines the legacy 4x4 fixed-point matrices, in which 256 stands for 1.0: identity,
// translation, scale, rotations, products and a double-precision inverse. Translation sits in row
// 3, the layout for row vectors multiplied on the left of the matrix. The rotation builders share
// private helpers and differ only in how each generation folds an angle into 0-511 before the sine
// and cosine tables are read. MatrixMultiply and MatrixInverse overwrite their first argument.
// Scripts reach matWorld, matView and matTemp by number through GetScriptMatrix.
Matrix matWorld, matView, matTemp, matFinal;

namespace {

// Clears all sixteen elements, so every slot a builder does not set is 0.
void SetZero(Matrix *matrix) { memset(matrix, 0, sizeof(Matrix)); }

// The halved 512-step cosine and sine of an angle already in 0-511.
struct HalfTurn {
    int32_t cos, sin;
    // The angle indexes both tables directly, so it must already be 0-511; the public wrappers
    // below mask or reduce it first.
    explicit HalfTurn(int32_t angle) : cos(cos512[angle] >> 1), sin(sin512[angle] >> 1) {}
};

void RotateX(Matrix *matrix, int32_t angle)
{
    const HalfTurn t(angle);
    SetZero(matrix);
    // Row 0 and row 3 keep identity, so only rows 1 and 2 mix, with the positive sine above the
    // diagonal.
    matrix->values[0][0] = 256;
    matrix->values[1][1] = t.cos;
    matrix->values[1][2] = t.sin;
    matrix->values[2][1] = -t.sin;
    matrix->values[2][2] = t.cos;
    matrix->values[3][3] = 256;
}

void RotateY(Matrix *matrix, int32_t angle)
{
    const HalfTurn t(angle);
    SetZero(matrix);
    // Here row 1 keeps identity while rows 0 and 2 mix, again with the positive sine above the
    // diagonal.
    matrix->values[0][0] = t.cos;
    matrix->values[0][2] = t.sin;
    matrix->values[1][1] = 256;
    matrix->values[2][0] = -t.sin;
    matrix->values[2][2] = t.cos;
    matrix->values[3][3] = 256;
}

void RotateXYZ(Matrix *matrix, int32_t angleX, int32_t angleY, int32_t angleZ)
{
    const HalfTurn x(angleX), y(angleY), z(angleZ);
    // Two-factor products are shifted back by 8 once here and reused, so each three-factor element
    // is shifted twice and truncated after each step rather than once at the end.
    const int32_t sXsY = (x.sin * y.sin) >> 8;
    const int32_t sXcY = (x.sin * y.cos) >> 8;
    int32_t(&m)[4][4] = matrix->values;
    SetZero(matrix);
    m[0][0] = ((z.sin * sXsY) >> 8) + ((y.cos * z.cos) >> 8);
    m[0][1] = ((y.cos * z.sin) >> 8) - ((sXsY * z.cos) >> 8);
    m[0][2] = (x.cos * y.sin) >> 8;
    // The product is negated before the arithmetic shift, which rounds differently from shifting
    // first: a product of 100 gives -100 >> 8 = -1, but -(100 >> 8) = 0, so this order must stay
    // as written.
    m[1][0] = (-(x.cos * z.sin)) >> 8;
    m[1][1] = (x.cos * z.cos) >> 8;
    // This element is x.sin alone with no shift, because it has a single factor.
    m[1][2] = x.sin;
    m[2][0] = ((z.sin * sXcY) >> 8) - ((y.sin * z.cos) >> 8);
    m[2][1] = ((-(y.sin * z.sin)) >> 8) - ((z.cos * sXcY) >> 8);
    m[2][2] = (x.cos * y.cos) >> 8;
    m[3][3] = 256;
}

// Generation 3 reduces the magnitude of an angle.
int32_t MagnitudeAngle(int32_t angle) { return (angle < 0 ? -angle : angle) & 511; }

int32_t SaturatedElement(double value)
{
    // NaN fails every comparison, so it is caught first and becomes 0.
    if (std::isnan(value))
        return 0;
    // Values outside the int32 range are clamped before the cast, because converting an
    // out-of-range double to int32_t is undefined. Inside the range the cast truncates toward
    // zero, so 127.9 gives 127 and -127.9 gives -127.
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return (int32_t)value;
}

} // namespace

Matrix *GetScriptMatrix(int32_t number)
{
    // Only numbers 0-2 map to a matrix. matFinal has no number here, and any other number yields
    // null, which callers must check.
    switch (number) {
        case 0: return &matWorld;
        case 1: return &matView;
        case 2: return &matTemp;
        default: return nullptr;
    }
}

void SetIdentityMatrix(Matrix *matrix)
{
    SetZero(matrix);
    for (int32_t i = 0; i < 4; ++i)
        matrix->values[i][i] = 256;
}

void MatrixMultiply(Matrix *dst, const Matrix *src)
{
    // The product is built in a temporary and copied at the end, because dst's rows are still read
    // while later elements are computed. This also keeps the result right when src and dst are the
    // same matrix.
    Matrix result;
    for (int32_t i = 0; i < 4; ++i) {
        for (int32_t j = 0; j < 4; ++j) {
            int32_t sum = 0;
            for (int32_t k = 0; k < 4; ++k)
                sum += (dst->values[i][k] * src->values[k][j]) >> 8;
            result.values[i][j] = sum;
        }
    }
    *dst = result;
}

void MatrixTranslateXYZ(Matrix *matrix, int32_t x, int32_t y, int32_t z)
{
    SetIdentityMatrix(matrix);
    // The offsets go into row 3 as given, without the 256 scaling used on the diagonal.
    matrix->values[3][0] = x;
    matrix->values[3][1] = y;
    matrix->values[3][2] = z;
}

void MatrixScaleXYZ(Matrix *matrix, int32_t x, int32_t y, int32_t z)
{
    SetZero(matrix);
    // Scale factors use the 256 scale, so 512 doubles an axis and 128 halves it.
    matrix->values[0][0] = x;
    matrix->values[1][1] = y;
    matrix->values[2][2] = z;
    matrix->values[3][3] = 256;
}

// Generation 3 takes the magnitude before masking, so -10 becomes 10 and a negative angle reads
// the same table entries as its positive one.
void v3::MatrixRotateX(Matrix *matrix, int32_t angle) { RotateX(matrix, MagnitudeAngle(angle)); }
void v3::MatrixRotateY(Matrix *matrix, int32_t angle) { RotateY(matrix, MagnitudeAngle(angle)); }
void v3::MatrixRotateXYZ(Matrix *matrix, int32_t angleX, int32_t angleY, int32_t angleZ)
{
    RotateXYZ(matrix, MagnitudeAngle(angleX), MagnitudeAngle(angleY), MagnitudeAngle(angleZ));
}

// Generation 4 masks the two's-complement value, so -10 becomes 502.
void v4::MatrixRotateX(Matrix *matrix, int32_t angle) { RotateX(matrix, angle & 511); }
void v4::MatrixRotateY(Matrix *matrix, int32_t angle) { RotateY(matrix, angle & 511); }
void v4::MatrixRotateXYZ(Matrix *matrix, int32_t angleX, int32_t angleY, int32_t angleZ)
{
    RotateXYZ(matrix, angleX & 511, angleY & 511, angleZ & 511);
}

void v4::MatrixInverse(Matrix *matrix)
{
    double m[16];
    for (int32_t i = 0; i < 16; ++i)
        m[i] = matrix->values[i >> 2][i & 3] / 256.0;

    // The adjugate: inv[r * 4 + c] is the cofactor of element (c, r).
    double inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];

    // This is a Laplace expansion along row 0: by the layout above, inv[0], inv[4], inv[8] and
    // inv[12] are the cofactors of row 0's elements.
    const double determinant = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // Only an exactly zero determinant leaves the matrix untouched; a nearly singular one yields
    // very large elements, which SaturatedElement clamps.
    if (determinant == 0.0)
        return;
    const double reciprocal = 1.0 / determinant;
    // The factors are applied left to right: adjugate, then reciprocal, then 256. Because each
    // step is rounded separately, reordering them changes the bits of the result. Example:
    // diag(512, 512, 512, 256) becomes diag(2, 2, 2, 1), whose determinant is 8, and returns
    // diag(128, 128, 128, 256).
    for (int32_t i = 0; i < 16; ++i)
        matrix->values[i >> 2][i & 3] = SaturatedElement(inv[i] * reciprocal * 256.0);
}

} // namespace Legacy
