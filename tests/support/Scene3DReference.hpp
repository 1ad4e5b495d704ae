#pragma once
// A plain drawing of a 3D scene written step by step from the drawing rules, for the differential
// test and the benchmark: depth keys face by face, an insertion sort, the k-th face drawn with the
// k-th face size, lit colours computed channel by channel. Faces of the fill modes have at most
// four vertices. Draws with the current entity's alpha and ink like the engine.

#include <cstdint>

void ReferenceDraw3DScene(uint16_t sceneID);
