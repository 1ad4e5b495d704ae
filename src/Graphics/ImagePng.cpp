// PNG decoding: chunk reading, inflation, unfiltering and expansion to 32-bit pixels, all inside
// one work block of (width + 1) * height * 4 bytes.

#include "Graphics/ImagePng.hpp"

#include <zlib.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdlib>
#include <cstring>

#include "Core/Log.hpp"
#include "Core/Storage.hpp"

namespace {

constexpr uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

constexpr int32_t ChunkName(char a, char b, char c, char d)
{
    return (int32_t)(((uint32_t)(uint8_t)a << 24) | ((uint32_t)(uint8_t)b << 16) | ((uint32_t)(uint8_t)c << 8) | (uint8_t)d);
}
constexpr int32_t ChunkIHDR = ChunkName('I', 'H', 'D', 'R');
constexpr int32_t ChunkPLTE = ChunkName('P', 'L', 'T', 'E');
constexpr int32_t ChunkIDAT = ChunkName('I', 'D', 'A', 'T');
constexpr int32_t ChunkIEND = ChunkName('I', 'E', 'N', 'D');

// Bytes per pixel of a colour type at bit depth 8; 0 for types the decoder does not take.
int32_t BytesPerPixel(uint8_t colourType)
{
    switch (colourType) {
        case 0:
        case 3: return 1;
        case 2: return 3;
        case 4: return 2;
        case 6: return 4;
        default: return 0;
    }
}

inline uint8_t Paeth(uint8_t a, uint8_t b, uint8_t c)
{
    const int32_t p = (int32_t)b - c;
    const int32_t q = (int32_t)a - c;
    const int32_t pa = abs(p);
    const int32_t pb = abs(q);
    const int32_t pc = abs(p + q);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

#if defined(__SSE2__)
// Paeth for pixels of 3 or 4 bytes, one pixel at a time in 16-bit lanes.
template <int32_t Bpp>
void PaethRowSse2(uint8_t *out, const uint8_t *in, const uint8_t *prior, size_t length)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i a = zero, c = zero;
    auto load = [](const uint8_t *p) {
        uint32_t v = 0;
        memcpy(&v, p, Bpp);
        return _mm_unpacklo_epi8(_mm_cvtsi32_si128((int)v), _mm_setzero_si128());
    };
    for (size_t i = 0; i + Bpp <= length; i += Bpp) {
        const __m128i b = load(prior + i);
        const __m128i x = load(in + i);
        const __m128i p = _mm_sub_epi16(b, c);
        const __m128i q = _mm_sub_epi16(a, c);
        const __m128i pq = _mm_add_epi16(p, q);
        const __m128i pa = _mm_max_epi16(p, _mm_sub_epi16(zero, p));
        const __m128i pb = _mm_max_epi16(q, _mm_sub_epi16(zero, q));
        const __m128i pc = _mm_max_epi16(pq, _mm_sub_epi16(zero, pq));
        const __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
        const __m128i useB = _mm_cmpeq_epi16(smallest, pb);
        const __m128i useA = _mm_cmpeq_epi16(smallest, pa);
        __m128i nearest = _mm_or_si128(_mm_and_si128(useB, b), _mm_andnot_si128(useB, c));
        nearest = _mm_or_si128(_mm_and_si128(useA, a), _mm_andnot_si128(useA, nearest));
        const __m128i result = _mm_and_si128(_mm_add_epi16(x, nearest), _mm_set1_epi16(0xFF));
        const uint32_t packed = (uint32_t)_mm_cvtsi128_si32(_mm_packus_epi16(result, result));
        memcpy(out + i, &packed, Bpp);
        a = result;
        c = b;
    }
}
#endif

// Rebuilds one row: in holds the filtered bytes, out receives the row (out may lie up to one
// row's distance before in: every byte is read before its place is written), prior is the row
// above (zeros for the first).
template <int32_t Bpp>
void UnfilterRow(uint8_t filter, uint8_t *out, const uint8_t *in, const uint8_t *prior, size_t length)
{
    switch (filter) {
        case 0:
            memmove(out, in, length);
            break;
        case 1:
            for (size_t i = 0; i < length && i < (size_t)Bpp; ++i)
                out[i] = in[i];
            for (size_t i = Bpp; i < length; ++i)
                out[i] = (uint8_t)(in[i] + out[i - Bpp]);
            break;
        case 2:
            for (size_t i = 0; i < length; ++i)
                out[i] = (uint8_t)(in[i] + prior[i]);
            break;
        case 3:
            for (size_t i = 0; i < length && i < (size_t)Bpp; ++i)
                out[i] = (uint8_t)(in[i] + (prior[i] >> 1));
            for (size_t i = Bpp; i < length; ++i)
                out[i] = (uint8_t)(in[i] + (((uint32_t)out[i - Bpp] + prior[i]) >> 1));
            break;
        case 4:
#if defined(__SSE2__)
            if constexpr (Bpp >= 3) {
                PaethRowSse2<Bpp>(out, in, prior, length);
                break;
            }
#endif
            for (size_t i = 0; i < length && i < (size_t)Bpp; ++i)
                out[i] = (uint8_t)(in[i] + prior[i]);
            for (size_t i = Bpp; i < length; ++i)
                out[i] = (uint8_t)(in[i] + Paeth(out[i - Bpp], prior[i], prior[i - Bpp]));
            break;
    }
}

// Unfilters height rows of stride bytes (each preceded by its filter byte) starting at data, packing
// them in place. Stops at a filter type above 4.
template <int32_t Bpp>
void UnfilterRows(uint8_t *data, size_t stride, int32_t height)
{
    static const uint8_t zeros[4 * 1024] = {};
    uint8_t *zeroRow = nullptr;
    const uint8_t *prior = zeros;
    if (stride > sizeof(zeros)) {
        zeroRow = (uint8_t *)calloc(1, stride);
        if (!zeroRow)
            return;
        prior = zeroRow;
    }

    for (int32_t y = 0; y < height; ++y) {
        const uint8_t *in = data + (size_t)y * (stride + 1);
        uint8_t *out = data + (size_t)y * stride;
        const uint8_t filter = in[0];
        if (filter > 4) {
            PrintLog(LogNormal, "Invalid PNG Filter: %d", filter);
            break;
        }
        UnfilterRow<Bpp>(filter, out, in + 1, prior, stride);
        prior = out;
    }
    free(zeroRow);
}

inline void PutPixel(uint8_t *pixels, size_t index, uint32_t colour) { memcpy(pixels + index * 4, &colour, 4); }

// Passes count bytes. Small skips are read: a seek in a loose file drops its read buffer.
void PassBytes(OpenFileState *file, int64_t count)
{
    uint8_t scratch[512];
    while (count > 0 && count <= 4096) {
        const int32_t step = count > (int64_t)sizeof(scratch) ? (int32_t)sizeof(scratch) : (int32_t)count;
        if (ReadBytes(file, scratch, step) != step)
            return;
        count -= step;
    }
    if (count > 0)
        Skip(file, (int32_t)count);
}

} // namespace

