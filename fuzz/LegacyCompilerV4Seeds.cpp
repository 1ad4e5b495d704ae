// Seeds of the generation 4 compiler target: text scripts using every line form.

#include "FuzzSeeds.hpp"

// Each literal pushed here is one whole generation 4 script text used as a seed input.
KOBU_FUZZ_SEEDS(legacycompilerv4)
{
    // Public and private aliases, values and tables appear here, with table entries in decimal,
    // negative and 0b binary forms. Blink is reserved before it is defined. Two statements share
    // one line split by ';'. A quoted Print argument holds a comma and parentheses.
    seeds.push_back("publicalias 3:THREE\nprivatealias object.value0[+1]:NEXT\npublicvalue Speed = 0x10\n"
                    "publictable T[THREE]\nprivatetable List\n1,-2,0b11\nendtable\nreservefunction Blink\n"
                    "eventObjectUpdate\nforeach(TypeName[Lamp],arrayPos0,ACTIVE)\nobject.value0[arrayPos0] += Speed\n"
                    "next\ntemp0 = 1; temp1 = List\nCallFunction(Blink)\nendevent\n"
                    "publicfunction Blink\nswitch object.state\ncase TypeName[Lamp]:\nbreak\ndefault:\nendswitch\n"
                    "Print(\"a, (b)\",VarName[Score],0)\nendfunction\n");
    // Pairs a private function's while loop with a #platform block whose index offset is an alias.
    seeds.push_back("privatefunction Walk\nwhile temp0 != 3\ntemp0++\nloop\nendfunction\neventObjectDraw\n"
                    "#platform: USE_STANDALONE\nobject.value1[+THREE] = SfxName[Jump]\n#endplatform\nendevent\n");
}
