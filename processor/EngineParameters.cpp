/*
 * Converts stored parameter floats into the engine's keep-L/R flag and bass-management mode.
 */
#include "processor/EngineParameters.h"

#include <algorithm>
#include <cmath>

bool keepLRFromParameter (float value) noexcept
{
    return value > 0.5f;
}

std::int32_t lfeModeFromParameter (float value) noexcept
{
    // Also false for NaN.
    if (! (std::abs (value) < 2147483648.0f))
        return 0;

    const auto rounded = static_cast<std::int32_t> (std::round (value));
    // Example: 2.7 rounds to 3, which the clamp brings back to 2; -0.4 rounds to 0.
    return std::clamp (rounded, std::int32_t { 0 }, std::int32_t { 2 });
}
