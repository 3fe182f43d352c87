#include "editor/presets/FactoryPresets.h"

#include <cmath>

namespace
{
    // The two 5.1 presets silence the rear surround and both height pairs at the -70 dB floor;
    // the two 7.1.4 presets bring the rear surround to -12 dB and the heights to 0 dB. Each
    // "+ Keep L/R" preset differs from its partner only in keep_LR. 0.9111111 is the float
    // nearest to 164 / 180, a spread of 164 degrees.
    constexpr FactoryPreset makePreset (const char* name, float keepLR, float rearLevel, float heightLevel)
    {
        return { name,
                 { { { "ui_spread", 0.0f },
                     { "ui_tilt", 0.0f },
                     { "keep_LR", keepLR },
                     { "Correl-LR", 0.5f },
                     { "weight-LR", 0.0f },
                     { "weight-C", -8.0f },
                     { "Correl-LsRs", 0.75f },
                     { "weight-LsRs", -3.0f },
                     { "Correl-LrsRrs", 0.9111111f },
                     { "weight-LrsRrs", rearLevel },
                     { "Correl-LtfRtf", 0.25f },
                     { "weight-LtfRtf", heightLevel },
                     { "Correl-LtbRtb", 0.75f },
                     { "weight-LtbRtb", heightLevel },
                     { "ambiance", 0.5f },
                     { "height_level", -25.0f },
                     { "lfe_mode", 0.0f },
                     { "lfe_freq", 80.0f },
                     { "lfe_gain", -10.0f } } } };
    }
}

const std::array<FactoryPreset, numFactoryPresets> factoryPresets {
    makePreset ("5.1 Speakers", 0.0f, -70.0f, -70.0f),
    makePreset ("5.1 Speakers + Keep L/R", 1.0f, -70.0f, -70.0f),
    makePreset ("7.1.4 Speakers", 0.0f, -12.0f, 0.0f),
    makePreset ("7.1.4 Speakers + Keep L/R", 1.0f, -12.0f, 0.0f)
};

std::optional<int> findMatchingFactoryPreset (const std::function<float (const char* paramId)>& currentValueOf)
{
    for (int index = 0; index < numFactoryPresets; ++index)
    {
        bool allMatch = true;

        for (const auto& entry : factoryPresets[(size_t) index].values)
        {
            // Written so that a NaN never counts as a match.
            if (! (std::abs (currentValueOf (entry.paramId) - entry.value) <= factoryPresetTolerance))
            {
                allMatch = false;
                break;
            }
        }

        if (allMatch)
            return index;
    }

    return std::nullopt;
}
