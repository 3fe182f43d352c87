#include "ProcessorTestSupport.h"

#include <random>
#include <thread>

using namespace ProcessorTest;

// The audio thread runs blocks while another thread does what hosts and the editor do at the
// same time: automation, knob writes, meter and goniometer reads, state saves and restores. The
// test thread meanwhile runs JUCE's timers as a message thread would, so the parameter state's
// own flushing competes too. Run under ThreadSanitizer, this shows that the threads share data
// only through atomics and the parameter state's lock.
TEST (Concurrency, AudioRunsWhileEverythingElseHappensAtOnce)
{
    auto processor = makeProcessor (juce::AudioProcessor::wrapperType_VST3);
    processor->prepareToPlay (48000.0, 256);

    std::atomic<bool> finished { false };
    std::atomic<int> blocks { 0 };
    std::atomic<int> nonFiniteSamples { 0 };

    std::thread audio ([&]
    {
        auto buffer = makeHostBuffer (*processor, 256);
        juce::MidiBuffer midi;

        for (int start = 0; ! finished.load() || blocks.load() < 100; start += 256)
        {
            fillInput (buffer, Set::stereo(), start);
            processor->processBlock (buffer, midi);

            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    if (! std::isfinite (buffer.getSample (ch, i)))
                        ++nonFiniteSamples;

            ++blocks;
        }
    });

    int popped = 0;
    int badMeters = 0;

    std::thread other ([&]
    {
        std::mt19937 generator (3);
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        const auto& parameters = processor->getParameters();
        float left[256], right[256];

        // However late the audio thread starts, the reads go on until they have seen its samples.
        for (int i = 0; i < 400 || popped == 0; ++i)
        {
            parameters[(int) (generator() % (unsigned) parameters.size())]->setValueNotifyingHost (unit (generator));
            processor->setCorrelFromUI ((int) (generator() % numCorrelKinds), unit (generator));
            processor->setWeightFromUI ((int) (generator() % numWeightKinds), unit (generator));
            processor->setParameterByID (ParameterIDs::lfeMode, (float) (generator() % 3));

            for (const auto& meter : processor->outputMeters)
                if (! (meter.load() >= 0.0f && meter.load() < 100.0f))
                    ++badMeters;

            popped += processor->popGoniometerSamples (left, right);

            if (i % 8 == 0)
            {
                juce::MemoryBlock saved;
                processor->getStateInformation (saved);
                processor->setStateInformation (saved.getData(), (int) saved.getSize());
            }

            std::this_thread::yield();
        }

        finished = true;
    });

    while (! finished.load())
    {
        juce::Timer::callPendingTimersSynchronously();
        std::this_thread::yield();
    }

    other.join();
    audio.join();

    EXPECT_GE (blocks.load(), 100);
    EXPECT_GT (popped, 0);
    EXPECT_EQ (badMeters, 0);
    EXPECT_EQ (nonFiniteSamples.load(), 0);

    // The state still saves and restores exactly once the dust has settled.
    juce::MemoryBlock saved;
    processor->getStateInformation (saved);
    SimpleGainAudioProcessor restored;
    restored.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (allValues (restored), allValues (*processor));
}

// The editor empties the goniometer feed while the audio thread fills it and nothing else
// passes between them: the producer laps the reader all the time and must still hand over only
// samples it pushed.
TEST (Concurrency, TheGoniometerFeedSurvivesAProducerThatLapsTheReader)
{
    SimpleGainAudioProcessor processor;
    processor.prepareToPlay (48000.0, 20);

    constexpr int totalBlocks = 3000;
    std::atomic<bool> finished { false };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (12, 20);
        juce::MidiBuffer midi;

        for (int block = 0; block < totalBlocks; ++block)
        {
            buffer.clear();

            for (int i = 0; i < 20; ++i)
            {
                buffer.setSample (0, i, (float) (block * 20 + i));
                buffer.setSample (1, i, -(float) (block * 20 + i));
            }

            processor.processBlock (buffer, midi);
        }

        finished = true;
    });

    int popped = 0;
    int strangers = 0;
    float left[256], right[256];

    const auto pop = [&]
    {
        const auto count = processor.popGoniometerSamples (left, right);
        popped += count;

        for (int i = 0; i < count; ++i)
        {
            const auto isPushed = [] (float v) { return v >= 0.0f && v < (float) (totalBlocks * 20) && v == std::floor (v); };

            if (! isPushed (left[i]) || ! isPushed (-right[i]))
                ++strangers;
        }
    };

    while (! finished.load())
        pop();

    audio.join();

    // A busy machine may start this thread late; whatever is still pending is read too.
    pop();

    EXPECT_GT (popped, 0);
    EXPECT_EQ (strangers, 0);
}
