// A mod logic library that reaches the engine only through the mod function table, by slot
// number, the way a mod built against an older header would. Every finding is appended as a line
// to the file named by the environment variable KOBU_MOD_PROBE_LOG.
//
// At link: publishes "Own" and looks it up with the empty id; counts the mods; reads its own
// info; registers a callback for the engine-init event, a function-object callback for scene
// loads, a state hook, and a class "ProbeClass" made of function objects; runs a state through
// the engine; calls Super with a class number no scene has. At the engine-init event (no mod
// current) it publishes the exported ProbeGlobal globally.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "KOBU/ModLogic.hpp"

KOBU_LOGIC_EXPORT void ProbeGlobal() {}

namespace {

void **slots = nullptr;

template <typename Function>
Function Slot(int32_t index)
{
    return reinterpret_cast<Function>(slots[index]);
}

void Note(const std::string &line)
{
    const char *path = getenv("KOBU_MOD_PROBE_LOG");
    if (!path)
        return;
    if (FILE *file = fopen(path, "ab")) {
        fprintf(file, "%s\n", line.c_str());
        fclose(file);
    }
}

std::string Text(const EngineString &string)
{
    std::string text;
    for (uint16_t c = 0; c < string.length && string.chars; ++c)
        text.push_back((char)string.chars[c]);
    return text;
}

void Own() {}

void EngineInit(void *)
{
    Slot<void (*)(const char *, void *)>(14)("ProbeGlobal", (void *)ProbeGlobal);
    Note("init");
}

bool Hook(bool skipped)
{
    Note("hook " + std::to_string(skipped));
    return false;
}

void ProbeState()
{
    Note("state");
}

} // namespace

KOBU_LOGIC_EXPORT const ModVersionInfo modInfo = {KOBU_MOD_ENGINE_VERSION, 0, KOBU_MOD_LOADER_VERSION};

KOBU_LOGIC_EXPORT bool LinkModLogic(EngineInfo *info, const char *id)
{
    slots = reinterpret_cast<void **>(info->modTable);

    Slot<void (*)(const char *, void *)>(14)("Own", (void *)Own);
    void *own = Slot<void *(*)(const char *, const char *)>(15)("", "Own");
    Note(std::string("own ") + (own == (void *)Own ? "found" : "missing"));
    Note("mods " + std::to_string(Slot<int32_t (*)(bool)>(9)(false)));

    EngineString name{};
    int32_t active = 0;
    Slot<bool (*)(const char *, EngineString *, EngineString *, EngineString *, int32_t *)>(7)("", &name, nullptr,
                                                                                             nullptr, &active);
    Note("info " + Text(name) + " " + std::to_string(active) + " " + id);

    Slot<void (*)(int32_t, ModCallbackPointer)>(12)(OnEngineInit, EngineInit);
    // A function object with state of its own, destroyed by the engine before this library goes.
    Slot<void (*)(int32_t, ModCallbackFunction)>(13)(OnSceneLoad, [text = std::string("scene load seen")](void *) {
        Note(text);
    });

    Slot<void (*)(ModStateFunction, ModStateHook, bool)>(37)(ProbeState, Hook, false);
    Slot<void (*)(ModStateFunction)>(36)(ProbeState);

    const std::string className = "probe class update";
    Slot<decltype(ModFunctionTable::ModRegisterObjectFunctions)>(2)(
        nullptr, nullptr, "ProbeClass", sizeof(Entity), sizeof(Object), 0, [className] { Note(className); }, {}, {}, {},
        {}, {}, {}, {}, {},
#if KOBU_LEGACY
        {},
#endif
        nullptr);

    Slot<void (*)(int32_t, int32_t, void *)>(6)(9999, 0, nullptr);
    Note("linked");
    return true;
}
