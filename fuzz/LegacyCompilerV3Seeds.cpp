// Seeds of the generation 3 compiler target: text scripts using every line form.

#include "FuzzSeeds.hpp"

// Each literal pushed here is one whole script text, handed to the generation 3 compiler target as
// a seed input.
KOBU_FUZZ_SEEDS(legacycompilerv3)
{
    // Exercises the following: an alias of a constant; an alias of an offset object variable,
    // which is then written through (NEXT -= 300000); a forward #function declaration before its
    // body; a trailing // comment; case THREE falling into default; a #platform block; and name
    // tables inside a function.
    seeds.push_back("#alias 3:THREE\n#alias Object.Value0[+1]:NEXT\n#function Helper\n"
                    "subObjectMain\nif Object.Value0 >= THREE\nCallFunction(Helper)\nelse\nNEXT -= 300000\nendif\n"
                    "while TempValue0 < 5 // count\nTempValue0++\nloop\nendsub\n"
                    "subObjectDraw\nswitch Object.State\ncase 0:\nDrawSprite(0)\nbreak\ncase THREE:\ndefault:\n"
                    "LoadSpriteSheet(\"Player/Sheet.gif\")\nendswitch\n#platform: Use_Standalone\nTempValue1 = 1\n"
                    "#endplatform\nendsub\nfunction Helper\nTempValue0 = TypeName[Lamp]\nTempValue1 = SfxName[Jump]\n"
                    "TempValue2 = Score\nTempValue3 = PlayerName[Tarn]\nendfunction\n");
    // Nests a switch inside a case, and indexes arrays by a variable and by a negated one.
    seeds.push_back("subObjectStartup\nswitch TempValue0\ncase 1:\nswitch TempValue1\ncase 7:\nendswitch\ncase 2:\n"
                    "endswitch\nObject.Value1[ArrayPos1] = Object.Value2[-TempObjectPos]\nendsub\n");
}