uint64_t PngPixelBlockSize(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
        return 0;
    return ((uint64_t)width + 1) * (uint64_t)height * 4;
}

ImagePNG::~ImagePNG() { FreeStorage(&dataBuffer); }

bool32 ImagePNG::Fail()
{
    FreeStorage(&dataBuffer);
    dataSize = 0;
    dataCapacity = 0;
    FreeOwnedPixels();
    Close();
    return 0;
}

bool32 ImagePNG::ReadHeader()
{
    const uint32_t w = (uint32_t)ReadInt32(&file, 1);
    const uint32_t h = (uint32_t)ReadInt32(&file, 1);
    bitDepth = (uint8_t)ReadInt8(&file);
    colourType = (uint8_t)ReadInt8(&file);
    compression = (uint8_t)ReadInt8(&file);
    filterMethod = (uint8_t)ReadInt8(&file);
    interlace = (uint8_t)ReadInt8(&file);
    width = (int32_t)w;
    height = (int32_t)h;

    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) {
        PrintLog(LogNormal, "ERROR: PNG size %u x %u is not valid", w, h);
        return 0;
    }
    if (bitDepth != 8 || interlace != 0 || !BytesPerPixel(colourType)) {
        PrintLog(LogNormal, "ERROR: PNG format not supported (bit depth %d, colour type %d, interlace %d)", bitDepth, colourType,
                 interlace);
        return 0;
    }

    // The work block and the gathered data must both be addressable by the pools.
    const uint64_t block = PngPixelBlockSize(width, height);
    const uint64_t raw = ((uint64_t)w * (uint64_t)BytesPerPixel(colourType) + 1) * h;
    // Room for the compressed data of any sane encoder: never less than the raw rows in stored blocks.
    const uint64_t bound = raw + (raw >> 12) + (raw >> 14) + 1024;
    const uint64_t capacity = block > bound ? block : bound;
    if (capacity > 0xFFFFFFF0u) {
        PrintLog(LogNormal, "ERROR: PNG size %u x %u is too large", w, h);
        return 0;
    }
    depth = 32;
    dataCapacity = (uint32_t)capacity;
    return 1;
}

