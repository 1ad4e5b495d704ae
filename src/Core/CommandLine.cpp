/*
 * Fills the global stage folder, scene name, scene filter and console switch from one command-line
 * text, and can build that text from the program arguments. Each value is cut to fit its fixed
 * buffer instead of running past it.
 */
#include "Core/CommandLine.hpp"

#include <cstdlib>
#include <cstring>

#include "Core/EngineCore.hpp"
#include "Core/GameConfig.hpp"
#include "Scene/SceneInfo.hpp"

namespace {

// Copies the value after the first occurrence of key into a 16-byte field, up to ";" or the end of
// the text, at most 15 characters. False when the key is absent.
bool ReadCommandValue(const char *text, const char *key, char (&field)[16])
{
    // The key can match anywhere, even inside another key's value, and only the first match is
    // used.
    const char *found = strstr(text, key);
    if (!found)
        return false;
    const char *value = found + strlen(key);
    // For "stage=GHZ;scene=1", the folder gets "GHZ": the copy stops at ";".
    size_t length = strcspn(value, ";");
    if (length > sizeof(field) - 1)
        length = sizeof(field) - 1;
    memcpy(field, value, length);
    field[length] = 0;
    return true;
}

} // namespace

void ParseCommandLine(const char *text)
{
    // Clearing first means a key that is absent leaves its value empty or 0 rather than keeping
    // the last call's value.
    memset(commandLineFolder, 0, sizeof(commandLineFolder));
    memset(commandLineScene, 0, sizeof(commandLineScene));
    sceneInfo.filter = 0;
    if (!text)
        return;

    ReadCommandValue(text, "stage=", commandLineFolder);
    ReadCommandValue(text, "scene=", commandLineScene);
    char filter[16] = {};
    if (ReadCommandValue(text, "filter=", filter))
        sceneInfo.filter = (uint8_t)atoi(filter);
    if (strstr(text, "console=true"))
        engineCore.console = 1;
}

// Stops at the first null argument. With size 8 and the arguments "ab" and "cdefgh", the text is
// "ab cdef". The space is added only while there is room, and each copy is shortened to the bytes
// that are left.
void JoinProgramArguments(int argc, char **argv, char *text, int size)
{
    if (size <= 0)
        return;
    text[0] = 0;
    size_t used = 0;
    for (int a = 1; a < argc && argv[a]; ++a) {
        const size_t room = (size_t)size - 1 - used;
        if (a > 1 && room > 0) {
            text[used++] = ' ';
            text[used] = 0;
        }
        size_t length = strlen(argv[a]);
        const size_t left = (size_t)size - 1 - used;
        if (length > left)
            length = left;
        memcpy(text + used, argv[a], length);
        used += length;
        text[used] = 0;
    }
}
