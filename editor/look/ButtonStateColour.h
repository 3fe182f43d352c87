#pragma once

#include <juce_graphics/juce_graphics.h>

/** The fill of the collapse and dots buttons for the mouse state that JUCE reports: held down
    darkens it, hovering brightens it, and down wins because JUCE also reports a held button as
    highlighted. The alpha never changes. */
juce::Colour stateAdjustedFill (juce::Colour fill, bool isHighlighted, bool isDown);
