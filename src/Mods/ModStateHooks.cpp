#include "Mods/ModStateHooks.hpp"

#include <vector>

#include "User/RequestOrigin.hpp"

namespace {

struct StateHook {
    ModStateFunction state;
    ModStateHook hook;
    bool priority;
    const void *modCode; // the mod code that registered it (User/RequestOrigin.hpp)
};

std::vector<StateHook> stateHooks;

} // namespace

void RegisterStateHook(ModStateFunction state, ModStateHook hook, bool priority)
{
    if (state)
        stateHooks.push_back({state, hook, priority, RunningModCode::Current()});
}

bool HandleRunState_HighPriority(ModStateFunction state)
{
    bool skip = false;
    // The length is read again after each hook: hooks may register more hooks, which run in this
    // pass when they land after the current one. Entries are copied before the call for the same
    // reason.
    for (size_t h = 0; h < stateHooks.size(); ++h) {
        const StateHook entry = stateHooks[h];
        if (entry.state == state && entry.priority && entry.hook) {
            RunningModCode running(entry.modCode);
            skip = entry.hook(skip) || skip;
        }
    }
    return skip;
}

void HandleRunState_LowPriority(ModStateFunction state, bool skipped)
{
    for (size_t h = 0; h < stateHooks.size(); ++h) {
        const StateHook entry = stateHooks[h];
        if (entry.state == state && !entry.priority && entry.hook) {
            RunningModCode running(entry.modCode);
            entry.hook(skipped);
        }
    }
}

void StateMachineRun(ModStateFunction state)
{
    const bool skip = HandleRunState_HighPriority(state);
    if (!skip && state)
        state();
    HandleRunState_LowPriority(state, skip);
}

void ClearStateHooks()
{
    stateHooks.clear();
}
