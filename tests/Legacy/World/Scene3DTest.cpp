// The legacy 3D scene: matrices, transforms, face order and the face kinds of both generations.

#include <gtest/gtest.h>

#include <cstring>

#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/LegacyDrawSupport.hpp"
#include "Legacy/World/Scene3D.hpp"

namespace Legacy {
// Found by argument lookup from the test macros.
static bool operator==(const Matrix &a, const Matrix &b) { return memcmp(&a, &b, sizeof(Matrix)) == 0; }
} // namespace Legacy

namespace {

using namespace Legacy;

// Fills the matrix row by row: value i goes to row i >> 2, column i & 3, and any element not
// listed stays zero.
Matrix Values(std::initializer_list<int32_t> values)
{
    Matrix m{};
    int32_t i = 0;
    for (int32_t v : values) {
        m.values[i >> 2][i & 3] = v;
        ++i;
    }
    return m;
}

// Before each test, world and view are reset to identity, both generations' vertex and face
// buffers are cleared, the counts are zeroed, the projection factors are set to 136 and 160, and
// fog is off. Every expected pixel below depends on these values.
class Legacy3D : public LegacyDrawTest {
protected:
    void SetUp() override
    {
        LegacyDrawTest::SetUp();
        SetIdentityMatrix(&matWorld);
        SetIdentityMatrix(&matView);
        memset(v3::vertexBuffer, 0, sizeof(v3::vertexBuffer));
        memset(v4::vertexBuffer, 0, sizeof(v4::vertexBuffer));
        memset(v3::faceBuffer, 0, sizeof(v3::faceBuffer));
        memset(v4::faceBuffer, 0, sizeof(v4::faceBuffer));
        vertexCount = faceCount = 0;
        projectionX = 136;
        projectionY = 160;
        fogColor = 0;
        fogStrength = 0;
    }
    void TearDown() override { vertexCount = faceCount = 0; }

    // A square of four vertices at depth z, from (x, y) to (x + size, y + size) in model units.
    static void Square(SceneVertex *buffer, int32_t first, int32_t x, int32_t y, int32_t size, int32_t z)
    {
        buffer[first + 0] = {x, y, z, 0, 0};
        buffer[first + 1] = {x + size, y, z, 0, 0};
        buffer[first + 2] = {x + size, y + size, z, 0, 0};
        buffer[first + 3] = {x, y + size, z, 0, 0};
    }

