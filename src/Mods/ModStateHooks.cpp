#include "Mods/ModStateHooks.hpp"

#include <vector>

namespace {

struct StateHook {
    ModStateFunction state;
    ModStateHook hook;
    bool priority;
};

std::vector<StateHook> stateHooks;

} // namespace

void RegisterStateHook(ModStateFunction state, ModStateHook hook, bool priority)
{
    if (state)
        stateHooks.push_back({state, hook, priority});
}

bool HandleRunState_HighPriority(ModStateFunction state)
{
    bool skip = false;
    // The length is read again after each hook: hooks may register more hooks, which run in this
    // pass when they land after the current one. Entries are copied before the call for the same
    // reason.
    for (size_t h = 0; h < stateHooks.size(); ++h) {
        const StateHook entry = stateHooks[h];
        if (entry.state == state && entry.priority && entry.hook)
            skip = entry.hook(skip) || skip;
    }
    return skip;
}

void HandleRunState_LowPriority(ModStateFunction state, bool skipped)
{
    for (size_t h = 0; h < stateHooks.size(); ++h) {
        const StateHook entry = stateHooks[h];
        if (entry.state == state && !entry.priority && entry.hook)
            entry.hook(skipped);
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
