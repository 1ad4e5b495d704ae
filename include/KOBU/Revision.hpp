#pragma once
// Which engine build a translation unit belongs to.
//   KOBU_REVISION 3: KOBUv5U, runs generations 3, 4 and 5.
//   KOBU_REVISION 2: KOBUv5, runs generation 5 only.
// Game-logic and mod libraries must be compiled with the revision of the engine that loads them.

#ifndef KOBU_REVISION
#error "KOBU_REVISION must be defined (3 for KOBUv5U, 2 for KOBUv5)"
#endif

#if KOBU_REVISION != 2 && KOBU_REVISION != 3
#error "KOBU_REVISION must be 2 or 3"
#endif

#define KOBU_LEGACY (KOBU_REVISION == 3)
