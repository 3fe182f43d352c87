#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "processor/ParameterIDs.h"
#include "processor/PluginProcessor.h"

namespace ProcessorTest
{
    using Set = juce::AudioChannelSet;

    /** A processor as the given plug-in binding would create it. */
    inline std::unique_ptr<SimpleGainAudioProcessor> makeProcessor (juce::AudioProcessor::WrapperType type)
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (type);
        auto processor = std::make_unique<SimpleGainAudioProcessor>();
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        return processor;
    }

    inline juce::AudioProcessor::BusesLayout makeLayout (const Set& input, const Set& output)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (input);
        layout.outputBuses.add (output);
        return layout;
    }

    inline bool setLayout (juce::AudioProcessor& processor, const Set& input, const Set& output)
    {
        return processor.setBusesLayout (makeLayout (input, output));
    }

    inline Set makeSet (std::initializer_list<Set::ChannelType> types)
    {
        Set set;

        for (const auto type : types)
            set.addChannel (type);

        return set;
    }

    /** The 5.1 set some hosts use, with side rather than surround channels. */
    inline Set create51Side()
    {
        return makeSet ({ Set::left, Set::right, Set::centre, Set::LFE, Set::leftSurroundSide, Set::rightSurroundSide });
    }

    /** A buffer the size the host hands to the processor: max(inputs, outputs) channels. */
    inline juce::AudioBuffer<float> makeHostBuffer (const juce::AudioProcessor& processor, int numSamples)
    {
        const auto channels = std::max (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
        return juce::AudioBuffer<float> (channels, numSamples);
    }

    /** Two unrelated tones on the host's left and right inputs, starting at the given sample;
        every other input channel carries a loud constant that must never reach the output. */
    inline void fillInput (juce::AudioBuffer<float>& buffer, const juce::AudioChannelSet& input, int startSample)
    {
        buffer.clear();

        for (int ch = 0; ch < input.size(); ++ch)
        {
            const auto type = input.getTypeOfChannel (ch);
            auto* samples = buffer.getWritePointer (ch);

            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                const auto t = (double) (startSample + i) / 48000.0;

                if (type == Set::left)
                    samples[i] = (float) (0.6 * std::sin (2.0 * juce::MathConstants<double>::pi * 440.0 * t));
                else if (type == Set::right)
                    samples[i] = (float) (0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * 1234.5 * t + 0.3));
                else
                    samples[i] = 0.9f;
            }
        }
    }

    /** Gives every speaker pair an audible level and its own angle, so that every engine output
        carries a signal of its own. */
    inline void makeEveryOutputAudible (SimpleGainAudioProcessor& processor)
    {
        namespace ID = ParameterIDs;
        processor.setParameterByID (ID::keepLR, 0.0f);
        processor.setParameterByID (ID::correlLR, 0.3f);
        processor.setParameterByID (ID::weightLR, -3.0f);
        processor.setParameterByID (ID::weightC, -6.0f);
        processor.setParameterByID (ID::correlLsRs, 0.6f);
        processor.setParameterByID (ID::weightLsRs, -9.0f);
        processor.setParameterByID (ID::correlLrsRrs, 0.85f);
        processor.setParameterByID (ID::weightLrsRrs, -12.0f);
        processor.setParameterByID (ID::heightLevel, -4.0f);
        processor.setParameterByID (ID::ambiance, 0.3f);
        processor.setParameterByID (ID::correlLtfRtf, 0.2f);
        processor.setParameterByID (ID::weightLtfRtf, -5.0f);
        processor.setParameterByID (ID::correlLtbRtb, 0.7f);
        processor.setParameterByID (ID::weightLtbRtb, -8.0f);
        processor.setParameterByID (ID::lfeGain, 0.0f);
    }

    /** An engine driven the way the processor should drive it, for comparison. */
    struct ReferenceEngine
    {
        /** A freshly constructed engine, prepared as prepareToPlay does it. */
        void prepare (double sampleRate, const UpmixParameters& block)
        {
            engine.prepare (sampleRate);
            engine.setParameters (block, true);
        }

        void render (const float* left, const float* right, int numSamples, const UpmixParameters& block)
        {
            for (auto& output : outputs)
                output.assign ((size_t) numSamples, 0.0f);

            std::array<float*, numUpmixChannels> pointers {};

            for (size_t k = 0; k < pointers.size(); ++k)
                pointers[k] = outputs[k].data();

            const juce::ScopedNoDenormals noDenormals;
            engine.setParameters (block, false);
            engine.process (left, right, pointers.data(), numSamples);
        }

        float peak (int k) const
        {
            auto result = 0.0f;

            for (const auto sample : outputs[(size_t) k])
                result = std::max (result, std::abs (sample));

            return result;
        }

        UpmixEngine engine;
        std::array<std::vector<float>, numUpmixChannels> outputs;
    };

    /** Sets a normalised value the way JUCE's plug-in bindings pass host automation on. */
    inline void automate (juce::AudioProcessorParameter& parameter, float normalisedValue)
    {
        parameter.setValue (normalisedValue);
        parameter.sendValueChangedMessageToListeners (normalisedValue);
    }

    /** The raw parameter value behind an ID, as the audio thread reads it. */
    inline float valueOf (SimpleGainAudioProcessor& processor, const char* id)
    {
        return processor.parameters.getRawParameterValue (id)->load();
    }

    /** Every parameter's current value, in the processor's parameter order. */
    inline std::vector<float> allValues (juce::AudioProcessor& processor)
    {
        std::vector<float> values;

        for (auto* parameter : processor.getParameters())
            values.push_back (parameter->getValue());

        return values;
    }

    /** A float's bit pattern: equal patterns are the same sample, NaN and -0 included. */
    inline std::uint32_t bitsOf (float value)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &value, sizeof (bits));
        return bits;
    }

    /** True when both runs of samples hold the same bit patterns. */
    inline bool sameBits (const float* a, const float* b, size_t numSamples)
    {
        return std::memcmp (a, b, sizeof (float) * numSamples) == 0;
    }

    inline bool channelEquals (const juce::AudioBuffer<float>& buffer, int channel, const std::vector<float>& expected)
    {
        const auto* samples = buffer.getReadPointer (channel);
        return (size_t) buffer.getNumSamples() == expected.size() && std::equal (expected.begin(), expected.end(), samples);
    }

    /** One channel of a host buffer, copied out. */
    inline std::vector<float> channelCopy (const juce::AudioBuffer<float>& buffer, int channel)
    {
        const auto* samples = buffer.getReadPointer (channel);
        return { samples, samples + buffer.getNumSamples() };
    }
}
