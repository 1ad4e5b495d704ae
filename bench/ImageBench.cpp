// Picture decoding against the reference libraries on the same files.
//
//   BM_GifDecode/Ours/<n>   GIF through the engine's decoder (data-file layer, two-call form)
//   BM_GifDecode/Peer/<n>   the same file through giflib (DGifSlurp)
//   BM_PngDecode/Ours/<n>   PNG through the engine's decoder (to 32-bit pixels)
//   BM_PngDecode/Peer/<n>   the same file through libpng (to 32-bit pixels)
// Both sides open and read the file from disk each iteration and report the picture's pixels as
// items, so the ratio is a throughput ratio; the goal is at least the peer's speed on every
// picture. The engine logs every file it opens; its log goes to a scratch folder and standard
// error is silenced while the benchmarks run.

#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Core/DataFile.hpp"
#include "Core/Storage.hpp"
#include "Graphics/ImageGif.hpp"
#include "Graphics/ImagePng.hpp"

namespace {

struct Picture {
    const char *name;
    int32_t width, height;
    int kind; // GIF: colours; PNG: colour type
};

// Indices 0-3: GIF files; 4-7: PNG files.
const Picture Pictures[] = {
    {"Sheet.gif", 256, 256, 256},   {"Tiles.gif", 16, 4096, 64},   {"Large.gif", 1024, 512, 256}, {"Small.gif", 64, 64, 16},
    {"Image.png", 1024, 512, 6},    {"Image3.png", 1024, 512, 2},  {"Palette.png", 512, 512, 3},  {"Grey.png", 256, 256, 0},
};

// Sprite-like content: flat areas, gradients and some noise.
std::vector<uint8_t> Content(size_t width, size_t height, size_t channels, uint32_t colours)
{
    std::vector<uint8_t> bytes(width * height * channels);
    uint32_t seed = 12345;
    for (size_t y = 0; y < height; ++y) {
        for (size_t x = 0; x < width; ++x) {
            for (size_t c = 0; c < channels; ++c) {
                seed = seed * 1664525u + 1013904223u;
                uint32_t v;
                const size_t zone = ((x / 32) + (y / 32)) % 4;
                if (zone == 0)
                    v = 0;
                else if (zone == 1)
                    v = (uint32_t)(x + y * 2 + c * 40);
                else if (zone == 2)
                    v = (uint32_t)((x / 4) * 7 + (y / 4) * 3 + c);
                else
                    v = seed >> 24;
                bytes[(y * width + x) * channels + c] = (uint8_t)(v % colours);
            }
        }
    }
    return bytes;
}

std::string folder;

void WriteGifPeer(const Picture &p)
{
    int error = 0;
    GifFileType *gif = EGifOpenFileName((folder + p.name).c_str(), false, &error);
    std::vector<GifColorType> colours((size_t)p.kind);
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = {(GifByteType)i, (GifByteType)(i * 3), (GifByteType)(255 - i)};
    ColorMapObject *map = GifMakeMapObject(p.kind, colours.data());
    EGifPutScreenDesc(gif, p.width, p.height, 8, 0, map);
    EGifPutImageDesc(gif, 0, 0, p.width, p.height, false, nullptr);
    std::vector<uint8_t> pixels = Content((size_t)p.width, (size_t)p.height, 1, (uint32_t)p.kind);
    for (int y = 0; y < p.height; ++y)
        EGifPutLine(gif, pixels.data() + (size_t)y * (size_t)p.width, p.width);
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
}

void WritePngPeer(const Picture &p)
{
    FILE *out = fopen((folder + p.name).c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    png_set_IHDR(png, info, (png_uint_32)p.width, (png_uint_32)p.height, 8, p.kind, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = {(png_byte)i, (png_byte)(i * 5), (png_byte)(255 - i)};
    if (p.kind == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, colours, 256);
    png_write_info(png, info);
    const size_t channels = p.kind == 6 ? 4 : p.kind == 2 ? 3 : 1;
    std::vector<uint8_t> pixels = Content((size_t)p.width, (size_t)p.height, channels, 256);
    for (int y = 0; y < p.height; ++y)
        png_write_row(png, pixels.data() + (size_t)y * (size_t)p.width * channels);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    fclose(out);
}

// The scratch folder goes when the program ends.
void RemoveFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void Prepare()
{
    if (!folder.empty())
        return;
    const char *temporary = getenv("TMPDIR");
    std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/kobu-image-bench-XXXXXX";
    folder = std::string(mkdtemp(pattern.data())) + "/";
    atexit(RemoveFolder);
    snprintf(basePath, sizeof(basePath), "%s", folder.c_str());
    freopen("/dev/null", "w", stderr);
    InitStorage();
    for (int i = 0; i < 4; ++i)
        WriteGifPeer(Pictures[i]);
    for (int i = 4; i < 8; ++i)
        WritePngPeer(Pictures[i]);
}

void GifOurs(benchmark::State &state)
{
    Prepare();
    const Picture &p = Pictures[state.range(0)];
    for (auto _ : state) {
        ResetStorage(PoolTemp);
        ImageGIF image;
        AllocStorage(&image.decoder, GIF_DECODER_SIZE, PoolTemp, 1);
        if (!image.Load(p.name, 1) || !image.Load(nullptr, 0)) {
            state.SkipWithError("decode failed");
            break;
        }
        benchmark::DoNotOptimize(image.pixels[0]);
    }
    state.SetItemsProcessed(state.iterations() * p.width * p.height);
    state.counters["goal"] = 1.0;
}

void GifPeer(benchmark::State &state)
{
    Prepare();
    const Picture &p = Pictures[state.range(0)];
    const std::string path = folder + p.name;
    for (auto _ : state) {
        int error = 0;
        GifFileType *gif = DGifOpenFileName(path.c_str(), &error);
        if (!gif || DGifSlurp(gif) != GIF_OK) {
            state.SkipWithError("decode failed");
            break;
        }
        benchmark::DoNotOptimize(gif->SavedImages[0].RasterBits[0]);
        DGifCloseFile(gif, &error);
    }
    state.SetItemsProcessed(state.iterations() * p.width * p.height);
}

void PngOurs(benchmark::State &state)
{
    Prepare();
    const Picture &p = Pictures[state.range(0)];
    for (auto _ : state) {
        ResetStorage(PoolTemp);
        ImagePNG image;
        if (!image.Load(p.name, 0)) {
            state.SkipWithError("decode failed");
            break;
        }
        benchmark::DoNotOptimize(image.pixels[0]);
    }
    state.SetItemsProcessed(state.iterations() * p.width * p.height);
    state.counters["goal"] = 1.0;
}

// libpng's simplified reader to 32-bit pixels, as the engine's decoder gives them.
void PngPeer(benchmark::State &state)
{
    Prepare();
    const Picture &p = Pictures[state.range(0)];
    const std::string path = folder + p.name;
    std::vector<uint8_t> pixels((size_t)p.width * (size_t)p.height * 4);
    for (auto _ : state) {
        png_image image;
        memset(&image, 0, sizeof(image));
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, path.c_str())) {
            state.SkipWithError("decode failed");
            break;
        }
        image.format = PNG_FORMAT_BGRA;
        if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
            state.SkipWithError("decode failed");
            break;
        }
        benchmark::DoNotOptimize(pixels[0]);
    }
    state.SetItemsProcessed(state.iterations() * p.width * p.height);
}

// Each picture's Ours right before its Peer, so bench/ratios measures them back to back.
const int registered = [] {
    for (int64_t i = 0; i < 8; ++i) {
        const bool gif = i < 4;
        benchmark::RegisterBenchmark(gif ? "BM_GifDecode/Ours" : "BM_PngDecode/Ours", gif ? GifOurs : PngOurs)->Arg(i);
        benchmark::RegisterBenchmark(gif ? "BM_GifDecode/Peer" : "BM_PngDecode/Peer", gif ? GifPeer : PngPeer)->Arg(i);
    }
    return 0;
}();

} // namespace
