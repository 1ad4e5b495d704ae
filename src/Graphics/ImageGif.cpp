// GIF decoding: colour tables, the first picture's LZW stream, plain or interlaced rows.

#include "Graphics/ImageGif.hpp"

#include <cstring>

#include "Core/Log.hpp"
#include "Core/Storage.hpp"

namespace {

// Rows a stream of the given picture height fills, in the order they arrive.
struct InterlacePass {
    int32_t start;
    int32_t step;
};
constexpr InterlacePass InterlacePasses[4] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};

void ResetCodes(GifDecoderState *state)
{
    state->codeSize = state->minCodeSize + 1;
    state->nextCode = state->clearCode + 2;
    state->prevCode = -1;
}

// Takes the next data sub-block into the state. After the zero-length block, or at the end of
// the file, the stream gives zero bytes.
void NextBlock(GifDecoderState *state, OpenFileState *file)
{
    state->blockPos = 0;
    state->blockSize = 0;
    if (!state->dataEnded) {
        const int32_t size = file->readPos < file->size ? ReadInt8(file) : 0;
        if (size > 0) {
            const int32_t got = ReadBytes(file, state->block, size);
            if (got < size)
                memset(state->block + (got > 0 ? got : 0), 0, (size_t)(size - (got > 0 ? got : 0)));
            state->blockSize = size;
            return;
        }
        state->dataEnded = 1;
    }
    state->block[0] = 0;
    state->blockSize = 1;
}

// Where the strings of the codes lie in a picture decoded row after row (not interlaced): the rows
// follow one another in memory, so the string of a code is a run of bytes already written, found
// at the offset `start` from the picture's first byte. A code that has no such run (its string was
// split by a row that ended early) has start NoRun and is spelled from the tables instead. It lives
// while one picture decodes; entries are read only for codes defined since the last clear.
struct GifRuns {
    static constexpr uint32_t NoRun = 0xFFFFFFFFu; // pictures hold fewer bytes than this
    uint32_t start[GIF_MAX_CODES];
    uint16_t length[GIF_MAX_CODES];
    uint8_t *picture;
    uint32_t lastStart, lastEnd; // the bytes of the last code decoded
};

// Spells the string of code (its first byte is the last one written) backwards into the end of
// the stack; for code == nextCode, the previous code's string followed by its own first byte.
// Returns where the string starts in the stack.
inline int32_t SpellString(GifDecoderState *state, int32_t code, int32_t nextCode, int32_t prevCode)
{
    uint8_t *const stack = state->stack;
    int32_t pos = GIF_MAX_CODES;
    int32_t walk = code;
    if (code == nextCode) {
        --pos; // the previous code's string and its own first byte: filled in below
        walk = prevCode;
    }
    while (walk > state->clearCode && pos > 1) {
        stack[--pos] = state->suffix[walk];
        walk = state->prefix[walk];
    }
    const uint8_t first = (uint8_t)walk;
    stack[--pos] = first;
    if (code == nextCode)
        stack[GIF_MAX_CODES - 1] = first;
    return pos;
}

