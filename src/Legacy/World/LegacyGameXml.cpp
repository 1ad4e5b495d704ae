/*
 * Applies every active mod's Game.xml on top of a loaded legacy configuration. ApplyOverlays walks
 * the mod documents through ForEachModGameXml in one of two modes: a palette pass reads only the
 * palette section, and a full pass reads the title, variables, objects, sound effects, players and
 * stage lists. In a full pass each section appends to the state the binary configuration left.
 * ForEachChild feeds a section's child elements to a reader in document order. Missing attributes
 * fall back to placeholder texts, so an incomplete entry still adds a record. Mod objects are
 * gathered into fixed arrays that the stage loaders read.
 */
#include "Legacy/World/LegacyGameXml.hpp"

#include <cstring>

#include <tinyxml2.h>

#include "Audio/LegacyAudio.hpp"
#include "Audio/SoundEffects.hpp"
#include "Core/GameConfig.hpp"
#include "Core/GameLink.hpp"
#include "Core/GameXml.hpp"
#include "Core/Log.hpp"
#include "Graphics/Palette.hpp"
#include "Legacy/World/GlobalVariables.hpp"
#include "Legacy/World/LegacyGameConfig.hpp"
#include "Legacy/World/StageLists.hpp"
#include "Scene/SceneInfo.hpp"

using tinyxml2::XMLElement;

