// The seed program: writes the starting corpus of every target that has seeds (fuzz/<Name>Seeds.cpp,
// KOBU_FUZZ_SEEDS blocks; see FuzzSeeds.hpp).
//
//   seeds OUTPUT_FOLDER [target ...]    writes OUTPUT_FOLDER/seeds-<target>/<n> for each seed
//   seeds --list                        prints the targets that have seeds

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "FuzzSeeds.hpp"

namespace {

bool Wanted(const char *target, int argc, char **argv)
{
    if (argc <= 2)
        return true;
    for (int a = 2; a < argc; ++a) {
        if (strcmp(argv[a], target) == 0)
            return true;
    }
    return false;
}

bool Save(const std::string &path, const std::string &bytes)
{
    FILE *file = fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: seeds OUTPUT_FOLDER [target ...] | seeds --list\n");
        return 2;
    }
    if (strcmp(argv[1], "--list") == 0) {
        for (const FuzzSeedSource &source : FuzzSeedSources())
            printf("%s\n", source.target);
        return 0;
    }

    for (const FuzzSeedSource &source : FuzzSeedSources()) {
        if (!Wanted(source.target, argc, argv))
            continue;
        FuzzSeedList seeds;
        source.writer(seeds);
        const std::string folder = std::string(argv[1]) + "/seeds-" + source.target;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        for (size_t s = 0; s < seeds.size(); ++s) {
            if (!Save(folder + "/" + std::to_string(s), seeds[s])) {
                fprintf(stderr, "seeds: cannot write %s/%zu\n", folder.c_str(), s);
                return 1;
            }
        }
    }
    return 0;
}
