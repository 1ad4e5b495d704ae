/*
 * Synthesises two sounds in memory and writes them under root. The first is a 44.1 kHz 16-bit beep
 * whose pitch falls, stored as WAV. The second is a 22.05 kHz two-channel arpeggio encoded as
 * Vorbis.
 */
#include "SampleAudio.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <vector>

#include "fixtures/SceneWriters.hpp"
#include "fixtures/VorbisWriter.hpp"
#include "fixtures/WavWriter.hpp"

namespace {

constexpr double Pi = 3.14159265358979323846;

// 0.15 s of a falling tone, 16-bit mono, with a short fade at both ends.
std::string Beep()
{
    // 6615 samples is 0.15 s at 44100 Hz.
    const int32_t count = 6615;
    std::vector<int16_t> samples((size_t)count);
    for (int32_t i = 0; i < count; ++i) {
        const double t = (double)i / 44100.0;
        // The volume rises over the first 200 samples and falls over the last 800. For example, i
        // = 100 gives 0.5.
        const double fade = std::min(1.0, std::min(i / 200.0, (count - i) / 800.0));
        // The phase is (880 - 1200 t) t, so the instantaneous frequency is 880 - 2400 t. It falls
        // from 880 Hz to about 520 Hz at t = 0.15 s.
        samples[(size_t)i] = (int16_t)(12000.0 * fade * std::sin(2.0 * Pi * (880.0 - 1200.0 * t) * t));
    }
    return WriteWav(WavSamples16(samples));
}

// Two seconds of arpeggio, a note every quarter second, the second voice an octave down.
std::string Theme()
{
    const int32_t rate = 22050, frames = rate * 2;
    const double notes[] = {261.63, 329.63, 392.0, 523.25, 392.0, 329.63, 293.66, 246.94};
    std::vector<float> samples((size_t)frames * 2);
    for (int32_t i = 0; i < frames; ++i) {
        // rate / 4 = 5512 frames per note. The last four of the 44100 frames reach note 8, which %
        // 8 maps back to the first note.
        const int32_t note = i / (rate / 4);
        const double inNote = (double)(i % (rate / 4)) / (rate / 4);
        const double envelope = 0.25 * std::exp(-3.0 * inNote);
        const double t = (double)i / rate;
        samples[(size_t)i * 2] = (float)(envelope * std::sin(2.0 * Pi * notes[note % 8] * t));
        // The channels are interleaved. The second one uses Pi instead of 2 Pi: half the
        // frequency, an octave below the first.
        samples[(size_t)i * 2 + 1] = (float)(envelope * std::sin(Pi * notes[note % 8] * t));
    }
    return WriteVorbis(samples, 2, rate, 0.0f);
}

} // namespace

bool WriteSampleAudio(const std::string &root)
{
    // The beep is written first, and && skips the music when that write fails.
    if (WriteDataFile(root + "Data/SoundFX/Beep.wav", Beep()) && WriteDataFile(root + "Data/Music/Theme.ogg", Theme()))
        return true;
    fprintf(stderr, "sample_data_builder: cannot write the sounds under %sData\n", root.c_str());
    return false;
}
