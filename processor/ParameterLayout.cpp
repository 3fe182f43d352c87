/*
 * Builds the processor's parameter layout as five named groups of float parameters. Each parameter
 * is made a FiniteFloatParameter, so a NaN written by a host leaves its value unchanged.
 * Switch-like controls such as keep L/R and the LFE mode are floats with a step of one, not bool
 * or choice parameters, and the engine-side helpers convert them. Every ParameterID carries
 * version 0.
 */
#include "processor/PluginProcessor.h"

#include "processor/FiniteFloatParameter.h"
#include "processor/ParameterIDs.h"

namespace
{
    using Group = juce::AudioProcessorParameterGroup;

    // Returns the base-class pointer that the groups' addChild takes; a null label gives the
    // default attributes.
    std::unique_ptr<juce::AudioParameterFloat> makeParameter (const char* id, const char* name,
                                                              float start, float end, float interval,
                                                              float defaultValue, const char* label = nullptr)
    {
        // An interval of 0 gives a continuous range with no skew, while an interval of 1 on 0..1
        // or 0..2 leaves only whole numbers legal.
        const juce::NormalisableRange<float> range { start, end, interval };
        const auto attributes = label == nullptr ? juce::AudioParameterFloatAttributes()
                                                 : juce::AudioParameterFloatAttributes().withLabel (label);

        return std::make_unique<FiniteFloatParameter> (juce::ParameterID { id, 0 }, name, range, defaultValue, attributes);
    }
}

juce::AudioProcessorValueTreeState::ParameterLayout SimpleGainAudioProcessor::createParameterLayout()
{
    namespace ID = ParameterIDs;

    // The third argument, "|", is the separator between subgroup names.
    auto global = std::make_unique<Group> ("grp_global", "Global", "|");
    global->addChild (makeParameter (ID::uiSpread, "Divergence", -90.0f, 90.0f, 0.0f, 0.0f));
    global->addChild (makeParameter (ID::uiTilt, "Tilt", -1.0f, 1.0f, 0.0f, 0.0f));
    // Keep L/R defaults to on: with a step of 1, only 0 and 1 are legal, and keepLRFromParameter
    // reads 1 as on.
    global->addChild (makeParameter (ID::keepLR, "Keep L/R", 0.0f, 1.0f, 1.0f, 1.0f));

    auto front = std::make_unique<Group> ("grp_front", "Front", "|");
    // Spreads are stored as a fraction of 180 degrees, so the default 0.5 is 90 degrees before
    // divergence.
    front->addChild (makeParameter (ID::correlLR, "L/R Correlation", 0.0f, 1.0f, 0.0f, 0.5f));
    front->addChild (makeParameter (ID::weightLR, "L/R Weight", -70.0f, 0.0f, 0.0f, 0.0f, "dB"));
    front->addChild (makeParameter (ID::weightC, "Center Weight", -70.0f, 0.0f, 0.0f, -8.0f, "dB"));

    auto surround = std::make_unique<Group> ("grp_surround", "Surround", "|");
    surround->addChild (makeParameter (ID::correlLsRs, "Ls/Rs Correlation", 0.0f, 1.0f, 0.0f, 0.75f));
    surround->addChild (makeParameter (ID::weightLsRs, "Ls/Rs Weight", -70.0f, 0.0f, 0.0f, -3.0f, "dB"));
    // The default 164/180 displays as 164 degrees when divergence is 0.
    surround->addChild (makeParameter (ID::correlLrsRrs, "Lrs/Rrs Correlation", 0.0f, 1.0f, 0.0f, 164.0f / 180.0f));
    // The rear-surround and both height pairs start at -70 dB, the level that PairValues treats as
    // silence.
    surround->addChild (makeParameter (ID::weightLrsRrs, "Lrs/Rrs Weight", -70.0f, 0.0f, 0.0f, -70.0f, "dB"));

    auto height = std::make_unique<Group> ("grp_height", "Height", "|");
    height->addChild (makeParameter (ID::heightLevel, "Height Level", -70.0f, 0.0f, 0.0f, -25.0f, "dB"));
    height->addChild (makeParameter (ID::ambiance, "Ambiance", 0.0f, 1.0f, 0.0f, 0.5f));
    height->addChild (makeParameter (ID::correlLtfRtf, "Ltf/Rtf Correlation", 0.0f, 1.0f, 0.0f, 0.25f));
    height->addChild (makeParameter (ID::weightLtfRtf, "Ltf/Rtf Weight", -70.0f, 0.0f, 0.0f, -70.0f, "dB"));
    height->addChild (makeParameter (ID::correlLtbRtb, "Ltb/Rtb Correlation", 0.0f, 1.0f, 0.0f, 0.75f));
    height->addChild (makeParameter (ID::weightLtbRtb, "Ltb/Rtb Weight", -70.0f, 0.0f, 0.0f, -70.0f, "dB"));

    auto lfe = std::make_unique<Group> ("grp_lfe", "LFE", "|");
    // The cutoff runs from 40 to 140 Hz, and the gain may reach +10 dB, unlike the pair levels,
    // which stop at 0 dB.
    lfe->addChild (makeParameter (ID::lfeFreq, "Cutoff", 40.0f, 140.0f, 0.0f, 80.0f, "Hz"));
    lfe->addChild (makeParameter (ID::lfeGain, "Gain", -70.0f, 10.0f, 0.0f, -10.0f, "dB"));
    // Mode takes whole steps from 0 to 2 and defaults to 0.
    lfe->addChild (makeParameter (ID::lfeMode, "Mode", 0.0f, 2.0f, 1.0f, 0.0f));

    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    // The groups are added in this order, which sets the order of the flattened parameter list.
    layout.add (std::move (global), std::move (front), std::move (surround), std::move (height), std::move (lfe));
    return layout;
}
