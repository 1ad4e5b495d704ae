/*
 * Registers the engine's two built-in classes. The default object scrolls screen 0 by 4 pixels a
 * frame with controller 0's direction keys. The dev output shows a text banner that waits its
 * turn, slides down from above the screen, holds, slides back up and then turns itself into a
 * default object. Its Create sets the wait from the number of banners already present, so several
 * appear one after another. Every callback reaches its entity through sceneInfo.entity and its
 * class data through the statics blocks RegisterObjectFunctions fills.
 */
#include "Scene/BuiltInClasses.hpp"

#include <cstring>

#include "Graphics/DevText.hpp"
#include "Graphics/Rectangles.hpp"
#include "Graphics/Screens.hpp"
#include "Input/Controllers.hpp"
#include "Scene/Entity.hpp"
#include "Scene/SceneInfo.hpp"

namespace {

void Nothing() {}

EntityDevOutput *CurrentDevOutput()
{
    return (EntityDevOutput *)sceneInfo.entity;
}

// The scene class number of ":DevOutput:" as its static block holds it.
uint16_t DevOutputClassID()
{
    return devOutputStatics ? devOutputStatics->classID : DEV_OUTPUT_CLASS;
}

} // namespace

int32_t GetDevOutputHeight(const char *text)
{
    int32_t lineFeeds = 0;
    for (const char *c = text; c && *c; ++c)
        lineFeeds += *c == '\n';
    // The height is 8 pixels per line feed plus 16. Text with no line feed or one line feed gives
    // 24, and "a\nb\nc" gives 32.
    return lineFeeds ? 8 * lineFeeds + 16 : 24;
}

void DefaultObject_StaticLoad(Object *statics)
{
    if (statics)
        memset((void *)statics, 0, sizeof(Object));
}

void DefaultObject_Create(void *)
{
    if (sceneInfo.entity)
        sceneInfo.entity->active = ActiveAlways;
    if (defaultObjectStatics)
        defaultObjectStatics->active = ActiveAlways;
}

void DefaultObject_Update()
{
    // Each test is made before its step, so y 2 with up held ends at -2.
    ScreenBuffer &screen = screens[0];
    const ControllerState &controller = controllers[0];
    // Up and left stop once the position is 0 or less; down and right have no limit.
    if (controller.keyUp.down && screen.position.y > 0)
        screen.position.y -= 4;
    else if (controller.keyDown.down)
        screen.position.y += 4;
    if (controller.keyLeft.down && screen.position.x > 0)
        screen.position.x -= 4;
    else if (controller.keyRight.down)
        screen.position.x += 4;
}

void DevOutput_Create(void *data)
{
    EntityDevOutput *self = CurrentDevOutput();
    if (!self)
        return;
    const char *text = data ? (const char *)data : "";
    // At most DEV_OUTPUT_TEXT_SIZE - 1 bytes are copied, leaving room for the zero. Null data
    // gives empty text.
    const size_t length = strnlen(text, DEV_OUTPUT_TEXT_SIZE - 1);
    memcpy(self->text, text, length);
    self->text[length] = 0;

    self->base.active = ActiveAlways;
    self->base.visible = 1;
    self->base.isPermanent = 1;
    self->base.drawGroup = 15;
    // The new entity's class number is written after Create, so it is not counted here.
    self->timer = DEV_OUTPUT_WAIT_STEP * GetEntityCount(DevOutputClassID(), 0);
    self->boxHeight = GetDevOutputHeight(self->text);
    // It starts just above the screen, its bottom edge at y 0.
    self->base.position.y = -self->boxHeight;
}

void DevOutput_Update()
{
    EntityDevOutput *self = CurrentDevOutput();
    if (!self)
        return;
    switch (self->state) {
        case DevOutputWait:
            // The timer ends at 0, which the hold state relies on.
            if (self->timer > 0)
                --self->timer;
            else
                self->state = DevOutputSlideIn;
            break;

        case DevOutputSlideIn:
            if (self->base.position.y < 0)
                self->base.position.y += DEV_OUTPUT_SLIDE_SPEED;
            else
                self->state = DevOutputHold;
            break;

        case DevOutputHold:
            // The timer is reused, counting up from the 0 the wait left to DEV_OUTPUT_HOLD.
            if (self->timer < DEV_OUTPUT_HOLD)
                ++self->timer;
            else
                self->state = DevOutputSlideOut;
            break;

        case DevOutputSlideOut:
            self->base.position.y -= DEV_OUTPUT_SLIDE_SPEED;
            // Once the banner has risen past its own height, the entity is reset into a default
            // object, which frees it from this class.
            if (-self->base.position.y > self->boxHeight)
                ResetEntity(&self->base, DEFAULT_OBJECT_CLASS, nullptr);
            break;

        default: break;
    }
}

void DevOutput_Draw()
{
    EntityDevOutput *self = CurrentDevOutput();
    if (!self)
        return;
    const int32_t y = self->base.position.y;
    // The box runs from the top of the screen to boxHeight + y, so while y is negative only the
    // part on screen is filled.
    DrawRect(0, 0, currentScreen->size.x, self->boxHeight + y, 0x000080, 255, 0, true);
    // The text field always ends in a zero: Create writes one within the field.
    self->text[DEV_OUTPUT_TEXT_SIZE - 1] = 0;
    DrawDevText(self->text, 8, y + 8, DevTextLeft, 0xF0F0F0);
}

void RegisterEngineClasses()
{
    RegisterObjectFunctions((void **)&defaultObjectStatics, ":DefaultObject:", DEFAULT_OBJECT_ENTITY_SIZE,
                            (int32_t)sizeof(Object), DefaultObject_Update, Nothing, Nothing, Nothing,
                            DefaultObject_Create, Nothing, Nothing, Nothing, Nothing
#if KOBU_LEGACY
                            ,
                            DefaultObject_StaticLoad
#endif
    );
    RegisterObjectFunctions((void **)&devOutputStatics, ":DevOutput:", DEV_OUTPUT_ENTITY_SIZE, (int32_t)sizeof(Object),
                            DevOutput_Update, Nothing, Nothing, DevOutput_Draw, DevOutput_Create, Nothing, Nothing,
                            Nothing, Nothing
#if KOBU_LEGACY
                            ,
                            DefaultObject_StaticLoad
#endif
    );
}
