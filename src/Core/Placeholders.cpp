/*
 * Logs the unavailable line once for each reported flag, which the caller owns.
 */
#include "Core/Placeholders.hpp"

#include "Core/Log.hpp"

void ReportUnavailable(const char *name, int32_t *reported)
{
    if (*reported)
        return;
    *reported = 1;
    PrintLog(LogNormal, "%s is not available yet", name);
}
