#pragma once
// Scene files, "Data/Stages/<folder>/Scene<id>.bin": the scene's tile layers and placed entities.
//
// Layout (little-endian unless stated; a string is a length byte and that many bytes; a compressed
// block is u32 length L, u32 big-endian uncompressed size, then L - 4 bytes of zlib data):
//   "SCN" and a zero byte, 16 bytes, a string and one byte (all skipped)
//   u8 layer count, layer records: u8 (skipped), name string, u8 type, u8 draw group, u16 width,
//     u16 height, i16 parallax factor, i16 scroll speed, u16 band count, bands of { i16 parallax
//     factor, i16 scroll speed, u8 deform, u8 kept byte }, line-scroll block, layout block
//   u8 class count, class records: 16-byte class hash, u8 attribute count A (one more than the
//     attribute records), (A - 1) x { 16-byte name hash, u8 value type }, u16 entity count,
//     entity records: u16 scene slot, i32 x, i32 y, then one value per attribute record

#include <cstdint>

#include "Core/Hash.hpp"

// One attribute a class declares for scene files while its Serialize callback runs.
struct EditableVariable {
    HashMD5 hash;   // MD5 of the attribute name
    int32_t offset; // in the instance record
    int32_t active; // 1 for a declared attribute
    uint8_t type;
};

constexpr int32_t EDITABLE_VARIABLE_CAPACITY = 256;
constexpr int32_t EDITABLE_VARIABLE_LIMIT = 255;

// The list exists (in the temporary pool) only while a scene file is read; null otherwise.
extern EditableVariable *editableVarList;
extern int32_t editableVarCount;

// Engine table slot 6: appends an attribute while the list exists and holds fewer than 255.
void AddEditableVariable(uint8_t type, const char *name, uint8_t unused, int32_t offset);

// Reads the current scene's file: clears the entity slots and the tile layers, resets the palette
// banks from the game and stage palettes, fills the layers and places the entities the scene filter
// lets through in slots 64 upwards, then reapplies the mods' Game.xml palettes.
void LoadSceneFile();
