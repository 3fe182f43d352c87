#pragma once

#include <juce_core/juce_core.h>

/** The "PARAM" child of a saved state's root whose "id" is exactly the given ID, or null. */
juce::XmlElement* findParamElement (const juce::XmlElement& root, const juce::String& id);

/** Treats every "value" that does not read as a finite number as missing. A "nan" that reached
    a parameter would turn the whole output into NaN. */
void removeNonFiniteValues (juce::XmlElement& root);

/** Converts a state saved with displayed pair values (divergence and tilt folded in) to base
    values, in place, so that it sounds as it did when it was saved. */
void migrateLegacyState (juce::XmlElement& root);
