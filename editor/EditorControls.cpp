/*
 * Builds the editor's rotary knobs and connects each control to the processor, keeping the panner
 * and the pair knobs in step in both directions. A knob move runs a lambda that converts the
 * displayed degrees or dB and passes the result to the panner and the processor. A panner drag
 * comes back through onPannerCorrelChanged or onPannerWeightChanged, which set the knob without
 * notification so its lambda does not fire and echo the change. setDoubleClickDefaults reads each
 * parameter's default plain value from its range and installs it as the knob's reset value.
 */
#include "editor/PluginEditor.h"

#include <algorithm>

#include "editor/KnobUnits.h"
#include "processor/ParameterIDs.h"

using namespace KnobUnits;

void NorlithAudioProcessorEditor::setupRotary (juce::Slider& knob, double minimum, double maximum, double value,
                                               const juce::String& suffix, int numDecimals)
{
    // A 288-degree arc that stops at its ends.
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setRotaryParameters (1.2f * juce::MathConstants<float>::pi, 2.8f * juce::MathConstants<float>::pi, true);
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 60, 13);
    // The step comes from knobInterval for the given decimal count.
    knob.setRange (minimum, maximum, knobInterval (numDecimals));
    // No notification, so setting the initial value fires no onValueChange handler and writes no
    // parameter.
    knob.setValue (value, juce::dontSendNotification);
    knob.setTextValueSuffix (suffix);
    knob.setNumDecimalPlacesToDisplay (numDecimals);
    addAndMakeVisible (knob);
}

void NorlithAudioProcessorEditor::setupPairKnobs (PairKnobs& knobs)
{
    // Correlation knobs span -180..0 degrees with a default of -90, and weight knobs span -70..0
    // dB with a default of -20. The suffix is built with fromUTF8, so its bytes are read as UTF-8.
    setupRotary (knobs.correl, -180.0, 0.0, -90.0, juce::String::fromUTF8 ("\xc2\xb0"), 0);
    setupRotary (knobs.weight, -70.0, 0.0, -20.0, " dB", 0);
}

//==============================================================================
void NorlithAudioProcessorEditor::spreadKnobOnValueChange()
{
    audioProcessor.setParameterByID (ParameterIDs::uiSpread, (float) spreadKnob.getValue());
    // After the write, the editor resyncs from the processor; the height, keep and LFE mode
    // handlers below do not resync.
    syncFromProcessor();
}

void NorlithAudioProcessorEditor::tiltKnobOnValueChange()
{
    audioProcessor.setParameterByID (ParameterIDs::uiTilt, (float) tiltKnob.getValue());
    syncFromProcessor();
}

void NorlithAudioProcessorEditor::keepLRToggleOnClick()
{
    // The toggle's bool goes through keepLRParameterFromToggle before it is stored as the
    // parameter value.
    audioProcessor.setParameterByID (ParameterIDs::keepLR, keepLRParameterFromToggle (keepLRToggle.getToggleState()));
}

void NorlithAudioProcessorEditor::heightKnobOnValueChange()
{
    audioProcessor.setParameterByID (ParameterIDs::heightLevel, (float) heightKnob.getValue());
}

void NorlithAudioProcessorEditor::lfeModeBoxOnChange()
{
    audioProcessor.setParameterByID (ParameterIDs::lfeMode, lfeModeParameterFromItemId (lfeModeBox.getSelectedId()));
}

//==============================================================================
void NorlithAudioProcessorEditor::attachCorrelKnob (juce::Slider& knob, const juce::String& pairName, int correlKind)
{
    // The knob is captured by reference; each caller passes a member of the editor. The panner is
    // updated before the processor.
    knob.onValueChange = [this, &knob, pairName, correlKind]
    {
        const auto correl = degreesToCorrel ((float) knob.getValue());
        panner.setCorrel (pairName, pannerAngleFromCorrel (correl));
        audioProcessor.setCorrelFromUI (correlKind, correl);
    };
}

