// Built without floating-point contraction (see CMakeLists.txt): each step rounds on its own, so the
// tables come out the same on every machine.

#include "Legacy/World/TrigTables.hpp"

#include <cmath>

namespace Legacy {

int32_t sinTable[TRIG_TABLE_SIZE];
int32_t cosTable[TRIG_TABLE_SIZE];

void BuildTrigTables()
{
    for (int32_t i = 0; i < TRIG_TABLE_SIZE; ++i) {
        const double angle = (double)i * 0.00390625 * 3.1415927410125732;
        const float a = (float)angle;
        sinTable[i] = (int32_t)((double)sinf(a) * 4096.0);
        cosTable[i] = (int32_t)((double)cosf(a) * 4096.0);
    }
    sinTable[0] = 0;
    sinTable[128] = 4096;
    sinTable[256] = 0;
    sinTable[384] = -4096;
    cosTable[0] = 4096;
    cosTable[128] = 0;
    cosTable[256] = -4096;
    cosTable[384] = 0;
}

} // namespace Legacy
