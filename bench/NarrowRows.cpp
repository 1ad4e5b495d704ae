// KOBU_BENCH_NARROW in the environment turns row forms off before any benchmark runs, so that a
// processor which has them also measures what others run: 1 the 512-bit forms
// (keyedRowsWideEnabled), 2 the AVX2 ones as well (keyedRowsAvx2Enabled).
//   KOBU_BENCH_NARROW=1 bench/ratios build/bench

#include <cstdlib>

#include "Graphics/KeyedRowWide.hpp"

namespace {

const bool narrowRows = [] {
    const char *narrow = getenv("KOBU_BENCH_NARROW");
    const int level = narrow ? atoi(narrow) : 0;
    if (level >= 1)
        keyedRowsWideEnabled = false;
    if (level >= 2)
        keyedRowsAvx2Enabled = false;
    return level > 0;
}();

} // namespace
