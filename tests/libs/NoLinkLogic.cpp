// A library that lacks the link function a game-logic library must export.

#include "KOBU/EngineInfo.hpp"

int32_t KOBURevision = KOBU_ENGINE_REVISION;

KOBU_LOGIC_EXPORT void LinkGameLogic(EngineInfo *info)
{
    (void)info;
}
