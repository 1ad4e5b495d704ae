// Fuzz target: the HID side of the input devices. The whole input is read as a report
// descriptor; its first 96 bytes are also read as a game-pad map's 24 entries (16-bit type and
// bit offset each, as Settings.ini may give them) and the rest as a report decoded through it,
// framed both with and without report ids.

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "FuzzSupport.hpp"
#include "Input/HidReport.hpp"
#include "Platform/HidDescriptor.hpp"

namespace {

constexpr size_t MapBytes = GamePadMappingEntryCount * 4;

int16_t ReadInt16(const uint8_t *bytes)
{
    return (int16_t)(bytes[0] | (bytes[1] << 8));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    Platform::HidDescriptorInfo info;
    Platform::ReadHidDescriptor(data, (int32_t)size, &info);

    if (size < MapBytes)
        return 0;
    GamePadMappingEntry entries[GamePadMappingEntryCount];
    for (int32_t e = 0; e < GamePadMappingEntryCount; ++e) {
        entries[e].maskVal = 1 << (e % GamePadMaskNameCount);
        entries[e].mappingType = ReadInt16(data + e * 4);
        entries[e].offset = ReadInt16(data + e * 4 + 2);
    }
    const uint8_t *report = data + MapBytes;
    const int32_t reportSize = (int32_t)(size - MapBytes);

    static uint8_t framed[4096];
    for (bool reportIds : {false, true}) {
        const int32_t framedSize = Platform::FrameHidReport(reportIds, report, reportSize, framed, sizeof(framed));
        uint32_t buttons = 0;
        float axes[HidAxisCount];
        DecodeHidReport(entries, framed, framedSize, &buttons, axes);
        for (float axis : axes)
            FuzzCheck(axis >= -1.0f && axis <= 1.0f, "a decoded axis lies outside -1..1");
    }
    return 0;
}
