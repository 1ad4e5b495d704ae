/*
 * Encodes a 16-bit 5-6-5 software screen as a PNG. Each row becomes a filter byte and 8-bit RGB
 * triples, the whole image is compressed with zlib into one IDAT chunk, and IHDR, IDAT and IEND
 * follow the signature. The file is written in a single call.
 */
#include "support/ScreenPng.hpp"

#include <zlib.h>

#include <cstdio>
#include <vector>

namespace {

// PNG stores lengths and sizes most significant byte first.
void PutBigEndian(std::vector<uint8_t> &out, uint32_t value)
{
    out.push_back((uint8_t)(value >> 24));
    out.push_back((uint8_t)(value >> 16));
    out.push_back((uint8_t)(value >> 8));
    out.push_back((uint8_t)value);
}

// Length, type, data and the CRC of type and data.
void PutChunk(std::vector<uint8_t> &out, const char type[4], const std::vector<uint8_t> &data)
{
    PutBigEndian(out, (uint32_t)data.size());
    // The CRC covers the type and the data but not the length, so the type's position is kept.
    size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, &out[typeAt], (uInt)(4 + data.size()));
    PutBigEndian(out, (uint32_t)crc);
}

} // namespace

bool WriteScreenPng(const ScreenBuffer *screen, const char *path)
{
    const int32_t width = screen->size.x, height = screen->size.y;
    // A pitch times height beyond the buffer's capacity is refused, so every pixel read below
    // stays inside the buffer.
    if (width <= 0 || height <= 0 || screen->pitch * height > SCREEN_PIXEL_CAPACITY)
        return false;

    // Each row: filter byte 0, then red, green, blue with the five or six bits widened to eight.
    std::vector<uint8_t> raw;
    raw.reserve((size_t)height * (1 + 3 * width));
    for (int32_t y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int32_t x = 0; x < width; ++x) {
            uint16_t pixel = screen->pixels[y * screen->pitch + x];
            uint32_t r = pixel >> 11, g = (pixel >> 5) & 63, b = pixel & 31;
            // Repeating the top bits in the low bits maps full scale to full scale: r 31 gives
            // 248|7 = 255, g 63 gives 252|3 = 255, and 0 stays 0.
            raw.push_back((uint8_t)((r << 3) | (r >> 2)));
            raw.push_back((uint8_t)((g << 2) | (g >> 4)));
            raw.push_back((uint8_t)((b << 3) | (b >> 2)));
        }
    }
    // compressBound is zlib's worst case, and compress lowers packedSize to the size actually
    // used.
    uLongf packedSize = compressBound((uLong)raw.size());
    std::vector<uint8_t> packed(packedSize);
    if (compress(packed.data(), &packedSize, raw.data(), (uLong)raw.size()) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::vector<uint8_t> header;
    PutBigEndian(header, (uint32_t)width);
    PutBigEndian(header, (uint32_t)height);
    header.push_back(8); // bits per channel
    header.push_back(2); // RGB
    header.push_back(0); // deflate
    header.push_back(0); // adaptive filtering
    header.push_back(0); // not interlaced

    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> file(signature, signature + 8);
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", {});

    FILE *out = fopen(path, "wb");
    if (!out)
        return false;
    bool written = fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose is checked as well, because buffered bytes can fail to reach the file only when it
    // closes.
    return fclose(out) == 0 && written;
}
