// KOBU_BENCH_NARROW=1 in the environment turns the 512-bit row forms off before any benchmark
// runs (keyedRowsWideEnabled), so that a processor which has them also measures what the others
// run: KOBU_BENCH_NARROW=1 bench/ratios build/bench.

#include <cstdlib>
#include <cstring>

#include "Graphics/KeyedRowWide.hpp"

namespace {

const bool narrowRows = [] {
    const char *narrow = getenv("KOBU_BENCH_NARROW");
    if (narrow && *narrow && strcmp(narrow, "0") != 0)
        keyedRowsWideEnabled = false;
    return !keyedRowsWideEnabled;
}();

} // namespace
