/*
 * Checks the fixed-point 4x4 matrix routines, in which 256 stands for 1 and a full turn is 1024
 * angle units, by comparing whole matrices as arrays of rows. SetUp builds the sine and cosine
 * tables before each test, because the rotation routines read them. The cases cover quarter turns,
 * identity and scale, the fraction bits of a translation, the order of multiplication and its
 * per-product rounding, the rounding done by RotateXYZ, and inversion, including singular input.
 */
#include <gtest/gtest.h>

#include <array>

#include "Core/MathTables.hpp"
#include "Graphics/Matrix.hpp"

namespace {

using Rows = std::array<std::array<int32_t, 4>, 4>;

// Copies the values into std::array so that EXPECT_EQ compares all sixteen entries at once and
// prints them when they differ.
Rows RowsOf(const Matrix &m)
{
    Rows rows;
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 4; ++c)
            rows[r][c] = m.values[r][c];
    return rows;
}

// Gives each entry a distinct value, so a routine that leaves any entry unwritten shows up as a
// mismatch.
Matrix Filled(int32_t seed)
{
    Matrix m;
    for (int32_t i = 0; i < 16; ++i)
        m.values[i / 4][i % 4] = seed * 31 + i * 7 - 40;
    return m;
}

class MatrixTest : public ::testing::Test {
protected:
    void SetUp() override { BuildTrigTables(); }
};

TEST_F(MatrixTest, QuarterTurns)
{
    // Each expected quarter turn keeps 256 on its own axis and puts plus or minus 256 where cosine
    // and sine land; starting from a filled matrix shows that every entry is overwritten.
    const Rows rotateX = {{{256, 0, 0, 0}, {0, 0, -256, 0}, {0, 256, 0, 0}, {0, 0, 0, 256}}};
    const Rows rotateY = {{{0, 0, -256, 0}, {0, 256, 0, 0}, {256, 0, 0, 0}, {0, 0, 0, 256}}};
    const Rows rotateZ = {{{0, 256, 0, 0}, {-256, 0, 0, 0}, {0, 0, 256, 0}, {0, 0, 0, 256}}};
    Matrix m = Filled(1);
    MatrixRotateX(&m, 256);
    EXPECT_EQ(RowsOf(m), rotateX);
    m = Filled(2);
    // Angles wrap every 1024 units, so 1280 here and -768 below both give the same rotation as
    // 256.
    MatrixRotateX(&m, 1280); // a turn and a quarter
    EXPECT_EQ(RowsOf(m), rotateX);
    MatrixRotateY(&m, 256);
    EXPECT_EQ(RowsOf(m), rotateY);
    MatrixRotateZ(&m, 256);
    EXPECT_EQ(RowsOf(m), rotateZ);
    MatrixRotateZ(&m, -768); // the same angle, negative
    EXPECT_EQ(RowsOf(m), rotateZ);
}

TEST_F(MatrixTest, IdentityScaleAndCopy)
{
    Matrix m = Filled(3), identity;
    SetIdentityMatrix(&identity);
    EXPECT_EQ(RowsOf(identity), (Rows{{{256, 0, 0, 0}, {0, 256, 0, 0}, {0, 0, 256, 0}, {0, 0, 0, 256}}}));
    MatrixRotateXYZ(&m, 0, 0, 0);
    EXPECT_EQ(RowsOf(m), RowsOf(identity));
    // The scale factors go onto the diagonal unchanged, even negative ones or ones far above 256,
    // and the last corner stays 256.
    MatrixScaleXYZ(&m, 512, -3, 100000);
    EXPECT_EQ(RowsOf(m), (Rows{{{512, 0, 0, 0}, {0, -3, 0, 0}, {0, 0, 100000, 0}, {0, 0, 0, 256}}}));
    Matrix copy = Filled(4);
    MatrixCopy(&copy, &m);
    EXPECT_EQ(RowsOf(copy), RowsOf(m));
}

TEST_F(MatrixTest, TranslationStoresEightFractionBits)
{
    Matrix m = Filled(5);
    const Rows before = RowsOf(m);
    // Translations carry 16 fraction bits and are stored shifted right by 8: 0x10000 becomes 256.
    // With a last argument of 0, only the translation column changes; the second call, with 1,
    // also resets the rest to identity.
    MatrixTranslateXYZ(&m, 0x10000, 0x20000, 0, 0);
    Rows expected = before;
    expected[0][3] = 256;
    expected[1][3] = 512;
    expected[2][3] = 0;
    EXPECT_EQ(RowsOf(m), expected);

    // The shift is arithmetic: -1.5 pixels becomes -2, not -1.
    MatrixTranslateXYZ(&m, -0x180, 0x7FFFFFFF, -1, 1);
    EXPECT_EQ(RowsOf(m), (Rows{{{256, 0, 0, -2}, {0, 256, 0, 0x7FFFFF}, {0, 0, 256, -1}, {0, 0, 0, 256}}}));
}

