/*
 * Pins the processor's fixed identity: its name, MIDI and editor flags, a single program that
 * ignores selection and renaming, a stereo-in and 7.1.4-out bus layout, silent meters and an empty
 * goniometer at start, a new editor per call, and parameter state kept per instance.
 */
#include "ProcessorTestSupport.h"

#include <string>

using namespace ProcessorTest;

TEST (ProcessorIdentity, ReportsTheSameConstantsToEveryHost)
{
    SimpleGainAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "VEK Upmix");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 1);

    // Only program 0 exists, so selecting 5 leaves the current program at 0.
    processor.setCurrentProgram (5);
    EXPECT_EQ (processor.getCurrentProgram(), 0);

    // Renaming is ignored: the loop below still expects the fixed name.
    processor.changeProgramName (0, "Renamed");

    // Out-of-range indices -1 and 7 get the same name as index 0.
    for (const auto index : { -1, 0, 7 })
        EXPECT_EQ (processor.getProgramName (index), "VEK Upmix") << index;
}

TEST (ProcessorIdentity, StartsWithStereoInAndSevenOneFourOut)
{
    SimpleGainAudioProcessor processor;

    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);

    const auto* input = processor.getBus (true, 0);
    const auto* output = processor.getBus (false, 0);
    EXPECT_EQ (input->getName(), "Input");
    EXPECT_EQ (input->getCurrentLayout(), Set::stereo());
    EXPECT_TRUE (input->isEnabled());
    EXPECT_EQ (output->getName(), "Output");
    EXPECT_EQ (output->getCurrentLayout(), Set::create7point1point4());
    EXPECT_TRUE (output->isEnabled());
    // 7.1.4 is eight bed channels plus four height channels, 12 in all.
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 12);
}

TEST (ProcessorIdentity, StartsWithSilentMetersAndAnEmptyGoniometer)
{
    SimpleGainAudioProcessor processor;

    for (const auto& meter : processor.outputMeters)
        EXPECT_EQ (meter.load(), 0.0f);

    // With nothing processed yet, popping into 256-sample buffers yields no samples.
    float left[256], right[256];
    EXPECT_EQ (processor.popGoniometerSamples (left, right), 0);
}

TEST (ProcessorIdentity, EveryEditorIsNewAndBoundToItsProcessor)
{
    SimpleGainAudioProcessor processor;

    const std::unique_ptr<juce::AudioProcessorEditor> first (processor.createEditor());
    const std::unique_ptr<juce::AudioProcessorEditor> second (processor.createEditor());

    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    EXPECT_NE (first.get(), second.get());
    EXPECT_EQ (&first->processor, &processor);
    EXPECT_EQ (&second->processor, &processor);
}

TEST (ProcessorIdentity, ProcessorsShareNoState)
{
    SimpleGainAudioProcessor first, second;

    first.setParameterByID (ParameterIDs::weightC, -20.0f);
    EXPECT_EQ (valueOf (first, ParameterIDs::weightC), -20.0f);
    // The second processor keeps the weightC default of -8 while the first is set to -20.
    EXPECT_EQ (valueOf (second, ParameterIDs::weightC), -8.0f);
}
