#pragma once

/** Conversions between what the knobs and the speaker field show and what the parameters hold.

    Displayed angles are correlations c (0..1, a fraction of 180 degrees). The angle knobs show
    them negated in degrees (-180..0) so that turning right narrows the pair; the speaker field
    takes a = 1 - c (1 at the pair's smallest angle). Levels are dB on the knobs and
    w = (dB + 70) / 70 in the speaker field and the processor's level write. All in single
    precision.
*/
namespace KnobUnits
{
    float correlToDegrees (float correl) noexcept;
    float degreesToCorrel (float knobDegrees) noexcept;

    float pannerAngleFromCorrel (float correl) noexcept;
    float correlFromPannerAngle (float pannerAngle) noexcept;

    float weightDbToUnit (float levelDb) noexcept;

    /** The whole dB a level knob shows for a speaker-field level (halves away from zero). */
    float unitToWeightDb (float weight01) noexcept;

    /** The ambiance knob runs -1..1 (difference..sum) over the parameter's 0..1. */
    float ambianceKnobFromParameter (float ambiance) noexcept;
    float ambianceParameterFromKnob (float knob) noexcept;

    /** LFE mode item ids are 1..3 for the modes 0..2; "no selection" (id 0) writes mode 0. */
    int lfeModeItemIdFromParameter (float lfeMode) noexcept;
    float lfeModeParameterFromItemId (int itemId) noexcept;

    bool keepLRToggleStateFromParameter (float keepLR) noexcept;
    float keepLRParameterFromToggle (bool isOn) noexcept;

    /** A knob steps in units of its last shown decimal: 1, 0.1, or 0.01 for any other count. */
    double knobInterval (int numDecimals) noexcept;
}
