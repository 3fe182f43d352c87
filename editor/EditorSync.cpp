/*
 * Brings the processor's state back into the controls. timerCallback compares every parameter's
 * normalised value with parameterCache and, on any difference or when the parameter count changes,
 * calls syncFromProcessor. That call writes the displayed pair values and the plain parameter
 * values into the knobs, the speaker field, the LFE mode box and the LR toggle, always without
 * notifications, so these writes are never sent back to the processor. A knob held by the mouse,
 * and the whole speaker field while anything in it is held, keep what the hand sets. Every tick
 * also feeds the speaker meters and, when enabled, the goniometer.
 */
#include "editor/PluginEditor.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "editor/KnobUnits.h"
#include "engine/UpmixTypes.h"
#include "processor/ParameterIDs.h"

using namespace KnobUnits;

namespace
{
    /** True while a mouse button is down and the press went to `component` itself, or, when
        `includeChildren` is set, to anything inside it. */
    bool isHeldByMouse (const juce::Component& component, bool includeChildren)
    {
        // Each mouse source is checked, so a touch or pen drag counts as well as the mouse.
        for (const auto& source : juce::Desktop::getInstance().getMouseSources())
        {
            if (! source.isDragging())
                continue;

            // What is tested is the component currently under the pointer.
            if (auto* under = source.getComponentUnderMouse())
                if (under == &component || (includeChildren && component.isParentOf (under)))
                    return true;
        }

        return false;
    }

    // Length of the stack buffers that each tick hands to popGoniometerSamples.
    constexpr int goniometerTransferSize = 256;
}

// A missing parameter reads as 0. The normalised value is clamped to 0..1, mapped through the
// parameter's range and snapped to a legal value, so a stepped parameter gives a plain step value.
float NorlithAudioProcessorEditor::getParameterPlainValue (const juce::String& parameterID) const
{
    auto* parameter = audioProcessor.parameters.getParameter (parameterID);

    if (parameter == nullptr)
        return 0.0f;

    const auto& range = parameter->getNormalisableRange();
    return range.snapToLegalValue (range.convertFrom0to1 (std::clamp (parameter->getValue(), 0.0f, 1.0f)));
}

void NorlithAudioProcessorEditor::setSliderValueIfIdle (juce::Slider& knob, double value)
{
    // A knob under the user's hand follows the hand, not the processor.
    if (isHeldByMouse (knob, false))
        return;

    // Differences of 1e-4 or less are ignored, so float rounding between the processor and the
    // knob never resets the knob.
    if (std::abs (knob.getValue() - value) > 1.0e-4)
        knob.setValue (value, juce::dontSendNotification);
}

bool NorlithAudioProcessorEditor::isPannerHeld() const
{
    return isHeldByMouse (panner, true);
}

void NorlithAudioProcessorEditor::syncFromProcessor()
{
    // While a speaker is being dragged the field already shows what the hand sets.
    const auto pannerHeld = isPannerHeld();
    const auto displayed = audioProcessor.getDisplayedPairValues();

    // The order must match the index order of displayed.correl. A correl of 0.25 shows as -45
    // degrees on the knob and 0.75 in the speaker field.
    const std::pair<const char*, PairKnobs*> pairs[] = {
        { "L/R", &lrKnobs }, { "Ls/Rs", &lsRsKnobs }, { "Lrs/Rrs", &lrsRrsKnobs },
        { "Ltf/Rtf", &ltfRtfKnobs }, { "Ltb/Rtb", &ltbRtbKnobs }
    };

    for (size_t i = 0; i < std::size (pairs); ++i)
    {
        setSliderValueIfIdle (pairs[i].second->correl, correlToDegrees (displayed.correl[i]));

        if (! pannerHeld)
            panner.setCorrel (pairs[i].first, pannerAngleFromCorrel (displayed.correl[i]));
    }

    // The order must match displayed.weight, with C second. A level of -20 dB gives the speaker
    // field (−20 + 70) / 70 ≈ 0.714.
    const std::pair<const char*, juce::Slider*> levels[] = {
        { "L/R", &lrKnobs.weight }, { "C", &centreWeightKnob }, { "Ls/Rs", &lsRsKnobs.weight },
        { "Lrs/Rrs", &lrsRrsKnobs.weight }, { "Ltf/Rtf", &ltfRtfKnobs.weight }, { "Ltb/Rtb", &ltbRtbKnobs.weight }
    };

    for (size_t j = 0; j < std::size (levels); ++j)
    {
        setSliderValueIfIdle (*levels[j].second, displayed.weight[j]);

        if (! pannerHeld)
            panner.setWeight (levels[j].first, weightDbToUnit (displayed.weight[j]));
    }

    // The mode box and the LR toggle are set even while held; only the sliders are guarded.
    lfeModeBox.setSelectedId (lfeModeItemIdFromParameter (getParameterPlainValue (ParameterIDs::lfeMode)),
                              juce::dontSendNotification);
    setSliderValueIfIdle (lfeFreqKnob, getParameterPlainValue (ParameterIDs::lfeFreq));
    setSliderValueIfIdle (lfeGainKnob, getParameterPlainValue (ParameterIDs::lfeGain));
    keepLRToggle.setToggleState (keepLRToggleStateFromParameter (getParameterPlainValue (ParameterIDs::keepLR)),
                                 juce::dontSendNotification);
    // The parameter's 0..1 becomes the knob's -1..1: an ambiance of 0.75 shows as 0.5.
    setSliderValueIfIdle (ambianceKnob, ambianceKnobFromParameter (getParameterPlainValue (ParameterIDs::ambiance)));
    setSliderValueIfIdle (heightKnob, getParameterPlainValue (ParameterIDs::heightLevel));
    setSliderValueIfIdle (spreadKnob, getParameterPlainValue (ParameterIDs::uiSpread));
    setSliderValueIfIdle (tiltKnob, getParameterPlainValue (ParameterIDs::uiTilt));
}

void NorlithAudioProcessorEditor::timerCallback()
{
    // Polling finds every change, whoever made it: the host, a preset or this window.
    const auto& processorParameters = audioProcessor.getParameters();
    const auto numParameters = (size_t) processorParameters.size();
    // On the first tick the cache is empty, so the sizes differ and a full sync runs.
    auto changed = parameterCache.size() != numParameters;
    parameterCache.resize (numParameters, 0.0f);

    for (size_t i = 0; i < numParameters; ++i)
    {
        const auto value = processorParameters.getUnchecked ((int) i)->getValue();

        // An exact comparison is enough because the cache holds the exact value last read.
        if (value != parameterCache[i])
        {
            parameterCache[i] = value;
            changed = true;
        }
    }

    if (changed)
        syncFromProcessor();

    // Meters are updated on every tick, whether or not a parameter changed.
    for (int k = 0; k < numUpmixChannels; ++k)
        panner.updateSpeakerMeter (upmixChannelLabels[k], audioProcessor.outputMeters[k].load());

    // With the goniometer off, no samples are popped from the processor.
    if (! goniometerEnabled)
        return;

    std::array<float, goniometerTransferSize> left;
    std::array<float, goniometerTransferSize> right;
    const auto numPairs = audioProcessor.popGoniometerSamples (left.data(), right.data());

    if (numPairs > 0)
        panner.pushGoniometerSamples (left.data(), right.data(), numPairs);
}
