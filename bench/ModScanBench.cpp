// A whole mod folder indexed into its redirection map against glibc's nftw walk of the same
// 20,000-file tree (which only visits the entries).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ftw.h>
#include <string>
#include <vector>

#include "Mods/ModLoader.hpp"
#include "Mods/ModServices.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int32_t FileCount = 20000;

// 20 data folders of 10 sub-folders with 100 files each, built once per run under $TMPDIR (else
// /tmp) and removed at exit.
const std::string &Tree()
{
    // Built on the first call only; the empty string marks a tree not yet made.
    static std::string root;
    if (root.empty()) {
        const char *temp = getenv("TMPDIR");
        std::string folder = std::string(temp && *temp ? temp : "/tmp") + "/kobu-modscan-XXXXXX";
        // mkdtemp replaces the XXXXXX in place in the string's own buffer; with no folder there is
        // nothing to measure, so the run aborts.
        if (!mkdtemp(folder.data()))
            abort();
        root = folder + "/mods/Bench";
        // File f goes to Folder(f / 1000)/Sub(f / 100 % 10), so each sub-folder holds 100
        // consecutive numbers and is created at its first; f = 12345 lands in Folder12/Sub3 as
        // File12345.bin, an empty file.
        for (int32_t f = 0; f < FileCount; ++f) {
            const fs::path dir = fs::path(root) / "Data" / ("Folder" + std::to_string(f / 1000)) /
                                 ("Sub" + std::to_string(f / 100 % 10));
            if (f % 100 == 0)
                fs::create_directories(dir);
            if (FILE *file = fopen((dir / ("File" + std::to_string(f) + ".bin")).c_str(), "wb"))
                fclose(file);
        }
        // Removes the mkdtemp folder, two levels above mods/Bench.
        std::atexit([] { fs::remove_all(fs::path(root).parent_path().parent_path()); });
    }
    return root;
}

void ModScanOurs(benchmark::State &state)
{
    ModEntry mod;
    mod.id = mod.folder = "Bench";
    mod.path = Tree();
    mod.active = 1;
    for (auto _ : state) {
        ScanModFolder(&mod, nullptr, 0, 0);
        benchmark::DoNotOptimize(mod.fileMap.size());
    }
    // The last scan must have mapped all 20000 files, or the run is reported as an error.
    if (mod.fileMap.size() != (size_t)FileCount)
        state.SkipWithError("the scan missed files");
    state.SetItemsProcessed(state.iterations() * FileCount);
    state.counters["goal"] = 0.7;
}

// nftw's callback takes no user pointer, so the peer's output vector is reached through this
// global.
std::vector<std::string> *peerPaths = nullptr;

int CollectEntry(const char *path, const struct stat *, int type, struct FTW *)
{
    // Only files and symbolic links are collected, leaving directories out of the count; returning
    // 0 keeps the walk going.
    if (type == FTW_F || type == FTW_SL)
        peerPaths->push_back(path);
    return 0;
}

void ModScanPeer(benchmark::State &state)
{
    const std::string &root = Tree();
    std::vector<std::string> paths;
    peerPaths = &paths;
    for (auto _ : state) {
        paths.clear();
        // Up to 64 directories held open at once; FTW_PHYS reports symbolic links instead of
        // following them.
        nftw(root.c_str(), CollectEntry, 64, FTW_PHYS);
        benchmark::DoNotOptimize(paths.size());
    }
    if (paths.size() != (size_t)FileCount)
        state.SkipWithError("nftw missed files");
    state.SetItemsProcessed(state.iterations() * FileCount);
}

} // namespace

BENCHMARK(ModScanOurs)->Name("BM_ModFolderScan/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ModScanPeer)->Name("BM_ModFolderScan/Peer")->Unit(benchmark::kMillisecond);
