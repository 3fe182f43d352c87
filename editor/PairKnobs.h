#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The two knobs of one speaker pair: its displayed angle (-180..0 degrees, negated) and its
    displayed level (-70..0 dB). */
struct PairKnobs
{
    juce::Slider correl;
    juce::Slider weight;
};
