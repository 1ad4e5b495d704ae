// The mod callback lists: functions mods registered for engine events.

#include <vector>

#include "Mods/ModLoader.hpp"

namespace {

std::vector<ModCallback> modCallbacks[MOD_CALLBACK_COUNT];

} // namespace

void AddModCallback(int32_t event, ModCallback callback)
{
    if (event >= 0 && event < MOD_CALLBACK_COUNT)
        modCallbacks[event].push_back(callback);
}

void RunModCallbacks(int32_t event, void *data)
{
    if (event < 0 || event >= MOD_CALLBACK_COUNT)
        return;
    // A callback may add another; walk by index over the list as it grows.
    for (size_t c = 0; c < modCallbacks[event].size(); ++c) {
        if (ModCallback callback = modCallbacks[event][c])
            callback(data);
    }
}

int32_t ModCallbackCount(int32_t event)
{
    if (event < 0 || event >= MOD_CALLBACK_COUNT)
        return 0;
    return (int32_t)modCallbacks[event].size();
}

void ClearModCallbacks()
{
    for (std::vector<ModCallback> &list : modCallbacks)
        list.clear();
}
