// Fuzz target: any bytes as a model file, through the loader; a model that loads is checked against
// its counts, added to a scene whole and frame by frame through its animation, and drawn in every
// mode.

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.hpp"
#include "Graphics/Matrix.hpp"
#include "Graphics/Models.hpp"
#include "Graphics/Scene3D.hpp"
#include "Graphics/SpriteAnimation.hpp"
#include "Graphics/Screens.hpp"
#include "KOBU/Entity.hpp"
#include "Scene/SceneInfo.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    FuzzDataFile("Data/Meshes/Fuzz.bin", data, size);

    // A refused load must leave every model slot free: scope SCOPE_NONE and no vertices.
    const uint16_t id = LoadMesh("Fuzz.bin", SCOPE_STAGE);
    if (id == MODEL_NONE) {
        for (const Model &model : models)
            FuzzCheck(model.scope == SCOPE_NONE && !model.vertices, "a refused model leaves its slot free");
        return 0;
    }
    const Model &model = models[id];
    FuzzCheck(model.faceVertexCount > 0, "face size above 0");
    // Every index is checked against the vertex count before the drawing below uses it.
    for (uint32_t i = 0; i < model.indexCount; ++i)
        FuzzCheck(model.indices[i] < model.vertexCount, "indices below the vertex count");

    // The ink effect is the input size modulo 5 (size 12 gives 2), so different inputs draw
    // through different effects.
    static Entity entity;
    entity.alpha = 160;
    entity.inkEffect = (uint8_t)(size % 5);
    sceneInfo.entity = &entity;
    SetScreenDimensions(&screens[0], 424, 240);
    currentScreen = &screens[0];

    const uint16_t scene = Create3DScene("Fuzz", 4096, SCOPE_STAGE);
    // If no 3D scene can be created, the run ends without drawing.
    if (scene == SCENE3D_NONE)
        return 0;
    Matrix world, normal, turn;
    MatrixTranslateXYZ(&world, 200 << 16, 120 << 16, 600 << 16, 1);
    MatrixRotateXYZ(&turn, (int32_t)size, 100, 300);
    // World is the translation multiplied by the turn. The normal matrix is the inverse of the
    // turn alone, so the translation never reaches it.
    MatrixMultiply(&world, &turn, &world);
    MatrixInverse(&normal, &turn);
    Set3DSceneColorA(scene, 128, 100, 90);
    Set3DSceneColorB(scene, 8, 8, 9);
    Set3DSceneColorC(scene, 16, 20, 31);

    Animator animator{};
    SetModelAnimation(id, &animator, 96, (uint8_t)(size & 3), 1, 0);
    // 13 passes, modes 0 to 12. Each pass clears the scene, adds the whole model and the
    // animator's current frame, advances the animator, and draws. The frame gets the normal matrix
    // in odd modes and null in even ones.
    for (uint8_t mode = 0; mode <= 12; ++mode) {
        Clear3DScene(scene);
        AddModelToScene(id, scene, mode, &world, &normal, 0x80C0FF);
        AddMeshFrameToScene(id, scene, &animator, mode, &world, mode & 1 ? &normal : nullptr, 0xFF8040);
        ProcessAnimation(&animator);
        Draw3DScene(scene);
    }
    // The static entity is unhooked so that sceneInfo does not keep pointing at it after this run.
    sceneInfo.entity = nullptr;
    return 0;
}
