#include "Legacy/World/NativeFunctions.hpp"

#include "Core/Placeholders.hpp"
#include "Legacy/World/GlobalVariables.hpp"
#include "Legacy/World/LegacyAchievements.hpp"
#include "Legacy/World/NotifyCallbacks.hpp"
#include "User/UserCore.hpp"

namespace Legacy {

NativeFunction nativeFunctions[NATIVE_FUNCTION_MAX];
int32_t nativeFunctionCount = 0;

namespace {

void NativeSetAchievement(void *id, void *value, void *, void *)
{
    v4::SetAchievement((int32_t *)id, (int32_t *)value);
}

void NativeSetLeaderboard(void *id, void *score, void *, void *)
{
    v4::SetLeaderboard((int32_t *)id, (int32_t *)score);
}

// Haptics: nothing to do on this platform.
void NativeHapticEffect(void *, void *, void *, void *) {}

void NativeNotifyCallback(void *id, void *p0, void *p1, void *p2)
{
    v4::NotifyCallback((int32_t *)id, (int32_t *)p0, (int32_t *)p1, (int32_t *)p2);
}

void NativeExitGame(void *, void *, void *, void *) { ExitGame(); }

// The natives for mods, achievements and window options arrive with the developer menu; until then
// each one logs that it is not available, once.
template <SlotName Name>
constexpr NativeFunction ModNative = PlaceholderFor<NativeFunction, Name>;

struct NativeEntry {
    const char *name;
    NativeFunction function;
};

const NativeEntry engineNatives[] = {
    {"SetAchievement", NativeSetAchievement},
    {"SetLeaderboard", NativeSetLeaderboard},
    {"HapticEffect", NativeHapticEffect},
    {"NotifyCallback", NativeNotifyCallback},
    {"ExitGame", NativeExitGame},
    {"FileExists", ModNative<"FileExists">},
    {"OpenModMenu", ModNative<"OpenModMenu">},
    {"AddAchievement", ModNative<"AddAchievement">},
    {"SetAchievementDescription", ModNative<"SetAchievementDescription">},
    {"ClearAchievements", ModNative<"ClearAchievements">},
    {"GetAchievementCount", ModNative<"GetAchievementCount">},
    {"GetAchievement", ModNative<"GetAchievement">},
    {"GetAchievementName", ModNative<"GetAchievementName">},
    {"GetAchievementDescription", ModNative<"GetAchievementDescription">},
    {"GetScreenWidth", ModNative<"GetScreenWidth">},
    {"SetScreenWidth", ModNative<"SetScreenWidth">},
    {"GetWindowScale", ModNative<"GetWindowScale">},
    {"SetWindowScale", ModNative<"SetWindowScale">},
    {"GetWindowScaleMode", ModNative<"GetWindowScaleMode">},
    {"SetWindowScaleMode", ModNative<"SetWindowScaleMode">},
    {"GetWindowFullScreen", ModNative<"GetWindowFullScreen">},
    {"SetWindowFullScreen", ModNative<"SetWindowFullScreen">},
    {"GetWindowBorderless", ModNative<"GetWindowBorderless">},
    {"SetWindowBorderless", ModNative<"SetWindowBorderless">},
    {"GetWindowVSync", ModNative<"GetWindowVSync">},
    {"SetWindowVSync", ModNative<"SetWindowVSync">},
    {"ApplyWindowChanges", ModNative<"ApplyWindowChanges">},
    {"GetModCount", ModNative<"GetModCount">},
    {"GetModName", ModNative<"GetModName">},
    {"GetModDescription", ModNative<"GetModDescription">},
    {"GetModAuthor", ModNative<"GetModAuthor">},
    {"GetModVersion", ModNative<"GetModVersion">},
    {"GetModActive", ModNative<"GetModActive">},
    {"SetModActive", ModNative<"SetModActive">},
    {"MoveMod", ModNative<"MoveMod">},
    {"RefreshEngine", ModNative<"RefreshEngine">},
};
static_assert(sizeof(engineNatives) / sizeof(engineNatives[0]) == 36);

} // namespace

void RegisterNativeFunction(const char *name, NativeFunction function)
{
    if (nativeFunctionCount >= NATIVE_FUNCTION_MAX)
        return;
    SetGlobalVariableByName(name, nativeFunctionCount);
    nativeFunctions[nativeFunctionCount++] = function;
}

void RegisterNativeFunctions()
{
    nativeFunctionCount = 0;
    for (const NativeEntry &entry : engineNatives)
        RegisterNativeFunction(entry.name, entry.function);
}

} // namespace Legacy