bool32 ImagePNG::Load(const char *name, bool32 headerOnly)
{
    if (!name)
        return 0;
    if (!OpenFile(&file, name, FileModeRead))
        return 0;

    uint8_t signature[8] = {};
    if (ReadBytes(&file, signature, 8) != 8 || memcmp(signature, Signature, 8) != 0) {
        PrintLog(LogNormal, "ERROR: %s is not a PNG file", name);
        return Fail();
    }

    bool haveHeader = false;
    for (;;) {
        if ((int64_t)file.readPos + 8 > (int64_t)file.size) {
            PrintLog(LogNormal, "ERROR: PNG %s ends without IEND", name);
            return Fail();
        }
        const uint32_t length = (uint32_t)ReadInt32(&file, 1);
        chunkType = ReadInt32(&file, 1);
        chunkSize = (int32_t)length;
        if (length > 0x7FFFFFFFu || (int64_t)file.readPos + length + 4 > (int64_t)file.size) {
            PrintLog(LogNormal, "ERROR: PNG %s is cut short", name);
            return Fail();
        }

        if (!haveHeader) {
            if (chunkType != ChunkIHDR || length != 13) {
                PrintLog(LogNormal, "ERROR: PNG %s does not start with its header", name);
                return Fail();
            }
            if (!ReadHeader())
                return Fail();
            haveHeader = true;
            if (headerOnly)
                return 1;
            AllocStorage(&dataBuffer, dataCapacity, PoolTemp, 0);
            dataSize = 0;
            if (!dataBuffer) {
                PrintLog(LogNormal, "ERROR: no room to decode PNG %s", name);
                return Fail();
            }
        }
        else if (chunkType == ChunkIHDR) {
            PrintLog(LogNormal, "ERROR: PNG %s has a second header", name);
            return Fail();
        }
        else if (chunkType == ChunkPLTE) {
            if (!palette)
                AllocStorage(&palette, IMAGE_PALETTE_SIZE * sizeof(uint32_t), PoolTemp, 1);
            if (!palette) {
                PrintLog(LogNormal, "ERROR: no room to decode PNG %s", name);
                return Fail();
            }
            uint8_t colours[IMAGE_PALETTE_SIZE * 3];
            uint32_t count = length / 3;
            if (count > IMAGE_PALETTE_SIZE)
                count = IMAGE_PALETTE_SIZE;
            const int32_t got = ReadBytes(&file, colours, (int32_t)count * 3) / 3;
            for (int32_t c = 0; c < got; ++c)
                palette[c] = ((uint32_t)colours[c * 3] << 16) | ((uint32_t)colours[c * 3 + 1] << 8) | colours[c * 3 + 2];
            PassBytes(&file, (int64_t)length - count * 3);
        }
        else if (chunkType == ChunkIDAT) {
            if ((uint64_t)(uint32_t)dataSize + length > dataCapacity) {
                PrintLog(LogNormal, "ERROR: PNG %s holds more data than its picture needs", name);
                return Fail();
            }
            if (ReadBytes(&file, dataBuffer + dataSize, (int32_t)length) != (int32_t)length) {
                PrintLog(LogNormal, "ERROR: PNG %s is cut short", name);
                return Fail();
            }
            dataSize += (int32_t)length;
        }
        else if (chunkType == ChunkIEND) {
            Close();
            if (!Unpack())
                return Fail();
            FreeStorage(&dataBuffer);
            dataCapacity = 0;
            return 1;
        }
        else {
            PassBytes(&file, length);
        }
        chunkCRC = ReadInt32(&file, 1);
    }
}

