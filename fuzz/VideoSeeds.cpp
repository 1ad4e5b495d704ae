// Seeds of the video target: short videos in the three pixel formats, one with picture offsets and
// another stream before it, and one of headers only.

#include "FuzzSeeds.hpp"
#include "fixtures/TheoraWriter.hpp"

KOBU_FUZZ_SEEDS(video)
{
    for (int32_t format : {0, 2, 3}) {
        TheoraVideoSpec spec;
        spec.frameWidth = 32;
        spec.frameHeight = 32;
        spec.frameCount = 3;
        spec.pixelFormat = format;
        spec.sample = [](int32_t frame, int32_t plane, int32_t x, int32_t y) {
            return (uint8_t)(plane ? 128 + ((x + frame) & 15) : 16 + ((x * 5 + y * 3 + frame * 20) & 127));
        };
        seeds.push_back(WriteTheoraVideo(spec));
    }
    TheoraVideoSpec offset;
    offset.frameWidth = 48;
    offset.frameHeight = 32;
    offset.pictureWidth = 37;
    offset.pictureHeight = 21;
    offset.pictureX = 5;
    offset.pictureY = 3;
    offset.frameCount = 2;
    offset.leadingStream = true;
    seeds.push_back(WriteTheoraVideo(offset));

    TheoraVideoSpec headers;
    headers.frameWidth = 16;
    headers.frameHeight = 16;
    headers.headersOnly = true;
    seeds.push_back(WriteTheoraVideo(headers));
}
