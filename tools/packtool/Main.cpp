// kobupack: builds a data pack from a data folder.
//   kobupack <data folder> <output pack> [--scramble] [--generation 3|4|5]
// Every file under the data folder is stored under its path relative to the folder that holds the
// data folder ("Data/Game/GameConfig.bin" for the folder "Data"). With --scramble every entry is
// stored scrambled.

#include <cstdio>
#include <cstring>
#include <string>

#include "packwriter/PackWriter.hpp"

namespace {

int Usage()
{
    fprintf(stderr, "usage: kobupack <data folder> <output pack> [--scramble] [--generation 3|4|5]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    const char *folder = nullptr;
    const char *output = nullptr;
    bool scramble = false;
    char generation = '5';

    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--scramble") == 0) {
            scramble = true;
        }
        else if (strcmp(argv[i], "--generation") == 0) {
            if (i + 1 >= argc)
                return Usage();
            const char *value = argv[++i];
            if (strlen(value) != 1 || value[0] < '3' || value[0] > '5')
                return Usage();
            generation = value[0];
        }
        else if (argv[i][0] == '-' && argv[i][1]) {
            return Usage();
        }
        else if (!folder) {
            folder = argv[i];
        }
        else if (!output) {
            output = argv[i];
        }
        else {
            return Usage();
        }
    }
    if (!folder || !output)
        return Usage();

    std::string error;
    int32_t fileCount = 0;
    if (!BuildPackFromFolder(folder, output, scramble, generation, &error, &fileCount)) {
        fprintf(stderr, "kobupack: %s\n", error.c_str());
        return 1;
    }
    printf("kobupack: %d files written to %s\n", fileCount, output);
    return 0;
}
