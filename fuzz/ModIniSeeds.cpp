// Seeds of the mod.ini target: descriptions with every key, settings with sections.

#include "FuzzSeeds.hpp"

KOBU_FUZZ_SEEDS(modini)
{
    seeds.push_back("ModID=Fuzz\nName=Fuzz Mod\nAuthor=Someone\nVersion=2.0\nTargetVersion=-1\n"
                    "RedirectSaveRAM=y\nDisableGameLogic=n\nTxtScripts=true\nConfigFile=modSettings.ini\n");
    seeds.push_back("a = 1\r\n\r\n[Video]\r\nscale = 2\r\n[Empty]\r\n");
    seeds.push_back("ForceVersion=0x4\nTargetVersion=5\nLogicFile=Missing.dll, ../x\n[Section:With:Colons]\nk:x = 'quoted'\n");
}
