/*
 * Exercises the 3D scene table: how Create3DScene picks slots, clamps vertex limits and fails
 * without claiming storage, and how AddModelToScene and AddMeshFrameToScene copy a model's faces
 * into a scene or refuse the whole addition. It also checks how vertices are placed by the
 * matrices and blended between frames. Each model comes from CountedSpec, is written as a mesh
 * file and loaded with stage scope through LoadSpec. The Model3DTest fixture resets the pools and
 * tables before and after every test, and the expected slot numbers rely on each test starting
 * from that empty state.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Graphics/Matrix.hpp"
#include "Graphics/Scene3DTestSupport.hpp"

namespace {

using Scenes3D = Model3DTest;

// A model of indexCount indices in faces of faceSize over `vertices` vertices at (v, 2v, 3v) units.
ModelFileSpec CountedSpec(uint8_t flags, uint8_t faceSize, int32_t indexCount, int32_t vertices = 4,
                          int32_t frames = 1)
{
    // Frame f places vertex v at s = (v+1)(f+1) units on x, 2s on y and 3s on z, with a y normal
    // of (f+1)/4; for f = 1, v = 0 that is (2, 4, 6) with normal 0.5.
    ModelFileSpec spec;
    spec.flags = flags;
    spec.faceVertexCount = faceSize;
    for (int32_t f = 0; f < frames; ++f) {
        std::vector<ModelPointSpec> frame;
        for (int32_t v = 0; v < vertices; ++v) {
            const float s = (float)(v + 1) * (float)(f + 1);
            frame.push_back({s, 2 * s, 3 * s, 0.0f, (float)(f + 1) * 0.25f, 0.0f});
        }
        spec.frames.push_back(frame);
    }
    for (int32_t v = 0; v < vertices; ++v)
        spec.colors.push_back(0x010101u * (uint32_t)(v + 1));
    spec.texCoords.assign((size_t)vertices * 2, 0.5f);
    // Indices cycle through the vertices as i % vertices, so 24 indices over 4 vertices read
    // 0,1,2,3,0,1,... and the model holds indexCount / faceSize faces.
    for (int32_t i = 0; i < indexCount; ++i)
        spec.indices.push_back((uint16_t)(i % vertices));
    return spec;
}

// Writes the spec into the test's data folder and loads it by name with stage scope, returning the
// model slot.
uint16_t LoadSpec(const char *name, const ModelFileSpec &spec)
{
    SaveModel(name, spec);
    return LoadMesh(name, SCOPE_STAGE);
}

Matrix Identity()
{
    Matrix m;
    SetIdentityMatrix(&m);
    return m;
}

TEST_F(Scenes3D, CreateNamesAndLimits)
{
    // A limit of 0 asks for the largest scene: 16384 vertices and projection shifts of 8.
    const uint16_t big = Create3DScene("Big", 0, SCOPE_STAGE);
    ASSERT_NE(big, SCENE3D_NONE);
    const Scene3D &scene = scenes3D[big];
    EXPECT_EQ(scene.vertexLimit, 16384);
    EXPECT_EQ(scene.projectionShiftX, 8);
    EXPECT_EQ(scene.projectionShiftY, 8);
    EXPECT_EQ(scene.vertexCount, 0);
    EXPECT_EQ(scene.faceCount, 0) << "a new scene starts empty";
    EXPECT_NE(scene.spareVertices, nullptr);
    // Creating under a name already in use returns that slot and changes neither its limit nor its
    // scope, even when a different limit and scope are passed.
    EXPECT_EQ(Create3DScene("Big", 12, SCOPE_GLOBAL), big);
    EXPECT_EQ(scene.vertexLimit, 16384);
    EXPECT_EQ(scene.scope, SCOPE_STAGE);
    // Limits above 16384 are clamped to it; smaller ones are kept as given.
    EXPECT_EQ(scenes3D[Create3DScene("Over", 20000, SCOPE_GLOBAL)].vertexLimit, 16384);
    EXPECT_EQ(scenes3D[Create3DScene("Small", 30, SCOPE_GLOBAL)].vertexLimit, 30);

    // Scopes 0 and 3 are refused outright.
    EXPECT_EQ(Create3DScene("Bad", 10, 0), SCENE3D_NONE);
    EXPECT_EQ(Create3DScene("Bad", 10, 3), SCENE3D_NONE);
    // "Big", "Over" and "Small" hold slots 0 to 2, so each new name takes the next free slot from
    // 3 on until the table is full.
    for (int32_t s = 3; s < SCENE3D_COUNT; ++s)
        ASSERT_EQ(Create3DScene(("Fill" + std::to_string(s)).c_str(), 4, SCOPE_STAGE), s);
    EXPECT_EQ(Create3DScene("Full", 4, SCOPE_STAGE), SCENE3D_NONE);
}

TEST_F(Scenes3D, CreateWithoutRoomKeepsTheSlotFree)
{
    // Fill the stage pool so that a full-size scene no longer fits.
    void *filler = nullptr;
    // Leaves only 0x100000 bytes free in the stage pool, which the test expects to be too little
    // for a 16384-vertex scene.
    AllocStorage(&filler, storagePools[PoolStage].size - 0x100000, PoolStage, 0);
    ASSERT_NE(filler, nullptr);
    // The entry count before the failed creation, to show that it leaves no allocation behind.
    const uint32_t owners = storagePools[PoolStage].entryCount;
    EXPECT_EQ(Create3DScene("Huge", 16384, SCOPE_STAGE), SCENE3D_NONE);
    // The failed call must not mark slot 0 as taken, so the next creation reuses it.
    EXPECT_EQ(scenes3D[0].scope, SCOPE_NONE);
    EXPECT_EQ(scenes3D[0].vertices, nullptr);
    EXPECT_EQ(storagePools[PoolStage].entryCount, owners);
    EXPECT_EQ(Create3DScene("Fits", 1000, SCOPE_STAGE), 0);
    FreeStorage(&filler);
}

TEST_F(Scenes3D, RoomIsCountedInIndices)
{
    const uint16_t scene = Create3DScene("Thirty", 30, SCOPE_STAGE);
    // 24 quad indices use 24 of the scene's 30; the six triangle indices then fill it exactly.
    const uint16_t quads = LoadSpec("Quads.bin", CountedSpec(1, 4, 24));
    const uint16_t six = LoadSpec("Six.bin", CountedSpec(1, 3, 6));
    const Matrix world = Identity();
    AddModelToScene(quads, scene, S3D_Faces, &world, nullptr, 0xFFFFFF);
    EXPECT_EQ(scenes3D[scene].vertexCount, 24);
    // Room is checked against the whole model: 30 - 24 = 6 are free, the 24 needed are more, so
    // nothing of this second copy is added.
    AddModelToScene(quads, scene, S3D_Faces, &world, nullptr, 0xFFFFFF);
    EXPECT_EQ(scenes3D[scene].vertexCount, 24) << "6 left: 24 refused";
    AddModelToScene(six, scene, S3D_Faces, &world, nullptr, 0xFFFFFF);
    EXPECT_EQ(scenes3D[scene].vertexCount, 30);
    // Six quads from the first model and two triangles from the last one.
    EXPECT_EQ(scenes3D[scene].faceCount, 8);
}

TEST_F(Scenes3D, FacesKeepTheirSizesAndTheLastModeWins)
{
    const uint16_t scene = Create3DScene("Mixed", 0, SCOPE_STAGE);
    // 36 triangle indices make 12 faces; the 8 quad indices add 2 more.
    const uint16_t triangles = LoadSpec("Tri.bin", CountedSpec(5, 3, 36));
    const uint16_t quads = LoadSpec("Quad.bin", CountedSpec(5, 4, 8));
    const Matrix world = Identity();
    AddModelToScene(triangles, scene, S3D_Faces, &world, nullptr, 0);
    const Scene3D &s = scenes3D[scene];
    EXPECT_EQ(s.faceCount, 12);
    EXPECT_EQ(s.vertexCount, 36);
    // Adding with another mode replaces the scene's draw mode for the faces already in it too.
    AddModelToScene(quads, scene, S3D_ProjectedLitFaces, &world, nullptr, 0);
    EXPECT_EQ(s.faceCount, 14);
    EXPECT_EQ(s.vertexCount, 44);
    EXPECT_EQ(s.drawMode, S3D_ProjectedLitFaces);
    // Each face keeps its own size: entries 0 to 11 are triangles, 12 and 13 are quads, and past
    // the last face the size is 0.
    EXPECT_EQ(s.faceSizes[11], 3);
    EXPECT_EQ(s.faceSizes[12], 4);
    EXPECT_EQ(s.faceSizes[13], 4);
    EXPECT_EQ(s.faceSizes[14], 0);

    // Clearing zeroes the counts, the size table and the vertex data itself, as vertices[40].x
    // shows.
    Clear3DScene(scene);
    EXPECT_EQ(s.faceCount, 0);
    EXPECT_EQ(s.vertexCount, 0);
    EXPECT_EQ(s.faceSizes[12], 0);
    EXPECT_EQ(s.vertices[40].x, 0);
    // Scene id 32, also refused by AddModelToScene below, is expected to be taken without effect.
    Clear3DScene(32);
}

TEST_F(Scenes3D, VerticesArePlacedByTheWorldAndNormalMatrices)
{
    const uint16_t scene = Create3DScene("Placed", 64, SCOPE_STAGE);
    const uint16_t lit = LoadSpec("Lit.bin", CountedSpec(5, 3, 3));
    Matrix world, normal;
    // Vertex 1 at (2, 4, 6) units scales to x = 2 * 512, and the 16.16 translation of 10 lands as
    // 10 << 8, so each expectation below adds the translation shifted right by 8.
    MatrixScaleXYZ(&world, 512, 256, 128);
    MatrixTranslateXYZ(&world, 10 << 16, -20 << 16, 30 << 16, 0);
    MatrixRotateZ(&normal, 256); // turns (0, ny, 0) onto x
    AddModelToScene(lit, scene, S3D_Faces, &world, &normal, 0xABCDEF);
    const SceneVertex &v = scenes3D[scene].vertices[1]; // model vertex 1 at (2, 4, 6) units
    EXPECT_EQ(v.x, 2 * 512 + (10 << 8));
    EXPECT_EQ(v.y, 4 * 256 - (20 << 8));
    EXPECT_EQ(v.z, 6 * 128 + (30 << 8));
    // The y normal of 0.25 comes out as 16384, turned onto x by the normal matrix.
    EXPECT_EQ(v.nx, 16384);
    EXPECT_EQ(v.ny, 0);
    EXPECT_EQ(v.color, 0x020202u) << "normals and colours: the model's own colour";

    // Flags 3 (normals and texture coordinates): no normals even with the matrix, the call's colour.
    // Flags 4 (colours only): the call's colour.
    for (uint8_t flags : {3, 4}) {
        Clear3DScene(scene);
        const uint16_t id = LoadSpec(flags == 3 ? "F3.bin" : "F4.bin", CountedSpec(flags, 3, 3));
        AddModelToScene(id, scene, S3D_Faces, &world, &normal, 0xABCDEF);
        EXPECT_EQ(scenes3D[scene].vertices[1].nx, 0) << (int)flags;
        EXPECT_EQ(scenes3D[scene].vertices[1].ny, 0) << (int)flags;
        EXPECT_EQ(scenes3D[scene].vertices[1].color, 0xABCDEFu) << (int)flags;
        // Positions are placed the same whatever the flags.
        EXPECT_EQ(scenes3D[scene].vertices[1].x, 2 * 512 + (10 << 8));
    }

    // Without a normal matrix a model with normals leaves them as the buffer holds them.
    Clear3DScene(scene);
    AddModelToScene(lit, scene, S3D_Faces, &world, nullptr, 0);
    // Clear3DScene zeroed the buffer, so the normal that is not written reads 0.
    EXPECT_EQ(scenes3D[scene].vertices[1].ny, 0);
}

TEST_F(Scenes3D, RefusedAdditionsChangeNothing)
{
    const uint16_t scene = Create3DScene("Guarded", 64, SCOPE_STAGE);
    // Two frames of four vertices, with six triangle indices.
    const uint16_t model = LoadSpec("M.bin", CountedSpec(1, 3, 6, 4, 2));
    const Matrix world = Identity();
    Animator animator{};
    SetModelAnimation(model, &animator, 0, 0, 1, 0);

    // Every call from here to the face-size case must be refused and leave every scene as it was;
    // the checks after that case cover them all at once.
    AddModelToScene(model, 32, S3D_Faces, &world, nullptr, 0);
    AddModelToScene(256, scene, S3D_Faces, &world, nullptr, 0);
    AddModelToScene(model + 1, scene, S3D_Faces, &world, nullptr, 0); // a free slot
    AddModelToScene(model, scene, S3D_Faces, nullptr, nullptr, 0);
    AddModelToScene(model, 5, S3D_Faces, &world, nullptr, 0); // a free scene
    AddMeshFrameToScene(model, scene, nullptr, S3D_Faces, &world, nullptr, 0);
    AddMeshFrameToScene(model, scene, &animator, S3D_Faces, nullptr, nullptr, 0);
    animator.frameID = 2; // past the model's two frames
    AddMeshFrameToScene(model, scene, &animator, S3D_Faces, &world, nullptr, 0);
    animator.frameID = -1;
    AddMeshFrameToScene(model, scene, &animator, S3D_Faces, &world, nullptr, 0);
    animator.frameID = 1;
    animator.loopIndex = 5; // blends toward a frame the model lacks
    AddMeshFrameToScene(model, scene, &animator, S3D_Faces, &world, nullptr, 0);

    // A face size of 0 in a slot (written by a mod) adds nothing either.
    models[model].faceVertexCount = 0;
    AddModelToScene(model, scene, S3D_Faces, &world, nullptr, 0);
    EXPECT_EQ(scenes3D[scene].vertexCount, 0);
    EXPECT_EQ(scenes3D[scene].faceCount, 0);
    // Refused calls never set the draw mode, so it stays at 0 as created.
    EXPECT_EQ(scenes3D[scene].drawMode, 0);
    EXPECT_EQ(scenes3D[5].vertexCount, 0);

    // Colour A aimed at scene 40 leaves this scene's ambient level at 0, while B and C write
    // lightShift and highlightShift.
    Set3DSceneColorA(40, 1, 2, 3);
    Set3DSceneColorB(scene, 1, 2, 3);
    Set3DSceneColorC(scene, 4, 5, 6);
    EXPECT_EQ(scenes3D[scene].lightShift[2], 3);
    EXPECT_EQ(scenes3D[scene].highlightShift[0], 4);
    EXPECT_EQ(scenes3D[scene].ambientLevel[0], 0);
}

TEST_F(Scenes3D, MeshFramesBlendByTheTimer)
{
    const uint16_t scene = Create3DScene("Frames", 256, SCOPE_STAGE);
    // Three frames: vertex 0 at (1, 2, 3), (2, 4, 6), (3, 6, 9) units with ny 0.25, 0.5, 0.75.
    const uint16_t model = LoadSpec("Anim.bin", CountedSpec(1, 3, 3, 4, 3));
    const Matrix world = Identity();
    Animator animator{};
    SetModelAnimation(model, &animator, 0, 0, 1, 0);

    struct Case {
        int32_t frame;
        int32_t timer;
        int32_t x;
        int32_t ny;
    };
    // World units are 256 per model unit and normals 65536 per unit, and the timer runs from 0 to
    // 256 between one frame and the next: timer 128 on frame 0 gives x = 256 + (512 - 256) * 128 /
    // 256 = 384 and ny = 16384 + 16384 / 2 = 24576.
    const Case cases[] = {
        {0, 0, 256, 16384},         // frame 0 unchanged
        {0, 128, 384, 24576},       // midway to frame 1
        {1, 64, 512 + 64, 32768 + 4096},
        {2, 128, 768 - 256, 49152 - 16384}, // the last frame blends toward the loop frame 0
        {2, 256, 256, 16384},
    };
    for (const Case &c : cases) {
        Clear3DScene(scene);
        animator.frameID = c.frame;
        animator.timer = (int16_t)c.timer;
        // Both matrices are the identity, so positions and normals come out as the blend alone;
        // the three indices make one face.
        AddMeshFrameToScene(model, scene, &animator, S3D_LitFaces, &world, &world, 0x808080);
        const SceneVertex &v = scenes3D[scene].vertices[0];
        EXPECT_EQ(v.x, c.x) << c.frame << " " << c.timer;
        EXPECT_EQ(v.y, 2 * c.x) << c.frame << " " << c.timer;
        EXPECT_EQ(v.ny, c.ny) << c.frame << " " << c.timer;
        EXPECT_EQ(scenes3D[scene].faceCount, 1);
        EXPECT_EQ(scenes3D[scene].drawMode, S3D_LitFaces);
    }
}

} // namespace
