/*
 * Converts between what the knobs and speaker field show and what the parameters hold. Each pair
 * of functions maps one way and back; the dB and LFE mode conversions also round or clamp.
 */
#include "editor/KnobUnits.h"

#include <algorithm>
#include <cmath>

namespace KnobUnits
{
    float correlToDegrees (float correl) noexcept           { return correl * -180.0f; }
    float degreesToCorrel (float knobDegrees) noexcept      { return -knobDegrees / 180.0f; }

    float pannerAngleFromCorrel (float correl) noexcept     { return 1.0f - correl; }
    float correlFromPannerAngle (float pannerAngle) noexcept { return 1.0f - pannerAngle; }

    float weightDbToUnit (float levelDb) noexcept           { return (levelDb + 70.0f) / 70.0f; }
    // Rounds to whole dB: 0.5 gives -35, and 0.25 gives -52.5, which rounds away from zero to -53.
    float unitToWeightDb (float weight01) noexcept          { return std::round (weight01 * 70.0f - 70.0f); }

    float ambianceKnobFromParameter (float ambiance) noexcept { return 2.0f * ambiance - 1.0f; }
    float ambianceParameterFromKnob (float knob) noexcept    { return (knob + 1.0f) * 0.5f; }

    int lfeModeItemIdFromParameter (float lfeMode) noexcept
    {
        // A mode of 1.6 rounds to 2 and becomes item id 3.
        return (int) std::lround (lfeMode) + 1;
    }

    float lfeModeParameterFromItemId (int itemId) noexcept
    {
        // Ids outside 1..3 clamp: id 0 writes mode 0 and id 7 writes mode 2.
        return (float) std::clamp (itemId - 1, 0, 2);
    }

    bool keepLRToggleStateFromParameter (float keepLR) noexcept { return keepLR > 0.5f; }
    float keepLRParameterFromToggle (bool isOn) noexcept         { return isOn ? 1.0f : 0.0f; }

    double knobInterval (int numDecimals) noexcept
    {
        if (numDecimals == 0)
            return 1.0;

        return numDecimals == 1 ? 0.1 : 0.01;
    }
}