bool32 ImagePNG::Unpack()
{
    if (!palette)
        AllocStorage(&palette, IMAGE_PALETTE_SIZE * sizeof(uint32_t), PoolTemp, 1);
    const uint64_t blockSize = PngPixelBlockSize(width, height);
    if (!pixels) {
        AllocStorage(&pixels, (uint32_t)blockSize, PoolTemp, 0);
        if (pixels)
            MarkPixelsOwned();
    }
    if (!pixels || !palette || !dataBuffer) {
        PrintLog(LogNormal, "ERROR: no room to decode a %d x %d PNG", width, height);
        return 0;
    }

    const int32_t bpp = BytesPerPixel(colourType);
    const size_t area = (size_t)width * (size_t)height;
    const size_t stride = (size_t)width * (size_t)bpp;
    const size_t raw = (stride + 1) * (size_t)height;
    // The filtered rows go where the expansion to 32 bits, front to back, never overtakes them.
    const size_t offset = area * (size_t)(4 - bpp);
    uint8_t *data = pixels + offset;

    z_stream stream = {};
    if (inflateInit(&stream) != Z_OK)
        return 0;
    stream.next_in = dataBuffer;
    stream.avail_in = (uInt)dataSize;
    size_t produced = 0;
    // avail_out is 32-bit: hand the exact target over in pieces.
    for (;;) {
        const size_t left = raw - produced;
        stream.next_out = data + produced;
        stream.avail_out = (uInt)(left > 0x40000000u ? 0x40000000u : left);
        const uInt given = stream.avail_out;
        const int result = inflate(&stream, Z_NO_FLUSH);
        produced += given - stream.avail_out;
        if (produced == raw || result != Z_OK)
            break;
    }
    inflateEnd(&stream);
    if (produced != raw) {
        PrintLog(LogNormal, "ERROR: PNG picture data is short or damaged (%zu of %zu bytes)", produced, raw);
        return 0;
    }

    switch (bpp) {
        case 1: UnfilterRows<1>(data, stride, height); break;
        case 2: UnfilterRows<2>(data, stride, height); break;
        case 3: UnfilterRows<3>(data, stride, height); break;
        default: UnfilterRows<4>(data, stride, height); break;
    }

    switch (colourType) {
        case 0:
            for (size_t p = 0; p < area; ++p)
                PutPixel(pixels, p, 0xFF000000u | (uint32_t)data[p] * 0x010101u);
            break;
        case 2:
            for (size_t p = 0; p < area; ++p) {
                const uint8_t *s = data + p * 3;
                PutPixel(pixels, p, 0xFF000000u | ((uint32_t)s[0] << 16) | ((uint32_t)s[1] << 8) | s[2]);
            }
            break;
        case 3:
            for (size_t p = 0; p < area; ++p)
                PutPixel(pixels, p, 0xFF000000u | palette[data[p]]);
            break;
        case 4:
            for (size_t p = 0; p < area; ++p)
                PutPixel(pixels, p, 0xFF000000u | (uint32_t)data[p * 2] * 0x010101u);
            break;
        case 6:
            for (size_t p = 0; p < area; ++p) {
                const uint8_t *s = data + p * 4;
                PutPixel(pixels, p, ((uint32_t)s[3] << 24) | ((uint32_t)s[0] << 16) | ((uint32_t)s[1] << 8) | s[2]);
            }
            break;
    }
    return 1;
}