void NorlithAudioProcessorEditor::attachWeightKnob (juce::Slider& knob, const juce::String& name, int weightKind)
{
    knob.onValueChange = [this, &knob, name, weightKind]
    {
        const auto weight01 = weightDbToUnit ((float) knob.getValue());
        panner.setWeight (name, weight01);
        audioProcessor.setWeightFromUI (weightKind, weight01);
    };
}

void NorlithAudioProcessorEditor::wirePannerAndPairs()
{
    // Panner drags come back through the two handlers below, which look up the matching knob by
    // name.
    panner.onCorrelChanged = [this] (juce::String pairName, float pannerAngle) { onPannerCorrelChanged (pairName, pannerAngle); };
    panner.onWeightChanged = [this] (juce::String name, float weight01) { onPannerWeightChanged (name, weight01); };

    // The kinds 0..4 here must match the order of the pairs array in onPannerCorrelChanged, which
    // uses the array index as the kind.
    attachCorrelKnob (lrKnobs.correl, "L/R", 0);
    attachCorrelKnob (lsRsKnobs.correl, "Ls/Rs", 1);
    attachCorrelKnob (lrsRrsKnobs.correl, "Lrs/Rrs", 2);
    attachCorrelKnob (ltfRtfKnobs.correl, "Ltf/Rtf", 3);
    attachCorrelKnob (ltbRtbKnobs.correl, "Ltb/Rtb", 4);

    // The kinds 0..5 here must match the order of the levels array in onPannerWeightChanged.
    attachWeightKnob (lrKnobs.weight, "L/R", 0);
    attachWeightKnob (centreWeightKnob, "C", 1);
    attachWeightKnob (lsRsKnobs.weight, "Ls/Rs", 2);
    attachWeightKnob (lrsRrsKnobs.weight, "Lrs/Rrs", 3);
    attachWeightKnob (ltfRtfKnobs.weight, "Ltf/Rtf", 4);
    attachWeightKnob (ltbRtbKnobs.weight, "Ltb/Rtb", 5);

    // The LFE knobs pass their plain values straight through; ambiance is converted with
    // ambianceParameterFromKnob first.
    lfeFreqKnob.onValueChange = [this] { audioProcessor.setParameterByID (ParameterIDs::lfeFreq, (float) lfeFreqKnob.getValue()); };
    lfeGainKnob.onValueChange = [this] { audioProcessor.setParameterByID (ParameterIDs::lfeGain, (float) lfeGainKnob.getValue()); };
    ambianceKnob.onValueChange = [this]
    {
        audioProcessor.setParameterByID (ParameterIDs::ambiance, ambianceParameterFromKnob ((float) ambianceKnob.getValue()));
    };
}

void NorlithAudioProcessorEditor::onPannerCorrelChanged (const juce::String& pairName, float pannerAngle)
{
    // The angle is converted once, before the lookup, and the same value is used for both the knob
    // and the processor.
    const auto correl = correlFromPannerAngle (pannerAngle);

    const std::pair<const char*, PairKnobs*> pairs[] = {
        { "L/R", &lrKnobs }, { "Ls/Rs", &lsRsKnobs }, { "Lrs/Rrs", &lrsRrsKnobs },
        { "Ltf/Rtf", &ltfRtfKnobs }, { "Ltb/Rtb", &ltbRtbKnobs }
    };

    // The array index is the kind passed to the processor. A name that matches no entry changes
    // nothing.
    for (int kind = 0; kind < (int) std::size (pairs); ++kind)
    {
        if (pairName == pairs[kind].first)
        {
            // No notification, so the knob's own lambda does not run and send the change back to
            // the panner.
            pairs[kind].second->correl.setValue (correlToDegrees (correl), juce::dontSendNotification);
            audioProcessor.setCorrelFromUI (kind, correl);
            return;
        }
    }
}

