#include "Mods/ModQueries.hpp"

#include "Core/EngineStrings.hpp"
#include "Core/GameLink.hpp"
#include "Mods/ModFiles.hpp"
#include "Mods/ModForeach.hpp"
#include "Mods/ModServices.hpp"

namespace {

void SetText(EngineString *string, const char *text)
{
    if (string)
        InitString(string, text, 0);
}

} // namespace

bool GetModInfo(const char *id, EngineString *name, EngineString *description, EngineString *version,
                int32_t *active)
{
    if (!id) {
        SetText(name, gameTitle.title);
        SetText(description, gameTitle.subtitle);
        SetText(version, gameTitle.version);
        if (active)
            *active = 1;
        return true;
    }

    const ModEntry *mod = nullptr;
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
    SetText(name, mod->name.c_str());
    SetText(description, mod->description.c_str());
    SetText(version, mod->version.c_str());
    if (active)
        *active = mod->active ? 1 : 0;
    return true;
}

void GetModPath(const char *id, EngineString *path)
{
    if (const ModEntry *mod = path ? FindActiveModByID(id) : nullptr)
        SetText(path, mod->path.c_str());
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
    SetText(id, modList[(size_t)position].id.c_str());
    return true;
}
