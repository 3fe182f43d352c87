/*
 * Checks the pure conversions between knob positions and engine parameter values: correlation
 * angles, decibel levels, the ambiance range, LFE mode menu items, the keep L/R toggle and knob
 * step sizes.
 */
#include <gtest/gtest.h>

#include "editor/KnobUnits.h"

using namespace KnobUnits;

TEST (KnobUnits, AnglesRoundTripBetweenKnobFieldAndCorrelation)
{
    EXPECT_FLOAT_EQ (correlToDegrees (0.25f), -45.0f);
    EXPECT_FLOAT_EQ (degreesToCorrel (-45.0f), 0.25f);
    EXPECT_FLOAT_EQ (pannerAngleFromCorrel (0.25f), 0.75f);
    EXPECT_FLOAT_EQ (correlFromPannerAngle (1.0f), 0.0f);

    for (const auto degrees : { -180.0f, -164.0f, -90.0f, -1.0f, 0.0f })
        EXPECT_FLOAT_EQ (correlToDegrees (degreesToCorrel (degrees)), degrees);
}

TEST (KnobUnits, LevelsShowWholeDecibelsAndRoundHalvesAwayFromZero)
{
    EXPECT_FLOAT_EQ (weightDbToUnit (-70.0f), 0.0f);
    EXPECT_FLOAT_EQ (weightDbToUnit (0.0f), 1.0f);
    EXPECT_FLOAT_EQ (weightDbToUnit (-35.0f), 0.5f);

    // A unit value is shown as a whole decibel, so -32.62 goes to the nearer -33.
    EXPECT_EQ (unitToWeightDb (0.534f), -33.0f); // -32.62
    EXPECT_EQ (unitToWeightDb (0.0f), -70.0f);
    EXPECT_EQ (unitToWeightDb (1.0f), 0.0f);
    // The round trip lands on the half step -12.5, which must round away from zero to -13 rather
    // than to the even -12.
    EXPECT_EQ (unitToWeightDb (weightDbToUnit (-12.5f)), -13.0f);
}

TEST (KnobUnits, AmbianceModeAndToggle)
{
    EXPECT_FLOAT_EQ (ambianceParameterFromKnob (-1.0f), 0.0f);
    EXPECT_FLOAT_EQ (ambianceParameterFromKnob (0.0f), 0.5f);
    EXPECT_FLOAT_EQ (ambianceParameterFromKnob (1.0f), 1.0f);
    EXPECT_FLOAT_EQ (ambianceKnobFromParameter (0.5f), 0.0f);
    EXPECT_FLOAT_EQ (ambianceKnobFromParameter (0.0f), -1.0f);

    // Item ids are the mode plus one; ids of 1 or less, including 0 and negatives, give mode 0,
    // and ids above 3 give mode 2.
    const std::pair<int, float> itemsToModes[] = { { 0, 0.0f }, { 1, 0.0f }, { 2, 1.0f }, { 3, 2.0f }, { 7, 2.0f }, { -3, 0.0f } };

    for (const auto& [itemId, mode] : itemsToModes)
        EXPECT_EQ (lfeModeParameterFromItemId (itemId), mode) << "item " << itemId;

    EXPECT_EQ (lfeModeItemIdFromParameter (0.0f), 1);
    EXPECT_EQ (lfeModeItemIdFromParameter (2.0f), 3);
    // A fractional mode of 1.5 selects the same item as mode 2.
    EXPECT_EQ (lfeModeItemIdFromParameter (1.5f), 3);

    EXPECT_TRUE (keepLRToggleStateFromParameter (1.0f));
    EXPECT_FALSE (keepLRToggleStateFromParameter (0.5f));
    EXPECT_EQ (keepLRParameterFromToggle (true), 1.0f);
    EXPECT_EQ (keepLRParameterFromToggle (false), 0.0f);

    // The step is ten to the minus argument but never finer than 0.01.
    EXPECT_EQ (knobInterval (0), 1.0);
    EXPECT_EQ (knobInterval (1), 0.1);
    EXPECT_EQ (knobInterval (2), 0.01);
    EXPECT_EQ (knobInterval (3), 0.01);
}
