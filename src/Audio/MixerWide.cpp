/*
 * Runs the eight-frames-a-step interpolation behind InterpolateWide, built only for x86-64 with a
 * GNU-compatible compiler. DetectWide asks the processor once for AVX2, MixerWide caches that
 * answer and combines it with mixerWideEnabled, and InterpolateWide passes only speeds under the
 * recorded rate to WideRun. WideRun covers whole blocks of eight frames and leaves the rest to the
 * caller's plain loop.
 */
#include "Audio/MixerWide.hpp"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KOBU_MIXER_WIDE 1
#endif

bool mixerWideEnabled = true;

namespace {

bool DetectWide()
{
#if KOBU_MIXER_WIDE
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

#if KOBU_MIXER_WIDE
// AVX2 only: with fused multiply-adds allowed the compiler could fuse the interpolation and the
// sums would no longer match the plain loop's.
__attribute__((target("avx2"))) int32_t WideRun(float *out, const float *samples, uint64_t available,
                                                 uint32_t fraction, uint32_t speed, int32_t frames, float left,
                                                 float right)
{
    // Lane i's phase past the block's first sample: below 8 << 16, so it fits its 32 bits.
    const __m256i steps =
        _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32((int32_t)speed));
    const __m256i weightMask = _mm256_set1_epi32(1023);
    const __m256 weightScale = _mm256_set1_ps(1.0f / 1024.0f);
    const __m256 leftGain = _mm256_set1_ps(left);
    const __m256 rightGain = _mm256_set1_ps(right);
    const uint64_t blockStep = 8 * (uint64_t)speed;
    uint64_t phase = fraction;
    int32_t done = 0;
    // A block reads its first sample and the eight after it.
    while (done + 8 <= frames && (phase >> 16) + 9 <= available) {
        const float *first = samples + (phase >> 16);
        // Each lane holds the sample fraction plus i * speed. With speed 0x8000 and fraction
        // 0x4000, lane 3 is 0x1C000: offset 1 and weight ((0x1C000 >> 6) & 1023) / 1024 = 0.75.
        const __m256i lanes = _mm256_add_epi32(_mm256_set1_epi32((int32_t)(phase & 0xFFFF)), steps);
        const __m256i offsets = _mm256_srli_epi32(lanes, 16);
        const __m256 weight =
            _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(lanes, 6), weightMask)), weightScale);
        // Offsets stay at 7 or less because speed is under 0x10000, so the permute finds each
        // frame's sample in the load.
        const __m256 a = _mm256_permutevar8x32_ps(_mm256_loadu_ps(first), offsets);
        const __m256 b = _mm256_permutevar8x32_ps(_mm256_loadu_ps(first + 1), offsets);
        // Same operation order as the scalar loop, (b - a) * weight added to a, so both forms give
        // the same floats.
        const __m256 sample = _mm256_add_ps(a, _mm256_mul_ps(_mm256_sub_ps(b, a), weight));
        const __m256 l = _mm256_mul_ps(sample, leftGain);
        const __m256 r = _mm256_mul_ps(sample, rightGain);
        // Frames 0, 1, 4, 5 and 2, 3, 6, 7 interleaved, then put in order.
        const __m256 low = _mm256_unpacklo_ps(l, r);
        const __m256 high = _mm256_unpackhi_ps(l, r);
        float *target = out + 2 * done;
        _mm256_storeu_ps(target, _mm256_add_ps(_mm256_loadu_ps(target), _mm256_permute2f128_ps(low, high, 0x20)));
        _mm256_storeu_ps(target + 8,
                         _mm256_add_ps(_mm256_loadu_ps(target + 8), _mm256_permute2f128_ps(low, high, 0x31)));
        phase += blockStep;
        done += 8;
    }
    return done;
}
#endif

} // namespace

bool MixerWide()
{
    // A function-local static, so the processor is checked only at the first call.
    static const bool wide = DetectWide();
    return wide && mixerWideEnabled;
}

int32_t InterpolateWide(float *out, const float *samples, uint64_t available, uint32_t fraction, uint32_t speed,
                        int32_t frames, float left, float right)
{
#if KOBU_MIXER_WIDE
    // Unsigned wrap gives 1..0xFFFF only: speed 0 becomes 0xFFFFFFFF and 0x10000 becomes 0xFFFF,
    // and both fail.
    if (speed - 1 < 0xFFFF && MixerWide())
        return WideRun(out, samples, available, fraction, speed, frames, left, right);
#endif
    return 0;
}