namespace Legacy {

char modObjectNames[MOD_OBJECT_MAX][MOD_OBJECT_TEXT_SIZE];
char modObjectScripts[MOD_OBJECT_MAX][MOD_OBJECT_TEXT_SIZE];
uint8_t modObjectForceLoad[MOD_OBJECT_MAX];
uint8_t modObjectCount = 0;

namespace {

const char *TextAttribute(const XMLElement *element, const char *name, const char *fallback)
{
    // tinyxml2 returns null for an absent attribute, which selects the fallback.
    const char *value = element->Attribute(name);
    return value ? value : fallback;
}

// Every child of the first section element of that name, in document order.
template <typename Visit>
void ForEachChild(const XMLElement *game, const char *section, const char *child, Visit visit)
{
    // Only the first element with the section's name is read; repeated sections are ignored.
    const XMLElement *list = game->FirstChildElement(section);
    if (!list)
        return;
    for (const XMLElement *element = list->FirstChildElement(child); element; element = element->NextSiblingElement(child))
        visit(element);
}

// The colours of a palette bank: 0-7, or 255 for the active palette; null (ignored) for others.
uint16_t *PaletteTarget(const XMLElement *element)
{
    const int32_t bank = XmlLowByteAttribute(element, "bank");
    // Bank 255 selects the active palette. Banks 0 to PALETTE_BANK_COUNT - 1 select a stored bank,
    // and anything else is logged and skipped.
    if (bank == 0xFF)
        return palettes.active;
    if (bank < PALETTE_BANK_COUNT)
        return palettes.banks[bank];
    PrintLog(LogNormal, "WARNING: [MOD] Game.xml palette bank %d does not exist", bank);
    return nullptr;
}

bool ClaimGlobalSfxSlot(const char *what)
{
    // Slots 0-254 are available. With 254 effects loaded the next one takes slot 254; with 255 it
    // is dropped.
    if (globalSfxCount < GLOBAL_SFX_MAX)
        return true;
    PrintLog(LogNormal, "WARNING: [MOD] sound effect \"%s\" dropped: slot %d holds the music", what, globalSfxCount);
    return false;
}

void LoadXmlSounds(const XMLElement *game, int32_t generation)
{
    ForEachChild(game, "sounds", "soundfx", [generation](const XMLElement *sfx) {
        const char *path = TextAttribute(sfx, "path", "unknownSFX.wav");
        // Generation 3 names an effect by its path. Generation 4 uses the name attribute, but both
        // load the sound from the path.
        if (generation == 3) {
            if (!ClaimGlobalSfxSlot(path))
                return;
            v3::SetSfxName(path, globalSfxCount, 1);
        }
        else {
            const char *name = TextAttribute(sfx, "name", "unknownSFX");
            if (!ClaimGlobalSfxSlot(name))
                return;
            v4::SetSfxName(name, globalSfxCount);
        }
        // The slot is the current count, which then advances, so mod effects follow the
        // configuration's in order.
        LoadSfxToSlot(path, (uint8_t)globalSfxCount, SCOPE_GLOBAL);
        globalSfxCount++;
    });
}

void ApplyFullOverlay(const XMLElement *game, int32_t generation)
{
    // The title changes only when the element and its name attribute are both present.
    if (const XMLElement *title = game->FirstChildElement("title")) {
        if (const char *name = title->Attribute("name"))
            CopyToField(gameTitle.title, sizeof(gameTitle.title), name);
    }
    ForEachChild(game, "variables", "variable", [](const XMLElement *variable) {
        AddGlobalVariable(TextAttribute(variable, "name", "unknownVariable"), XmlIntAttribute(variable, "value", 0));
    });
    // Sections are applied in this order for each mod, so later mods append after earlier ones.
    LoadXmlObjects(game);
    LoadXmlSounds(game, generation);
    ForEachChild(game, "players", "player",
                 [](const XMLElement *player) { AddPlayerName(TextAttribute(player, "name", "unknownPlayer")); });
    LoadXmlStageLists(game);
}

void ApplyOverlays(bool paletteOnly, int32_t generation)
{
    // Only a full pass restarts the mod object list. A palette pass leaves the list as the last
    // full pass built it.
    if (!paletteOnly)
        modObjectCount = 0;
    ForEachModGameXml(
        [paletteOnly, generation](const XMLElement *game) {
            if (paletteOnly)
                LoadXmlPalette(game);
            else
                ApplyFullOverlay(game, generation);
        },
        true);
}

} // namespace

void v3::ApplyModGameXml(bool paletteOnly) { ApplyOverlays(paletteOnly, 3); }

void v4::ApplyModGameXml(bool paletteOnly) { ApplyOverlays(paletteOnly, 4); }

void LoadXmlObjects(const XMLElement *game)
{
    ForEachChild(game, "objects", "object", [](const XMLElement *object) {
        const char *name = TextAttribute(object, "name", "unknownObject");
        // Objects past 255 are logged and dropped without touching the arrays.
        if (modObjectCount >= MOD_OBJECT_MAX) {
            PrintLog(LogNormal, "WARNING: [MOD] object \"%s\" dropped: at most %d mod objects", name, MOD_OBJECT_MAX);
            return;
        }
        CopyToField(modObjectNames[modObjectCount], MOD_OBJECT_TEXT_SIZE, name);
        CopyToField(modObjectScripts[modObjectCount], MOD_OBJECT_TEXT_SIZE,
                    TextAttribute(object, "script", "unknownObject.txt"));
        // Any forceLoad spelling tinyxml2 reads as true stores 1; absent or false stores 0.
        modObjectForceLoad[modObjectCount] = (uint8_t)(object->BoolAttribute("forceLoad", false) ? 1 : 0);
        modObjectCount++;
    });
}

void LoadXmlPalette(const XMLElement *game)
{
    const XMLElement *palette = game->FirstChildElement("palette");
    if (!palette)
        return;
    // Single color elements come first, each setting one entry of its bank. A color with an
    // unknown bank is skipped.
    for (const XMLElement *color = palette->FirstChildElement("color"); color; color = color->NextSiblingElement("color")) {
        uint16_t *bank = PaletteTarget(color);
        if (!bank)
            continue;
        bank[XmlLowByteAttribute(color, "index")] = PackRGB565(
            XmlLowByteAttribute(color, "r"), XmlLowByteAttribute(color, "g"), XmlLowByteAttribute(color, "b"));
    }
    for (const XMLElement *colors = palette->FirstChildElement("colors"); colors;
         colors = colors->NextSiblingElement("colors")) {
        uint16_t *bank = PaletteTarget(colors);
        const char *text = colors->GetText();
        // A range needs both a valid bank and text; an empty colors element sets nothing.
        if (!bank || !text)
            continue;
        // The index is one byte, so a run past entry 255 continues at entry 0.
        uint8_t index = XmlLowByteAttribute(colors, "start");
        size_t position = 0;
        uint8_t rgb[3];
        // Each colour found in the text fills the next entry; start 16 with three colours writes
        // entries 16, 17 and 18.
        while (FindNextPaletteColourBytes(text, &position, rgb))
            bank[index++] = PackRGB565(rgb[0], rgb[1], rgb[2]);
    }
}

void LoadXmlStageLists(const XMLElement *game)
{
    // List order: presentation, regular, then "bonusStages" into list 2 and "specialStages" into list 3.
    static const char *const sections[STAGE_LIST_COUNT] = {"presentationStages", "regularStages", "bonusStages",
                                                           "specialStages"};
    // Lists beyond the scene's category count are not filled. With 3 categories, for example,
    // specialStages is ignored.
    for (int32_t list = 0; list < sceneInfo.categoryCount && list < STAGE_LIST_COUNT; ++list) {
        ForEachChild(game, sections[list], "stage", [list](const XMLElement *stage) {
            AddStageToList(list, TextAttribute(stage, "name", "unknownStage"),
                           TextAttribute(stage, "folder", "unknownStageFolder"), TextAttribute(stage, "id", "unknownStageID"));
        });
    }
    // This runs after the additions, so the scene info sees the extended lists.
    PointSceneInfoAtLists();
}

void ClearModGameXmlLists()
{
    memset(modObjectNames, 0, sizeof(modObjectNames));
    memset(modObjectForceLoad, 0, sizeof(modObjectForceLoad));
    modObjectCount = 0;
    // Player names are cleared along with the mod objects, including those the configuration file
    // supplied.
    memset(playerNames, 0, sizeof(playerNames));
    playerNameCount = 0;
}

} // namespace Legacy
