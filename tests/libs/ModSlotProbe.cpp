// A mod logic library that calls every slot of the mod function table by its number, at link,
// with harmless arguments, and appends one line "<slot> <finding>" per slot to the file named by
// the environment variable KOBU_MOD_PROBE_LOG. A finding is the call's result (pointers printed
// with %p, so the test can compare them with the engine's own records), or an effect read back
// through another slot; a slot whose effect only the engine can see notes "called".

#include <cstdio>
#include <cstdlib>
#include <string>

#include "KOBU/Collision.hpp"
#include "KOBU/ModLogic.hpp"
#include "KOBU/Sprites.hpp"

namespace {

void **slots = nullptr;

template <typename Function>
Function Slot(int32_t index)
{
    return reinterpret_cast<Function>(slots[index]);
}
#define SLOT(index, name) Slot<decltype(ModFunctionTable::name)>(index)

void Note(int32_t slot, const std::string &finding)
{
    const char *path = getenv("KOBU_MOD_PROBE_LOG");
    if (!path)
        return;
    if (FILE *file = fopen(path, "ab")) {
        fprintf(file, "%d %s\n", slot, finding.c_str());
        fclose(file);
    }
}

std::string Pointer(const void *pointer)
{
    char text[32];
    snprintf(text, sizeof(text), "%p", pointer);
    return text;
}

std::string Number(double value)
{
    char text[32];
    snprintf(text, sizeof(text), "%g", value);
    return text;
}

std::string Text(const EngineString &string)
{
    std::string text;
    for (uint16_t c = 0; c < string.length && string.chars; ++c)
        text.push_back((char)string.chars[c]);
    return text;
}

// Every item of an iteration slot, joined by commas.
template <typename Step>
std::string Items(Step step)
{
    EngineString item{};
    std::string items;
    for (int32_t guard = 0; guard < 64 && step(&item); ++guard)
        items += (items.empty() ? "" : ",") + Text(item);
    return items;
}

// The setting "slot:<key>" of this mod, as stored.
std::string Stored(const char *key)
{
    EngineString value{};
    SLOT(19, GetSettingsString)("", (std::string("slot:") + key).c_str(), &value, "");
    return Text(value);
}

void SlotCallback(void *) {}
void SlotPublic() {}
int32_t stateRuns = 0;
int32_t lastSkipped = -1;
void SlotState() { ++stateRuns; }
bool SlotHook(bool skipped)
{
    lastSkipped = skipped;
    return false;
}
bool SkipHook(bool) { return true; }

void *statics = nullptr;
void *modStatics = nullptr;
void *hookedStatics = nullptr;
void *globals = nullptr;

} // namespace

KOBU_LOGIC_EXPORT const ModVersionInfo modInfo = {KOBU_MOD_ENGINE_VERSION, 0, KOBU_MOD_LOADER_VERSION};

