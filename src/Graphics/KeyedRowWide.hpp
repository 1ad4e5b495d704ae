#pragma once
// Keyed rows without an ink, 32 pixels a step, on x86-64 processors. With 512-bit word permutes
// the palette sits in eight registers, each index looks its colour up there, and one masked store
// writes the lanes whose index is not 0; with AVX2 the colours are fetched eight at a time and
// written sixteen lanes a store, the screen's pixel kept where the index is 0. What the processor
// runs is found out once, at start-up. Rows of other processors, and the last pixels of a row, go
// to the eight-pixel form and the per-pixel loop. Every form writes the same pixels.

#include <cstdint>

// Whether the wide rows are used: this processor runs them and the switch below is on. Every
// 512-bit form (the keyed rows and the passes built on the same operations) asks this.
bool KeyedRowsWide();
// Off: the wide rows are not used even where they run (tests compare the forms with it).
extern bool keyedRowsWideEnabled;

// Whether the row forms built for 256-bit AVX2 registers are used where the wide rows are not: this
// processor has AVX2 and the switch below is on.
bool KeyedRowsAvx2();
extern bool keyedRowsAvx2Enabled;

// The 32-pixel part of a keyed row of count sheet indices read forwards from source (Step 1) or
// backwards (Step -1, source the first index drawn): palette[index] is written where the index is
// not 0. Returns how many pixels it did (a multiple of 32; 0 where neither the wide nor the AVX2
// rows run).
int32_t KeyedRowWide(uint16_t *destination, const uint8_t *source, int32_t count, int32_t step,
                     const uint16_t *palette);
