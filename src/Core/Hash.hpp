#pragma once
// MD5 name hashes and CRC-32 identifiers.

#include <cstdint>
#include <cstring>

// A 16-byte MD5 digest, in the digest's own byte order. Cleared records hold all zeros.
struct HashMD5 {
    uint8_t bytes[16];
};

inline bool operator==(const HashMD5 &a, const HashMD5 &b) { return memcmp(a.bytes, b.bytes, 16) == 0; }
inline bool operator!=(const HashMD5 &a, const HashMD5 &b) { return !(a == b); }

// Shared scratch text: every caller copies a name here before hashing it.
extern char textBuffer[1024];

// Runs MD5 (RFC 1321) over length bytes of source and writes the four final state words
// into state. A negative length or a null source hashes the empty message.
void Md5Digest(uint32_t state[4], const void *source, int32_t length);

// Writes the MD5 digest of length bytes of source: the state words of Md5Digest, each little-endian.
void Md5Hash(uint8_t *destination, const void *source, int32_t length);

// Copies name into textBuffer (cut to 1023 bytes) and returns its MD5 hash.
HashMD5 HashName(const char *name);

// CRC-32 (reflected, 0xEDB88320) of a zero-terminated text; a null text gives 0xFFFFFFFF.
void Crc32Text(uint32_t *out, const char *text);
