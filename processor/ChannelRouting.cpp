/*
 * Maps host channel sets onto the engine's outputs. getOutputLayoutKind recognises four output
 * layouts by their exact channel types. isSupportedLayout accepts one of these with either a
 * stereo input or an input equal to the output. makeChannelRouting records which input channels
 * feed the engine's L and R and which host channel each engine output goes to, with -1 marking an
 * output that is not routed. vst3Routing swaps which host types receive the engine's surround and
 * rear pairs.
 */
#include "processor/ChannelRouting.h"

#include <initializer_list>

namespace
{
    using Type = juce::AudioChannelSet::ChannelType;

    // True when the set has exactly as many channels as listed and contains each listed type, in
    // any order.
    bool holdsExactly (const juce::AudioChannelSet& set, std::initializer_list<Type> types) noexcept
    {
        if (set.size() != static_cast<int> (types.size()))
            return false;

        for (const auto type : types)
            if (set.getChannelIndexForType (type) < 0)
                return false;

        return true;
    }

    // Engine outputs a layout carries: the rest stay unrouted even when the host set has the
    // channel type.
    int numCarriedOutputs (OutputLayoutKind kind) noexcept
    {
        // Layouts take the engine outputs as a prefix in UpmixChannel order: 6 stops after Rs, 8
        // after Rrs, and 10 after Rtf.
        switch (kind)
        {
            case layout51:  return 6;
            case layout71:  return 8;
            case layout712: return 10;
            case layout714: return numUpmixChannels;
        }

        // A value outside the enum falls through to all twelve outputs.
        return numUpmixChannels;
    }

    std::array<Type, numUpmixChannels> channelTypesFor (OutputLayoutKind kind,
                                                        const juce::AudioChannelSet& output,
                                                        bool vst3Routing) noexcept
    {
        using S = juce::AudioChannelSet;

        // Uses whichever surround pair the set has, falling back to the side types.
        if (kind == layout51)
        {
            const auto hasSurround = output.getChannelIndexForType (S::leftSurround) >= 0;
            const auto hasRightSurround = output.getChannelIndexForType (S::rightSurround) >= 0;

            return { S::left, S::right, S::centre, S::LFE,
                     hasSurround ? S::leftSurround : S::leftSurroundSide,
                     hasRightSurround ? S::rightSurround : S::rightSurroundSide,
                     S::unknown, S::unknown, S::unknown, S::unknown, S::unknown, S::unknown };
        }

        // With vst3Routing, engine Ls/Rs go to the rear types and Lrs/Rrs to the side types;
        // without it, the reverse.
        const auto surroundLeft = vst3Routing ? S::leftSurroundRear : S::leftSurroundSide;
        const auto surroundRight = vst3Routing ? S::rightSurroundRear : S::rightSurroundSide;
        const auto rearLeft = vst3Routing ? S::leftSurroundSide : S::leftSurroundRear;
        const auto rearRight = vst3Routing ? S::rightSurroundSide : S::rightSurroundRear;
        // In 7.1.2 the top-front pair goes to the top-side types, matching the 7.1.2 set below.
        const auto topFrontLeft = kind == layout712 ? S::topSideLeft : S::topFrontLeft;
        const auto topFrontRight = kind == layout712 ? S::topSideRight : S::topFrontRight;

        return { S::left, S::right, S::centre, S::LFE,
                 surroundLeft, surroundRight, rearLeft, rearRight,
                 topFrontLeft, topFrontRight, S::topRearLeft, S::topRearRight };
    }
}

std::optional<OutputLayoutKind> getOutputLayoutKind (const juce::AudioChannelSet& output) noexcept
{
    using S = juce::AudioChannelSet;

    // holdsExactly requires equal sizes, so the 12-, 10- and 8-channel tests cannot overlap, and
    // only the two 6-channel sets can both be checked.
    if (holdsExactly (output, { S::left, S::right, S::centre, S::LFE, S::leftSurroundSide, S::rightSurroundSide,
                                S::leftSurroundRear, S::rightSurroundRear, S::topFrontLeft, S::topFrontRight,
                                S::topRearLeft, S::topRearRight }))
        return layout714;

    if (holdsExactly (output, { S::left, S::right, S::centre, S::LFE, S::leftSurroundSide, S::rightSurroundSide,
                                S::leftSurroundRear, S::rightSurroundRear, S::topSideLeft, S::topSideRight }))
        return layout712;

    if (holdsExactly (output, { S::left, S::right, S::centre, S::LFE, S::leftSurroundSide, S::rightSurroundSide,
                                S::leftSurroundRear, S::rightSurroundRear }))
        return layout71;

    // 5.1 is accepted with either surround or side types.
    if (holdsExactly (output, { S::left, S::right, S::centre, S::LFE, S::leftSurround, S::rightSurround })
        || holdsExactly (output, { S::left, S::right, S::centre, S::LFE, S::leftSurroundSide, S::rightSurroundSide }))
        return layout51;

    return std::nullopt;
}

bool isSupportedLayout (const juce::AudioChannelSet& mainInput, const juce::AudioChannelSet& mainOutput) noexcept
{
    if (! getOutputLayoutKind (mainOutput).has_value())
        return false;

    using S = juce::AudioChannelSet;

    if (holdsExactly (mainInput, { S::left, S::right }))
        return true;

    // Any other input is accepted only when it equals the output set.
    return mainInput == mainOutput;
}

ChannelRouting makeChannelRouting (const juce::AudioChannelSet& mainInput,
                                   const juce::AudioChannelSet& mainOutput,
                                   bool vst3Routing) noexcept
{
    using S = juce::AudioChannelSet;

    ChannelRouting routing;
    routing.numInputs = mainInput.size();
    routing.numOutputs = mainOutput.size();
    // An unrecognised output set is routed as 7.1.4.
    routing.layoutKind = getOutputLayoutKind (mainOutput).value_or (layout714);

    const auto leftIndex = mainInput.getChannelIndexForType (S::left);
    // Without a left type, channel 0 is used; without a right type, the left channel is used, so a
    // single-channel input feeds both engine inputs.
    routing.inputLeftChannel = leftIndex >= 0 ? leftIndex : 0;
    const auto rightIndex = mainInput.getChannelIndexForType (S::right);
    routing.inputRightChannel = rightIndex >= 0 ? rightIndex : routing.inputLeftChannel;

    // -1 marks engine outputs that are not written to the host.
    routing.outputChannelMap.fill (-1);

    // Six or more outputs are routed by type lookup, and exactly two take engine L and R to
    // channels 0 and 1. Any other count leaves every output unrouted.
    if (routing.numOutputs >= 6)
    {
        const auto types = channelTypesFor (routing.layoutKind, mainOutput, vst3Routing);
        const auto carried = numCarriedOutputs (routing.layoutKind);

        for (int k = 0; k < carried; ++k)
        {
            const auto index = mainOutput.getChannelIndexForType (types[(size_t) k]);

            // A type absent from the set yields a negative index and stays unrouted.
            if (index >= 0 && index < routing.numOutputs)
                routing.outputChannelMap[(size_t) k] = index;
        }
    }
    else if (routing.numOutputs == 2)
    {
        routing.outputChannelMap[0] = 0;
        routing.outputChannelMap[1] = 1;
    }

    return routing;
}
