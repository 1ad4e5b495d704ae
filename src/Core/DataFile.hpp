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

// The state of the descrambler of one scrambled pack entry.
struct DescramblerState {
    uint32_t key[4];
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
    DescramblerState descrambler;
};

extern char basePath[0x100];
extern int32_t dataPackLoaded;

bool32 LoadDataPack(const char *name, bool32 loadToMemory);
bool32 OpenFile(OpenFileState *file, const char *path, uint8_t mode);
bool32 OpenPackedFile(OpenFileState *file, const char *path);
void CloseFile(OpenFileState *file);

int32_t ReadInt8(OpenFileState *file);
int32_t ReadInt16(OpenFileState *file);
int32_t ReadInt32(OpenFileState *file, bool32 bigEndian);
int32_t ReadBytes(OpenFileState *file, void *destination, int32_t count);
void Seek(OpenFileState *file, int32_t position);
void Skip(OpenFileState *file, int32_t count);
