/*
 * Converts between the base pair values held in the parameters and the displayed values. In the
 * displayed values, divergence shifts each pair's angle, and tilt shifts each level by an amount
 * set by its partner pair's displayed angle. computeDisplayedPairValues goes forward.
 * baseCorrelFromDisplayed and baseWeightFromDisplayed each undo one value, so the editor can write
 * a displayed value back as a base value.
 */
#include "processor/PairValues.h"

#include <algorithm>
#include <cmath>

namespace
{
    constexpr float fullSpreadDegrees = 180.0f;
    constexpr float tiltRangeDecibels = 24.0f;

    float clampLevel (float decibels) noexcept
    {
        return decibels < silentDecibels ? silentDecibels : std::min (0.0f, decibels);
    }
}

float tiltOffset (float tilt, float degrees) noexcept
{
    const auto c = std::clamp (std::abs (degrees) / fullSpreadDegrees, 0.0f, 1.0f);
    // Example: tilt 0.5 at 45 degrees gives c = 0.25, so (0.5 - 1) x 12 = -6 dB.
    return (2.0f * c - 1.0f) * (tiltRangeDecibels * tilt);
}

PairValues computeDisplayedPairValues (const PairValues& raw, float spread, float tilt) noexcept
{
    PairValues displayed {};
    float degrees[numCorrelKinds];

    for (int i = 0; i < numCorrelKinds; ++i)
    {
        const auto d = raw.correl[i] * fullSpreadDegrees + spread;
        degrees[i] = d < 0.0f ? 0.0f : std::min (fullSpreadDegrees, d);
        displayed.correl[i] = degrees[i] / fullSpreadDegrees;
    }

    for (int j = 0; j < numWeightKinds; ++j)
    {
        const auto w = raw.weight[j];

        // A silent level stays silent, because tilt is never added to a level at or below silence.
        if (w <= silentDecibels)
        {
            displayed.weight[j] = silentDecibels;
            continue;
        }

        const auto partner = weightPartner[j];
        // The centre has no partner pair, so it is tilted as a pair at 0 degrees would be.
        const auto p = partner >= 0 ? degrees[partner] : 0.0f;
        displayed.weight[j] = clampLevel (w + tiltOffset (tilt, p));
    }

    return displayed;
}

float baseCorrelFromDisplayed (float displayed, float spread) noexcept
{
    // Clamping to 0..180 degrees means a displayed spread that divergence cannot reach lands on
    // the nearest end.
    const auto degrees = std::clamp (displayed, 0.0f, 1.0f) * fullSpreadDegrees - spread;
    return std::clamp (degrees, 0.0f, fullSpreadDegrees) / fullSpreadDegrees;
}

float baseWeightFromDisplayed (float displayedDecibels, float tilt, float partnerDegrees) noexcept
{
    if (displayedDecibels <= silentDecibels)
        return silentDecibels;

    return clampLevel (displayedDecibels - tiltOffset (tilt, partnerDegrees));
}
