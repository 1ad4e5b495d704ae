#pragma once
// The active mods' "Data/Game/Game.xml" over a generation 3 or 4 configuration. In full (after each
// configuration read): a new title, more script globals, more object types, sound effects, players
// and stages. Palette only (from the stage loaders and the generation 3 stage reset): colours.
//
//   <game>
//     <title name="..."/>
//     <variables><variable name="..." value="0"/></variables>
//     <objects><object name="..." script="....txt" forceLoad="false"/></objects>
//     <sounds><soundfx path="..."/></sounds>          (generation 4: name="..." path="...")
//     <players><player name="..."/></players>
//     <presentationStages>, <regularStages>, <bonusStages>, <specialStages>:
//         <stage name="..." folder="..." id="..."/>   (bonusStages fill list 2, specialStages list 3)
//     <palette>
//       <color bank="0" index="1" r="255" g="0" b="0"/>   (bank 255: the active palette)
//       <colors bank="0" start="16">#FF0000 (0, 255, 0) 0000ff</colors>
//     </palette>
//   </game>

#include <cstdint>

namespace tinyxml2 {
class XMLElement;
}

namespace Legacy {

constexpr int32_t MOD_OBJECT_MAX = 255;
constexpr int32_t MOD_OBJECT_TEXT_SIZE = 64;

// The object types the mods add after the game's global ones (the stage loaders load them). The list
// starts empty at every full overlay pass and collects the objects of every mod in mod order.
extern char modObjectNames[MOD_OBJECT_MAX][MOD_OBJECT_TEXT_SIZE];
extern char modObjectScripts[MOD_OBJECT_MAX][MOD_OBJECT_TEXT_SIZE];
extern uint8_t modObjectForceLoad[MOD_OBJECT_MAX];
extern uint8_t modObjectCount;

namespace v3 {
void ApplyModGameXml(bool paletteOnly);
} // namespace v3

namespace v4 {
void ApplyModGameXml(bool paletteOnly);
} // namespace v4

// The section readers both generations share.
void LoadXmlObjects(const tinyxml2::XMLElement *game);
void LoadXmlPalette(const tinyxml2::XMLElement *game);
void LoadXmlStageLists(const tinyxml2::XMLElement *game);

// Empties the lists that mods extend (mod objects, player names), as unloading the mods does.
void ClearModGameXmlLists();

} // namespace Legacy
