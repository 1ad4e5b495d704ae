// Fuzz target: any bytes as Settings.ini, through LoadSettingsINI (game, video, audio, keyboard and
// "GamePad Map" sections, and the data pack it names), then written back with SaveSettingsINI and
// read again: the game-pad maps must come back as they were read. (A name holding both quote
// characters is the one exception: the reader has no escapes, so when such a name needs quotes no
// spelling of it reads back whole.) An input the reader refuses must be kept beside, byte for
// byte, as "Settings.ini.bad" before the file is replaced.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Core/Settings.hpp"
#include "Core/SettingsGamePad.hpp"
#include "FuzzSupport.hpp"
#include "Input/GamePadMapping.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    const std::string path = FuzzLooseFile("Settings.ini", data, size);
    const std::string kept = path + ".bad";
    remove(kept.c_str());
    LoadSettingsINI();
    if (FILE *copy = fopen(kept.c_str(), "rb")) {
        std::vector<uint8_t> bytes(size + 1);
        const size_t got = fread(bytes.data(), 1, bytes.size(), copy);
        fclose(copy);
        remove(kept.c_str());
        FuzzCheck(got == size && (size == 0 || memcmp(bytes.data(), data, size) == 0),
                  "the refused settings file was not kept as it was");
    }
    const std::vector<GamePadMapping> read(gamePadMappings, gamePadMappings + gamePadMappingCount);

    SaveSettingsINI(true);
    LoadSettingsINI();
    FuzzCheck((size_t)gamePadMappingCount == read.size(), "the saved settings hold another number of game-pad maps");
    for (size_t m = 0; m < read.size(); ++m) {
        GamePadMapping before = read[m];
        GamePadMapping after = gamePadMappings[m];
        if (strchr(before.name, '"') && strchr(before.name, '\'')) {
            memset(before.name, 0, sizeof(before.name));
            memset(after.name, 0, sizeof(after.name));
        }
        FuzzCheck(memcmp(&before, &after, sizeof(GamePadMapping)) == 0,
                  "a game-pad map changed on its way through the settings file");
    }
    FreeGamePadMappings();
    return 0;
}
