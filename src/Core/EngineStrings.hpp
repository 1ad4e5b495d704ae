#pragma once
// Engine strings: 16-bit text in the strings pool, shared with game logic.
// Characters are not zero-terminated; GetCString converts to C text. Every operation
// keeps `length` and `capacity` at or below 65535 and leaves a string empty (null
// `chars`, length and capacity 0) when the strings pool has no room for it.

#include <cstdint>

#include "KOBU/Types.hpp"

constexpr uint32_t ENGINE_STRING_MAX = 0xFFFF;

// Bytes in a UTF-8 sequence by its lead byte (continuation bytes count as one-byte sequences).
extern const uint8_t Utf8SequenceLength[256];

// Sets the string from C text, one character per byte (bytes above 0x7F widen as signed).
// A null text only zeroes length and capacity; a null string is left alone.
void InitString(EngineString *string, const char *text, uint32_t minimumCapacity);

// The destination gets a new block holding the source's characters.
void CopyString(EngineString *destination, const EngineString *source);

// Sets the string from UTF-8 text; an empty text leaves it as it is.
void SetString(EngineString *string, const char *text);

// Appends the source's characters.
void AppendString(EngineString *destination, const EngineString *source);

// Appends UTF-8 text; an empty text changes nothing.
void AppendText(EngineString *string, const char *text);

// Reads "Data/Strings/<name>" (UTF-16LE with a byte-order mark, else UTF-8 with or without
// one) into the string. A file that cannot be opened leaves the string unchanged.
void LoadStringList(EngineString *string, const char *name);

// Stores lines of the source (each ended by a line feed, which is dropped) into list,
// skipping the first firstLine lines and storing at most lineCount. 1 when a line was stored.
bool32 SplitStringList(EngineString *list, const EngineString *source, int32_t firstLine, int32_t lineCount);

// Writes the low byte of each character and a terminator into destination, or into
// textBuffer (at most 1023 characters) when destination is null.
void GetCString(char *destination, const EngineString *string);

// 1 when both strings hold the same characters. Without exact, characters that differ by
// exactly 32 also match (ASCII letter case).
bool32 CompareStrings(const EngineString *a, const EngineString *b, bool32 exact);

// Gives the string a new block of newCapacity characters, keeping the characters that fit.
void ResizeString(EngineString *string, uint32_t newCapacity);
