#pragma once
// Label: the game's name across the top of the screen, drawn with the sample's sprite font.

#include "Game.hpp"
#include "KOBU/Sprites.hpp"

struct ObjectLabel {
    Object base;
    uint16_t font; // the "Sample/Font.bin" animation set: one frame a character
};

struct EntityLabel {
    Entity base;
    Animator animator;
};

static_assert(sizeof(EntityLabel) <= ENTITY_SLOT_SIZE);

extern ObjectLabel *Label;

void Label_Register();
