/*
 * Fixes the parameter set as hosts see it: IDs, names, groups, ranges, defaults, labels and order.
 * It also checks normalised defaults, whole-number switches and which engine field each parameter
 * feeds. Rendering and saved-state comparisons between two identically set-up processors show that
 * a NaN write changes nothing. A plain juce::AudioParameterFloat with the same range serves as the
 * reference: every other value must land exactly where it would put it.
 */
#include "ProcessorTestSupport.h"

#include <limits>

using namespace ProcessorTest;

namespace
{
    // One expected parameter. An interval of 0 means continuous; 1 means whole steps only.
    struct ParameterRow
    {
        const char* id;
        const char* name;
        const char* group;
        float start, end, interval, defaultValue;
        const char* label;
    };

    // Hosts, saved states and presets all rely on this exact list and order.
    const ParameterRow expectedParameters[] = {
        { "ui_spread", "Divergence", "Global", -90.0f, 90.0f, 0.0f, 0.0f, "" },
        { "ui_tilt", "Tilt", "Global", -1.0f, 1.0f, 0.0f, 0.0f, "" },
        { "keep_LR", "Keep L/R", "Global", 0.0f, 1.0f, 1.0f, 1.0f, "" },
        { "Correl-LR", "L/R Correlation", "Front", 0.0f, 1.0f, 0.0f, 0.5f, "" },
        { "weight-LR", "L/R Weight", "Front", -70.0f, 0.0f, 0.0f, 0.0f, "dB" },
        { "weight-C", "Center Weight", "Front", -70.0f, 0.0f, 0.0f, -8.0f, "dB" },
        { "Correl-LsRs", "Ls/Rs Correlation", "Surround", 0.0f, 1.0f, 0.0f, 0.75f, "" },
        { "weight-LsRs", "Ls/Rs Weight", "Surround", -70.0f, 0.0f, 0.0f, -3.0f, "dB" },
        { "Correl-LrsRrs", "Lrs/Rrs Correlation", "Surround", 0.0f, 1.0f, 0.0f, 164.0f / 180.0f, "" },
        { "weight-LrsRrs", "Lrs/Rrs Weight", "Surround", -70.0f, 0.0f, 0.0f, -70.0f, "dB" },
        { "height_level", "Height Level", "Height", -70.0f, 0.0f, 0.0f, -25.0f, "dB" },
        { "ambiance", "Ambiance", "Height", 0.0f, 1.0f, 0.0f, 0.5f, "" },
        { "Correl-LtfRtf", "Ltf/Rtf Correlation", "Height", 0.0f, 1.0f, 0.0f, 0.25f, "" },
        { "weight-LtfRtf", "Ltf/Rtf Weight", "Height", -70.0f, 0.0f, 0.0f, -70.0f, "dB" },
        { "Correl-LtbRtb", "Ltb/Rtb Correlation", "Height", 0.0f, 1.0f, 0.0f, 0.75f, "" },
        { "weight-LtbRtb", "Ltb/Rtb Weight", "Height", -70.0f, 0.0f, 0.0f, -70.0f, "dB" },
        { "lfe_freq", "Cutoff", "LFE", 40.0f, 140.0f, 0.0f, 80.0f, "Hz" },
        { "lfe_gain", "Gain", "LFE", -70.0f, 10.0f, 0.0f, -10.0f, "dB" },
        { "lfe_mode", "Mode", "LFE", 0.0f, 2.0f, 1.0f, 0.0f, "" },
    };
}

