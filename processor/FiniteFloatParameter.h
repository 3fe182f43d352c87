#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** A float parameter that a NaN never reaches: writing NaN leaves the value as it was.

    Hosts pass normalised values on unchecked, and JUCE's range arithmetic carries a NaN all the
    way into the value. A NaN level or LFE setting would leave the output NaN for good, and the
    saved state would hold "nan". Infinities are clamped to the range, and every finite value is
    handled exactly as juce::AudioParameterFloat handles it; in every other respect this is one.
    The range may be skewed but must not remap values with functions of its own. */
class FiniteFloatParameter : public juce::AudioParameterFloat
{
public:
    FiniteFloatParameter (const juce::ParameterID& parameterID, const juce::String& parameterName,
                          const juce::NormalisableRange<float>& valueRange, float defaultValue,
                          const juce::AudioParameterFloatAttributes& attributes = {});

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FiniteFloatParameter)
};
