#pragma once
// The decoders' fuzz targets read their input as an in-memory data file: these stand in for
// the data-file layer and the log, so the targets build from the decoder and pool sources alone.

#include <cstddef>
#include <cstdint>

// Sets the bytes every OpenFile call of the next run sees, and readies the temporary pool.
void SetFuzzInput(const uint8_t *data, size_t size);
