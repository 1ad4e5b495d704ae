/*
 * Makes the keystream of scrambled entries and XORs it into buffers in place. It keeps the byte
 * position within the entry, so reads in pieces, skips and seeks stay in line with the keystream.
 */
#include "Core/Descrambler.hpp"

#include <cstring>

#include "Core/DataPack.hpp"

namespace {

constexpr uint64_t BlockStep = 0x9E3779B97F4A7C15ull;
constexpr uint64_t SizeStep = 0xD6E8FEB86659FD93ull;

inline uint64_t Mix64(uint64_t x)
{
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return x;
}

// Block b covers entry bytes 8b to 8b + 7.
inline uint64_t KeystreamBlock(const DescramblerState *state, uint64_t block)
{
    return Mix64((state->key[0] ^ (block * BlockStep)) + state->key[1]);
}

// Builds the value from the highest byte down, so the result is little-endian on any host.
inline uint64_t LoadLE64(const uint8_t *bytes)
{
    uint64_t value = 0;
    for (int32_t i = 7; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

} // namespace

void SetupFileKeys(DescramblerState *state, const HashMD5 &pathHash, int32_t size)
{
    state->key[0] = LoadLE64(pathHash.bytes);
    // The size enters key[1], so the same path stored with another size gets a different
    // keystream.
    state->key[1] = LoadLE64(pathHash.bytes + 8) ^ ((uint64_t)(uint32_t)size * SizeStep);
    state->position = 0;
}

bool SetupFileKeys(DescramblerState *state, const char *path, int32_t size)
{
    HashMD5 hash;
    if (!HashDataPath(path, &hash))
        return false;
    SetupFileKeys(state, hash, size);
    return true;
}

void DescrambleBytes(DescramblerState *state, uint8_t *buffer, int32_t count)
{
    if (!buffer || count <= 0)
        return;

    uint32_t position = state->position;
    int32_t done = 0;

    // Up to the next block boundary byte by byte.
    if (position & 7) {
        // Example: position 13 is in block 1; shifting by 5 bytes drops bytes 8-12, and the loop
        // XORs 3 bytes to reach 16.
        uint64_t stream = KeystreamBlock(state, position >> 3) >> (8 * (position & 7));
        while ((position & 7) && done < count) {
            buffer[done++] ^= (uint8_t)stream;
            stream >>= 8;
            ++position;
        }
    }

    // Whole blocks, eight bytes at a time.
    while (count - done >= 8) {
        uint64_t stream = KeystreamBlock(state, position >> 3);
        uint8_t streamBytes[8];
        for (int32_t i = 0; i < 8; ++i)
            streamBytes[i] = (uint8_t)(stream >> (8 * i));
        uint64_t word, mask;
        memcpy(&word, buffer + done, 8);
        // Stream byte i goes to buffer byte i whatever the host byte order; memcpy avoids
        // unaligned access.
        memcpy(&mask, streamBytes, 8);
        word ^= mask;
        memcpy(buffer + done, &word, 8);
        done += 8;
        position += 8;
    }

    // The tail.
    if (done < count) {
        // A partial block leaves the position off a multiple of 8, and the next call resumes in
        // the first loop.
        uint64_t stream = KeystreamBlock(state, position >> 3);
        while (done < count) {
            buffer[done++] ^= (uint8_t)stream;
            stream >>= 8;
            ++position;
        }
    }

    state->position = position;
}

// Nothing is computed here; the position is a uint32 and wraps.
void SkipDescrambler(DescramblerState *state, int32_t count) { state->position += (uint32_t)count; }

void SetDescramblerPosition(DescramblerState *state, int32_t position) { state->position = (uint32_t)position; }
