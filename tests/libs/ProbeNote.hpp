#pragma once
// The probe libraries' note: "<what> <status>" appended to the file named by KOBU_MOD_PROBE_LOG.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

static inline void ProbeNote(const char *what, int32_t status)
{
    const char *path = getenv("KOBU_MOD_PROBE_LOG");
    if (!path)
        return;
    if (FILE *file = fopen(path, "ab")) {
        fprintf(file, "%s %d\n", what, status);
        fclose(file);
    }
}

// The bytes the heap probe saves and loads: size bytes of a pattern that differs per seed.
static inline void ProbeFill(uint8_t *bytes, uint32_t size, uint32_t seed)
{
    for (uint32_t i = 0; i < size; ++i)
        bytes[i] = (uint8_t)(i * 7u + (i >> 8) + seed);
}
