/*
 * Routes the engine callbacks that scripts raise in both generations. Generation 3 passes only an
 * id and leaves its parameters in the globals game.callbackParam0-2, while generation 4 passes
 * value addresses. Ids 128-165 from either generation go to one table-driven handler. It logs the
 * entry's name with as many values as the table lists, then applies the few effects tied to
 * particular ids. Other generation 3 ids are matched against a table of log texts with a handful
 * of effects, then a fallback; other generation 4 ids are only logged.
 */
#include "Legacy/World/NotifyCallbacks.hpp"

#include "Core/EngineCore.hpp"
#include "Core/Log.hpp"
#include "Legacy/World/GlobalVariables.hpp"
#include "Legacy/World/LegacyWorld.hpp"
#include "Legacy/World/Objects.hpp"
#include "Scene/SceneInfo.hpp"

namespace Legacy {

namespace {

// Sets how many parameters the log line shows for an id.
enum NotifyValues : uint8_t {
    OneValue,
    TwoValues,
    ThreeValues,
    // Generation 3 shows three values, generation 4 one.
    ThreeValuesInV3,
};

struct NotifyEntry {
    const char *name;
    NotifyValues values;
};

// Ids 128 to 165.
const NotifyEntry notifyEntries[] = {
    {"DeathEvent", OneValue},        {"TouchSignPost", OneValue},      {"HUDEnable", OneValue},
    {"AddCoin", OneValue},           {"KillEnemy", OneValue},          {"SaveSlotSelect", OneValue},
    {"EraWarp", OneValue},           {"GotoEraWarp", OneValue},        {"BossEnd", OneValue},
    {"SpecialEnd", OneValue},        {"DebugPrint", ThreeValuesInV3},  {"KillBoss", OneValue},
    {"TouchEmerald", OneValue},      {"StatsEnemy", ThreeValues},      {"StatsCharaAction", ThreeValues},
    {"StatsRing", OneValue},         {"StatsMovie", OneValue},         {"StatsParam1", ThreeValues},
    {"StatsParam2", OneValue},       {"CharacterSelect", OneValue},    {"SpecialRetry", ThreeValues},
    {"TouchCheckpoint", OneValue},   {"ActFinish", OneValue},          {"1PVSSelect", OneValue},
    {"ControllerSupport", OneValue}, {"StageRetry", ThreeValuesInV3},  {"SoundTrack", OneValue},
    {"GoodEnding", OneValue},        {"BackToMainMenu", OneValue},     {"LevelSelectMenu", OneValue},
    {"PlayerSet", OneValue},         {"ExtrasMode", OneValue},         {"ChargerollType", OneValue},
    {"TimeOver", OneValue},          {"TimeAttackMode", OneValue},     {"StatsBreakObject", TwoValues},
    {"StatsSaveFuture", OneValue},   {"StatsCharaAction2", ThreeValues},
};
constexpr int32_t NotifyFirst = 128;
// Derived from the table size: 38 entries give 128 + 38 - 1 = 165, so appending an entry extends
// the accepted range.
constexpr int32_t NotifyLast = NotifyFirst + (int32_t)(sizeof(notifyEntries) / sizeof(notifyEntries[0])) - 1;
// Fails the build if the table no longer ends at id 165.
static_assert(NotifyLast == 165);

// Generation 3's further ids that only log.
struct CallbackText {
    int32_t id;
    const char *text;
};

// Searched linearly by id. An id found here is logged and handled here and never reaches the
// fallback below, so ids 7, 4097 and 4098 must stay out of this table.
const CallbackText callbackTexts[] = {
    {0, "Display Logos"},
    {1, "Press Start"},
    {2, "Time Attack Notify Enter"},
    {3, "Time Attack Notify Exit"},
    {4, "Finish Game Notify"},
    {6, "Restart Selected"},
    {9, "PC = How to play Menu, Mobile = Terms & Conditions Screen"},
    {10, "PC = Controls Menu, Mobile = Privacy Screen"},
    {11, "Ruvo Website Requested"},
    {12, "Terms Requested"},
    {13, "Pause Menu Requested"},
    {15, "Privacy Requested"},
    {16, "Show More Games"},
    {20, "Show Remove Ads"},
    {100, "Age Gate"},
    {101, "startGame()"},
    {997, "showMenu(2)"},
    {998, "Show Help Center"},
    {999, "Change Ads Type"},
    {1003, "onShowInterstitial(2, 0) - Pause_Duration"},
    {1004, "onShowBanner()"},
    {1005, "onShowBanner() - Pause_Start"},
    {1006, "onHideBanner()"},
    {1007, "RemoveAdsButton_FadeOut()"},
    {1008, "RemoveAdsButton_FadeIn()"},
    {1009, "onShowInterstitial(0, 0)"},
    {1010, "onShowInterstitial(0, 0)"},
    {1011, "onShowInterstitial(1, 0)"},
    {1012, "onVisibleGridBtn(1)"},
    {1013, "onVisibleGridBtn(0)"},
    {1014, "onShowInterstitial(0, 0) - Pause_Duration"},
    {1015, "showCountDownMenu(0)"},
    {1016, "onVisibleMainMenu(1)"},
    {1017, "OnVisibleMainMenu(0)"},
    {1018, "onShowRewardAds(0)"},
    {1019, "onShowBanner(4, 0)"},
    {1020, "onShowInterstitial(0, 0)"},
};

// Back to the first stage of list 0, loaded anew.
void RestartAtFirstStage()
{
    sceneInfo.activeCategory = 0;
    sceneInfo.listPos = 0;
    stageState = 0;
}

// The notify ids 128-165 of both generations: the log line and the effects they share.
void HandleNotify(int32_t generation, int32_t id, int32_t p0, int32_t p1, int32_t p2)
{
    // Callers check the range, so the index is 0-37: id 131 reads entry 3, AddCoin.
    const NotifyEntry &entry = notifyEntries[id - NotifyFirst];
    NotifyValues values = entry.values;
    // Entries marked for generation 3 resolve here: DebugPrint logs three values from generation 3
    // scripts but only p0 from generation 4.
    if (values == ThreeValuesInV3)
        values = generation == 3 ? ThreeValues : OneValue;
    switch (values) {
        case TwoValues: PrintLog(LogNormal, "NOTIFY: %s() -> %d, %d", entry.name, p0, p1); break;
        case ThreeValues: PrintLog(LogNormal, "NOTIFY: %s() -> %d, %d, %d", entry.name, p0, p1, p2); break;
        default: PrintLog(LogNormal, "NOTIFY: %s() -> %d", entry.name, p0); break;
    }

    switch (id) {
        // AddCoin adds p0 to the game.coinCount global.
        case 131: SetGlobalVariableByName("game.coinCount", GetGlobalVariableByName("game.coinCount") + p0); break;
        case 134:
            // EraWarp advances the state of the object the generation 3 loop is processing, and
            // only when that object exists; in generation 4 it is only logged.
            if (generation == 3) {
                if (v3::Object *object = v3::GetObject(v3::objectLoop))
                    object->State++;
            }
            break;
        case 144:
            // StatsMovie sends the game back to the first stage of list 0 and sets legacy state 1.
            RestartAtFirstStage();
            engineCore.legacyState = 1;
            break;
        case 147:
            // CharacterSelect also clears game.continueFlag, while SpecialRetry and
            // ControllerSupport only set the result flag.
            SetGlobalVariableByName("game.callbackResult", 1);
            SetGlobalVariableByName("game.continueFlag", 0);
            break;
        case 148:
        case 152: SetGlobalVariableByName("game.callbackResult", 1); break;
        default: break;
    }
}

void HandleFurtherV3(int32_t id)
{
    for (const CallbackText &entry : callbackTexts) {
        if (entry.id == id) {
            PrintLog(LogNormal, "Callback: %s", entry.text);
            switch (id) {
                case 6: stageState = 0; break;
                case 100: SetGlobalVariableByName("HaveLoadAllGDPRValue", 1); break;
                case 101: SetGlobalVariableByName("Config.NumOfLives", 3); break;
                case 1018: SetGlobalVariableByName("RewardAdCallback", 1); break;
                default: break;
            }
            return;
        }
    }
    // For ids not in the table, 7 restarts at the first stage, 4097 and 4098 set the player count,
    // and any other id is logged as unknown.
    switch (id) {
        case 7: RestartAtFirstStage(); break;
        case 4097: v3::playerCount = 1; break;
        case 4098: v3::playerCount = 2; break;
        default: PrintLog(LogNormal, "Callback: Unknown (%d)", id); break;
    }
}

} // namespace

void v3::EngineCallback(int32_t id)
{
    // All three parameters are read for every id, even for ids that log fewer values or none.
    const int32_t p0 = GetGlobalVariableByName("game.callbackParam0");
    const int32_t p1 = GetGlobalVariableByName("game.callbackParam1");
    const int32_t p2 = GetGlobalVariableByName("game.callbackParam2");
    if (id >= NotifyFirst && id <= NotifyLast)
        HandleNotify(3, id, p0, p1, p2);
    else
        HandleFurtherV3(id);
}

void v4::NotifyCallback(int32_t *id, int32_t *p0, int32_t *p1, int32_t *p2)
{
    // The id and first value are required. A missing second or third value reads as 0, so the log
    // and effects still run.
    if (!id || !p0)
        return;
    const int32_t second = p1 ? *p1 : 0;
    const int32_t third = p2 ? *p2 : 0;
    if (*id >= NotifyFirst && *id <= NotifyLast)
        HandleNotify(4, *id, *p0, second, third);
    else
        PrintLog(LogNormal, "NOTIFY: Unknown Callback -> %d", *p0);
}

} // namespace Legacy
