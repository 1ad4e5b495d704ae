#pragma once
// The engine's own object classes, registered ahead of every game class: ":DefaultObject:" (scene
// class 0, the class of free slots) and ":DevOutput:" (scene class 1, the on-screen box of popup
// log lines that slides down from the top of the screen, holds and slides away).

#include <cstdint>

#include "KOBU/Entity.hpp"
#include "Scene/Object.hpp"

constexpr int32_t DEV_OUTPUT_TEXT_SIZE = 1012;
constexpr int32_t DEV_OUTPUT_WAIT_STEP = 180; // frames each queued message waits after the one before
constexpr int32_t DEV_OUTPUT_HOLD = 120;      // frames a message stays fully shown
constexpr int32_t DEV_OUTPUT_SLIDE_SPEED = 2; // pixels a frame, in and out

enum DevOutputState : int32_t {
    DevOutputWait = 0,
    DevOutputSlideIn = 1,
    DevOutputHold = 2,
    DevOutputSlideOut = 3,
};

// A message box. position.y is a screen row in whole pixels (not 16.16); position.x is unused.
struct EntityDevOutput {
    Entity base;
    int32_t state;     // DevOutputState
    int32_t timer;     // frames left to wait, then frames held
    int32_t boxHeight; // pixels
    char text[DEV_OUTPUT_TEXT_SIZE];
};
static_assert(sizeof(EntityDevOutput) == (size_t)DEV_OUTPUT_ENTITY_SIZE);

// Height of a message box for the text: 8 a line feed and 16, or 24 without line feeds.
int32_t GetDevOutputHeight(const char *text);

// Class callbacks; the current entity is SceneInfo's.
void DefaultObject_Create(void *data);
void DefaultObject_Update();
void DefaultObject_StaticLoad(Object *statics); // of both classes: zeroes the Object header
void DevOutput_Create(void *text);
void DevOutput_Update();
void DevOutput_Draw();

// Registers both classes as the next two registry records, every callback a real function (the
// ones without work have empty bodies), with the engine's own static pointer variables.
void RegisterEngineClasses();
