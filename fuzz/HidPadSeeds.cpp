// Seeds of the HID target: pad descriptors, and a map with a report behind it.

#include <initializer_list>

#include "FuzzSeeds.hpp"
#include "fixtures/HidWriter.hpp"

namespace {

std::string Bytes(const HidBytes &bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

void PutEntry(std::string &out, int16_t type, int16_t offset)
{
    for (int16_t value : {type, offset}) {
        out.push_back((char)(value & 0xFF));
        out.push_back((char)((value >> 8) & 0xFF));
    }
}

} // namespace

KOBU_FUZZ_SEEDS(hidpad)
{
    seeds.push_back(Bytes(WriteGamePadDescriptor()));
    seeds.push_back(Bytes(WriteGamePadDescriptor(2)));
    seeds.push_back(Bytes(WriteHidDescriptor(1, 6, 1)));

    // Buttons at bits 8-23, a hat at byte 3, axes at bytes 4-9; then a report.
    std::string mapped;
    for (int16_t e = 0; e < 16; ++e)
        PutEntry(mapped, e % 2 ? 2 : 1, (int16_t)(8 + e));
    PutEntry(mapped, 3, 24);
    PutEntry(mapped, 0, 0);
    for (int16_t a = 0; a < 6; ++a)
        PutEntry(mapped, a % 2 ? 4 : 5, (int16_t)(32 + 8 * a));
    for (uint8_t byte : {0x05, 0xA0, 0x03, 0x00, 0x80, 0xFF, 0x40, 0xC0, 0x80})
        mapped.push_back((char)byte);
    seeds.push_back(mapped);
}
