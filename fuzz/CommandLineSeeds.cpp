// Seeds of the commandline target: the arguments a player or a launcher passes, one per line.

#include "FuzzSeeds.hpp"

KOBU_FUZZ_SEEDS(commandline)
{
    seeds.push_back("stage=ZoneF;scene=2;filter=5\nconsole=true");
    seeds.push_back("scene=1\nstage=AVeryLongStageFolderName;filter=-1;\nstage=again");
    seeds.push_back("filter=300\n\n\nconsole=tru\nscene=;stage=;");
}
