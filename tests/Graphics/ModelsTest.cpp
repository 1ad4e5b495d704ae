/*
 * Checks LoadMesh, which reads a model file from Data/Meshes into a slot of the models table. It
 * turns positions and normals from floats into fixed point, keeps texture coordinates as raw bits
 * and hashes the path. The Model3DTest fixture writes the files from a ModelFileSpec through
 * SaveModel, WriteModelFile or SaveModelBytes. The tests cover the flags that choose optional
 * sections, reuse of a slot by name, refused calls that take no slot, and malformed files that
 * return their buffers to the stage storage pool. They also cover out-of-range floats, animation
 * driven by model frames, and the freeing of stage-scoped models and scenes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "Graphics/Scene3DTestSupport.hpp"
#include "Core/Hash.hpp"
#include "Graphics/SpriteAnimation.hpp"
#include "Scene/Scene.hpp"

namespace {

using Models = Model3DTest;

// Three vertices in two frames with every part of the format (flags 7).
ModelFileSpec FullSpec()
{
    // Flags 7 turns on every optional section, including the normals, which need flag 1; each
    // frame holds three vertices of six floats each, position then normal.
    ModelFileSpec spec;
    spec.flags = 7;
    spec.faceVertexCount = 3;
    spec.texCoords = {0.25f, 0.5f, 1.0f, -2.0f, 0.0f, 3.5f};
    spec.colors = {0xFF0000, 0x00FF00, 0x123456};
    spec.indices = {0, 1, 2, 2, 1, 0};
    // 0.00390625 is 1/256, the smallest positive position that still converts to 1 rather than 0.
    spec.frames = {{{1.5f, -0.999f, 2.0f, 0.5f, -1.0f, 0.0f}, {0, 0, 0, 0, 1, 0}, {-3, 4, 0.00390625f, 0, 0, -0.25f}},
                   {{3.0f, 0, 0, 1, 0, 0}, {0, 1, 0, 0, 1, 0}, {0, 0, 1, 0, 0, 1}}};
    return spec;
}

uint32_t FloatBits(float value)
{
    uint32_t bits;
    memcpy(&bits, &value, 4);
    return bits;
}

TEST_F(Models, FullModelParsesToFixedPoint)
{
    SaveModel("Full.bin", FullSpec());
    const uint16_t id = LoadMesh("Full.bin", SCOPE_STAGE);
    ASSERT_EQ(id, 0);
    const Model &model = models[id];
    EXPECT_EQ(model.scope, SCOPE_STAGE);
    EXPECT_EQ(model.flags, 7);
    EXPECT_EQ(model.faceVertexCount, 3);
    EXPECT_EQ(model.vertexCount, 3);
    EXPECT_EQ(model.frameCount, 2);
    EXPECT_EQ(model.indexCount, 6);

    // Positions are scaled by 256 and normals by 65536, both truncated toward zero: -0.999 * 256 =
    // -255.7 gives -255, and -0.25 * 65536 gives -16384.
    const ModelVertex &first = model.vertices[0];
    EXPECT_EQ(first.x, 384);   // 1.5
    EXPECT_EQ(first.y, -255);  // -0.999 truncates toward zero
    EXPECT_EQ(first.z, 512);
    EXPECT_EQ(first.nx, 32768); // 0.5
    EXPECT_EQ(first.ny, -65536);
    EXPECT_EQ(model.vertices[2].z, 1);
    EXPECT_EQ(model.vertices[2].nz, -16384);
    // Frames are stored one after another, vertexCount apart, so index 3 is vertex 0 of frame 1
    // and index 5 is its vertex 2.
    EXPECT_EQ(model.vertices[3].x, 768); // frame 1, vertex 0
    EXPECT_EQ(model.vertices[5].nz, 65536);

    // Texture coordinates are kept as read; colours and indices in order.
    const uint32_t *uv = (const uint32_t *)model.texCoords;
    ASSERT_NE(uv, nullptr);
    EXPECT_EQ(uv[0], FloatBits(0.25f));
    EXPECT_EQ(uv[3], FloatBits(-2.0f));
    EXPECT_EQ(uv[5], FloatBits(3.5f));
    ASSERT_NE(model.colors, nullptr);
    EXPECT_EQ(model.colors[2], 0x123456u);
    EXPECT_EQ(model.indices[3], 2);

    uint8_t hash[16];
    // The hash covers the full path that LoadMesh opens, all 20 characters of it, not the bare
    // file name.
    Md5Hash(hash, "Data/Meshes/Full.bin", 20);
    EXPECT_EQ(memcmp(model.hash, hash, 16), 0);
}

TEST_F(Models, FlagsDecideWhatIsRead)
{
    ModelFileSpec plain;
    plain.flags = 0;
    plain.faceVertexCount = 4;
    plain.indices = {0, 1, 2, 3};
    plain.frames = {{{1, 0, 0, 9, 9, 9}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}}};
    SaveModel("Plain.bin", plain);
    const uint16_t id = LoadMesh("Plain.bin", SCOPE_GLOBAL);
    ASSERT_NE(id, MODEL_NONE);
    const Model &model = models[id];
    EXPECT_EQ(model.texCoords, nullptr);
    EXPECT_EQ(model.colors, nullptr);
    EXPECT_EQ(model.vertices[0].x, 256);
    EXPECT_EQ(model.vertices[0].nx, 0) << "no normals without flag 1";
    EXPECT_EQ(model.vertices[3].z, 256);
}

TEST_F(Models, SameNameTwiceReadsOnce)
{
    SaveModel("Cube.bin", CubeModelSpec(false));
    const uint16_t id = LoadMesh("Cube.bin", SCOPE_STAGE);
    ASSERT_NE(id, MODEL_NONE);
    // Deleting the file shows that the second call finds the loaded name and reads nothing; the
    // scope it asks for is not applied.
    std::remove("Data/Meshes/Cube.bin");
    EXPECT_EQ(LoadMesh("Cube.bin", SCOPE_GLOBAL), id);
    EXPECT_EQ(models[id].scope, SCOPE_STAGE) << "the second call keeps the scope";
}

TEST_F(Models, RefusedCallsUseNoSlot)
{
    SaveModel("Cube.bin", CubeModelSpec(true));
    // Scopes 0 and 3 are refused, as are a missing file and a name that makes the path too long:
    // 250 characters plus the 12 of "Data/Meshes/" come to 262.
    EXPECT_EQ(LoadMesh("Cube.bin", 0), MODEL_NONE);
    EXPECT_EQ(LoadMesh("Cube.bin", 3), MODEL_NONE);
    EXPECT_EQ(LoadMesh("Missing.bin", SCOPE_STAGE), MODEL_NONE);
    EXPECT_EQ(LoadMesh(std::string(250, 'a').c_str(), SCOPE_STAGE), MODEL_NONE) << "path over 255 characters";
    for (const Model &model : models)
        EXPECT_EQ(model.scope, SCOPE_NONE);

    // A full table refuses the next name.
    for (int32_t m = 0; m < MODEL_COUNT; ++m)
        models[m].scope = SCOPE_GLOBAL;
    EXPECT_EQ(LoadMesh("Cube.bin", SCOPE_STAGE), MODEL_NONE);
    for (Model &model : models)
        model.scope = SCOPE_NONE;
    EXPECT_EQ(LoadMesh("Cube.bin", SCOPE_STAGE), 0);
}

TEST_F(Models, MalformedFilesFreeTheSlot)
{
    // Builds a file from FullSpec with one field changed, so each case breaks one rule while the
    // rest of the file stays valid.
    auto withSpec = [](auto change) {
        ModelFileSpec spec = FullSpec();
        change(spec);
        return WriteModelFile(spec);
    };
    const std::string whole = WriteModelFile(FullSpec());
    struct Case {
        const char *what;
        std::string bytes;
    };
    // The override fields put a count in the header that disagrees with the data written, and the
    // substr cases cut the valid file short; each one is expected to fail the load.
    const Case cases[] = {
        {"empty file", ""},
        {"signature only", whole.substr(0, 4)},
        {"fourth signature byte", withSpec([](ModelFileSpec &s) { s.signature = 0x014C444D; })},
        {"other signature", withSpec([](ModelFileSpec &s) { s.signature = 0x00525053; })},
        {"face size 0", withSpec([](ModelFileSpec &s) { s.faceVertexCount = 0; })},
        {"index past the vertices", withSpec([](ModelFileSpec &s) { s.indices[4] = 3; })},
        {"index far past the vertices", withSpec([](ModelFileSpec &s) { s.indices[0] = 0xFFFF; })},
        {"vertex count past the file", withSpec([](ModelFileSpec &s) { s.vertexCountOverride = 4; })},
        {"huge vertex count", withSpec([](ModelFileSpec &s) { s.vertexCountOverride = 0xFFFF; })},
        {"huge frame count", withSpec([](ModelFileSpec &s) { s.frameCountOverride = 0xFFFF; })},
        {"one frame too many", withSpec([](ModelFileSpec &s) { s.frameCountOverride = 3; })},
        {"index count past the file", withSpec([](ModelFileSpec &s) { s.indexCountOverride = 0xFFFF; })},
        {"cut in the header", whole.substr(0, 8)},
        {"cut in the texture coordinates", whole.substr(0, 20)},
        {"cut in the colours", whole.substr(0, 40)},
        {"cut in the indices", whole.substr(0, 48)},
        {"cut in the last frame", whole.substr(0, whole.size() - 1)},
    };
    // Baseline for the stage pool: each failed load must leave its entry count unchanged, so any
    // buffer taken before the error has been given back.
    const uint32_t ownersBefore = storagePools[PoolStage].entryCount;
    for (const Case &c : cases) {
        SaveModelBytes("Bad.bin", c.bytes);
        EXPECT_EQ(LoadMesh("Bad.bin", SCOPE_STAGE), MODEL_NONE) << c.what;
        EXPECT_EQ(models[0].scope, SCOPE_NONE) << c.what;
        EXPECT_EQ(models[0].vertices, nullptr) << c.what;
        EXPECT_EQ(storagePools[PoolStage].entryCount, ownersBefore) << c.what << ": buffers given back";
    }
    // The slot is free for the next good model.
    SaveModelBytes("Good.bin", whole);
    // The good file gets slot 0 after all seventeen failures, so none of them kept the slot.
    EXPECT_EQ(LoadMesh("Good.bin", SCOPE_STAGE), 0);
}

TEST_F(Models, OddFloatsStayDefined)
{
    ModelFileSpec spec = FullSpec();
    // NaN, infinity, a position whose product with 256 overflows int32, and a normal whose product
    // with 65536 does the same are all stored as INT32_MIN.
    spec.frames[0][0].x = std::numeric_limits<float>::quiet_NaN();
    spec.frames[0][0].y = std::numeric_limits<float>::infinity();
    spec.frames[0][0].z = 1e30f;
    spec.frames[0][0].nx = -8388607.0f;
    SaveModel("Odd.bin", spec);
    const uint16_t id = LoadMesh("Odd.bin", SCOPE_STAGE);
    ASSERT_NE(id, MODEL_NONE);
    EXPECT_EQ(models[id].vertices[0].x, INT32_MIN);
    EXPECT_EQ(models[id].vertices[0].y, INT32_MIN);
    EXPECT_EQ(models[id].vertices[0].z, INT32_MIN);
    EXPECT_EQ(models[id].vertices[0].nx, INT32_MIN);
}

TEST_F(Models, AnimatorFollowsTheModelFrames)
{
    SaveModel("Pulse.bin", CubeModelSpec(false, {1.0f, 1.5f, 2.0f}));
    const uint16_t id = LoadMesh("Pulse.bin", SCOPE_STAGE);
    ASSERT_NE(id, MODEL_NONE);

    Animator animator{};
    animator.animationID = 7;
    // The arguments after the animator are speed 100, loop frame 1, force 0 and start frame 0; the
    // call applies without force because the animator held animation 7.
    SetModelAnimation(id, &animator, 100, 1, 0, 0);
    // Model animations have no frame table, which ANIMATOR_NO_TABLE marks; frameCount comes from
    // the model's three frames.
    EXPECT_EQ(animator.frames, ANIMATOR_NO_TABLE);
    EXPECT_EQ(animator.frameCount, 3);
    EXPECT_EQ(animator.frameDuration, 256);
    EXPECT_EQ(animator.prevAnimationID, 7);
    EXPECT_EQ(animator.animationID, id);
    EXPECT_EQ(animator.loopIndex, 1);

    // 100 a step: frame 1 after three steps (300 > 256), then on to 2 and back to the loop frame.
    const int32_t expected[] = {0, 0, 1, 1, 1, 2, 2, 1};
    // The remainder carries over when the timer passes 256: 300 leaves 44, three more steps make
    // 344 for frame 2, which leaves 88, and 288 two steps later moves on.
    for (int32_t step = 0; step < 8; ++step) {
        ProcessAnimation(&animator);
        EXPECT_EQ(animator.frameID, expected[step]) << "step " << step;
    }

    // Set again without force: nothing changes; with force: restarts at the given frame.
    const int32_t timer = animator.timer;
    SetModelAnimation(id, &animator, 50, 0, 0, 2);
    EXPECT_EQ(animator.frameID, 1);
    EXPECT_EQ(animator.timer, timer);
    EXPECT_EQ(animator.speed, 100);
    SetModelAnimation(id, &animator, 50, 0, 1, 2);
    EXPECT_EQ(animator.frameID, 2);
    EXPECT_EQ(animator.timer, 0);
    EXPECT_EQ(animator.speed, 50);

    // An id of 256 or more only clears the frames, which ProcessAnimation then leaves alone.
    SetModelAnimation(300, &animator, 10, 0, 1, 0);
    EXPECT_EQ(animator.frames, nullptr);
    EXPECT_EQ(animator.frameID, 2);
    ProcessAnimation(&animator);
    EXPECT_EQ(animator.frameID, 2);
    EXPECT_EQ(animator.timer, 0);
    // A null animator must simply return.
    SetModelAnimation(id, nullptr, 10, 0, 1, 0);
}

TEST_F(Models, StageChangeFreesStageModelsAndScenes)
{
    SaveModel("A.bin", CubeModelSpec(false));
    SaveModel("B.bin", CubeModelSpec(true));
    const uint16_t global = LoadMesh("A.bin", SCOPE_GLOBAL);
    const uint16_t stage = LoadMesh("B.bin", SCOPE_STAGE);
    const uint16_t globalScene = Create3DScene("Kept", 64, SCOPE_GLOBAL);
    const uint16_t stageScene = Create3DScene("Dropped", 64, SCOPE_STAGE);
    ASSERT_NE(stage, MODEL_NONE);
    ASSERT_NE(stageScene, SCENE3D_NONE);

    // Frees only stage-scoped models and scenes; global ones keep their buffers and their names.
    ClearStage3DResources();
    EXPECT_EQ(models[global].scope, SCOPE_GLOBAL);
    EXPECT_NE(models[global].vertices, nullptr);
    EXPECT_EQ(models[stage].scope, SCOPE_NONE);
    EXPECT_EQ(models[stage].vertices, nullptr);
    EXPECT_EQ(scenes3D[globalScene].scope, SCOPE_GLOBAL);
    EXPECT_EQ(scenes3D[stageScene].scope, SCOPE_NONE);
    EXPECT_EQ(scenes3D[stageScene].vertices, nullptr);

    // The freed slots are taken again; the global ones keep their names.
    EXPECT_EQ(LoadMesh("C.bin", SCOPE_STAGE), MODEL_NONE);
    SaveModel("C.bin", CubeModelSpec(true));
    EXPECT_EQ(LoadMesh("C.bin", SCOPE_STAGE), stage);
    // A name that is already loaded returns its slot whatever scope is asked for, and the same
    // holds for a scene name.
    EXPECT_EQ(LoadMesh("A.bin", SCOPE_STAGE), global);
    EXPECT_EQ(Create3DScene("Kept", 8, SCOPE_STAGE), globalScene);
}

} // namespace