// Fills one row of width bytes from the stream. A clear code resets the table; an end code or an
// undefined code ends the row early, leaving the rest of it as it was. A string longer than what
// the row has left carries over into the next row. The hot state lives in locals while the row is
// written (row bytes may alias anything) and goes back into the state on the way out. With runs
// (rows in order), row starts rowOffset bytes into the picture and strings are copied from where
// they were written before.
template <bool WithRuns>
__attribute__((noinline)) void DecodeRow(GifDecoderState *state, OpenFileState *file, uint8_t *row, int32_t width,
                                         GifRuns *runs, uint32_t rowOffset)
{
    int32_t x = 0;
    if (state->pendingPos < GIF_MAX_CODES) {
        int32_t count = GIF_MAX_CODES - state->pendingPos;
        if (count > width)
            count = width;
        memcpy(row, state->stack + state->pendingPos, (size_t)count);
        state->pendingPos += count;
        x = count;
    }
    if (x >= width)
        return;

    const int32_t clearCode = state->clearCode;
    const int32_t endCode = state->endCode;
    uint32_t bitBuffer = state->bitBuffer;
    int32_t bitCount = state->bitCount;
    int32_t blockPos = state->blockPos;
    int32_t blockSize = state->blockSize;
    int32_t codeSize = state->codeSize;
    int32_t nextCode = state->nextCode;
    int32_t prevCode = state->prevCode;
    uint16_t *const prefix = state->prefix;
    uint8_t *const suffix = state->suffix;
    uint8_t *const stack = state->stack;
    const uint8_t *block = state->block;
    uint32_t lastStart = 0, lastEnd = 0;
    if constexpr (WithRuns) {
        lastStart = runs->lastStart;
        lastEnd = runs->lastEnd;
    }

    while (x < width) {
        while (bitCount < codeSize) {
            if (blockPos >= blockSize) {
                NextBlock(state, file);
                blockPos = 0;
                blockSize = state->blockSize;
            }
            bitBuffer |= (uint32_t)block[blockPos++] << bitCount;
            bitCount += 8;
        }
        const int32_t code = (int32_t)(bitBuffer & ((1u << codeSize) - 1));
        bitBuffer >>= codeSize;
        bitCount -= codeSize;

        if (code == clearCode) {
            codeSize = state->minCodeSize + 1;
            nextCode = clearCode + 2;
            prevCode = -1;
            continue;
        }
        if (code == endCode)
            break;

        // Where this code's bytes begin in the picture, and whether they follow the last code's.
        const uint32_t here = rowOffset + (uint32_t)x;
        const bool follows = WithRuns && here == lastEnd;
        uint8_t first;
        uint32_t count;
        if (prevCode < 0) {
            if (code > clearCode)
                break; // nothing is defined yet but the single bytes
            first = (uint8_t)code;
            row[x] = first;
            count = 1;
        }
        else if (code < clearCode) {
            // A single byte: the common case, written straight into the row.
            first = (uint8_t)code;
            row[x] = first;
            count = 1;
        }
        else {
            if (code > nextCode || code >= GIF_MAX_CODES)
                break;
            const uint32_t room = (uint32_t)(width - x);
            // The code's run of bytes: for code == nextCode, the last code's bytes, then their first.
            uint32_t source = GifRuns::NoRun;
            uint32_t copied = 0;
            count = 0;
            if constexpr (WithRuns) {
                if (code == nextCode) {
                    source = lastStart;
                    copied = lastEnd - lastStart;
                    count = copied + 1;
                }
                else {
                    source = runs->start[code];
                    copied = count = runs->length[code];
                }
            }
            if (WithRuns && source != GifRuns::NoRun && count <= room) {
                const uint8_t *from = runs->picture + source;
                first = from[0];
                if (copied <= 16) {
                    for (uint32_t i = 0; i < copied; ++i)
                        row[x + i] = from[i];
                }
                else {
                    memcpy(row + x, from, copied);
                }
                if (copied < count)
                    row[x + copied] = first;
            }
            else {
                const int32_t pos = SpellString(state, code, nextCode, prevCode);
                first = stack[pos];
                count = (uint32_t)(GIF_MAX_CODES - pos);
                uint32_t written = count;
                if (written > room) {
                    state->pendingPos = pos + (int32_t)room;
                    written = room;
                }
                memcpy(row + x, stack + pos, written);
            }
        }

        if (prevCode >= 0 && nextCode < GIF_MAX_CODES) {
            prefix[nextCode] = (uint16_t)prevCode;
            suffix[nextCode] = first;
            if constexpr (WithRuns) {
                // The new string is the last code's bytes and this one's first: one run when they
                // lie side by side.
                runs->start[nextCode] = follows ? lastStart : GifRuns::NoRun;
                runs->length[nextCode] = (uint16_t)(lastEnd - lastStart + 1);
            }
            ++nextCode;
        }
        prevCode = code;
        if constexpr (WithRuns) {
            lastStart = here;
            lastEnd = here + count;
        }
        x += count < (uint32_t)(width - x) ? (int32_t)count : width - x;

        if (nextCode >= (1 << codeSize) && codeSize < 12)
            ++codeSize;
    }

    if constexpr (WithRuns) {
        runs->lastStart = lastStart;
        runs->lastEnd = lastEnd;
    }
    state->bitBuffer = bitBuffer;
    state->bitCount = bitCount;
    state->blockPos = blockPos;
    state->blockSize = blockSize;
    state->codeSize = codeSize;
    state->nextCode = nextCode;
    state->prevCode = prevCode;
}

} // namespace

ImageGIF::~ImageGIF() { FreeStorage(&decoder); }

bool32 ImageGIF::Fail()
{
    FreeOwnedPixels();
    Close();
    return 0;
}

