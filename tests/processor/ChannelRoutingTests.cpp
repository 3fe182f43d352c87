/*
 * Checks how the stereo-to-surround routing maps the twelve engine outputs onto host channels,
 * first as plain functions and then through a running processor. routingCases gives each supported
 * output set its expected kind and two expected maps, one for the VST3 binding and one for every
 * other format. The first tests check layout classification, makeChannelRouting, and whether
 * isSupportedLayout and checkBusesLayoutSupported accept the same layouts. Later tests render real
 * audio and find each engine output on a host channel by comparing it with a ReferenceEngine. The
 * rest cover wide inputs, refused layouts and a bus change that arrives without a new
 * prepareToPlay.
 */
#include "ProcessorTestSupport.h"

#include "processor/ChannelRouting.h"

using namespace ProcessorTest;

namespace
{
    using Map = std::array<int, numUpmixChannels>;

    // One supported output set, its expected kind and its expected maps. In each Map the index is
    // the engine output and the value is the host channel; -1 means that output is not routed.
    struct RoutingCase
    {
        const char* name;
        Set output;
        OutputLayoutKind kind;
        // The VST3 map differs from the other one only where the two bindings order channels
        // differently. For 7.1.4, engine Ls (index 4) goes to host channel 10 under VST3 but to
        // channel 4 otherwise.
        Map vst3;
        Map otherFormats;
    };

    // Host channel per engine output (L, R, C, LFE, Ls, Rs, Lrs, Rrs, Ltf, Rtf, Ltb, Rtb).
    std::vector<RoutingCase> routingCases()
    {
        // Engine outputs that a layout has no channel for stay -1, for example Ltb/Rtb (indices 10
        // and 11) in 7.1.2. The second 5.1 set expects the same kind and maps as plain 5.1.
        return {
            { "7.1.4", Set::create7point1point4(), layout714,
              { 0, 1, 2, 3, 10, 11, 4, 5, 6, 7, 8, 9 }, { 0, 1, 2, 3, 4, 5, 10, 11, 6, 7, 8, 9 } },
            { "7.1.2", Set::create7point1point2(), layout712,
              { 0, 1, 2, 3, 6, 7, 4, 5, 8, 9, -1, -1 }, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1, -1 } },
            { "7.1", Set::create7point1(), layout71,
              { 0, 1, 2, 3, 6, 7, 4, 5, -1, -1, -1, -1 }, { 0, 1, 2, 3, 4, 5, 6, 7, -1, -1, -1, -1 } },
            { "5.1", Set::create5point1(), layout51,
              { 0, 1, 2, 3, 4, 5, -1, -1, -1, -1, -1, -1 }, { 0, 1, 2, 3, 4, 5, -1, -1, -1, -1, -1, -1 } },
            { "5.1 side", create51Side(), layout51,
              { 0, 1, 2, 3, 4, 5, -1, -1, -1, -1, -1, -1 }, { 0, 1, 2, 3, 4, 5, -1, -1, -1, -1, -1, -1 } },
        };
    }
}

// Only the four kinds classify. Close neighbours without LFE or with extra or different heights,
// SDDS, twelve discrete channels and the empty set all give nullopt.
TEST (ChannelRouting, ClassifiesTheFourLayoutsAndNothingElse)
{
    for (const auto& c : routingCases())
        EXPECT_EQ (getOutputLayoutKind (c.output), std::optional<OutputLayoutKind> (c.kind)) << c.name;

    for (const auto& other : { Set::stereo(), Set::mono(), Set::create5point0(), Set::create7point0(),
                               Set::create7point0point4(), Set::create7point1point6(), Set::create7point1SDDS(),
                               Set::create5point1point2(), Set::discreteChannels (12), Set() })
        EXPECT_FALSE (getOutputLayoutKind (other).has_value()) << other.getDescription();
}

