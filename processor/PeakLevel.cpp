/*
 * Finds a block's largest sample magnitude. It uses SSE2 vectors when the compiler offers them,
 * then a scalar loop for whatever samples remain.
 */
#include "processor/PeakLevel.h"

#include <algorithm>
#include <cmath>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

float peakLevel (const float* samples, int numSamples) noexcept
{
    auto peak = 0.0f;
    int i = 0;

   #if defined (__SSE2__)
    // Four independent maxima, so that each comparison need not wait for the one before.
    const auto magnitudeMask = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
    // Clearing the sign bit gives the absolute value of four samples at once.
    const auto magnitude = [&] (int offset) { return _mm_and_ps (_mm_loadu_ps (samples + offset), magnitudeMask); };
    __m128 lanes[4] = { _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps() };

    for (; i + 16 <= numSamples; i += 16)
        for (int lane = 0; lane < 4; ++lane)
            lanes[lane] = _mm_max_ps (lanes[lane], magnitude (i + 4 * lane));

    // Leftover groups of four go into the first lane only, before the four lanes are merged.
    for (; i + 4 <= numSamples; i += 4)
        lanes[0] = _mm_max_ps (lanes[0], magnitude (i));

    alignas (16) float lanePeaks[4];
    _mm_store_ps (lanePeaks, _mm_max_ps (_mm_max_ps (lanes[0], lanes[1]), _mm_max_ps (lanes[2], lanes[3])));
    peak = std::max (std::max (lanePeaks[0], lanePeaks[1]), std::max (lanePeaks[2], lanePeaks[3]));
   #endif

    // Up to three samples remain after the vector loops, or all of them without SSE2; since the
    // peak starts at 0, an empty block returns 0.
    for (; i < numSamples; ++i)
        peak = std::max (peak, std::abs (samples[i]));

    return peak;
}
