/*
 * Tests Draw3DScene, which sorts a scene's faces by depth and passes each one, far to near, to the
 * 2D line or polygon fillers. drawMode chooses the form: outlines or fills, flat, lit or gradient
 * colours, in world placement or perspective. The fixture writes faces straight into scenes3D
 * instead of using the add calls, and installs its own entity as sceneInfo.entity so that its ink
 * and alpha apply. The tests compare the result with direct DrawFace, DrawBlendedFace and DrawLine
 * calls, or with ReferenceDraw3DScene.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "DrawFixture.hpp"
#include "Graphics/Ink.hpp"
#include "Graphics/Lines.hpp"
#include "Graphics/Polygons.hpp"
#include "Graphics/Scene3DTestSupport.hpp"
#include "KOBU/Entity.hpp"
#include "Scene/SceneInfo.hpp"
#include "support/Scene3DReference.hpp"

namespace {

using Face = std::vector<SceneVertex>;

// Fields other than these are zeroed by the value initialisation.
SceneVertex P(int32_t x, int32_t y, int32_t z, uint32_t color = 0xFFFFFF, int32_t ny = 0)
{
    SceneVertex v{};
    v.x = x;
    v.y = y;
    v.z = z;
    v.ny = ny;
    v.color = color;
    return v;
}

// A vertex in world placement at pixel (x, y): positions carry 8 fraction bits.
SceneVertex W(int32_t x, int32_t y, int32_t z, uint32_t color = 0xFFFFFF, int32_t ny = 0)
{
    return P(x << 8, y << 8, z, color, ny);
}

class Scene3DDraw : public DrawFixture {
protected:
    void SetUp() override
    {
        DrawFixture::SetUp();
        Reset3DState();
        // sceneInfo.entity is global, so the previous pointer is restored in TearDown; Draw3DScene
        // draws nothing without an entity.
        savedEntity = sceneInfo.entity;
        entity = Entity{};
        entity.alpha = 255;
        entity.inkEffect = InkNone;
        sceneInfo.entity = &entity;
        // A failed creation stops the test here, so no test uses SCENE3D_NONE as an index.
        scene = Create3DScene("Test", 2048, SCOPE_STAGE);
        ASSERT_NE(scene, SCENE3D_NONE);
    }

    void TearDown() override
    {
        sceneInfo.entity = savedEntity;
        Reset3DState();
        DrawFixture::TearDown();
    }

    // Puts the faces into the scene as the add calls would, with the draw mode.
    void SetFaces(const std::vector<Face> &faces, uint8_t mode)
    {
        // The scene is cleared first, then each face's vertex count and vertices are appended back
        // to back. A face's first vertex is therefore the running total of the sizes before it,
        // and the faces must fit the scene's arrays.
        Clear3DScene(scene);
        Scene3D &s = scenes3D[scene];
        for (const Face &face : faces) {
            s.faceSizes[s.faceCount++] = (uint8_t)face.size();
            for (const SceneVertex &v : face)
                s.vertices[s.vertexCount++] = v;
        }
        s.drawMode = mode;
    }

    std::vector<uint16_t> Screen() const
    {
        // Copies the whole buffer including pitch padding, so comparisons see every stored pixel.
        return std::vector<uint16_t>(screens[0].pixels, screens[0].pixels + screens[0].pitch * screens[0].size.y);
    }

    void SetLighting(int32_t ambient, int32_t lightShift, int32_t highlightShift)
    {
        // Each value is set on all three channels.
        Set3DSceneColorA(scene, (uint8_t)ambient, (uint8_t)ambient, (uint8_t)ambient);
        Set3DSceneColorB(scene, (uint8_t)lightShift, (uint8_t)lightShift, (uint8_t)lightShift);
        Set3DSceneColorC(scene, (uint8_t)highlightShift, (uint8_t)highlightShift, (uint8_t)highlightShift);
    }

    Entity entity{};
    Entity *savedEntity = nullptr;
    uint16_t scene = SCENE3D_NONE;
};

Vector2 V(int32_t x, int32_t y)
{
    return {x << 16, y << 16};
}

TEST_F(Scene3DDraw, ModesWithoutPrimitivesDrawNothing)
{
    const Face square = {W(4, 4, 300), W(20, 4, 300), W(20, 20, 300), W(4, 20, 300)};
    // Modes 2, 3, 12 and 255 write nothing even with a valid face.
    for (uint8_t mode : {2, 3, 12, 255}) {
        SetFaces({square}, mode);
        Draw3DScene(scene);
        EXPECT_TRUE(Written().empty()) << (int)mode;
    }
    SetFaces({square}, S3D_Faces);
    // Index 32 writes nothing either.
    Draw3DScene(32);
    sceneInfo.entity = nullptr;
    Draw3DScene(scene);
    EXPECT_TRUE(Written().empty()) << "no current entity";
    sceneInfo.entity = &entity;
    Draw3DScene(scene);
    EXPECT_EQ(Written().size(), 16u * 17u) << "rows 4 to 20, columns 4 to 19";
}

TEST_F(Scene3DDraw, DepthKeysWeighTheVertices)
{
    SetFaces({{W(0, 0, 100), W(1, 0, 100), W(0, 1, 400)},
              {W(0, 0, 100), W(1, 0, 200), W(1, 1, 300), W(0, 1, 400)},
              {W(0, 0, 101), W(1, 0, 301)},
              {W(0, 0, 77), W(1, 0, 900), W(1, 1, 900), W(0, 1, 900), W(0, 2, 900)},
              {W(0, 0, 251)}},
             S3D_Lines);
    Draw3DScene(scene);
    const FaceSortEntry *sorted = scenes3D[scene].sortList;
    // Depths 250, 250, 200 (50 + 150), 77 and 251; equal depths keep their order.
    const FaceSortEntry expected[] = {{251, 14}, {250, 0}, {250, 3}, {200, 7}, {77, 9}};
    for (int32_t k = 0; k < 5; ++k) {
        EXPECT_EQ(sorted[k].depth, expected[k].depth) << k;
        EXPECT_EQ(sorted[k].firstVertex, expected[k].firstVertex) << k;
    }
}

TEST_F(Scene3DDraw, FarFacesAreDrawnFirst)
{
    const Face near = {W(8, 8, 300, 0x0000FF), W(24, 8, 300, 0x0000FF), W(24, 24, 300, 0x0000FF),
                       W(8, 24, 300, 0x0000FF)};
    const Face far = {W(16, 16, 500, 0xFF0000), W(32, 16, 500, 0xFF0000), W(32, 32, 500, 0xFF0000),
                      W(16, 32, 500, 0xFF0000)};
    Face sameDepth = far;
    for (SceneVertex &v : sameDepth) {
        // The same square is moved to depth 300, equal to the near one.
        v.z = 300;
        v.color = 0x00FF00;
    }
    SetFaces({near, far}, S3D_Faces);
    Draw3DScene(scene);
    // Pixel (20, 20) lies in both squares and (28, 28) only in the far one; 0x0000FF and 0xFF0000
    // become 0x001F and 0xF800.
    EXPECT_EQ(Pixel(20, 20), 0x001F) << "the nearer face covers the farther one";
    EXPECT_EQ(Pixel(28, 28), 0xF800);

    // Equal depths: the face added later is drawn later, on top.
    Fill(0);
    SetFaces({near, sameDepth}, S3D_Faces);
    Draw3DScene(scene);
    EXPECT_EQ(Pixel(20, 20), 0x07E0);
}

TEST_F(Scene3DDraw, PerspectiveRejectsNearFacesAndProjects)
{
    SetScreenDimensions(&screens[0], 424, 240);
    const Face atDistanceOne = {P(-8192, 8192, 256), P(8192, 8192, 256), P(0, -8192, 256)};
    Face tooNear = atDistanceOne;
    // One vertex at z 255 rejects the whole face.
    tooNear[2].z = 255;
    SetFaces({tooNear}, S3D_ProjectedFaces);
    Draw3DScene(scene);
    EXPECT_TRUE(Written().empty());
    SetFaces({atDistanceOne}, S3D_ProjectedFaces);
    Draw3DScene(scene);
    EXPECT_FALSE(Written().empty());

    // (256, 128, 512) with shifts of 8 lands 128 right of and 64 above the centre: a face of one
    // vertex in outline mode is a single point there.
    Fill(0);
    SetFaces({{P(256, 128, 512)}}, S3D_ProjectedLines);
    Draw3DScene(scene);
    // The centre of the 424x240 screen is (212, 120), and the offsets fit (256 << 8) / 512 = 128
    // and (128 << 8) / 512 = 64.
    EXPECT_EQ(Written(), (Points{{212 + 128, 120 - 64}}));

    // The shifts are the scene's own.
    Fill(0);
    scenes3D[scene].projectionShiftX = 7;
    // 39 & 31 is 7, and with shift 7 the offsets halve to 64 and 32.
    scenes3D[scene].projectionShiftY = 32 + 7; // masked to 7
    Draw3DScene(scene);
    EXPECT_EQ(Written(), (Points{{212 + 64, 120 - 32}}));
}

TEST_F(Scene3DDraw, LightingOfTheFaceColour)
{
    const uint32_t colour = 0xC86428; // 200, 100, 40
    struct Case {
        int32_t highlightShift;
        int32_t normal;
        uint32_t lit;
    };
    // With ambient 128 and light shift 8, the normals 65536, 0 and -65536 give the factors 192,
    // 128 and 64. For 0xC86428 that is 200 * 192 >> 8 = 150 = 0x96, 100 to 75 = 0x4B and 40 to 30
    // = 0x1E.
    const Case cases[] = {
        {31, 65536, 0x964B1E},  // (192 * c) >> 8
        {31, 0, 0x643214},      // (128 * c) >> 8
        {31, -65536, 0x32190A}, // (64 * c) >> 8
        {16, 65536, 0xD68B5E},  // 64 more
        {16, -65536, 0x32190A}, // a negative highlight adds nothing
        {0, 65536, 0xFFFFFF},   // clamped
    };
    for (const Case &c : cases) {
        SetLighting(128, 8, c.highlightShift);
        Fill(0);
        // Only the first vertex has the colour and the rest have 0, so the fill takes its colour
        // from the first vertex.
        SetFaces({{W(2, 2, 300, colour, c.normal), W(12, 2, 300, 0, c.normal), W(12, 12, 300, 0, c.normal),
                   W(2, 12, 300, 0, c.normal)}},
                 S3D_LitFaces);
        Draw3DScene(scene);
        EXPECT_EQ(Pixel(5, 5), ColourToRGB565(c.lit)) << c.highlightShift << " " << c.normal;
    }

    // The lit outline modes use the mean normal of the face (truncated): 65536 and -65536 and 0 give 0.
    SetLighting(128, 8, 31);
    Fill(0);
    SetFaces({{W(2, 20, 300, colour, 65536), W(30, 20, 300, 0, -65536), W(30, 21, 300, 0, 0)}}, S3D_LitLines);
    Draw3DScene(scene);
    // Pixel (10, 20) lies on the first edge, from (2, 20) to (30, 20).
    EXPECT_EQ(Pixel(10, 20), ColourToRGB565(0x643214));
}

TEST_F(Scene3DDraw, GradientModesPickTheirColours)
{
    SetLighting(0, 8, 31);
    // ny 65536 with ambient 0: d = (64 * c) >> 8; every vertex has its own colour.
    const Face triangle = {W(2, 2, 300, 0xFF0000, 65536), W(40, 6, 300, 0x00FF00, 65536),
                           W(10, 40, 300, 0x0000FF, 65536)};
    SetFaces({triangle}, S3D_GradientFaces);
    Draw3DScene(scene);
    const std::vector<uint16_t> gradient = Screen();

    Fill(0);
    Vector2 points[] = {V(2, 2), V(40, 6), V(10, 40)};
    // 255 * 64 >> 8 = 63 = 0x3F, the red vertex's light applied at all three vertices.
    uint32_t firstColour[] = {0x3F0000, 0x3F0000, 0x3F0000};
    DrawBlendedFace(points, firstColour, 3, 255, InkNone);
    EXPECT_EQ(Screen(), gradient) << "mode 6 lights the first vertex's colour at every vertex";

    // Mode 11 in perspective: at z 256 with shifts of 8 a vertex lands its x and y away from the
    // centre (y upwards).
    Fill(0);
    const Vector2 center = screens[0].center;
    Face projected;
    for (const SceneVertex &v : triangle)
        projected.push_back(P((v.x >> 8) - center.x, center.y - (v.y >> 8), 256, v.color, v.ny));
    SetFaces({projected}, S3D_ProjectedGradientFaces);
    Draw3DScene(scene);
    const std::vector<uint16_t> own = Screen();
    Fill(0);
    uint32_t ownColours[] = {0x3F0000, 0x003F00, 0x00003F};
    DrawBlendedFace(points, ownColours, 3, 255, InkNone);
    EXPECT_EQ(Screen(), own) << "mode 11 lights each vertex's own colour";
}

TEST_F(Scene3DDraw, LargeAndMixedFacesDrawWhole)
{
    // A pentagon in perspective fills as one five-sided polygon.
    const Vector2 center = screens[0].center;
    const int32_t pentagon[5][2] = {{30, 4}, {50, 18}, {42, 42}, {18, 42}, {10, 18}};
    Face face;
    Vector2 points[5];
    for (int32_t j = 0; j < 5; ++j) {
        face.push_back(P(pentagon[j][0] - center.x, center.y - pentagon[j][1], 256, 0x30C0F0));
        points[j] = V(pentagon[j][0], pentagon[j][1]);
    }
    SetFaces({face}, S3D_ProjectedFaces);
    Draw3DScene(scene);
    const std::vector<uint16_t> drawn = Screen();
    Fill(0);
    DrawFace(points, 5, 0x30, 0xC0, 0xF0, 255, InkNone);
    EXPECT_EQ(Screen(), drawn);

    // Triangles and quads in one scene: each face with its own size, far to near.
    Fill(0);
    const Face quad = {W(4, 4, 900, 0xFF0000), W(40, 4, 900), W(40, 30, 900), W(4, 30, 900)};
    const Face triangle = {W(20, 10, 300, 0x00FF00), W(60, 20, 300), W(20, 44, 300)};
    const Face middle = {W(0, 20, 500, 0x0000FF), W(30, 20, 500), W(30, 46, 500), W(0, 46, 500)};
    // The faces are added as triangle, quad, middle, but their depths 300, 900 and 500 put the
    // draw order at quad, middle, triangle, which the reference loop repeats.
    SetFaces({triangle, quad, middle}, S3D_Faces);
    Draw3DScene(scene);
    const std::vector<uint16_t> mixed = Screen();
    Fill(0);
    for (const Face *f : {&quad, &middle, &triangle}) {
        // Four corners suffice, since no face here has more.
        Vector2 corners[4];
        for (size_t j = 0; j < f->size(); ++j)
            corners[j] = {(*f)[j].x << 8, (*f)[j].y << 8};
        // Vertices after the first keep the default white, so the first vertex's colour is the one
        // drawn.
        const uint32_t c = (*f)[0].color;
        DrawFace(corners, (int32_t)f->size(), (int32_t)(c >> 16), (int32_t)((c >> 8) & 0xFF), (int32_t)(c & 0xFF),
                 255, InkNone);
    }
    EXPECT_EQ(Screen(), mixed);
}

TEST_F(Scene3DDraw, WorldPlacementFollowsTheScreenAndTheEntityInk)
{
    screens[0].position = {5, -3};
    entity.inkEffect = InkAlpha;
    entity.alpha = 96;
    Fill(0x39E7);
    const Face square = {W(10, 10, 300, 0xF08020), W(30, 10, 300), W(30, 30, 300), W(10, 30, 300)};
    SetFaces({square}, S3D_Faces);
    Draw3DScene(scene);
    const std::vector<uint16_t> drawn = Screen();
    Fill(0x39E7);
    // World (10, 10) minus the screen position (5, -3) is (5, 13).
    Vector2 corners[] = {V(5, 13), V(25, 13), V(25, 33), V(5, 33)};
    DrawFace(corners, 4, 0xF0, 0x80, 0x20, 96, InkAlpha);
    EXPECT_EQ(Screen(), drawn);

    // Outlines go through DrawLine's world placement.
    Fill(0);
    SetFaces({{W(10, 10, 300, 0xFFFFFF), W(30, 10, 300)}}, S3D_Lines);
    entity.inkEffect = InkNone;
    Draw3DScene(scene);
    const std::vector<uint16_t> outline = Screen();
    Fill(0);
    DrawLine(10 << 16, 10 << 16, 30 << 16, 10 << 16, 0xFFFFFF, 96, InkNone, 0);
    // A two-vertex outline draws both edges of its closed loop, there and back, with the entity's
    // alpha 96 passed on under InkNone.
    DrawLine(30 << 16, 10 << 16, 10 << 16, 10 << 16, 0xFFFFFF, 96, InkNone, 0);
    EXPECT_EQ(Screen(), outline);
}

// Random scenes in every mode, drawn by the engine and by the plain reference: the same pixels and
// the same sort list.
TEST_F(Scene3DDraw, MatchesThePlainReference)
{
    // A fixed seed keeps the scenes the same from run to run.
    std::mt19937 random(1234);
    auto between = [&](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    const uint8_t modes[] = {0, 1, 4, 5, 6, 7, 8, 9, 10, 11};
    const int32_t inks[] = {InkNone, InkBlend, InkAlpha, InkAdd, InkSubtract};
    int32_t drawnScenes = 0;
    for (int32_t round = 0; round < 60; ++round) {
        for (uint8_t mode : modes) {
            // Modes 0 and 4 get faces of 1 to 7 vertices and the others get 3 or 4. Modes 7 and
            // above get depths of 240 to 2000 with x and y scaled by z, so they project near the
            // centre.
            const bool projected = mode >= 7;
            const bool lines = mode == 0 || mode == 4;
            const int32_t size = lines ? between(1, 7) : between(3, 4);
            std::vector<Face> faces(between(1, 24));
            for (Face &face : faces) {
                for (int32_t j = 0; j < size; ++j) {
                    SceneVertex v;
                    if (projected) {
                        const int32_t z = between(240, 2000);
                        v = P(between(-48, 48) * z / 16, between(-40, 40) * z / 16, z);
                    }
                    else {
                        v = P(between(-16 * 256, 80 * 256), between(-16 * 256, 64 * 256), between(-3000, 3000));
                    }
                    v.ny = between(-70000, 70000);
                    v.color = (uint32_t)between(0, 0xFFFFFF);
                    // Shared depths, so ties are common.
                    if (between(0, 3) == 0)
                        v.z = 400;
                    face.push_back(v);
                }
            }
            SetFaces(faces, mode);
            Scene3D &s = scenes3D[scene];
            for (int32_t c = 0; c < 3; ++c) {
                s.ambientLevel[c] = between(0, 255);
                s.lightShift[c] = between(0, 40);
                s.highlightShift[c] = between(0, 40);
            }
            s.projectionShiftX = between(6, 9);
            s.projectionShiftY = between(6, 9);
            // Random screen offsets and inks cover world placement and every listed ink.
            screens[0].position = {between(-8, 8), between(-8, 8)};
            entity.inkEffect = inks[between(0, 4)];
            entity.alpha = between(0, 255);

            Fill(0x4208);
            Draw3DScene(scene);
            const std::vector<uint16_t> ours = Screen();
            // The engine's sort list is copied before the reference run overwrites it.
            const std::vector<FaceSortEntry> ourOrder(s.sortList, s.sortList + s.faceCount);
            // Both runs start from the same background, 0x4208.
            Fill(0x4208);
            ReferenceDraw3DScene(scene);
            ASSERT_EQ(Screen(), ours) << "round " << round << " mode " << (int)mode;
            for (int32_t k = 0; k < s.faceCount; ++k) {
                ASSERT_EQ(s.sortList[k].depth, ourOrder[k].depth) << k;
                ASSERT_EQ(s.sortList[k].firstVertex, ourOrder[k].firstVertex) << k;
            }
            // A scene counts as drawn when any pixel differs from the background, out of 60 rounds
            // of 10 modes, which is 600 scenes.
            drawnScenes += ours != std::vector<uint16_t>(ours.size(), 0x4208);
        }
    }
    EXPECT_GT(drawnScenes, 400) << "most scenes put something on the screen";
}

} // namespace