// Besides the row's fields, every parameter must have version hint 0, a linear skew, host
// automation, the generic category and exactly one group.
TEST (ParameterSet, ListsNineteenParametersWithTheirRangesDefaultsAndLabels)
{
    SimpleGainAudioProcessor processor;
    const auto& list = processor.getParameters();
    ASSERT_EQ (list.size(), (int) std::size (expectedParameters));

    for (int i = 0; i < list.size(); ++i)
    {
        const auto& row = expectedParameters[i];
        SCOPED_TRACE (row.id);

        // Switches and modes are floats with a step of 1 too, so the cast must succeed for every
        // entry.
        auto* parameter = dynamic_cast<juce::AudioParameterFloat*> (list[i]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getParameterID(), row.id);
        EXPECT_EQ (parameter->getVersionHint(), 0);
        EXPECT_EQ (parameter->getName (100), row.name);
        EXPECT_EQ (parameter->getLabel(), row.label);
        EXPECT_EQ (parameter->range.start, row.start);
        EXPECT_EQ (parameter->range.end, row.end);
        EXPECT_EQ (parameter->range.interval, row.interval);
        EXPECT_EQ (parameter->range.skew, 1.0f);
        EXPECT_FALSE (parameter->range.symmetricSkew);
        EXPECT_EQ (parameter->get(), row.defaultValue);
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_FALSE (parameter->isMetaParameter());
        EXPECT_EQ (parameter->getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_EQ (valueOf (processor, row.id), row.defaultValue);

        const auto groups = processor.getParameterTree().getGroupsForParameter (parameter);
        ASSERT_EQ (groups.size(), 1);
        EXPECT_EQ (groups[0]->getName(), row.group);
    }
}

// Top-level groups only, in list order, each with "|" as separator.
TEST (ParameterSet, GroupsComeInOrderWithTheirIDs)
{
    SimpleGainAudioProcessor processor;
    const auto groups = processor.getParameterTree().getSubgroups (false);

    const std::pair<const char*, const char*> expected[] = {
        { "grp_global", "Global" }, { "grp_front", "Front" }, { "grp_surround", "Surround" },
        { "grp_height", "Height" }, { "grp_lfe", "LFE" }
    };

    ASSERT_EQ (groups.size(), (int) std::size (expected));

    for (int i = 0; i < groups.size(); ++i)
    {
        EXPECT_EQ (groups[i]->getID(), expected[i].first);
        EXPECT_EQ (groups[i]->getName(), expected[i].second);
        EXPECT_EQ (groups[i]->getSeparator(), "|");
    }
}

TEST (ParameterSet, HostsSeeTheseNormalisedDefaults)
{
    SimpleGainAudioProcessor processor;

    // Each value is (default - start) / (end - start). For weight-C, (-8 + 70) / 70 = 62/70. For
    // lfe_freq, 40/100 = 0.4. For lfe_gain, 60/80 = 0.75. Weights that default to -70 give 0.
    const std::pair<const char*, float> expected[] = {
        { "ui_spread", 0.5f }, { "ui_tilt", 0.5f }, { "keep_LR", 1.0f }, { "weight-C", 62.0f / 70.0f },
        { "height_level", 45.0f / 70.0f }, { "lfe_freq", 0.4f }, { "lfe_gain", 0.75f }, { "lfe_mode", 0.0f },
        { "weight-LrsRrs", 0.0f }, { "weight-LtfRtf", 0.0f }, { "weight-LtbRtb", 0.0f },
    };

    for (const auto& [id, normalised] : expected)
        EXPECT_FLOAT_EQ (processor.parameters.getParameter (id)->getDefaultValue(), normalised) << id;
}

TEST (ParameterSet, SwitchesAndModesTakeWholeValuesOnly)
{
    SimpleGainAudioProcessor processor;

    auto* keep = processor.parameters.getParameter (ParameterIDs::keepLR);
    auto* mode = processor.parameters.getParameter (ParameterIDs::lfeMode);
    // A host may send any normalised value; the parameter lands on a legal one.
    automate (*keep, 0.4f);
    EXPECT_EQ (valueOf (processor, ParameterIDs::keepLR), 0.0f);
    automate (*keep, 0.6f);
    EXPECT_EQ (valueOf (processor, ParameterIDs::keepLR), 1.0f);
    automate (*mode, 0.3f);
    EXPECT_EQ (valueOf (processor, ParameterIDs::lfeMode), 1.0f);
    automate (*mode, 0.8f);
    EXPECT_EQ (valueOf (processor, ParameterIDs::lfeMode), 2.0f);
}

TEST (ParameterSet, EveryParameterFeedsItsOwnEngineField)
{
    SimpleGainAudioProcessor processor;
    namespace ID = ParameterIDs;

    // Distinct values with divergence and tilt at 0, so each field shows which parameter fed it.
    processor.setParameterByID (ID::correlLR, 0.125f);
    processor.setParameterByID (ID::weightLR, -1.0f);
    processor.setParameterByID (ID::weightC, -2.0f);
    processor.setParameterByID (ID::correlLsRs, 0.25f);
    processor.setParameterByID (ID::weightLsRs, -3.0f);
    processor.setParameterByID (ID::correlLrsRrs, 0.375f);
    processor.setParameterByID (ID::weightLrsRrs, -4.0f);
    processor.setParameterByID (ID::correlLtfRtf, 0.5f);
    processor.setParameterByID (ID::weightLtfRtf, -5.0f);
    processor.setParameterByID (ID::correlLtbRtb, 0.625f);
    processor.setParameterByID (ID::weightLtbRtb, -6.0f);
    processor.setParameterByID (ID::ambiance, 0.75f);
    processor.setParameterByID (ID::heightLevel, -7.0f);
    processor.setParameterByID (ID::keepLR, 0.0f);
    processor.setParameterByID (ID::lfeMode, 2.0f);
    processor.setParameterByID (ID::lfeFreq, 100.0f);
    processor.setParameterByID (ID::lfeGain, 5.0f);

    // The default output bus is 7.1.4, so the layout comes through unchanged alongside the written
    // values.
    const auto block = processor.buildEngineParameters();
    EXPECT_EQ (block.layout, layout714);
    EXPECT_FLOAT_EQ (block.correlLR, 0.125f);
    EXPECT_FLOAT_EQ (block.weightLR, -1.0f);
    EXPECT_FLOAT_EQ (block.weightC, -2.0f);
    EXPECT_FLOAT_EQ (block.correlLsRs, 0.25f);
    EXPECT_FLOAT_EQ (block.weightLsRs, -3.0f);
    EXPECT_FLOAT_EQ (block.correlLrsRrs, 0.375f);
    EXPECT_FLOAT_EQ (block.weightLrsRrs, -4.0f);
    EXPECT_FLOAT_EQ (block.correlLtfRtf, 0.5f);
    EXPECT_FLOAT_EQ (block.weightLtfRtf, -5.0f);
    EXPECT_FLOAT_EQ (block.correlLtbRtb, 0.625f);
    EXPECT_FLOAT_EQ (block.weightLtbRtb, -6.0f);
    EXPECT_FLOAT_EQ (block.ambiance, 0.75f);
    EXPECT_FLOAT_EQ (block.heightLevel, -7.0f);
    EXPECT_FALSE (block.keepLR);
    EXPECT_EQ (block.lfeMode, 2);
    EXPECT_FLOAT_EQ (block.lfeFreq, 100.0f);
    EXPECT_FLOAT_EQ (block.lfeGain, 5.0f);
}

// Checks the engine fields that the default parameter values produce.
TEST (ParameterSet, DefaultsGiveTheEngineTheFiveOneKeepLRSetting)
{
    SimpleGainAudioProcessor processor;
    const auto block = processor.buildEngineParameters();

    EXPECT_TRUE (block.keepLR);
    EXPECT_EQ (block.lfeMode, 0);
    EXPECT_EQ (block.weightC, -8.0f);
    EXPECT_EQ (block.weightLrsRrs, -70.0f);
    EXPECT_EQ (block.lfeFreq, 80.0f);
    EXPECT_EQ (block.lfeGain, -10.0f);
    EXPECT_FLOAT_EQ (block.correlLrsRrs, 164.0f / 180.0f);
}

namespace
{
    /** Renders blocks of the test signal and returns every sample of every host channel. */
    std::vector<float> render (SimpleGainAudioProcessor& processor, int numBlocks, int& startSample)
    {
        constexpr int blockSize = 256;
        std::vector<float> samples;
        auto buffer = makeHostBuffer (processor, blockSize);
        juce::MidiBuffer midi;

        // startSample is passed by reference so that consecutive calls continue the test signal
        // rather than restart it. Samples are appended one channel after another for each block.
        for (int block = 0; block < numBlocks; ++block, startSample += blockSize)
        {
            fillInput (buffer, Set::stereo(), startSample);
            processor.processBlock (buffer, midi);

            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                samples.insert (samples.end(), buffer.getReadPointer (ch), buffer.getReadPointer (ch) + blockSize);
        }

        return samples;
    }

    juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        return state;
    }
}

