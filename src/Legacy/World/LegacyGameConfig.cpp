/*
 * Loads the legacy binary game configuration in one fixed field order, and the generation picks
 * the variant. Generation 3 has an extra folder string, generation 4 has the palette block, and
 * the two lay out their sound effects differently. ReadGameConfig first resets the title, the
 * globals and the player names. It then reads the file through the byte reader and sets the
 * starting stage-list entry. After that, the mods' Game.xml overlays extend the result, and
 * finally the engine's own globals are written. playerNameCount and globalSfxCount are shared with
 * the overlay code, which appends after them.
 */
#include "Legacy/World/LegacyGameConfig.hpp"

#include "Audio/LegacyAudio.hpp"
#include "Audio/SoundEffects.hpp"
#include "Core/EngineCore.hpp"
#include "Core/GameConfig.hpp"
#include "Core/GameLink.hpp"
#include "Core/Log.hpp"
#include "Graphics/Palette.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/World/GlobalVariables.hpp"
#include "Legacy/World/LegacyGameXml.hpp"
#include "Legacy/World/LegacyReader.hpp"
#include "Legacy/World/NativeFunctions.hpp"
#include "Legacy/World/StageLists.hpp"
#include "Scene/SceneInfo.hpp"

namespace Legacy {

char playerNames[PLAYER_NAME_MAX][PLAYER_NAME_SIZE];
int32_t playerNameCount = 0;
int32_t globalSfxCount = 0;

namespace {

constexpr int32_t PaletteColours = 96;

// A configuration text into its field; a text longer than the field is cut, with a log line.
void ReadConfigText(OpenFileState *file, char *field, int32_t fieldSize, const char *what)
{
    // ReadString still consumes every byte of the string, so a cut text leaves the file positioned
    // at the next field.
    if (!ReadString(file, field, fieldSize))
        PrintLog(LogNormal, "WARNING: GameConfig %s cut to %d characters: \"%s\"", what, fieldSize - 1, field);
}

void ReadPaletteColours(OpenFileState *file)
{
    // This is 96 colours of three bytes, 288 bytes in all. Bytes a short file lacks read as zero,
    // so those colours get zero channels.
    uint8_t rgb[PaletteColours * 3];
    ReadBlock(file, rgb, sizeof(rgb));
    for (int32_t c = 0; c < PaletteColours; ++c)
        palettes.active[c] = PackRGB565(rgb[c * 3], rgb[c * 3 + 1], rgb[c * 3 + 2]);
}

// The object types: the stage loader reads them again when it loads the global scripts.
void SkipObjectTypes(OpenFileState *file)
{
    // Each type has a name and a script path, hence count * 2 strings; for example, 3 types skip 6
    // strings.
    const int32_t count = ReadU8(file);
    for (int32_t i = 0; i < count * 2; ++i)
        SkipString(file);
}

void ReadVariables(OpenFileState *file)
{
    const int32_t count = ReadU8(file);
    for (int32_t v = 0; v < count; ++v) {
        char name[256];
        ReadString(file, name, sizeof(name));
        // Values are big-endian in both generations.
        const int32_t value = ReadS32(file, BigEndian);
        AddGlobalVariable(name, value);
    }
}

void ReadSoundEffects(OpenFileState *file, int32_t generation)
{
    const int32_t count = ReadU8(file);
    char text[256];
    // Generation 3 stores one path per effect and also uses that path as the effect's name. Slot i
    // is the effect's position in the file.
    if (generation == 3) {
        for (int32_t i = 0; i < count; ++i) {
            ReadString(file, text, sizeof(text));
            LoadSfxToSlot(text, (uint8_t)i, SCOPE_GLOBAL);
            v3::SetSfxName(text, i, 1);
        }
    }
    else {
        // Generation 4 stores all the names and then all the paths, so two passes are needed. The
        // i-th name and the i-th path share slot i.
        for (int32_t i = 0; i < count; ++i) {
            ReadString(file, text, sizeof(text));
            v4::SetSfxName(text, i);
        }
        for (int32_t i = 0; i < count; ++i) {
            ReadString(file, text, sizeof(text));
            LoadSfxToSlot(text, (uint8_t)i, SCOPE_GLOBAL);
        }
    }
    // Mod sound effects are later appended starting from this count.
    globalSfxCount = count;
}

void ReadPlayerNames(OpenFileState *file)
{
    const int32_t count = ReadU8(file);
    for (int32_t p = 0; p < count; ++p) {
        char name[256];
        ReadString(file, name, sizeof(name));
        AddPlayerName(name);
    }
}

void SetEngineGlobals(int32_t generation)
{
    // Scripts see the developer menu setting as exactly 0 or 1.
    const int32_t devMenu = engineCore.devMenu ? 1 : 0;
    if (generation == 3) {
        SetGlobalVariableByName("Options.DevMenuFlag", devMenu);
        SetGlobalVariableByName("Engine.Standalone", 0);
        SetGlobalVariableByName("Engine.PlatformId", v3::platformID);
        SetGlobalVariableByName("Engine.DeviceType", deviceType);
    }
    else {
        SetGlobalVariableByName("options.devMenuFlag", devMenu);
        SetGlobalVariableByName("engine.standalone", 0);
    }
}

void ReadGameConfig(const char *path, int32_t generation)
{
    // These resets happen before the open, so a missing file still leaves this default title and
    // empty variable and player lists.
    CopyToField(gameTitle.title, sizeof(gameTitle.title), "Tarsk-Engine");
    globalVariableCount = 0;
    playerNameCount = 0;

    OpenFileState file{};
    if (!OpenFile(&file, path, FileModeRead))
        return;

    ReadConfigText(&file, gameTitle.title, sizeof(gameTitle.title), "title");
    // Generation 3's data folder string is read and dropped.
    if (generation == 3)
        SkipString(&file);
    ReadConfigText(&file, gameTitle.subtitle, sizeof(gameTitle.subtitle), "description");
    if (generation == 4)
        ReadPaletteColours(&file);
    SkipObjectTypes(&file);
    ReadVariables(&file);
    ReadSoundEffects(&file, generation);
    ReadPlayerNames(&file);
    const int32_t start = ReadStageLists(&file);
    CloseFile(&file);
    // The list position becomes the entry ReadStageLists returned.
    sceneInfo.listPos = (uint16_t)start;

    // This is a full overlay pass, not palette only, so mods extend everything the file just
    // loaded.
    if (generation == 3)
        v3::ApplyModGameXml(false);
    else
        v4::ApplyModGameXml(false);
    // Stages the mods added in front of the command line's entry moved it along.
    if (commandLineEntry >= 0) {
        sceneInfo.listPos = (uint16_t)commandLineEntry;
        commandLineEntry = -1;
    }

    // The engine globals are set after the overlays, so they hold these values whatever a mod's
    // variables section added.
    SetEngineGlobals(generation);
    if (generation == 4)
        RegisterNativeFunctions();
}

} // namespace

bool AddPlayerName(const char *name)
{
    // Once 16 names are stored, further names are logged and refused, and the count stays at 16.
    if (playerNameCount >= PLAYER_NAME_MAX) {
        PrintLog(LogNormal, "WARNING: player \"%s\" dropped: at most %d players can be named", name, PLAYER_NAME_MAX);
        return false;
    }
    // The count advances only after a slot is filled, so it always equals the number of stored
    // names.
    CopyToField(playerNames[playerNameCount++], PLAYER_NAME_SIZE, name);
    return true;
}

// Both generations share one reader; only the generation number changes its branches.
void v3::LoadGameConfig(const char *path) { ReadGameConfig(path, 3); }

void v4::LoadGameConfig(const char *path) { ReadGameConfig(path, 4); }

} // namespace Legacy