// Every case is run with both bindings. The input is always stereo, so the input channels must be
// 0 and 1, and numOutputs must equal the size of the output set.
TEST (ChannelRouting, RoutesEachLayoutByChannelTypeAndBinding)
{
    for (const auto& c : routingCases())
    {
        for (const auto vst3 : { true, false })
        {
            const auto routing = makeChannelRouting (Set::stereo(), c.output, vst3);
            EXPECT_EQ (routing.layoutKind, c.kind) << c.name;
            EXPECT_EQ (routing.outputChannelMap, vst3 ? c.vst3 : c.otherFormats) << c.name << (vst3 ? " VST3" : " other");
            EXPECT_EQ (routing.numInputs, 2);
            EXPECT_EQ (routing.numOutputs, c.output.size());
            EXPECT_EQ (routing.inputLeftChannel, 0);
            EXPECT_EQ (routing.inputRightChannel, 1);
        }
    }
}

// getOutputLayoutKind rejects 7.1.6, yet makeChannelRouting still routes it as 7.1.4 by looking up
// each engine output's channel type in the set. Engine Ltf (index 8) and Rtb (index 11) must land
// on the host channels of those types.
TEST (ChannelRouting, UnknownOutputsAreRoutedAsSevenOneFourByType)
{
    // 7.1.6 carries the 7.1.4 types plus a top-side pair, which no engine output uses.
    const auto routing = makeChannelRouting (Set::stereo(), Set::create7point1point6(), true);
    const auto out = Set::create7point1point6();
    EXPECT_EQ (routing.layoutKind, layout714);
    EXPECT_EQ (routing.outputChannelMap[8], out.getChannelIndexForType (Set::topFrontLeft));
    EXPECT_EQ (routing.outputChannelMap[11], out.getChannelIndexForType (Set::topRearRight));

    // 7.0.4 has no LFE channel: that output stays unrouted, the rest find their types.
    const auto noLfe = makeChannelRouting (Set::stereo(), Set::create7point0point4(), false);
    // Engine LFE is index 3 and has nowhere to go. Centre keeps host channel 2, and engine Ls is
    // found at host channel 3.
    EXPECT_EQ (noLfe.outputChannelMap[3], -1);
    EXPECT_EQ (noLfe.outputChannelMap[2], 2);
    EXPECT_EQ (noLfe.outputChannelMap[4], 3);
}

// Outputs that are not one of the four kinds get either engine L/R on channels 0/1 (any
// two-channel stereo set) or no routing at all.
TEST (ChannelRouting, SmallOutputsGetLeftAndRightOrNothing)
{
    const Map stereoMap { 0, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 };
    EXPECT_EQ (makeChannelRouting (Set::stereo(), Set::stereo(), true).outputChannelMap, stereoMap);
    EXPECT_EQ (makeChannelRouting (Set::stereo(), Set::canonicalChannelSet (2), false).outputChannelMap, stereoMap);

    // std::array of int starts uninitialised, so it is filled before it is compared.
    Map nothing;
    nothing.fill (-1);

    for (const auto& small : { Set(), Set::mono(), Set::createLCR(), Set::quadraphonic(), Set::create5point0() })
        EXPECT_EQ (makeChannelRouting (Set::stereo(), small, true).outputChannelMap, nothing) << small.size();
}

// Input channels are found by type, not by position. A mono input has neither left nor right, so
// both fall back to channel 0 as the inline comment describes.
TEST (ChannelRouting, PicksTheInputChannelsByType)
{
    const auto wide = makeChannelRouting (Set::create7point1point4(), Set::create7point1point4(), true);
    EXPECT_EQ (wide.inputLeftChannel, 0);
    EXPECT_EQ (wide.inputRightChannel, 1);
    EXPECT_EQ (wide.numInputs, 12);

    // No left: channel 0; no right: the left one.
    const auto mono = makeChannelRouting (Set::mono(), Set::create5point1(), true);
    EXPECT_EQ (mono.inputLeftChannel, 0);
    EXPECT_EQ (mono.inputRightChannel, 0);
}

