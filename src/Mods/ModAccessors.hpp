#pragma once
// The mod table's accessors of engine records (slots 48 to 59, 61 to 63): each hands out the
// engine's own record by address, no copy. An index is cut to the argument's width and compared
// with the table's size (not with the records in use); out of range gives null.

#include <cstdint>

#include "KOBU/FunctionTables.hpp"

uint16_t *GetPaletteBank(uint8_t bank);
uint8_t *GetActivePaletteBuffer();
// Each table's address is stored only through a non-null address.
void GetRGB32To16Buffers(uint16_t **red, uint16_t **green, uint16_t **blue);
uint16_t *GetBlendLookupTable();
uint16_t *GetSubtractLookupTable();
uint16_t *GetTintLookupTable();
uint32_t GetMaskColor();
ScanEdge *GetScanEdgeBuffer();
CameraInfo *GetCamera(uint8_t id);
ShaderEntry *GetShader(uint8_t id);
Model *GetModel(uint16_t id);
Scene3D *GetScene3D(uint16_t id);
// Iteration over a type group, exactly as the engine's ForEachActiveEntity: yields the group's
// entities whose class number equals the group number.
bool GetGroupEntities(uint16_t group, Entity **entity);
