// Fuzz target: any bytes as the program's arguments (one per line), joined by JoinProgramArguments
// into the command-line text as the program does and into a short buffer, parsed by
// ParseCommandLine, and then taken by a game configuration load, which puts the scene the command
// line names at the end of the scene list and starts there.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Core/CommandLine.hpp"
#include "Core/GameConfig.hpp"
#include "FuzzSupport.hpp"
#include "Scene/Scene.hpp"
#include "Scene/SceneInfo.hpp"

namespace {

// A game configuration with one category holding one scene.
const uint8_t gameConfig[] = {'C', 'F', 'G', 0, 1, 'T', 0, 0, // title "T", no subtitle or version
                              0, 0, 0,                         // start category 0, start scene 0
                              0,                               // no classes
                              0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // no palette rows
                              0,                                              // no sound effects
                              1, 0,                                           // one scene
                              1, 1, 'C', 1, 1, 'S', 1, 'F', 1, '1', 1,        // category "C": S in F, id 1
                              0};                                             // no global variables

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    const std::string input((const char *)data, size);

    std::vector<std::string> arguments = {"KOBUv5U"};
    size_t start = 0;
    for (size_t end; (end = input.find('\n', start)) != std::string::npos; start = end + 1)
        arguments.push_back(input.substr(start, end - start));
    arguments.push_back(input.substr(start));
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    char shortText[9];
    memset(shortText, 'x', sizeof(shortText));
    JoinProgramArguments((int)arguments.size(), argv.data(), shortText, sizeof(shortText));
    FuzzCheck(memchr(shortText, 0, sizeof(shortText)) != nullptr, "the joined arguments overran a short buffer");
    static char commandLine[4096];
    JoinProgramArguments((int)arguments.size(), argv.data(), commandLine, sizeof(commandLine));
    ParseCommandLine(commandLine);
    FuzzCheck(strlen(commandLineFolder) < sizeof(commandLineFolder) && strlen(commandLineScene) < sizeof(commandLineScene),
              "a command-line value overran its field");

    FuzzDataFile("Data/Game/GameConfig.bin", gameConfig, sizeof(gameConfig));
    LoadGameConfig();
    FuzzCheckSceneList();
    const SceneListEntry *entry = CurrentSceneEntry();
    FuzzCheck(entry != nullptr, "no start scene");
    return 0;
}
