// Writes a starting corpus for the fuzz targets with the test writers: MakeSeeds GIF_DIR PNG_DIR.

#include <cstdio>
#include <string>
#include <vector>

#include "fixtures/GifWriter.hpp"
#include "fixtures/PngWriter.hpp"

namespace {

// If the file cannot be opened, nothing is written and no error is reported.
void Save(const std::string &path, const std::vector<uint8_t> &bytes)
{
    if (FILE *f = fopen(path.c_str(), "wb")) {
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
}

// A linear congruential step advances the seed for every byte. Bytes in groups of seven alternate:
// while (i / 7) % 3 is 0 (i from 0 to 6, 21 to 27, ...) the byte is i itself, and otherwise it is
// the seed's top byte. Either value is then masked.
std::vector<uint8_t> Pattern(size_t count, uint32_t seed, uint8_t mask)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        bytes[i] = (uint8_t)(((i / 7) % 3 ? (seed >> 24) : i) & mask);
    }
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    // With fewer than two directory arguments, it returns 2 and writes nothing.
    if (argc < 3)
        return 2;
    const std::string gifDir = argv[1], pngDir = argv[2];

    std::vector<uint32_t> palette(256);
    // Entry i is i * 0x010203, so entry 2 is 0x020406.
    for (uint32_t i = 0; i < 256; ++i)
        palette[i] = i * 0x010203u;
    GifWriteOptions plain;
    Save(gifDir + "/plain.gif", WriteGif(16, 16, Pattern(256, 1, 0x0F), palette, plain));
    GifWriteOptions interlaced;
    interlaced.interlace = true;
    interlaced.beforeImage.push_back(GifExtension(0xFE, {',', ',', 0x21, 0x3B}));
    // 13 by 11 pixels take exactly 143 pattern bytes.
    Save(gifDir + "/interlaced.gif", WriteGif(13, 11, Pattern(143, 2, 0xFF), palette, interlaced));
    GifWriteOptions local;
    local.localPalette = palette;
    Save(gifDir + "/local.gif", WriteGif(64, 64, Pattern(4096, 3, 0xFF), palette, local));

    const uint8_t types[] = {0, 2, 3, 4, 6};
    for (uint8_t type : types) {
        PngWriteOptions options;
        options.colourType = type;
        options.idatChunkSize = 97;
        // A palette picture gets only the first 16 colours. Its pattern is masked to 0x0F, so
        // every index falls within them.
        if (type == 3)
            options.palette = std::vector<uint32_t>(palette.begin(), palette.begin() + 16);
        const int32_t channels = PngChannels(type);
        Save(pngDir + "/type" + std::to_string(type) + ".png",
             WritePng(9, 7, Pattern((size_t)(9 * 7 * channels), type, type == 3 ? 0x0F : 0xFF), options));
    }
    return 0;
}