TEST (ParameterSet, ANaNWrittenToAnyParameterIsIgnored)
{
    // A value away from its default for each parameter, in parameter order, with every output
    // audible, so that a NaN reaching any of them would be heard or saved.
    const float movedValues[] = { 20.0f, -0.4f, 0.0f, 0.3f, -12.0f, -20.0f, 0.4f, -9.0f, 0.6f, -30.0f,
                                  -6.0f, 0.8f, 0.45f, -14.0f, 0.55f, -18.0f, 110.0f, 4.0f, 2.0f };
    // Keeps the moved values in step with the parameter list they are indexed by.
    static_assert (std::size (movedValues) == std::size (expectedParameters));

    for (size_t i = 0; i < std::size (expectedParameters); ++i)
    {
        const auto* id = expectedParameters[i].id;
        SCOPED_TRACE (id);

        // Two instances set up alike; only one of them is sent the NaN.
        auto written = makeProcessor (juce::AudioProcessor::wrapperType_VST3);
        auto untouched = makeProcessor (juce::AudioProcessor::wrapperType_VST3);
        int writtenStart = 0, untouchedStart = 0;

        // Both instances get identical settings and preparation, so any later difference can only
        // come from the NaN.
        for (auto* processor : { written.get(), untouched.get() })
        {
            makeEveryOutputAudible (*processor);
            processor->setParameterByID (id, movedValues[i]);
            processor->prepareToPlay (48000.0, 256);
        }

        // One block proves the two start out identical before the NaN is sent.
        ASSERT_EQ (render (*written, 1, writtenStart), render (*untouched, 1, untouchedStart));

        auto* parameter = written->parameters.getParameter (id);
        const auto before = parameter->getValue();
        parameter->setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());

        // Bits are compared because a NaN never compares equal under ==, even to itself.
        EXPECT_EQ (bitsOf (parameter->getValue()), bitsOf (before));
        EXPECT_EQ (bitsOf (valueOf (*written, id)), bitsOf (valueOf (*untouched, id)));

        // Three more blocks, continuing from where each instance stopped, must match bit for bit
        // and stay finite.
        const auto heard = render (*written, 3, writtenStart);
        const auto expected = render (*untouched, 3, untouchedStart);
        ASSERT_EQ (heard.size(), expected.size());
        EXPECT_TRUE (sameBits (heard.data(), expected.data(), heard.size()));
        EXPECT_TRUE (std::all_of (heard.begin(), heard.end(), [] (float s) { return std::isfinite (s); }));

        // The saved state must not carry the NaN either.
        EXPECT_EQ (stateOf (*written), stateOf (*untouched));
    }
}

