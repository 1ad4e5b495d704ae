// A game-logic library that keeps what the engine handed it, for the tests to inspect.
// Built with PROBE_REVISION it also exports KOBURevision with that value.

#include <cstring>

#include "KOBU/EngineInfo.hpp"

namespace {

uint8_t received[sizeof(EngineInfo)];
int32_t linkCount = 0;
int32_t engineAnswer = 0;

} // namespace

#ifdef PROBE_REVISION
int32_t KOBURevision = PROBE_REVISION;
#endif

void LinkGameLogicDLL(EngineInfo *info)
{
    memcpy(received, info, sizeof(received));
    ++linkCount;
    // A call into the engine through its table.
    engineAnswer = info->functionTable->Sin1024(256);
}

// The EngineInfo record of the last link, as raw pointers.
KOBU_LOGIC_EXPORT const void *const *ProbeReceivedInfo()
{
    return (const void *const *)received;
}

KOBU_LOGIC_EXPORT int32_t ProbeLinkCount()
{
    return linkCount;
}

KOBU_LOGIC_EXPORT int32_t ProbeEngineAnswer()
{
    return engineAnswer;
}
