#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <optional>

#include "engine/UpmixTypes.h"

/** Which host channels feed the engine and which host channel receives each engine output. */
struct ChannelRouting
{
    OutputLayoutKind layoutKind = layout714;
    std::array<int, numUpmixChannels> outputChannelMap; // host channel per UpmixChannel; -1 = not routed
    int inputLeftChannel = 0;
    int inputRightChannel = 1;
    int numInputs = 0;
    int numOutputs = 0;
};

/** Classifies an output channel set as one of the four speaker layouts, or none. Channel sets
    are compared by membership only, so the order in which a host lists them does not matter. */
std::optional<OutputLayoutKind> getOutputLayoutKind (const juce::AudioChannelSet& output) noexcept;

/** The main-bus pairs the plug-in accepts: a known output layout fed by stereo or by the same
    set as the output. */
bool isSupportedLayout (const juce::AudioChannelSet& mainInput, const juce::AudioChannelSet& mainOutput) noexcept;

/** Builds the routing for the given main buses. The VST3 binding places the engine's surround
    pair on the host's rear channels and its rear-surround pair on the side channels of a 7.x
    layout; every other binding the other way round. Allocates nothing, so it may run on the
    audio thread when the host changes the channel counts. */
ChannelRouting makeChannelRouting (const juce::AudioChannelSet& mainInput,
                                   const juce::AudioChannelSet& mainOutput,
                                   bool vst3Routing) noexcept;
