// Rescanning the active mods' files (start-up pre-pass, engine reload, scene reload).

#include "Core/MainLoop.hpp"
#include "Mods/ModLoader.hpp"
#include "Mods/ModScan.hpp"
#include "Mods/ModServices.hpp"

void RefreshModFiles(bool32 configOnly, bool32 drawProgress)
{
    SortMods();
    const int32_t count = ActiveModCount();
    for (int32_t m = 0; m < count; ++m)
        ScanModFolder(&modList[m], configOnly ? "Data/Game/GameConfig.bin" : nullptr, 1, drawProgress);
}
