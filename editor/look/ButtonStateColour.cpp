/*
 * Tests down before highlighted, so a held button only ever darkens, by 0.25.
 */
#include "editor/look/ButtonStateColour.h"

juce::Colour stateAdjustedFill (juce::Colour fill, bool isHighlighted, bool isDown)
{
    if (isDown)
        return fill.darker (0.25f);

    if (isHighlighted)
        return fill.brighter (0.15f);

    return fill;
}
