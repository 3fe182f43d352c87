#include "processor/FiniteFloatParameter.h"

#include <cmath>

FiniteFloatParameter::FiniteFloatParameter (const juce::ParameterID& parameterID, const juce::String& parameterName,
                                            const juce::NormalisableRange<float>& valueRange, float defaultValue,
                                            const juce::AudioParameterFloatAttributes& attributes)
    : juce::AudioParameterFloat (parameterID, parameterName, valueRange, defaultValue, attributes)
{
    // Every value written to the parameter is snapped to its range before it is stored, so
    // snapping a NaN to the value held now turns that write into no change at all: nothing else
    // ever sees a NaN, not even for a moment. Every other value snaps as the plain range does.
    juce::NormalisableRange<float> guarded (valueRange.start, valueRange.end, {}, {},
                                            [this, valueRange] (float, float, float candidate)
                                            {
                                                return std::isnan (candidate) ? get() : valueRange.snapToLegalValue (candidate);
                                            });

    // Kept for what the range tells hosts and widgets: its steps and its shape.
    guarded.interval = valueRange.interval;
    guarded.skew = valueRange.skew;
    guarded.symmetricSkew = valueRange.symmetricSkew;
    range = std::move (guarded);
}