KOBU_LOGIC_EXPORT bool LinkModLogic(EngineInfo *info, const char *)
{
    slots = reinterpret_cast<void **>(info->modTable);

    // Classes and variable blocks.
    SLOT(0, RegisterGlobalVariablesFromFile)("NoSuchGlobals.bin", &globals, 16);
    Note(0, globals ? "block" : "none");
    SLOT(1, ModRegisterObject)(&statics, &modStatics, "SlotClassPlain", sizeof(Entity), sizeof(Object), 8, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
#if KOBU_LEGACY
                               nullptr,
#endif
                               nullptr);
    Note(1, "called");
    SLOT(2, ModRegisterObjectFunctions)(nullptr, nullptr, "SlotClassFunctions", sizeof(Entity), sizeof(Object), 0, {},
                                        {}, {}, {}, {}, {}, {}, {}, {},
#if KOBU_LEGACY
                                        {},
#endif
                                        nullptr);
    Note(2, "called");
    SLOT(3, RegisterObjectHook)(&hookedStatics, "SlotClassPlain");
    Note(3, "called");
    Note(4, Pointer(SLOT(4, FindObjectStatics)("SlotClassPlain")));
    Note(5, Pointer(SLOT(5, GetGlobals)()));
    SLOT(6, Super)(9999, 0, nullptr);
    Note(6, "called");

    // Mods.
    EngineString name{}, description{}, version{};
    int32_t active = 0;
    const bool found = SLOT(7, GetModInfo)("", &name, &description, &version, &active);
    Note(7, std::to_string(found) + " " + Text(name) + "/" + Text(description) + "/" + Text(version) + " " +
                std::to_string(active));
    EngineString path{};
    SLOT(8, GetModPath)("", &path);
    Note(8, Text(path));
    Note(9, std::to_string(SLOT(9, CountMods)(false)));
    const char *id = SLOT(10, GetModIDByIndex)(0);
    Note(10, id ? id : "null");
    Note(11, Items([](EngineString *item) { return SLOT(11, ForeachModID)(item); }));

    // Callbacks and public functions.
    SLOT(12, AddModCallback)(OnStageLoad, SlotCallback);
    Note(12, "called");
    SLOT(13, AddModCallbackFunction)(OnStageLoad, [](void *) {});
    Note(13, "called");
    SLOT(14, AddPublicFunction)("SlotPublic", (void *)SlotPublic);
    Note(14, "called");
    Note(15, SLOT(15, GetPublicFunction)("", "SlotPublic") == (void *)SlotPublic ? "own" : "other");

    // Settings: the getters store their fallback for the mod's own settings; the setters' stored
    // text is read back.
    const std::string settingBool = std::to_string(SLOT(16, GetSettingsBool)("", "slot:bool", true));
    Note(16, settingBool + " " + Stored("bool"));
    const std::string settingInteger = std::to_string(SLOT(17, GetSettingsInteger)("", "slot:integer", -7));
    Note(17, settingInteger + " " + Stored("integer"));
    const std::string settingFloat = Number(SLOT(18, GetSettingsFloat)("", "slot:float", 2.5f));
    Note(18, settingFloat + " " + Stored("float"));
    EngineString setting{};
    SLOT(19, GetSettingsString)("probe", "slot:string", &setting, "fallback");
    Note(19, Text(setting) + " " + Stored("string"));
    SLOT(20, SetSettingsBool)("slot:bool", false);
    Note(20, Stored("bool"));
    SLOT(21, SetSettingsInteger)("slot:integer", 42);
    Note(21, Stored("integer"));
    SLOT(22, SetSettingsFloat)("slot:float", 0.25f);
    Note(22, Stored("float"));
    uint16_t chars[] = {'s', 'e', 't'};
    const EngineString text{chars, 3, 3};
    SLOT(23, SetSettingsString)("slot:string", &text);
    Note(23, Stored("string"));
    SLOT(24, SaveSettings)();
    Note(24, "called");

    // Config, from the mod's config cache.
    Note(25, std::to_string(SLOT(25, GetConfigBool)("probe:count", false)));
    Note(26, std::to_string(SLOT(26, GetConfigInteger)("probe:count", 0)));
    Note(27, Number(SLOT(27, GetConfigFloat)("probe:missing", 1.5f)));
    EngineString config{};
    SLOT(28, GetConfigString)("probe:name", &config, "fallback");
    Note(28, Text(config));
    Note(29, Items([](EngineString *item) { return SLOT(29, ForeachConfig)(item); }));
    Note(30, Items([](EngineString *item) { return SLOT(30, ForeachConfigCategory)(item); }));

    // Achievements.
    SLOT(31, AddAchievementEntry)("SLOT_ACHIEVEMENT", "Slot", "A probe's achievement");
    Note(31, "called");
    EngineString achievementName{};
    int32_t achieved = -1;
    SLOT(32, GetAchievementInfo)(0, &achievementName, nullptr, nullptr, &achieved);
    Note(32, Text(achievementName) + " " + std::to_string(achieved));
    Note(33, std::to_string(SLOT(33, GetAchievementIndexByID)("SLOT_ACHIEVEMENT")));
    Note(34, std::to_string(SLOT(34, CountAchievements)()));

    // Shaders.
    SLOT(35, LoadShader)("SlotShader", false);
    Note(35, "called");

    // State machine: a priority hook that skips the state, and a plain hook.
    SLOT(37, RegisterStateHook)(SlotState, SkipHook, true);
    SLOT(37, RegisterStateHook)(SlotState, SlotHook, false);
    Note(37, "called");
    SLOT(36, StateMachineRun)(SlotState);
    Note(36, std::to_string(stateRuns) + " " + std::to_string(lastSkipped));
    Note(38, std::to_string(SLOT(38, HandleRunState_HighPriority)(SlotState)));
    SLOT(39, HandleRunState_LowPriority)(SlotState, false);
    Note(39, std::to_string(stateRuns) + " " + std::to_string(lastSkipped));

    // Settings iterations.
    Note(40, Items([](EngineString *item) { return SLOT(40, ForeachSetting)("", item); }));
    Note(41, Items([](EngineString *item) { return SLOT(41, ForeachSettingCategory)("", item); }));

    // Files.
    // Each pair: a call that acts, then one that has nothing to do (the path excluded already, or
    // no mod with the id).
    const bool excluded = SLOT(42, ExcludeFile)("", "Data/Slot.txt");
    Note(42, std::to_string(excluded) + std::to_string(SLOT(42, ExcludeFile)("", "Data/Slot.txt")));
    Note(44, std::to_string(SLOT(44, ReloadFile)("", "Data/Slot.txt")));
    const bool allExcluded = SLOT(43, ExcludeAllFiles)("");
    Note(43, std::to_string(allExcluded) + std::to_string(SLOT(43, ExcludeAllFiles)("nobody")));
    const bool allReloaded = SLOT(45, ReloadAllFiles)("");
    Note(45, std::to_string(allReloaded) + std::to_string(SLOT(45, ReloadAllFiles)("nobody")));

    // Engine records, handed out in place.
    Note(46, Pointer(SLOT(46, GetSpriteAnimation)(1)));
    Note(47, Pointer(SLOT(47, GetSpriteSurface)(1)));
    Note(48, Pointer(SLOT(48, GetPaletteBank)(1)));
    Note(49, Pointer(SLOT(49, GetActivePaletteBuffer)()));
    uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    SLOT(50, GetRGB32To16Buffers)(&red, &green, &blue);
    Note(50, Pointer(red) + " " + Pointer(green) + " " + Pointer(blue));
    Note(51, Pointer(SLOT(51, GetBlendLookupTable)()));
    Note(52, Pointer(SLOT(52, GetSubtractLookupTable)()));
    Note(53, Pointer(SLOT(53, GetTintLookupTable)()));
    Note(54, std::to_string(SLOT(54, GetMaskColor)()));
    Note(55, Pointer(SLOT(55, GetScanEdgeBuffer)()));
    Note(56, Pointer(SLOT(56, GetCamera)(1)));
    Note(57, Pointer(SLOT(57, GetShader)(1)));
    Note(58, Pointer(SLOT(58, GetModel)(1)));
    Note(59, Pointer(SLOT(59, GetScene3D)(1)));
    Animator animator{};
    SLOT(60, CopyFrameToTiles)(&animator, 0);
    Note(60, "called");
    Note(61, Pointer(SLOT(61, GetSfxEntry)(1)));
    Note(62, Pointer(SLOT(62, GetChannel)(1)));
    Entity *entity = nullptr;
    Note(63, std::to_string(SLOT(63, GetGroupEntities)(0, &entity)) + " " + Pointer(entity));

    // Collision, for the entity the test makes the colliding one: the ground sensors placed around
    // sensor 4, then one sensor through each probe.
    CollisionSensor sensors[6]{};
    sensors[4].position = {0x10000, 0x20000};
    SLOT(64, SetGroundSensors)(sensors);
    std::string placed;
    for (int32_t s = 0; s < 4; ++s)
        placed += (s ? " " : "") + std::to_string(sensors[s].position.x);
    Note(64, placed);
    using SensorSlot = void (*)(CollisionSensor *);
    for (int32_t slot = 65; slot <= 72; ++slot) {
        CollisionSensor sensor{{0x10000, 0x20000}, 0, 0};
        Slot<SensorSlot>(slot)(&sensor);
        Note(slot, std::to_string(sensor.position.x) + " " + std::to_string(sensor.collided));
    }
    CollisionMask *masks = nullptr;
    TileInfo *tileInfos = nullptr;
    SLOT(74, GetCollisionInfo)(&masks, &tileInfos);
    SLOT(73, CopyCollisionMask)(2, 1, 0, 0);
    Note(73, "called");
    Note(74, Pointer(masks) + " " + Pointer(tileInfos));
    return true;
}
