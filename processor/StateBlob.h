#pragma once

#include <juce_core/juce_core.h>

#include <string_view>

/** The XML text of a state blob as JUCE's reader frames it: after the magic and the length, as
    many bytes as the length gives or as are present, whichever is fewer. Empty when the blob
    carries no text: too short, another magic, or a length of 0 or less. */
std::string_view framedStateText (const void* data, int sizeInBytes) noexcept;

/** The "PARAM" child of a saved state's root whose "id" is exactly the given ID, or null. */
juce::XmlElement* findParamElement (const juce::XmlElement& root, const juce::String& id);

/** Treats every "value" that does not read as a finite number as missing. A "nan" that reached
    a parameter would turn the whole output into NaN. */
void removeNonFiniteValues (juce::XmlElement& root);

/** Converts a state saved with displayed pair values (divergence and tilt folded in) to base
    values, in place, so that it sounds as it did when it was saved. */
void migrateLegacyState (juce::XmlElement& root);
