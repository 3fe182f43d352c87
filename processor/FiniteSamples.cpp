#include "processor/FiniteSamples.h"

#include <cstdint>
#include <cstring>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
    // A float is NaN or infinite exactly when all of its exponent bits are set. Testing the bits
    // rather than comparing values keeps the test exact whatever the floating-point mode: with
    // denormals treated as zero, a comparison would see a denormal as 0.
    constexpr std::uint32_t exponentBits = 0x7f800000u;
}

void copyFiniteSamples (float* destination, const float* source, int numSamples) noexcept
{
    int i = 0;

   #if defined (__SSE2__)
    const auto exponentMask = _mm_set1_epi32 ((int) exponentBits);

    for (; i + 4 <= numSamples; i += 4)
    {
        const auto bits = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (source + i));
        const auto notFinite = _mm_cmpeq_epi32 (_mm_and_si128 (bits, exponentMask), exponentMask);
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (destination + i), _mm_andnot_si128 (notFinite, bits));
    }
   #endif

    for (; i < numSamples; ++i)
    {
        std::uint32_t bits;
        std::memcpy (&bits, source + i, sizeof (bits));

        if ((bits & exponentBits) == exponentBits)
            bits = 0;

        std::memcpy (destination + i, &bits, sizeof (bits));
    }
}
