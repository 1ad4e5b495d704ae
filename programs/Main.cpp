// Program entry of KOBUv5U and KOBUv5: a thin main over the engine library.

#include "Core/CommandLine.hpp"
#include "Core/MainLoop.hpp"

int main(int argc, char **argv)
{
    // The engine reads one command-line text: the arguments joined with spaces.
    static char commandLine[4096];
    JoinProgramArguments(argc, argv, commandLine, sizeof(commandLine));

    if (!StartEngine(commandLine))
        return 0;
    while (RunEngineFrame()) {
    }
    ShutdownEngine();
    return 0;
}
