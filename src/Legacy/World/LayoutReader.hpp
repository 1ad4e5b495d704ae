#pragma once
// The parts of a layer record that the backgrounds file and the act layouts share.

#include <cstdint>

#include "Legacy/World/LegacyReader.hpp"

namespace Legacy {

// The run-length line-scroll stream: a byte other than FF is the next line's entry; FF, a value other
// than FF and a count n give n - 1 lines of the value; FF FF ends the stream, and so does the end of
// the file. At most 32768 lines are stored (none with a null destination); the rest is read and dropped.
void ReadLineScroll(OpenFileState *file, uint8_t *lineScroll);

// ySize rows of xSize 16-bit chunk numbers into a 256 x 256 layout (read and dropped with a null one).
void ReadLayout(OpenFileState *file, uint16_t *layout, int32_t xSize, int32_t ySize, ByteOrder order);

} // namespace Legacy
