#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

#include "editor/PluginEditor.h"
#include "processor/ParameterIDs.h"

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int blocksPerTick = 3; // 33 ms of audio at 48 kHz

    /** A processor playing a stereo signal whose sides differ, as during a mix. */
    class PlayingProcessor
    {
    public:
        PlayingProcessor()
        {
            processor.prepareToPlay (sampleRate, blockSize);
            buffer.setSize (std::max (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), blockSize);
        }

        ~PlayingProcessor() { processor.releaseResources(); }

        void renderTick()
        {
            for (int block = 0; block < blocksPerTick; ++block)
            {
                buffer.clear();

                for (int i = 0; i < blockSize; ++i, ++sampleIndex)
                {
                    const auto t = (double) sampleIndex / sampleRate;
                    buffer.setSample (0, i, (float) (0.5 * std::sin (juce::MathConstants<double>::twoPi * 220.0 * t)));
                    buffer.setSample (1, i, (float) (0.4 * std::sin (juce::MathConstants<double>::twoPi * 220.0 * t + 0.9)));
                }

                processor.processBlock (buffer, midi);
            }
        }

        SimpleGainAudioProcessor processor;

    private:
        juce::AudioBuffer<float> buffer;
        juce::MidiBuffer midi;
        long sampleIndex = 0;
    };

    /** Every child of the expanded window and the window's own decoration, into a software image. */
    void paintExpandedEditor (benchmark::State& state)
    {
        juce::ScopedNoDenormals noDenormals;
        PlayingProcessor playing;
        NorlithAudioProcessorEditor editor (playing.processor);

        for (int tick = 0; tick < 30; ++tick)
        {
            playing.renderTick();
            editor.timerCallback();
        }

        juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());

        for (auto _ : state)
        {
            juce::Graphics g (image);
            editor.paintEntireComponent (g, true);
            benchmark::ClobberMemory();
        }
    }

    /** A busy tick: a parameter changed (so every control is pulled), twelve meters, and the
        goniometer samples that 33 ms of audio left behind. */
    void timerTick (benchmark::State& state)
    {
        juce::ScopedNoDenormals noDenormals;
        PlayingProcessor playing;
        NorlithAudioProcessorEditor editor (playing.processor);
        auto* tilt = playing.processor.parameters.getParameter (ParameterIDs::uiTilt);
        auto flip = false;

        for (auto _ : state)
        {
            state.PauseTiming();
            playing.renderTick();
            flip = ! flip;
            tilt->setValueNotifyingHost (flip ? 0.6f : 0.4f);
            state.ResumeTiming();

            editor.timerCallback();
        }
    }
}

BENCHMARK (paintExpandedEditor)->Unit (benchmark::kMillisecond);
BENCHMARK (timerTick)->Unit (benchmark::kMicrosecond);
