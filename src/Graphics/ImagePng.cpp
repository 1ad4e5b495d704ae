// PNG decoding: chunk reading, inflation, unfiltering and expansion to 32-bit pixels, all inside
// one work block of (width + 1) * height * 4 bytes (and two row buffers).

#include "Graphics/ImagePng.hpp"

#include <zlib.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdlib>
#include <cstring>
#include <utility>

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

// Slack after each row buffer: pixels of 3 bytes are read and written 4 bytes at a time, rows
// 16 bytes at a time.
constexpr size_t RowSlack = 16;

#if defined(__SSE2__)
// One pixel of 3 or 4 bytes in the 16-bit lanes of a register; a pixel of 3 bytes reads (and
// ignores) the byte after it. The store writes 4 bytes: for 3-byte pixels the fourth is the next
// pixel's first, written again when that pixel is, or the row's slack.
inline __m128i LoadPixel(const uint8_t *p)
{
    uint32_t v;
    memcpy(&v, p, 4);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128((int32_t)v), _mm_setzero_si128());
}
inline void StorePixel(uint8_t *p, __m128i lanes)
{
    const uint32_t v = (uint32_t)_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes));
    memcpy(p, &v, 4);
}
inline __m128i LowBytes(__m128i lanes) { return _mm_and_si128(lanes, _mm_set1_epi16(0xFF)); }

// The filters whose bytes depend on the pixel before, one pixel at a time (each pixel waits for
// the last), for pixels of 3 or 4 bytes.
template <int32_t Bpp>
void SubRow(uint8_t *out, const uint8_t *in, size_t length)
{
    __m128i a = _mm_setzero_si128();
    for (size_t i = 0; i < length; i += Bpp) {
        a = LowBytes(_mm_add_epi16(LoadPixel(in + i), a));
        StorePixel(out + i, a);
    }
}

template <int32_t Bpp>
void AverageRow(uint8_t *out, const uint8_t *in, const uint8_t *prior, size_t length)
{
    __m128i a = _mm_setzero_si128();
    for (size_t i = 0; i < length; i += Bpp) {
        const __m128i mean = _mm_srli_epi16(_mm_add_epi16(a, LoadPixel(prior + i)), 1);
        a = LowBytes(_mm_add_epi16(LoadPixel(in + i), mean));
        StorePixel(out + i, a);
    }
}

template <int32_t Bpp>
void PaethRow(uint8_t *out, const uint8_t *in, const uint8_t *prior, size_t length)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i a = zero, c = zero;
    for (size_t i = 0; i < length; i += Bpp) {
        const __m128i b = LoadPixel(prior + i);
        const __m128i x = LoadPixel(in + i);
        // Everything of b and c is worked out before a, which the pixel before delivers last.
        const __m128i p = _mm_sub_epi16(b, c);
        const __m128i pa = _mm_max_epi16(p, _mm_sub_epi16(zero, p));
        const __m128i q = _mm_sub_epi16(a, c);
        const __m128i pq = _mm_add_epi16(p, q);
        const __m128i pb = _mm_max_epi16(q, _mm_sub_epi16(zero, q));
        const __m128i pc = _mm_max_epi16(pq, _mm_sub_epi16(zero, pq));
        const __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
        const __m128i useB = _mm_cmpeq_epi16(smallest, pb);
        const __m128i useA = _mm_cmpeq_epi16(smallest, pa);
        __m128i nearest = _mm_or_si128(_mm_and_si128(useB, b), _mm_andnot_si128(useB, c));
        nearest = _mm_or_si128(_mm_and_si128(useA, a), _mm_andnot_si128(useA, nearest));
        a = LowBytes(_mm_add_epi16(x, nearest));
        StorePixel(out + i, a);
        c = b;
    }
}
#endif

// Rebuilds one row into out (a row buffer with slack) from its filtered bytes in and the rebuilt
// row above, prior (zeros for the first row). Each filter type has its own loop.
template <int32_t Bpp>
void UnfilterRow(uint8_t filter, uint8_t *__restrict out, const uint8_t *__restrict in, const uint8_t *__restrict prior,
                 size_t length)
{
    switch (filter) {
        case 0:
            memcpy(out, in, length);
            return;
        case 2: {
            size_t i = 0;
#if defined(__SSE2__)
            for (; i + 16 <= length; i += 16) {
                const __m128i sum = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i)),
                                                 _mm_loadu_si128(reinterpret_cast<const __m128i *>(prior + i)));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), sum);
            }
#endif
            for (; i < length; ++i)
                out[i] = (uint8_t)(in[i] + prior[i]);
            return;
        }
        default: break;
    }
#if defined(__SSE2__)
    if constexpr (Bpp >= 3) {
        if (filter == 1)
            SubRow<Bpp>(out, in, length);
        else if (filter == 3)
            AverageRow<Bpp>(out, in, prior, length);
        else
            PaethRow<Bpp>(out, in, prior, length);
        return;
    }
#endif
    const size_t first = length < (size_t)Bpp ? length : (size_t)Bpp;
    switch (filter) {
        case 1:
            for (size_t i = 0; i < first; ++i)
                out[i] = in[i];
            for (size_t i = Bpp; i < length; ++i)
                out[i] = (uint8_t)(in[i] + out[i - Bpp]);
            break;
        case 3:
            for (size_t i = 0; i < first; ++i)
                out[i] = (uint8_t)(in[i] + (prior[i] >> 1));
            for (size_t i = Bpp; i < length; ++i)
                out[i] = (uint8_t)(in[i] + (((uint32_t)out[i - Bpp] + prior[i]) >> 1));
            break;
        default:
            for (size_t i = 0; i < first; ++i)
                out[i] = (uint8_t)(in[i] + prior[i]);
            for (size_t i = Bpp; i < length; ++i)
                out[i] = (uint8_t)(in[i] + Paeth(out[i - Bpp], prior[i], prior[i - Bpp]));
            break;
    }
}