    // Drives one generation through the three steps every frame of a 3D scene needs, in order:
    // transform, sort, draw.
    template <typename Generation>
    static void Run(int32_t sheet = 0)
    {
        Generation::TransformSceneVertices();
        Generation::SortFaces();
        Generation::Draw3DScene(sheet);
    }
};

// Gen3 and Gen4 forward to the free functions of one generation, so Run can pick the generation by
// template argument.
struct Gen3 {
    static void TransformSceneVertices() { v3::TransformSceneVertices(); }
    static void SortFaces() { v3::SortFaces(); }
    static void Draw3DScene(int32_t sheet) { v3::Draw3DScene(sheet); }
};
struct Gen4 {
    static void TransformSceneVertices() { v4::TransformSceneVertices(); }
    static void SortFaces() { v4::SortFaces(); }
    static void Draw3DScene(int32_t sheet) { v4::Draw3DScene(sheet); }
};

TEST_F(Legacy3D, MatrixBuilders)
{
    Matrix m;
    SetIdentityMatrix(&m);
    // 256 stands for 1 in these matrices.
    EXPECT_EQ(m, Values({256, 0, 0, 0, 0, 256, 0, 0, 0, 0, 256, 0, 0, 0, 0, 256}));
    MatrixTranslateXYZ(&m, 256, -3, 7);
    // The translation lands in row 3, on top of a fresh identity: the builder rewrites the whole
    // matrix and does not compose with what was there.
    EXPECT_EQ(m, Values({256, 0, 0, 0, 0, 256, 0, 0, 0, 0, 256, 0, 256, -3, 7, 256}));
    MatrixScaleXYZ(&m, 512, 128, 3);
    // The earlier translation is gone, which again shows that each builder writes a fresh matrix.
    EXPECT_EQ(m, Values({512, 0, 0, 0, 0, 128, 0, 0, 0, 0, 3, 0, 0, 0, 0, 256}));

    // 128 is a quarter turn out of 512, so row 1 becomes (0, 0, 256) and row 2 becomes (0, -256,
    // 0).
    v4::MatrixRotateX(&m, 128);
    EXPECT_EQ(m, Values({256, 0, 0, 0, 0, 0, 256, 0, 0, -256, 0, 0, 0, 0, 0, 256}));
    v4::MatrixRotateY(&m, 128);
    EXPECT_EQ(m, Values({0, 0, 256, 0, 0, 256, 0, 0, -256, 0, 0, 0, 0, 0, 0, 256}));

    // Generation 3 turns a negative angle like its magnitude, generation 4 takes it & 511.
    Matrix plus, minus;
    v3::MatrixRotateX(&plus, 128);
    v3::MatrixRotateX(&minus, -128);
    EXPECT_EQ(plus, minus);
    // -128 & 511 is 384, so generation 4 gives -128 the same matrix as 384.
    v4::MatrixRotateX(&plus, 384);
    v4::MatrixRotateX(&minus, -128);
    EXPECT_EQ(plus, minus);
    v3::MatrixRotateY(&minus, -40);
    v3::MatrixRotateY(&plus, 40);
    EXPECT_EQ(plus, minus);

    // The XYZ rotation with only an X angle is the X rotation.
    for (int32_t angle : {0, 37, 128, 300}) {
        v4::MatrixRotateXYZ(&plus, angle, 0, 0);
        v4::MatrixRotateX(&minus, angle);
        EXPECT_EQ(plus, minus) << angle;
    }
    v4::MatrixRotateXYZ(&m, 64, 100, 200);
    // Row 1, column 2 is the first angle's sine entry halved. Row 1, column 0 is the halved
    // first-angle cosine times the halved third-angle sine, negated and shifted down 8 bits.
    EXPECT_EQ(m.values[1][2], sin512[64] >> 1);
    EXPECT_EQ(m.values[1][0], (-((cos512[64] >> 1) * (sin512[200] >> 1))) >> 8);
    EXPECT_EQ(m.values[3][3], 256);
}

TEST_F(Legacy3D, MultiplyShiftsEachProductAndInverseUndoes)
{
    Matrix a = Values({3, 0, 0, 0, 0, 256, 0, 0, 0, 0, 256, 0, 10, 20, 30, 256});
    const Matrix b = Values({3, 0, 0, 0, 0, 256, 0, 0, 0, 0, 256, 0, 0, 0, 0, 256});
    // The product goes into a, and each sum of products is shifted down 8 bits. Small values
    // therefore vanish: 3 * 3 = 9 gives 0, and 10 * 3 = 30 also gives 0.
    MatrixMultiply(&a, &b);
    EXPECT_EQ(a.values[0][0], 0); // (3 * 3) >> 8
    EXPECT_EQ(a.values[3][0], (10 * 3) >> 8);
    EXPECT_EQ(a.values[3][1], 20);

    Matrix m;
    SetIdentityMatrix(&m);
    // Inverting the identity leaves it unchanged. A scale of 512 (two) inverts to 128 (a half),
    // and a translation inverts to its negation.
    v4::MatrixInverse(&m);
    EXPECT_EQ(m, Values({256, 0, 0, 0, 0, 256, 0, 0, 0, 0, 256, 0, 0, 0, 0, 256}));
    MatrixScaleXYZ(&m, 512, 512, 512);
    v4::MatrixInverse(&m);
    EXPECT_EQ(m, Values({128, 0, 0, 0, 0, 128, 0, 0, 0, 0, 128, 0, 0, 0, 0, 256}));
    MatrixTranslateXYZ(&m, 256, -512, 1024);
    v4::MatrixInverse(&m);
    EXPECT_EQ(m, Values({256, 0, 0, 0, 0, 256, 0, 0, 0, 0, 256, 0, -256, 512, -1024, 256}));
    // Fixed-point rounding keeps the product of a rotation and its inverse from being exact, so
    // each element is only held to within 8 of the identity.
    v4::MatrixRotateXYZ(&m, 30, 60, 90);
    Matrix inverse = m;
    v4::MatrixInverse(&inverse);
    MatrixMultiply(&inverse, &m);
    for (int32_t i = 0; i < 4; ++i) {
        for (int32_t j = 0; j < 4; ++j)
            EXPECT_NEAR(inverse.values[i][j], i == j ? 256 : 0, 8) << i << " " << j;
    }

    const Matrix singular = Values({256, 512, 0, 0, 128, 256, 0, 0, 0, 0, 256, 0, 0, 0, 0, 256});
    // The first row is twice the second, so the determinant is zero, and the matrix comes back
    // unchanged.
    m = singular;
    v4::MatrixInverse(&m);
    EXPECT_EQ(m, singular);
    // A determinant of -2^-16: elements beyond 32 bits saturate.
    m = Values({65536, 65535, 0, 0, 65535, 65534, 0, 0, 0, 0, 256, 0, 0, 0, 0, 256});
    v4::MatrixInverse(&m);
    EXPECT_EQ(m.values[0][0], INT32_MIN);
    EXPECT_EQ(m.values[0][1], INT32_MAX);
    EXPECT_EQ(m.values[2][2], 256);
}

TEST_F(Legacy3D, TransformVerticesAndTranslation)
{
    Matrix move;
    MatrixTranslateXYZ(&move, 256, 0, 0);
    v3::vertexBuffer[5] = {10, 20, 30, 7, 8};
    v4::vertexBuffer[5] = {10, 20, 30, 7, 8};
    // Generation 3 includes the last index, so 5 to 5 moves vertex 5. Generation 4 stops before
    // the last index and needs 5 to 6. The translation of 256 is added as it stands, and u is
    // kept.
    v3::TransformVertices(&move, 5, 5);
    v4::TransformVertices(&move, 5, 5);
    EXPECT_EQ(v3::vertexBuffer[5].x, 266); // 256 model units, not one
    EXPECT_EQ(v3::vertexBuffer[5].u, 7);
    EXPECT_EQ(v4::vertexBuffer[5].x, 10);
    v4::TransformVertices(&move, 5, 6);
    EXPECT_EQ(v4::vertexBuffer[5].x, 266);
    // A start past the end leaves vertex 5 at 266 rather than moving it again to 522.
    v3::TransformVertices(&move, 6, 5);
    EXPECT_EQ(v3::vertexBuffer[5].x, 266);

    // Bounds held to the buffer.
    v3::TransformVertices(&move, -10, 1);
    v4::TransformVertices(&move, 4090, 9000);
    v3::TransformVertices(&move, 4095, 4095);
    v3::TransformVertices(&move, 5000, 5000);
    EXPECT_EQ(v3::vertexBuffer[0].x, 256);
    EXPECT_EQ(v4::vertexBuffer[4095].x, 256);
    EXPECT_EQ(v3::vertexBuffer[4095].x, 256);

    // The scene transform writes x, y, z of the transformed buffer through world x view.
    MatrixTranslateXYZ(&matWorld, 0, 0, 100);
    MatrixScaleXYZ(&matView, 512, 512, 512);
    vertexCount = 1;
    v4::vertexBuffer[0] = {1, 2, 3, 44, 55};
    v4::vertexBufferT[0].u = 9;
    v4::TransformSceneVertices();
    EXPECT_EQ(v4::vertexBufferT[0].x, 2);
    EXPECT_EQ(v4::vertexBufferT[0].z, 206);
    EXPECT_EQ(v4::vertexBufferT[0].u, 9);
}

TEST_F(Legacy3D, DepthTestOfProjectedFacesByGeneration)
{
    for (SceneVertex *buffer : {v3::vertexBuffer, v4::vertexBuffer})
        Square(buffer, 0, -200, -200, 400, 256);
    v3::faceBuffer[0] = {0, 1, 2, 3, (int32_t)0xFFFF0000, FACE_COLOURED_3D};
    v4::faceBuffer[0] = v3::faceBuffer[0];
    vertexCount = 4;
    faceCount = 1;
    // This coloured 3D face draws nothing in generation 3 but is filled in generation 4.
    Run<Gen3>();
    EXPECT_EQ(DrawnPixels(), 0);
    Run<Gen4>();
    EXPECT_GT(DrawnPixels(), 0);
    // Centre 50 + x * 136 / z, 120 - y * 160 / z: x from -56 to 156, y from -5 to 245.
    EXPECT_NE(Pixel(0, 0), Background);
    EXPECT_NE(Pixel(TestLineSize - 1, 239), Background);
}

TEST_F(Legacy3D, TwoDimensionalFacesByGeneration)
{
    // Generation 3 takes screen x, y from the vertex buffer whatever the depth.
    Square(v3::vertexBuffer, 0, 10, 10, 10, -50);
    v3::faceBuffer[0] = {0, 1, 2, 3, (int32_t)0xFFFF0000, FACE_COLOURED_2D};
    vertexCount = 4;
    faceCount = 1;
    Run<Gen3>();
    EXPECT_NE(Pixel(15, 15), Background);

    // Generation 4 takes them from the transformed buffer and needs every z at least 0.
    FillFrame(Background);
    Square(v4::vertexBuffer, 0, 10, 10, 10, -50);
    v4::faceBuffer[0] = {0, 1, 2, 3, (int32_t)0xFFFF0000, FACE_COLOURED_2D};
    MatrixTranslateXYZ(&matWorld, 20, 0, 0);
    Run<Gen4>();
    EXPECT_EQ(DrawnPixels(), 0);
    // The builder rewrites the matrix, so this is a move of 20 in x and 50 in z from identity. It
    // lifts every z from -50 to 0 and shifts the square to x 30 to 40.
    MatrixTranslateXYZ(&matWorld, 20, 0, 50);
    Run<Gen4>();
    EXPECT_NE(Pixel(35, 15), Background);
    EXPECT_EQ(Pixel(15, 15), Background);
}

TEST_F(Legacy3D, FacesOfEqualDepthKeepTheirOrderAndFarFacesComeFirst)
{
    // Clears entries 0 to 3 to the origin before two depths are set, so the unused entries hold
    // depth 0.
    Square(v4::vertexBuffer, 0, 0, 0, 0, 0);
    v4::vertexBuffer[0] = {0, 0, 500, 0, 0};
    v4::vertexBuffer[1] = {0, 0, 100, 0, 0};
    vertexCount = 2;
    v4::faceBuffer[0] = {1, 1, 1, 1, 0, 99};
    v4::faceBuffer[1] = {0, 0, 0, 0, 0, 99};
    v4::faceBuffer[2] = {1, 1, 1, 1, 0, 99};
    v4::faceBuffer[3] = {0, 0, 0, 0, 0, 99};
    v4::faceBuffer[4] = {0, 0, 0, -1, 0, 99}; // a vertex outside the buffer counts as depth 0
    faceCount = 5;
    v4::TransformSceneVertices();
    v4::SortFaces();
    // Faces 1 and 3 lie wholly at depth 500. Face 4 averages three 500s and one 0 to 375. Faces 0
    // and 2 lie at 100. Far faces come first, and ties keep buffer order.
    const int32_t order[] = {1, 3, 4, 0, 2};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(v4::drawList3D[i].index, order[i]) << i;
    EXPECT_EQ(v4::drawList3D[0].depth, 500);
    EXPECT_EQ(v4::drawList3D[2].depth, 375);
}

TEST_F(Legacy3D, FogFollowsTheDepth)
{
    // A fogged square at depth 0x8000 is drawn in its full colour; deeper ones move toward the fog.
    const int32_t depths[] = {0x8000, 0x8000 + 40 * 256};
    fogColor = 0xFFFFFF;
    for (int32_t strength : {0, 200}) {
        for (int32_t depth : depths) {
            SCOPED_TRACE(testing::Message() << strength << " " << depth);
            FillFrame(Background);
            fogStrength = strength;
            // The square spans -depth to depth at its own depth, so it projects to the same screen
            // area at either depth and always covers pixel (50, 120).
            Square(v4::vertexBuffer, 0, -depth, -depth, 2 * depth, depth);
            v4::faceBuffer[0] = {0, 1, 2, 3, 0x000000, FACE_FADED};
            vertexCount = 4;
            faceCount = 1;
            Run<Gen4>();
            // Strength 0 leaves the black face as it is. With strength 200, the square 40 * 256
            // past 0x8000 shows white at blend share 40 over black in each 5-bit channel.
            const uint16_t expected = strength && depth > 0x8000 ? (uint16_t)((blendLookupTable[40][31] << 11) |
                                                                              (blendLookupTable[40][31] << 6) |
                                                                              blendLookupTable[40][31])
                                                                 : 0;
            EXPECT_EQ(Pixel(50, 120), expected);
        }
    }
}

TEST_F(Legacy3D, TexturedCameraFacingAndSpriteFaces)
{
    std::vector<uint8_t> pixels(64);
    for (int32_t i = 0; i < 64; ++i)
        pixels[i] = (uint8_t)(1 + i);
    PlaceSheet(3, 8, 8, pixels);
    // A camera-facing rectangle: centre at depth 136 straight ahead, 4 model units each way, the
    // sheet's middle 4 x 4.
    v4::vertexBuffer[0] = {0, 0, 136, 4, 4};
    v4::vertexBuffer[1] = {0, 0, 0, 4, 4};
    v4::vertexBuffer[2] = {0, 0, 0, 2, 2};
    vertexCount = 3;
    v4::faceBuffer[0] = {0, 1, 2, 0, 0, FACE_TEXTURED_C};
    faceCount = 1;
    Run<Gen4>(3);
    // x from 50 - 4 to 50 + 4, y from 120 - 4 (160 / 136 rounds toward zero) to 120 + 4.
    EXPECT_EQ(Pixel(46, 116), BankColour(0, 1 + 2 + 2 * 8));
    EXPECT_NE(Pixel(53, 123), Background);
    EXPECT_EQ(Pixel(55, 120), Background);

    // A sprite frame of type 9 drawn unscaled at the projected point.
    FillFrame(Background);
    v4::objectScriptList[9].frameListOffset = 100;
    v4::objectScriptList[9].spriteSheetID = 3;
    // The frame read is 102, which is type 9's list offset of 100 plus vertex 1's u of 2. Its
    // sheet corner (1, 1), size 2 x 2 and offset -1, -1 put four pixels at 49 to 50 and 119 to 120
    // around the projected centre.
    scriptFrames[102] = {1, 1, 2, 2, -1, -1, 0};
    v4::vertexBuffer[0] = {0, 0, 136, 9, 0};
    v4::vertexBuffer[1] = {0, 0, 0, 2, 0};
    v4::vertexBuffer[2] = {0, 0, 0, 512, 0};
    v4::faceBuffer[0] = {0, 1, 2, 0, 0, FACE_SPRITE_3D};
    Run<Gen4>(0);
    EXPECT_EQ(Pixel(49, 119), BankColour(0, 1 + 1 + 8));
    EXPECT_EQ(Pixel(50, 120), BankColour(0, 1 + 2 + 16));
    EXPECT_EQ(DrawnPixels(), 4);

    // Generation 3 has no such faces.
    FillFrame(Background);
    memcpy(v3::vertexBuffer, v4::vertexBuffer, sizeof(SceneVertex) * 3);
    v3::faceBuffer[0] = v4::faceBuffer[0];
    // Generation 3 draws neither the sprite face nor the camera-facing textured face.
    Run<Gen3>(3);
    v3::faceBuffer[0].flag = FACE_TEXTURED_C;
    Run<Gen3>(3);
    EXPECT_EQ(DrawnPixels(), 0);
}

} // namespace
