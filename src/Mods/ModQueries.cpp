/*
 * Answers mod queries from modList and currentMod, copying results into engine strings through
 * InitString. GetModInfo searches every mod, active or not, while GetModPath only sees mods
 * FindActiveModByID returns. ForeachModID turns StepForeach's position into the id at that place
 * in list order.
 */
#include "Mods/ModQueries.hpp"

#include "Core/EngineStrings.hpp"
#include "Core/GameLink.hpp"
#include "Mods/ModFiles.hpp"
#include "Mods/ModForeach.hpp"
#include "Mods/ModServices.hpp"

bool GetModInfo(const char *id, EngineString *name, EngineString *description, EngineString *version,
                int32_t *active)
{
    if (!id) {
        InitString(name, gameTitle.title, 0);
        InitString(description, gameTitle.subtitle, 0);
        InitString(version, gameTitle.version, 0);
        if (active)
            *active = 1;
        return true;
    }

    const ModEntry *mod = nullptr;
    // An empty id means the current mod only when one is set; with none, the search below runs and
    // can match a mod whose id is the empty text.
    if (!*id && currentMod) {
        mod = currentMod;
    }
    else {
        for (const ModEntry &entry : modList) {
            if (entry.id == id) {
                mod = &entry;
                break;
            }
        }
    }
    if (!mod)
        return false;
    InitString(name, mod->name.c_str(), 0);
    InitString(description, mod->description.c_str(), 0);
    InitString(version, mod->version.c_str(), 0);
    if (active)
        *active = mod->active ? 1 : 0;
    return true;
}

void GetModPath(const char *id, EngineString *path)
{
    // A null path skips the lookup, so nothing is written.
    if (const ModEntry *mod = path ? FindActiveModByID(id) : nullptr)
        InitString(path, mod->path.c_str(), 0);
}

int32_t CountMods(bool onlyActive)
{
    return onlyActive ? ActiveModCount() : (int32_t)modList.size();
}

const char *GetModIDByIndex(uint32_t index)
{
    return index < modList.size() ? modList[index].id.c_str() : nullptr;
}

bool ForeachModID(EngineString *id)
{
    const int32_t position = StepForeach(id, (int32_t)modList.size());
    if (position < 0)
        return false;
    InitString(id, modList[(size_t)position].id.c_str(), 0);
    return true;
}