// A layout is accepted only when the output is one of the four kinds and the input is stereo or
// equal to the output. Stereo-to-stereo and stereo-to-7.1.6 fail on the output side; mono, empty
// or 5.1 inputs feeding a different output fail on the input side.
TEST (ChannelRouting, AcceptsStereoOrAMatchingInputOnly)
{
    struct Case { Set input, output; bool accepted; };

    const Case cases[] = {
        { Set::stereo(), Set::create7point1point4(), true },
        { Set::stereo(), Set::create7point1point2(), true },
        { Set::stereo(), Set::create7point1(), true },
        { Set::stereo(), Set::create5point1(), true },
        { Set::stereo(), create51Side(), true },
        { Set::create7point1point4(), Set::create7point1point4(), true },
        { create51Side(), create51Side(), true },
        { Set::mono(), Set::create7point1point4(), false },
        { Set(), Set::create7point1point4(), false },
        { Set::create5point1(), Set::create7point1point4(), false },
        { Set::create5point1(), create51Side(), false },
        { Set::stereo(), Set::stereo(), false },
        { Set::stereo(), Set::create7point1point6(), false },
        { Set::stereo(), Set(), false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (isSupportedLayout (c.input, c.output), c.accepted)
            << c.input.getDescription() << " -> " << c.output.getDescription();

    SimpleGainAudioProcessor processor;

    // The processor's bus check must give the same answers as the free function for every case.
    for (const auto& c : cases)
        EXPECT_EQ (processor.checkBusesLayoutSupported (makeLayout (c.input, c.output)), c.accepted)
            << c.input.getDescription() << " -> " << c.output.getDescription();
}

//==============================================================================
namespace
{
    /** Renders the test signal through a processor and finds, for each engine output, the host
        channel that carries exactly that output; -1 when none does. Host channels that carry no
        engine output must be silent. */
    Map renderedRouting (SimpleGainAudioProcessor& processor, const Set& input)
    {
        // The 48 kHz rate and block size are shared with the reference engine so that the two
        // renders can be compared sample for sample.
        constexpr int blockSize = 480;
        // Without this, outputs muted by their default weights would peak at zero, be skipped
        // below and show up as -1.
        makeEveryOutputAudible (processor);
        processor.prepareToPlay (48000.0, blockSize);

        // The reference receives the processor's own engine parameters, so any difference it finds
        // comes from routing and not from settings.
        ReferenceEngine reference;
        reference.prepare (48000.0, processor.buildEngineParameters());

        auto buffer = makeHostBuffer (processor, blockSize);
        fillInput (buffer, input, 0);
        // The copies are taken before processBlock because the processor overwrites the host
        // buffer in place.
        const auto left = channelCopy (buffer, input.getChannelIndexForType (Set::left));
        const auto right = channelCopy (buffer, input.getChannelIndexForType (Set::right));

        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        reference.render (left.data(), right.data(), blockSize, processor.buildEngineParameters());

        // A match needs exact equality with a host channel. Engine outputs that are silent in the
        // reference are skipped and keep -1. If several host channels match, the last one is kept.
        Map found;
        found.fill (-1);
        std::vector<bool> used ((size_t) buffer.getNumChannels(), false);

        for (int k = 0; k < numUpmixChannels; ++k)
        {
            if (reference.peak (k) == 0.0f)
                continue;

            for (int ch = 0; ch < processor.getTotalNumOutputChannels(); ++ch)
            {
                if (channelEquals (buffer, ch, reference.outputs[(size_t) k]))
                {
                    found[(size_t) k] = ch;
                    used[(size_t) ch] = true;
                }
            }
        }

        // Any host channel that no engine output matched must be exactly silent. This is what
        // catches input channels leaking through to the outputs.
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        {
            if (! used[(size_t) ch])
            {
                EXPECT_EQ (buffer.getMagnitude (ch, 0, blockSize), 0.0f) << "channel " << ch;
            }
        }

        return found;
    }

    /** The expected map without the outputs that the layout silences. */
    Map audibleOnly (Map expected, OutputLayoutKind kind)
    {
        // 5.1 has no rear-surround pair and only 7.1.4 and 7.1.2 have heights; the engine mutes
        // what a layout cannot carry.
        for (int k = 0; k < numUpmixChannels; ++k)
        {
            // For example, layout712 silences only k = 10 and 11 (Ltb/Rtb), layout71 silences 8 to
            // 11, layout51 silences 6 to 11, and layout714 silences nothing.
            const auto muted = (kind == layout51 && k >= 6) || (kind == layout71 && k >= 8) || (kind == layout712 && k >= 10);

            if (muted)
                expected[(size_t) k] = -1;
        }

        return expected;
    }
}

// AAX stands in for the non-VST3 binding here. The rendered map must equal the expected map once
// the silenced outputs are removed, and the engine must be told the matching layout kind.
TEST (ChannelRouting, ProcessorsRouteByTheirBinding)
{
    for (const auto& c : routingCases())
    {
        for (const auto type : { juce::AudioProcessor::wrapperType_VST3, juce::AudioProcessor::wrapperType_AAX })
        {
            const auto isVst3 = type == juce::AudioProcessor::wrapperType_VST3;
            SCOPED_TRACE (std::string (c.name) + (isVst3 ? " VST3" : " AAX"));

            auto processor = makeProcessor (type);
            ASSERT_TRUE (setLayout (*processor, Set::stereo(), c.output));
            EXPECT_EQ (renderedRouting (*processor, Set::stereo()), audibleOnly (isVst3 ? c.vst3 : c.otherFormats, c.kind));
            EXPECT_EQ (processor->buildEngineParameters().layout, c.kind);
        }
    }
}

// With 7.1.4 in and out, the expected routing is the VST3 7.1.4 map from the first routing case.
TEST (ChannelRouting, AWideInputFeedsOnlyItsLeftAndRight)
{
    auto processor = makeProcessor (juce::AudioProcessor::wrapperType_VST3);
    ASSERT_TRUE (setLayout (*processor, Set::create7point1point4(), Set::create7point1point4()));

    // The other input channels carry a loud constant; renderedRouting fails when it leaks.
    EXPECT_EQ (renderedRouting (*processor, Set::create7point1point4()), routingCases()[0].vst3);
}

// The processor starts as stereo into 7.1.4. Three refused requests must leave both buses exactly
// as they were.
TEST (ChannelRouting, RefusedLayoutsLeaveTheBusesAsTheyWere)
{
    auto processor = makeProcessor (juce::AudioProcessor::wrapperType_VST3);

    EXPECT_FALSE (setLayout (*processor, Set::mono(), Set::create7point1point4()));
    EXPECT_FALSE (setLayout (*processor, Set::create5point1(), Set::create7point1point4()));
    EXPECT_FALSE (setLayout (*processor, Set::stereo(), Set::stereo()));
    EXPECT_EQ (processor->getChannelLayoutOfBus (true, 0), Set::stereo());
    EXPECT_EQ (processor->getChannelLayoutOfBus (false, 0), Set::create7point1point4());
}

// The block arrives with 7.1 channel counts while the processor was prepared for 7.1.4, so
// processBlock must rebuild the routing before it renders.
TEST (ChannelRouting, ABlockWithNewChannelCountsRebuildsTheRoutingFirst)
{
    auto processor = makeProcessor (juce::AudioProcessor::wrapperType_VST3);
    makeEveryOutputAudible (*processor);
    processor->prepareToPlay (48000.0, 256);
    EXPECT_EQ (processor->buildEngineParameters().layout, layout714);

    // The host switches to 7.1 without preparing again.
    ASSERT_TRUE (setLayout (*processor, Set::stereo(), Set::create7point1()));
    auto buffer = makeHostBuffer (*processor, 256);
    fillInput (buffer, Set::stereo(), 0);
    const auto left = channelCopy (buffer, 0);
    const auto right = channelCopy (buffer, 1);

    juce::MidiBuffer midi;
    processor->processBlock (buffer, midi);
    EXPECT_EQ (processor->buildEngineParameters().layout, layout71);

    // Engine Ls now lands on the 7.1 rear-left channel.
    ReferenceEngine reference;
    // The reference is prepared with the 7.1.4 layout the processor had at prepareToPlay, then
    // rendered with the current 7.1 parameters, following the same sequence the processor went
    // through.
    auto block = processor->buildEngineParameters();
    block.layout = layout714;
    reference.prepare (48000.0, block);
    reference.render (left.data(), right.data(), 256, processor->buildEngineParameters());
    // In the VST3 7.1 map, engine Ls (index 4) goes to host channel 6, which is the 7.1 set's
    // rear-left surround.
    EXPECT_EQ (channelCopy (buffer, Set::create7point1().getChannelIndexForType (Set::leftSurroundRear)),
               reference.outputs[(size_t) UpmixChannel::Ls]);
}
