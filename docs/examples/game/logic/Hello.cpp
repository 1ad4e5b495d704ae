// Hello: the smallest game the engine runs. One object class, "Hello": its StageLoad reads a
// greeting from "Data/Strings/Greeting.txt" and logs it, and finds the sound effect "Beep.wav" that
// the game configuration loads; its entity, placed by the scene file, counts its frames, logs one
// line a second and draws a square going round a circle whose radius the scene file gives. After one
// turn it beeps and moves on to the other scene of the list: "Hello" (a radius of 40) and "Wide"
// (80), each in a stage folder of its own.

#include "KOBU/EngineInfo.hpp"

namespace {

// The attribute type of a 32-bit signed value in scene files.
constexpr uint8_t VarInt32 = 5;

// Sin256 and Cos256 take 256 steps a turn.
constexpr int32_t FramesPerTurn = 256;

// The tables and records the engine hands over at the link; they stay valid for the whole run.
EngineFunctionTable *Engine = nullptr;
APIFunctionTable *API = nullptr;
SceneInfo *sceneInfo = nullptr;

// The class's static block: the engine allocates it for every scene that lists the class and
// writes the class number into base.classID. It starts zeroed.
struct ObjectHello {
    Object base;
    EngineString greeting;
    uint16_t beep; // the sound-effect slot of "Beep.wav"
};

// One entity: the engine's base record as the first member, then the class's own fields (the
// whole record must fit in ENTITY_SLOT_SIZE bytes). A member rather than a base class keeps the
// record a standard-layout type, whose field offsets offsetof may take.
struct EntityHello {
    Entity base;
    int32_t radius; // pixels, from the scene file
    int32_t timer;
    Vector2 centre;
};
static_assert(sizeof(EntityHello) <= ENTITY_SLOT_SIZE);

ObjectHello *Hello = nullptr;

EntityHello *Self()
{
    return (EntityHello *)sceneInfo->entity;
}

// While the scene file is read: the attributes the file may set for this class's entities, each
// a name, a type and the field's offset in the entity record.
void Hello_Serialize()
{
    Engine->AddEditableVariable(VarInt32, "radius", 0, (int32_t)offsetof(EntityHello, radius));
}

// Once per scene load, after the scene file is read and before any entity's Create.
void Hello_StageLoad()
{
    Engine->LoadStringList(&Hello->greeting, "Greeting.txt");
    Engine->PrintString(LogNormal, &Hello->greeting);
    // The name exactly as the game configuration gives it.
    Hello->beep = Engine->GetSfx("Beep.wav");
}

// Once for every entity of this class: for those of the scene file after every StageLoad (data is
// null), for those made later at once by CreateEntity (data is what it was given).
void Hello_Create(void *data)
{
    (void)data;
    EntityHello *self = Self();
    self->base.active = 1;    // always updated, wherever the camera is
    self->base.visible = 1;
    self->base.drawGroup = 2; // draw groups 0-15 are drawn in order
    self->centre = self->base.position;
    Engine->PrintInt32(LogNormal, "Hello radius", self->radius);
}

// After one turn: a beep, then the other scene of the list, loaded at the start of the next frame.
void NextScene()
{
    Engine->PrintInt32(LogNormal, "Hello beep on channel", Engine->PlaySfx(Hello->beep, 0, 255));
    Engine->SetScene("Main", Engine->CheckSceneFolder("Hello") ? "Wide" : "Hello");
    Engine->RequestSceneLoad();
}

// Every frame, for every active entity.
void Hello_Update()
{
    EntityHello *self = Self();
    ++self->timer;
    if (self->timer % 60 == 0)
        Engine->PrintInt32(LogNormal, "Hello frame", self->timer);
    // Positions are 16.16 fixed point. Sin256 and Cos256 return -256 to 256: times radius << 8,
    // a circle of radius pixels.
    self->base.position.x = self->centre.x + Engine->Cos256(self->timer) * (self->radius << 8);
    self->base.position.y = self->centre.y + Engine->Sin256(self->timer) * (self->radius << 8);
    if (self->timer == FramesPerTurn)
        NextScene();
}

// Every frame, in the entity's draw group.
void Hello_Draw()
{
    EntityHello *self = Self();
    Engine->FillScreen(0x203060, 255, 255, 255);
    Engine->DrawRect(self->base.position.x - (8 << 16), self->base.position.y - (8 << 16), 16 << 16, 16 << 16,
                     0xF0C020, 255, 0, false);
}

} // namespace

// The revision of the headers this library was built with: a library built for the other program
// is refused instead of running with tables laid out differently.
int32_t KOBURevision = KOBU_ENGINE_REVISION;

// Called at start-up and after every engine reload, with empty class tables: keep the tables,
// then register every object class.
void LinkGameLogicDLL(EngineInfo *info)
{
    Engine = info->functionTable;
    API = info->apiTable;
    sceneInfo = info->sceneInfo;

    // Callbacks: Update, LateUpdate, StaticUpdate, Draw, Create, StageLoad, two extra callbacks,
    // Serialize and, in KOBUv5U only, StaticLoad. Null ones are skipped.
    Engine->RegisterObject((void **)&Hello, "Hello", sizeof(EntityHello), sizeof(ObjectHello), Hello_Update, nullptr,
                           nullptr, Hello_Draw, Hello_Create, Hello_StageLoad, nullptr, nullptr, Hello_Serialize
#if KOBU_LEGACY
                           ,
                           nullptr
#endif
    );
    Engine->PrintText(LogNormal, "Hello game linked");
}
