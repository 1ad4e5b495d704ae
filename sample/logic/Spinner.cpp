#include "Spinner.hpp"

ObjectSpinner *Spinner = nullptr;

namespace {

constexpr int32_t CubeScale = 12 * 256; // the model's cube (side 2) becomes 24 pixels

EntitySpinner *Self()
{
    return (EntitySpinner *)sceneInfo->entity;
}

void Spinner_StageLoad()
{
    Spinner->model = Engine->LoadMesh("Cube.bin", SCOPE_STAGE);
    Spinner->scene = Engine->Create3DScene("Spinner", 64, SCOPE_STAGE);
    // Ambient light, lit colour shift and highlight shift per channel.
    Engine->Set3DSceneColorA(Spinner->scene, 160, 160, 160);
    Engine->Set3DSceneColorB(Spinner->scene, 8, 8, 8);
    Engine->Set3DSceneColorC(Spinner->scene, 18, 18, 18);
}

void Spinner_Create(void *data)
{
    (void)data;
    EntitySpinner *self = Self();
    self->visible = 1;
    self->drawGroup = 4;
    self->active = 1; // always
    self->alpha = 255;
    // Half a frame a step: each breath takes four engine frames a frame.
    Engine->SetModelAnimation(Spinner->model, &self->animator, 64, 0, true, 0);
}

void Spinner_Update()
{
    EntitySpinner *self = Self();
    self->turn = (self->turn + 6) & 1023;
    Engine->ProcessAnimation(&self->animator);
}

void Spinner_Draw()
{
    EntitySpinner *self = Self();
    Matrix scale, turn, move, world;
    Engine->MatrixScaleXYZ(&scale, CubeScale, CubeScale, CubeScale);
    Engine->MatrixRotateXYZ(&turn, self->turn >> 1, self->turn, 0);
    Engine->MatrixTranslateXYZ(&move, self->position.x, self->position.y, 0, true);
    // Scaled first, then turned, then moved to the entity.
    Engine->MatrixMultiply(&world, &scale, &turn);
    Engine->MatrixMultiply(&world, &world, &move);

    Engine->Clear3DScene(Spinner->scene);
    Engine->AddMeshFrameToScene(Spinner->model, Spinner->scene, &self->animator, S3D_LitFaces, &world, &turn,
                                0xFFFFFF);
    Engine->Draw3DScene(Spinner->scene);
}

} // namespace

void Spinner_Register()
{
    Engine->RegisterObject((void **)&Spinner, "Spinner", sizeof(EntitySpinner), sizeof(ObjectSpinner),
                           Spinner_Update, nullptr, nullptr, Spinner_Draw, Spinner_Create, Spinner_StageLoad, nullptr,
                           nullptr, nullptr
#if KOBU_LEGACY
                           ,
                           nullptr
#endif
    );
}
