#pragma once
// Slowed-down sound effects (a speed under the recorded rate), eight frames a step, on x86-64
// processors with AVX2 (checked once, at the first call). Below the recorded rate eight frames
// reach at most nine neighbouring samples, so one unaligned load and a lane permute give each
// frame its sample and the next one. The sums are the mixer's own, in its order: every form
// writes the same floats.

#include <cstdint>

// Whether the wide form is used: this processor runs it and the switch below is on.
bool MixerWide();
// Off: the wide form is not used even where it runs (tests compare the forms with it).
extern bool mixerWideEnabled;

// Adds up to frames interpolated frames to out (left, right, ...): frame i plays the samples at
// phase fraction + i * speed (16.16, from samples[0]), speed under 0x10000, each weighed by the
// gains. Reads only samples[0 .. available - 1]. Returns how many frames it did, a multiple of 8
// (0 where the wide form does not run).
int32_t InterpolateWide(float *out, const float *samples, uint64_t available, uint32_t fraction, uint32_t speed,
                        int32_t frames, float left, float right);