// One row of samples of a colour type as 0xAARRGGBB words. Samples of 3 bytes are read 4 at a
// time: the byte after the row must be readable.
template <uint8_t ColourType>
void ExpandRow(uint32_t *__restrict out, const uint8_t *__restrict s, size_t count, const uint32_t *__restrict palette)
{
    size_t x = 0;
    if constexpr (ColourType == 0 || ColourType == 4) {
#if defined(__SSE2__)
        // Sixteen greys at a time, each byte spread over red, green and blue.
        const __m128i alpha = _mm_set1_epi32((int32_t)0xFF000000u);
        for (; x + 16 <= count; x += 16) {
            __m128i grey;
            if constexpr (ColourType == 0) {
                grey = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + x));
            }
            else {
                const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + 2 * x));
                const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + 2 * x + 16));
                grey = _mm_packus_epi16(LowBytes(low), LowBytes(high));
            }
            const __m128i pairs[2] = {_mm_unpacklo_epi8(grey, grey), _mm_unpackhi_epi8(grey, grey)};
            for (int32_t h = 0; h < 2; ++h) {
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out + x + 8 * h),
                                 _mm_or_si128(_mm_srli_epi32(_mm_unpacklo_epi16(pairs[h], pairs[h]), 8), alpha));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out + x + 8 * h + 4),
                                 _mm_or_si128(_mm_srli_epi32(_mm_unpackhi_epi16(pairs[h], pairs[h]), 8), alpha));
            }
        }
#endif
        for (; x < count; ++x)
            out[x] = 0xFF000000u | (uint32_t)s[x * (ColourType == 4 ? 2 : 1)] * 0x010101u;
    }
    else if constexpr (ColourType == 2) {
        for (; x < count; ++x) {
            uint32_t v; // bytes red, green, blue and the next sample's
            memcpy(&v, s + x * 3, 4);
            out[x] = 0xFF000000u | (__builtin_bswap32(v) >> 8);
        }
    }
    else if constexpr (ColourType == 3) {
        for (; x < count; ++x)
            out[x] = 0xFF000000u | palette[s[x]];
    }
    else {
#if defined(__SSE2__)
        // Red and blue change places; green and alpha stay.
        const __m128i keep = _mm_set1_epi32((int32_t)0xFF00FF00u), low = _mm_set1_epi32(0xFF);
        for (; x + 4 <= count; x += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + 4 * x));
            const __m128i swapped = _mm_or_si128(_mm_slli_epi32(_mm_and_si128(v, low), 16),
                                                 _mm_and_si128(_mm_srli_epi32(v, 16), low));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + x), _mm_or_si128(_mm_and_si128(v, keep), swapped));
        }
#endif
        for (; x < count; ++x) {
            const uint8_t *p = s + x * 4;
            out[x] = ((uint32_t)p[3] << 24) | ((uint32_t)p[0] << 16) | ((uint32_t)p[1] << 8) | p[2];
        }
    }
}

// Unfilters the rows held at data (each stride bytes after its filter byte) one by one into two
// alternating row buffers, and expands each as soon as it is rebuilt into its place in pixels; the
// expanded rows never reach rows still to be read. A filter type above 4 is logged and ends the
// unfiltering: from that row on, pixels are expanded from the bytes as the inflation left them,
// stride bytes a row from data.
template <int32_t Bpp, uint8_t ColourType>
bool UnfilterAndExpand(uint32_t *pixels, const uint8_t *data, size_t width, size_t stride, int32_t height,
                       const uint32_t *palette)
{
    uint8_t *rows = (uint8_t *)calloc(2, stride + RowSlack);
    if (!rows)
        return false;
    uint8_t *row = rows, *prior = rows + stride + RowSlack;
    int32_t y = 0;
    for (; y < height; ++y) {
        const uint8_t *in = data + (size_t)y * (stride + 1);
        const uint8_t filter = in[0];
        if (filter > 4) {
            PrintLog(LogNormal, "Invalid PNG Filter: %d", filter);
            break;
        }
        UnfilterRow<Bpp>(filter, row, in + 1, prior, stride);
        ExpandRow<ColourType>(pixels + (size_t)y * width, row, width, palette);
        std::swap(row, prior);
    }
    free(rows);
    for (; y < height; ++y)
        ExpandRow<ColourType>(pixels + (size_t)y * width, data + (size_t)y * stride, width, palette);
    return true;
}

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

    uint32_t *out = reinterpret_cast<uint32_t *>(pixels);
    bool rowsTaken = false;
    switch (colourType) {
        case 0: rowsTaken = UnfilterAndExpand<1, 0>(out, data, (size_t)width, stride, height, palette); break;
        case 2: rowsTaken = UnfilterAndExpand<3, 2>(out, data, (size_t)width, stride, height, palette); break;
        case 3: rowsTaken = UnfilterAndExpand<1, 3>(out, data, (size_t)width, stride, height, palette); break;
        case 4: rowsTaken = UnfilterAndExpand<2, 4>(out, data, (size_t)width, stride, height, palette); break;
        default: rowsTaken = UnfilterAndExpand<4, 6>(out, data, (size_t)width, stride, height, palette); break;
    }
    if (!rowsTaken) {
        PrintLog(LogNormal, "ERROR: no room to decode a %d x %d PNG", width, height);
        return 0;
    }
    return 1;
}
