/*
 * Keeps the registry of native functions. A fixed table pairs each engine name with its function,
 * and registration walks the table in order. Each entry gets the next slot number, and that number
 * is stored in the script global of the same name. The interpreter calls nativeFunctions by that
 * number, so the table's order fixes each native's number.
 */
#include "Legacy/World/NativeFunctions.hpp"

#include "Legacy/World/AchievementNatives.hpp"
#include "Legacy/World/GlobalVariables.hpp"
#include "Legacy/World/LegacyAchievements.hpp"
#include "Legacy/World/ModNatives.hpp"
#include "Legacy/World/NotifyCallbacks.hpp"
#include "Legacy/World/WindowNatives.hpp"
#include "User/UserCore.hpp"

namespace Legacy {

NativeFunction nativeFunctions[NATIVE_FUNCTION_MAX];
// This is also the next free slot; slots at or past it hold no valid native.
int32_t nativeFunctionCount = 0;

namespace {

// The achievement, leaderboard and notify wrappers only cast the interpreter's addresses to
// int32_t pointers and forward them.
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

struct NativeEntry {
    const char *name;
    NativeFunction function;
};

// The order is the numbering: SetAchievement gets 0, FileExists 5 and RefreshEngine 35. Inserting
// an entry renumbers every entry after it.
const NativeEntry engineNatives[] = {
    {"SetAchievement", NativeSetAchievement},
    {"SetLeaderboard", NativeSetLeaderboard},
    {"HapticEffect", NativeHapticEffect},
    {"NotifyCallback", NativeNotifyCallback},
    {"ExitGame", NativeExitGame},
    {"FileExists", NativeFileExists},
    {"OpenModMenu", NativeOpenModMenu},
    {"AddAchievement", NativeAddAchievement},
    {"SetAchievementDescription", NativeSetAchievementDescription},
    {"ClearAchievements", NativeClearAchievements},
    {"GetAchievementCount", NativeGetAchievementCount},
    {"GetAchievement", NativeGetAchievement},
    {"GetAchievementName", NativeGetAchievementName},
    {"GetAchievementDescription", NativeGetAchievementDescription},
    {"GetScreenWidth", NativeGetScreenWidth},
    {"SetScreenWidth", NativeSetScreenWidth},
    {"GetWindowScale", NativeGetWindowScale},
    {"SetWindowScale", NativeSetWindowScale},
    {"GetWindowScaleMode", NativeGetWindowScaleMode},
    {"SetWindowScaleMode", NativeSetWindowScaleMode},
    {"GetWindowFullScreen", NativeGetWindowFullScreen},
    {"SetWindowFullScreen", NativeSetWindowFullScreen},
    {"GetWindowBorderless", NativeGetWindowBorderless},
    {"SetWindowBorderless", NativeSetWindowBorderless},
    {"GetWindowVSync", NativeGetWindowVSync},
    {"SetWindowVSync", NativeSetWindowVSync},
    {"ApplyWindowChanges", NativeApplyWindowChanges},
    {"GetModCount", NativeGetModCount},
    {"GetModName", NativeGetModName},
    {"GetModDescription", NativeGetModDescription},
    {"GetModAuthor", NativeGetModAuthor},
    {"GetModVersion", NativeGetModVersion},
    {"GetModActive", NativeGetModActive},
    {"SetModActive", NativeSetModActive},
    {"MoveMod", NativeMoveMod},
    {"RefreshEngine", NativeRefreshEngine},
};
// Holds the table at 36 entries, the count the header gives, which leaves 12 of the 48 slots free.
static_assert(sizeof(engineNatives) / sizeof(engineNatives[0]) == 36);

} // namespace

void RegisterNativeFunction(const char *name, NativeFunction function)
{
    if (nativeFunctionCount >= NATIVE_FUNCTION_MAX)
        return;
    // The name is bound before the count is incremented, so it receives the slot the function
    // lands in.
    SetGlobalVariableByName(name, nativeFunctionCount);
    nativeFunctions[nativeFunctionCount++] = function;
}

void RegisterNativeFunctions()
{
    // Resetting first makes a repeat call overwrite slots 0-35 instead of appending after them.
    nativeFunctionCount = 0;
    for (const NativeEntry &entry : engineNatives)
        RegisterNativeFunction(entry.name, entry.function);
}

} // namespace Legacy
