#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <vector>

#include "engine/UpmixEngine.h"
#include "processor/PairValues.h"

/** The plug-in's audio processor: parameters, buses and routing, the upmix engine in the audio
    callback, output meters and the goniometer feed, and the saved state. */
class SimpleGainAudioProcessor : public juce::AudioProcessor
{
public:
    SimpleGainAudioProcessor();
    ~SimpleGainAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    /** The block the engine renders with: the current parameter values with divergence and tilt
        folded into the pair values. */
    UpmixParameters buildEngineParameters() const noexcept;

    /** Copies up to 256 pending goniometer sample pairs into left and right (each with room for
        256 floats) and returns how many it copied. Called by one consumer only. */
    int popGoniometerSamples (float* left, float* right) noexcept;

    /** The pair values as they sound and show: divergence and tilt folded in. */
    PairValues getDisplayedPairValues() const noexcept;

    /** Writes a spread shown as x (0..1) under the current divergence. */
    void setCorrelFromUI (CorrelKind kind, float x);

    /** Writes a level shown as x (0 = -70 dB, 1 = 0 dB) under the current tilt. */
    void setWeightFromUI (WeightKind kind, float x);

    /** Writes a parameter in its own units, snapped to its range, and tells the host. */
    void setParameterByID (const juce::String& parameterID, float value);

    static constexpr int goniometerRingSize = 2048;
    static constexpr int maxGoniometerPop = 256;

    juce::AudioProcessorValueTreeState parameters;

private:
    // Indices into rawParameterValues.
    enum RawParameter
    {
        rawCorrelLR,
        rawWeightLR,
        rawWeightC,
        rawCorrelLsRs,
        rawWeightLsRs,
        rawCorrelLrsRrs,
        rawWeightLrsRrs,
        rawCorrelLtfRtf,
        rawWeightLtfRtf,
        rawCorrelLtbRtb,
        rawWeightLtbRtb,
        rawAmbiance,
        rawHeightLevel,
        rawKeepLR,
        rawLfeMode,
        rawLfeFreq,
        rawLfeGain,
        rawUiSpread,
        rawUiTilt,
        numRawParameters
    };

    void updateChannelMapping() noexcept;
    void copyInputChannel (const juce::AudioBuffer<float>& buffer, int inputIndex, int channel, int numInputs, int numSamples);
    void pushGoniometerSamples (int numSamples) noexcept;

    UpmixEngine engine;
    int outputLayoutKind = layout714;
    int outputChannelMap[numUpmixChannels];
    int inputLeftChannel = 0;
    int inputRightChannel = 1;
    int cachedNumInputs = -1;
    int cachedNumOutputs = -1;
    std::vector<std::vector<float>> engineOutputs;
    std::array<std::vector<float>, 2> inputBuffers;
    std::array<std::atomic<float>*, numRawParameters> rawParameterValues {};
    double currentSampleRate = 44100.0;
    int currentBlockSize = 512;

public:
    /** Peak level of each engine output, in UpmixChannel order, written once per block. */
    std::atomic<float> outputMeters[numUpmixChannels];

private:
    // Relaxed atomic slots: the producer never waits for the reader, and when it laps a slow
    // reader it overwrites slots while they are read. Plain floats would make that a data race.
    std::vector<std::atomic<float>> goniometerLeft;
    std::vector<std::atomic<float>> goniometerRight;
    std::atomic<int> goniometerWriteIndex { 0 };
    std::atomic<int> goniometerReadIndex { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimpleGainAudioProcessor)
};