TEST_F(MatrixTest, MultiplyAppliesTheFirstThenTheSecond)
{
    Matrix scale, move, both;
    MatrixScaleXYZ(&scale, 512, 512, 512);
    MatrixTranslateXYZ(&move, 10 << 16, 0, 0, 1);
    // Scaling first, then moving: the translation is not scaled.
    MatrixMultiply(&both, &scale, &move);
    EXPECT_EQ(both.values[0][0], 512);
    EXPECT_EQ(both.values[0][3], 10 << 8);
    // Moving first: the scale applies to the translation too.
    MatrixMultiply(&both, &move, &scale);
    EXPECT_EQ(both.values[0][3], 20 << 8);

    // Each product is shifted on its own: three terms of 255 * 1 >> 8 each give 0, not 2.
    Matrix a = {}, b = {};
    a.values[0][0] = a.values[1][0] = a.values[2][0] = 1;
    b.values[0][0] = b.values[0][1] = b.values[0][2] = 255;
    Matrix product;
    MatrixMultiply(&product, &a, &b);
    EXPECT_EQ(product.values[0][0], 0);

    // In place: m = m * m.
    Matrix m, square;
    MatrixRotateXYZ(&m, 100, 200, 300);
    MatrixMultiply(&square, &m, &m);
    // The destination is the same matrix as both sources, and the result must still match the one
    // written into a separate matrix.
    MatrixMultiply(&m, &m, &m);
    EXPECT_EQ(RowsOf(m), RowsOf(square));
}

TEST_F(MatrixTest, RotateXYZRoundsNegatedProductsDown)
{
    // Single-axis angles give the X and Y matrices, and the transpose of the Z matrix.
    Matrix xyz, single;
    MatrixRotateXYZ(&xyz, 100, 0, 0);
    MatrixRotateX(&single, 100);
    EXPECT_EQ(RowsOf(xyz), RowsOf(single));
    MatrixRotateXYZ(&xyz, 0, 300, 0);
    MatrixRotateY(&single, 300);
    EXPECT_EQ(RowsOf(xyz), RowsOf(single));
    MatrixRotateXYZ(&xyz, 0, 0, 77);
    MatrixRotateZ(&single, 77);
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 0; c < 3; ++c)
            EXPECT_EQ(xyz.values[r][c], single.values[c][r]) << r << ", " << c;

    // m01 = (-(sz * cx)) >> 8, which differs from -((sz * cx) >> 8) whenever the product is not a
    // multiple of 256.
    auto floorDiv = [](int64_t a) { return (int32_t)(a >= 0 ? a / 256 : -((-a + 255) / 256)); };
    for (int32_t angleX : {37, 100, 613}) {
        for (int32_t angleZ : {19, 211, 900}) {
            // sin1024 and cos1024 entries are shifted right by 2 to match the 256 scale of the
            // matrix entries.
            const int64_t sz = sin1024[angleZ] >> 2, cx = cos1024[angleX] >> 2;
            MatrixRotateXYZ(&xyz, angleX, 0, angleZ);
            EXPECT_EQ(xyz.values[0][1], floorDiv(-sz * cx)) << angleX << ", " << angleZ;
            EXPECT_EQ(xyz.values[2][1], sin1024[angleX] >> 2);
            EXPECT_EQ(xyz.values[3][3], 256);
        }
    }
}

TEST_F(MatrixTest, InverseTruncatesAndLeavesSingularMatricesAlone)
{
    Matrix scale, inverse = Filled(6);
    MatrixScaleXYZ(&scale, 512, 512, 512);
    // Scale 512 inverts to 128, half of 256; the filled destination shows that every entry is
    // written.
    MatrixInverse(&inverse, &scale);
    EXPECT_EQ(RowsOf(inverse), (Rows{{{128, 0, 0, 0}, {0, 128, 0, 0}, {0, 0, 128, 0}, {0, 0, 0, 256}}}));

    // 1/3 * 256 = 85.33 truncates to 85.
    MatrixScaleXYZ(&scale, 768, 768, 768);
    MatrixInverse(&inverse, &scale);
    EXPECT_EQ(inverse.values[0][0], 85);
    EXPECT_EQ(inverse.values[2][2], 85);
    // Truncation is toward zero for negative elements too.
    MatrixScaleXYZ(&scale, -768, 256, 256);
    MatrixInverse(&inverse, &scale);
    EXPECT_EQ(inverse.values[0][0], -85);

    // A translation inverts to the opposite translation.
    Matrix move;
    MatrixTranslateXYZ(&move, 5 << 16, -7 << 16, 3 << 16, 1);
    MatrixInverse(&inverse, &move);
    EXPECT_EQ(inverse.values[0][3], -5 << 8);
    EXPECT_EQ(inverse.values[1][3], 7 << 8);
    EXPECT_EQ(inverse.values[2][3], -3 << 8);

    // A zero row leaves the destination as it was.
    Matrix singular = Filled(7);
    for (int32_t c = 0; c < 4; ++c)
        singular.values[1][c] = 0;
    inverse = Filled(8);
    const Rows before = RowsOf(inverse);
    MatrixInverse(&inverse, &singular);
    EXPECT_EQ(RowsOf(inverse), before);

    // Scale 1, the smallest non-zero factor, inverts to 65536 = 256 * 256, with no clamp.
    Matrix tiny;
    MatrixScaleXYZ(&tiny, 1, 1, 1);
    MatrixInverse(&inverse, &tiny);
    EXPECT_EQ(inverse.values[0][0], 65536);
    EXPECT_EQ(inverse.values[3][3], 256);
}

} // namespace
