// The mod callback lists: function objects mods registered for engine events.

#include <deque>

#include "Mods/ModCallbacks.hpp"
#include "User/RequestOrigin.hpp"

namespace {

// A callback with the mod code that added it (User/RequestOrigin.hpp): the callback runs as that
// mod's code.
struct ModCallbackEntry {
    ModCallbackFunction function;
    const void *modCode;
};

// A deque: appending never moves the function objects already in a list, so a callback may add
// another to the list that is running it.
std::deque<ModCallbackEntry> modCallbackLists[MOD_CALLBACK_COUNT];

bool IsCallbackEvent(int32_t event)
{
    return (uint32_t)event < (uint32_t)MOD_CALLBACK_COUNT;
}

} // namespace

void AddModCallback(int32_t event, ModCallbackPointer callback)
{
    AddModCallbackFunction(event, callback ? ModCallbackFunction(callback) : ModCallbackFunction());
}

void AddModCallbackFunction(int32_t event, ModCallbackFunction callback)
{
    if (IsCallbackEvent(event))
        modCallbackLists[event].push_back({std::move(callback), RunningModCode::Current()});
}

void RunModCallbacks(int32_t event, void *data)
{
    if (!IsCallbackEvent(event))
        return;
    std::deque<ModCallbackEntry> &list = modCallbackLists[event];
    // Only the entries present when the run starts are called; the size test guards against a
    // callback that empties the lists.
    const size_t count = list.size();
    for (size_t c = 0; c < count && c < list.size(); ++c) {
        const ModCallbackEntry &callback = list[c];
        if (!callback.function)
            continue;
        RunningModCode running(callback.modCode);
        callback.function(data);
    }
}

int32_t ModCallbackCount(int32_t event)
{
    return IsCallbackEvent(event) ? (int32_t)modCallbackLists[event].size() : 0;
}

void ClearModCallbacks()
{
    for (std::deque<ModCallbackEntry> &list : modCallbackLists)
        list.clear();
}