void NorlithAudioProcessorEditor::onPannerWeightChanged (const juce::String& name, float weight01)
{
    const std::pair<const char*, juce::Slider*> levels[] = {
        { "L/R", &lrKnobs.weight }, { "C", &centreWeightKnob }, { "Ls/Rs", &lsRsKnobs.weight },
        { "Lrs/Rrs", &lrsRrsKnobs.weight }, { "Ltf/Rtf", &ltfRtfKnobs.weight }, { "Ltb/Rtb", &ltbRtbKnobs.weight }
    };

    for (int kind = 0; kind < (int) std::size (levels); ++kind)
    {
        if (name == levels[kind].first)
        {
            // The knob shows whole dB; the stored level keeps the drag's precision.
            levels[kind].second->setValue (unitToWeightDb (weight01), juce::dontSendNotification);
            // A name that matches no entry falls through and changes nothing.
            audioProcessor.setWeightFromUI (kind, weight01);
            return;
        }
    }
}

//==============================================================================
float NorlithAudioProcessorEditor::getParameterDefaultPlainValue (const juce::String& parameterID) const
{
    auto* parameter = audioProcessor.parameters.getParameter (parameterID);

    // An unknown ID gives 0.
    if (parameter == nullptr)
        return 0.0f;

    const auto& range = parameter->getNormalisableRange();
    // The normalised default is clamped to 0..1, mapped through the range and snapped to a legal
    // value. For example, with a linear -70..0 range, a default of 0.5 gives -35.
    return range.snapToLegalValue (range.convertFrom0to1 (std::clamp (parameter->getDefaultValue(), 0.0f, 1.0f)));
}

void NorlithAudioProcessorEditor::setKnobDefault (juce::Slider& knob, double value)
{
    // The value is restored on double-click, and also on a single click with Alt held.
    knob.setDoubleClickReturnValue (true, value, juce::ModifierKeys::altModifier);
}

void NorlithAudioProcessorEditor::setDoubleClickDefaults()
{
    // Pair knobs return to the stored defaults as displayed values: divergence and tilt are not
    // folded in, so the stored result equals the default only while both are at rest.
    const auto angleDefault = [this] (const char* id) { return (double) correlToDegrees (getParameterDefaultPlainValue (id)); };
    // The plain default is used as it stands, for knobs that show the parameter's own units.
    const auto plainDefault = [this] (const char* id) { return (double) getParameterDefaultPlainValue (id); };

    // Correlation defaults are converted to degrees, the units these knobs display.
    setKnobDefault (lrKnobs.correl, angleDefault (ParameterIDs::correlLR));
    setKnobDefault (lsRsKnobs.correl, angleDefault (ParameterIDs::correlLsRs));
    setKnobDefault (lrsRrsKnobs.correl, angleDefault (ParameterIDs::correlLrsRrs));
    setKnobDefault (ltfRtfKnobs.correl, angleDefault (ParameterIDs::correlLtfRtf));
    setKnobDefault (ltbRtbKnobs.correl, angleDefault (ParameterIDs::correlLtbRtb));

    setKnobDefault (lrKnobs.weight, plainDefault (ParameterIDs::weightLR));
    setKnobDefault (centreWeightKnob, plainDefault (ParameterIDs::weightC));
    setKnobDefault (lsRsKnobs.weight, plainDefault (ParameterIDs::weightLsRs));
    setKnobDefault (lrsRrsKnobs.weight, plainDefault (ParameterIDs::weightLrsRrs));
    setKnobDefault (ltfRtfKnobs.weight, plainDefault (ParameterIDs::weightLtfRtf));
    setKnobDefault (ltbRtbKnobs.weight, plainDefault (ParameterIDs::weightLtbRtb));

    setKnobDefault (spreadKnob, plainDefault (ParameterIDs::uiSpread));
    setKnobDefault (tiltKnob, plainDefault (ParameterIDs::uiTilt));
    setKnobDefault (heightKnob, plainDefault (ParameterIDs::heightLevel));
    // The ambiance knob's scale differs from the parameter's, so the default is converted back
    // with ambianceKnobFromParameter.
    setKnobDefault (ambianceKnob, (double) ambianceKnobFromParameter (getParameterDefaultPlainValue (ParameterIDs::ambiance)));
    setKnobDefault (lfeFreqKnob, plainDefault (ParameterIDs::lfeFreq));
    setKnobDefault (lfeGainKnob, plainDefault (ParameterIDs::lfeGain));
}
