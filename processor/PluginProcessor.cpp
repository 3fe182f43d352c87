#include "PluginProcessor.h"

SimpleGainAudioProcessor::SimpleGainAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::create7point1point4(), true))
{
}

SimpleGainAudioProcessor::~SimpleGainAudioProcessor() = default;

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new SimpleGainAudioProcessor();
}