bool32 ImageGIF::Load(const char *name, bool32 headerOnly)
{
    if (!decoder)
        return 0;

    if (name) {
        if (!OpenFile(&file, name, FileModeRead))
            return 0;
        // The signature is not tested.
        uint8_t signature[6];
        ReadBytes(&file, signature, 6);
        // Sizes are unsigned 16-bit values in the format.
        width = ReadInt16(&file);
        height = ReadInt16(&file);
        // The palette is taken now, so that a pixel block the caller takes between the two calls
        // cannot be moved by an allocation of ours.
        if (!palette)
            AllocStorage(&palette, IMAGE_PALETTE_SIZE * sizeof(uint32_t), PoolTemp, 1);
        if (!palette) {
            PrintLog(LogNormal, "ERROR: no room to decode GIF %s", name);
            return Fail();
        }
        if (headerOnly)
            return 1;
    }
    if (!file.handle)
        return 0;

    const int32_t screenFlags = ReadInt8(&file);
    uint8_t skipped[8];
    ReadBytes(&file, skipped, 2); // background colour, aspect ratio

    const uint64_t area = (uint64_t)(uint32_t)width * (uint32_t)height;
    if (!palette)
        AllocStorage(&palette, IMAGE_PALETTE_SIZE * sizeof(uint32_t), PoolTemp, 1);
    if (!pixels && area) {
        AllocStorage(&pixels, (uint32_t)area, PoolTemp, 0);
        if (pixels)
            MarkPixelsOwned();
    }
    if (!palette || (area && !pixels)) {
        PrintLog(LogNormal, "ERROR: no room to decode a %d x %d GIF", width, height);
        return Fail();
    }

    uint8_t colours[256 * 3];
    const int32_t globalCount = 2 << (screenFlags & 7);
    const int32_t globalRead = ReadBytes(&file, colours, globalCount * 3) / 3;
    for (int32_t c = 0; c < globalRead; ++c)
        palette[c] = ((uint32_t)colours[c * 3] << 16) | ((uint32_t)colours[c * 3 + 1] << 8) | colours[c * 3 + 2];

    // Find the first image descriptor. Extensions are passed by their sub-blocks, so bytes inside
    // them are never taken for a descriptor; stray bytes between blocks are passed one by one.
    for (;;) {
        if (file.readPos >= file.size) {
            PrintLog(LogNormal, "ERROR: GIF has no picture");
            return Fail();
        }
        const int32_t introducer = ReadInt8(&file);
        if (introducer == 0x2C)
            break;
        if (introducer == 0x3B) {
            PrintLog(LogNormal, "ERROR: GIF has no picture");
            return Fail();
        }
        if (introducer != 0x21)
            continue;
        ReadBytes(&file, skipped, 1); // label
        for (;;) {
            if (file.readPos >= file.size)
                break;
            const int32_t size = ReadInt8(&file);
            if (!size)
                break;
            ReadBytes(&file, decoder->block, size);
        }
    }

    ReadBytes(&file, skipped, 8); // position and size of the picture: it is decoded at the screen size
    const int32_t imageFlags = ReadInt8(&file);
    if (imageFlags & 0x80) {
        const int32_t localCount = 2 << (imageFlags & 7);
        const int32_t localRead = ReadBytes(&file, colours, localCount * 3) / 3;
        for (int32_t c = 0; c < localRead && c < 128; ++c)
            palette[128 + c] = ((uint32_t)colours[c * 3] << 16) | ((uint32_t)colours[c * 3 + 1] << 8) | colours[c * 3 + 2];
    }

    const int32_t minCodeSize = ReadInt8(&file);
    if (minCodeSize < 1 || minCodeSize > 8) {
        PrintLog(LogNormal, "ERROR: GIF code size %d is out of range", minCodeSize);
        return Fail();
    }

    GifDecoderState *state = decoder;
    state->blockSize = 0;
    state->blockPos = 0;
    state->bitBuffer = 0;
    state->bitCount = 0;
    state->dataEnded = 0;
    state->minCodeSize = minCodeSize;
    state->clearCode = 1 << minCodeSize;
    state->endCode = state->clearCode + 1;
    state->pendingPos = GIF_MAX_CODES;
    ResetCodes(state);

    if (area) {
        if (imageFlags & 0x40) {
            for (const InterlacePass &pass : InterlacePasses) {
                for (int32_t y = pass.start; y < height; y += pass.step)
                    DecodeRow<false>(state, &file, pixels + (size_t)y * (size_t)width, width, nullptr, 0);
            }
        }
        else {
            GifRuns runs;
            runs.picture = pixels;
            runs.lastStart = runs.lastEnd = 0;
            for (int32_t y = 0; y < height; ++y)
                DecodeRow<true>(state, &file, pixels + (size_t)y * (size_t)width, width, &runs,
                                (uint32_t)y * (uint32_t)width);
        }
    }

    Close();
    return 1;
}
