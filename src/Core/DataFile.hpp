#pragma once
// Data files: the active mods first, then the loaded data pack, else loose files under the base path.

#include <cstdint>
#include <cstdio>

#include "KOBU/Types.hpp"

enum FileMode : uint8_t {
    FileModeRead = 1,
    FileModeWrite = 2,
    FileModeReadWrite = 3,
};

// The state of the descrambler of one scrambled pack entry (see Core/Descrambler.hpp).
struct DescramblerState {
    uint64_t key[2];
    uint32_t position; // bytes passed since the entry's first byte
};

// The open-file record every reader keeps. Prepare it with OpenFileState file = {}; (set
// `external` when the path must be used unchanged) and Close it after use.
struct OpenFileState {
    int32_t size;
    int32_t external;
    void *handle;            // FILE* on disk; the entry's first byte for a memory-held pack
    uint8_t *readPointer;    // memory entries only
    int32_t readPos;
    int32_t fileOffset;
    uint8_t inMemory;
    uint8_t scrambled;
    uint8_t packed;          // a data pack entry: reads, seeks and skips stay inside its `size` bytes
    DescramblerState descrambler;
};

extern char basePath[0x100];
extern int32_t dataPackLoaded;

// Loads one data pack named relative to the base path; entries go after those already loaded.
// Refused (result 0, with a log line) when the file lacks the signature, holds more files than the
// entry table has room for, or has a table or an entry that reaches past its end.
bool32 LoadDataPack(const char *name, bool32 loadToMemory);
// Every open of a record whose handle is set fails. Non-external paths are data paths: "\" is a
// separator, and a path with a ".." component or an absolute one is refused as not found. A loose
// file whose exact name misses is looked up letter case aside.
bool32 OpenFile(OpenFileState *file, const char *path, uint8_t mode);
bool32 OpenPackedFile(OpenFileState *file, const char *path);
// OpenFile that also reports the path of the loose or redirected file it opened (empty for a pack
// entry). False as well when the opened path does not fit openedPath.
bool32 OpenFileGetPath(OpenFileState *file, const char *path, uint8_t mode, char *openedPath, int32_t openedSize);
void CloseFile(OpenFileState *file);

// Readers. A value that needs more bytes than a pack entry has left reads as 0 and leaves the
// position at the entry's end; from a loose file the bytes that are there are used.
int32_t ReadInt8(OpenFileState *file);
int32_t ReadInt16(OpenFileState *file);
int32_t ReadInt32(OpenFileState *file, bool32 bigEndian);
int32_t ReadBytes(OpenFileState *file, void *destination, int32_t count);
// Both clamp to the entry (pack entries) or to the file's current length (loose files).
void Seek(OpenFileState *file, int32_t position);
void Skip(OpenFileState *file, int32_t count);
