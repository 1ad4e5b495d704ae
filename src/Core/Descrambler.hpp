#pragma once
// The descrambler of scrambled pack entries.
//
// Every byte of a scrambled entry is XORed with a keystream byte that depends only on the entry's
// keys and the byte's position in the entry, so scrambling and descrambling are the same operation
// and moving to any position costs nothing. The keystream is made 8 bytes at a time: block b of
// the entry uses Mix64(key[0] ^ (b * 0x9E3779B97F4A7C15) + key[1]) (Mix64: the 64-bit finaliser
// of SplitMix64), whose bytes, lowest first, cover positions 8b to 8b + 7.
// The keys come from the MD5 of the entry's lower-cased path and its size: key[0] is digest bytes
// 0-7 read little-endian, key[1] is bytes 8-15 read little-endian XOR size * 0xD6E8FEB86659FD93.
// The pack writer uses these same functions, so the two cannot drift apart.

#include <cstdint>

#include "Core/DataFile.hpp"
#include "Core/Hash.hpp"

// Prepares the keys of an entry from its path hash and size; the position becomes 0.
void SetupFileKeys(DescramblerState *state, const HashMD5 &pathHash, int32_t size);
// The same from the path (hashed as a pack lookup hashes it). False when the path is too long.
bool SetupFileKeys(DescramblerState *state, const char *path, int32_t size);

// Turns count bytes in place plain (or scrambles plain bytes) and advances the position by count.
void DescrambleBytes(DescramblerState *state, uint8_t *buffer, int32_t count);
inline void ScrambleBytes(DescramblerState *state, uint8_t *buffer, int32_t count) { DescrambleBytes(state, buffer, count); }

// Advances the position by count bytes without data.
void SkipDescrambler(DescramblerState *state, int32_t count);
// Puts the position at a byte of the entry, as if every byte before it had passed.
void SetDescramblerPosition(DescramblerState *state, int32_t position);
