/*
 * Draws a fixed title with the sample's sprite font. StageLoad loads the font animation set, which
 * Create then needs. Create fills the file-level string, converts it to font frame numbers, and
 * points the entity's animator at the font. Draw measures the string and shifts the position left
 * by half its width. Every Label entity shares the one string, and each Create rebuilds it.
 */
#include "Label.hpp"

ObjectLabel *Label = nullptr;

namespace {

// The text as frame numbers of the font (SetSpriteString), held here where it never moves.
EngineString text = {};

EntityLabel *Self()
{
    return (EntityLabel *)sceneInfo->entity;
}

void Label_StageLoad()
{
    // SCOPE_STAGE ties the loaded set to the stage, and it is loaded again at each stage load.
    Label->font = Engine->LoadSpriteAnimation("Sample/Font.bin", SCOPE_STAGE);
}

void Label_Create(void *data)
{
    (void)data;
    EntityLabel *self = Self();
    self->base.visible = 1;
    self->base.drawGroup = 5;
    self->base.active = 1; // always
    Engine->InitString(&text, "KOBU SAMPLE GAME", 0);
    // Converts the characters into the font's frame numbers in place, so it must follow
    // InitString.
    Engine->SetSpriteString(Label->font, 0, &text);
    Engine->SetSpriteAnimation(Label->font, 0, &self->animator, true, 0);
}

void Label_Draw()
{
    EntityLabel *self = Self();
    // Centred on the placed position, in screen pixels.
    const int32_t width = Engine->GetStringWidth(Label->font, 0, &text, 0, text.length, 1);
    Vector2 position = self->base.position;
    // The width is in pixels, and << 16 turns half of it into 16.16. For example, a 160 px string
    // moves left by 80 px.
    position.x -= (width / 2) << 16;
    Engine->DrawText(&self->animator, &position, &text, 0, text.length, 0, 1, 0, nullptr, true);
}

} // namespace

void Label_Register()
{
    Engine->RegisterObject((void **)&Label, "Label", sizeof(EntityLabel), sizeof(ObjectLabel), nullptr, nullptr,
                           nullptr, Label_Draw, Label_Create, Label_StageLoad, nullptr, nullptr, nullptr
#if KOBU_LEGACY
                           ,
                           nullptr
#endif
    );
}