TEST (ParameterSet, EveryOtherValueLandsWhereJuceWouldPutIt)
{
    constexpr auto inf = std::numeric_limits<float>::infinity();
    // Covers negative zero, a denormal, values just below 1, values beyond both ends and
    // infinities.
    const float normalisedValues[] = { -inf, -1.0f, -0.0f, 0.0f, 1.0e-40f, 0.1f, 1.0f / 3.0f, 0.5f,
                                       0.77f, 0.9999999f, 1.0f, 1.5f, inf };
    const float plainValues[] = { -inf, -1000.0f, -70.0f, -0.5f, 0.0f, 0.25f, 0.5f, 0.7f, 1.5f, 2.5f, 45.0f, 1000.0f, inf };

    SimpleGainAudioProcessor processor;

    for (int i = 0; i < processor.getParameters().size(); ++i)
    {
        const auto& row = expectedParameters[i];
        SCOPED_TRACE (row.id);

        // Each compared through the interfaces hosts and the editor use.
        auto& parameterBase = *processor.getParameters()[i];
        auto& parameter = dynamic_cast<juce::AudioParameterFloat&> (parameterBase);
        // The reference has the same ID, name, range and default, with version hint 0.
        juce::AudioParameterFloat reference ({ row.id, 0 }, row.name, { row.start, row.end, row.interval }, row.defaultValue);
        auto& referenceBase = static_cast<juce::AudioProcessorParameter&> (reference);

        for (const auto v : normalisedValues)
        {
            // The host path is compared against the plain setValue path on the reference.
            parameter.setValueNotifyingHost (v);
            referenceBase.setValue (v);
            EXPECT_EQ (bitsOf (parameter.get()), bitsOf (reference.get())) << v;
            EXPECT_EQ (bitsOf (parameterBase.getValue()), bitsOf (referenceBase.getValue())) << v;
            EXPECT_EQ (parameterBase.getCurrentValueAsText(), referenceBase.getCurrentValueAsText()) << v;
        }

        // The conversions the editor and setParameterByID use.
        for (const auto v : plainValues)
        {
            EXPECT_EQ (bitsOf (parameter.getNormalisableRange().snapToLegalValue (v)),
                       bitsOf (reference.getNormalisableRange().snapToLegalValue (v))) << v;
            EXPECT_EQ (bitsOf (parameter.convertTo0to1 (v)), bitsOf (reference.convertTo0to1 (v))) << v;
        }

        for (const auto v : normalisedValues)
            EXPECT_EQ (bitsOf (parameter.convertFrom0to1 (v)), bitsOf (reference.convertFrom0to1 (v))) << v;

        // Step counts must also match, since hosts use them to draw continuous or stepped
        // controls.
        EXPECT_EQ (parameterBase.getNumSteps(), referenceBase.getNumSteps());
    }
}
