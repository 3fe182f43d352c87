#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <optional>
#include <thread>

#include "UpmixEngine.h"
#include "VST3Host.h"

// What a DAW sees of the built VST3 bundle: its identity, parameters and layouts, where the
// upmix lands and how loud, saved state, and independent instances. Everything here reaches
// the plug-in through JUCE's VST3 hosting only.

namespace
{
    using Set = juce::AudioChannelSet;

    struct ParameterRow
    {
        const char* name;
        const char* group;
        const char* label;
        float start, end, interval;
        float defaultValue;
        float testValue; // normalised; chosen so that the plain value is exact in float
    };

    const ParameterRow parameterRows[] = {
        { "Divergence", "Global", "", -90.0f, 90.0f, 0.0f, 0.0f, 0.5f },
        { "Tilt", "Global", "", -1.0f, 1.0f, 0.0f, 0.0f, 0.5f },
        { "Keep L/R", "Global", "", 0.0f, 1.0f, 1.0f, 1.0f, 0.0f },
        { "L/R Correlation", "Front", "", 0.0f, 1.0f, 0.0f, 0.5f, 0.25f },
        { "L/R Weight", "Front", "dB", -70.0f, 0.0f, 0.0f, 0.0f, 0.875f },
        { "Center Weight", "Front", "dB", -70.0f, 0.0f, 0.0f, -8.0f, 0.75f },
        { "Ls/Rs Correlation", "Surround", "", 0.0f, 1.0f, 0.0f, 0.75f, 0.625f },
        { "Ls/Rs Weight", "Surround", "dB", -70.0f, 0.0f, 0.0f, -3.0f, 0.8125f },
        { "Lrs/Rrs Correlation", "Surround", "", 0.0f, 1.0f, 0.0f, 164.0f / 180.0f, 0.875f },
        { "Lrs/Rrs Weight", "Surround", "dB", -70.0f, 0.0f, 0.0f, -70.0f, 0.75f },
        { "Height Level", "Height", "dB", -70.0f, 0.0f, 0.0f, -25.0f, 0.9375f },
        { "Ambiance", "Height", "", 0.0f, 1.0f, 0.0f, 0.5f, 0.375f },
        { "Ltf/Rtf Correlation", "Height", "", 0.0f, 1.0f, 0.0f, 0.25f, 0.125f },
        { "Ltf/Rtf Weight", "Height", "dB", -70.0f, 0.0f, 0.0f, -70.0f, 0.875f },
        { "Ltb/Rtb Correlation", "Height", "", 0.0f, 1.0f, 0.0f, 0.75f, 0.6875f },
        { "Ltb/Rtb Weight", "Height", "dB", -70.0f, 0.0f, 0.0f, -70.0f, 0.8125f },
        { "Cutoff", "LFE", "Hz", 40.0f, 140.0f, 0.0f, 80.0f, 0.5f },
        { "Gain", "LFE", "dB", -70.0f, 10.0f, 0.0f, -10.0f, 0.875f },
        { "Mode", "LFE", "", 0.0f, 2.0f, 1.0f, 0.0f, 1.0f },
    };

    constexpr int numOwnParameters = (int) std::size (parameterRows);

    float plainValue (int index, float normalised)
    {
        const auto& row = parameterRows[index];
        return row.start + (row.end - row.start) * normalised;
    }

    /** The engine block those test values make, with divergence and tilt at 0. */
    UpmixParameters expectedBlock (OutputLayoutKind layout, const float* normalised)
    {
        const auto plain = [&] (int index) { return plainValue (index, normalised[index]); };

        UpmixParameters block {};
        block.layout = layout;
        block.correlLR = plain (3);
        block.weightLR = plain (4);
        block.weightC = plain (5);
        block.correlLsRs = plain (6);
        block.weightLsRs = plain (7);
        block.correlLrsRrs = plain (8);
        block.weightLrsRrs = plain (9);
        block.heightLevel = plain (10);
        block.ambiance = plain (11);
        block.correlLtfRtf = plain (12);
        block.weightLtfRtf = plain (13);
        block.correlLtbRtb = plain (14);
        block.weightLtbRtb = plain (15);
        block.lfeFreq = plain (16);
        block.lfeGain = plain (17);
        block.lfeMode = (std::int32_t) std::lround (plain (18));
        block.keepLR = plain (2) > 0.5f;
        return block;
    }

    struct LayoutCase
    {
        const char* name;
        Set output;
        OutputLayoutKind kind;
        int carried; // engine outputs the layout carries
    };

    Set create51Side()
    {
        Set set;

        for (const auto type : { Set::left, Set::right, Set::centre, Set::LFE, Set::leftSurroundSide, Set::rightSurroundSide })
            set.addChannel (type);

        return set;
    }

    std::vector<LayoutCase> layoutCases()
    {
        return { { "7.1.4", Set::create7point1point4(), layout714, 12 },
                 { "7.1.2", Set::create7point1point2(), layout712, 10 },
                 { "7.1", Set::create7point1(), layout71, 8 },
                 { "5.1", Set::create5point1(), layout51, 6 },
                 { "5.1 side", create51Side(), layout51, 6 } };
    }

    /** The host channel type each engine output (L, R, C, LFE, Ls, Rs, Lrs, Rrs, Ltf, Rtf, Ltb,
        Rtb) belongs on in a VST3 host: a 7.x layout carries the engine's surround pair on its
        rear channels and the rear-surround pair on its side channels. */
    Set::ChannelType expectedChannelType (const LayoutCase& layout, int engineOutput)
    {
        if (layout.kind == layout51)
        {
            const auto surround = layout.output.getChannelIndexForType (Set::leftSurround) >= 0;
            const Set::ChannelType types[] = { Set::left, Set::right, Set::centre, Set::LFE,
                                               surround ? Set::leftSurround : Set::leftSurroundSide,
                                               surround ? Set::rightSurround : Set::rightSurroundSide };
            return types[engineOutput];
        }

        const Set::ChannelType types[] = { Set::left, Set::right, Set::centre, Set::LFE,
                                           Set::leftSurroundRear, Set::rightSurroundRear,
                                           Set::leftSurroundSide, Set::rightSurroundSide,
                                           layout.kind == layout712 ? Set::topSideLeft : Set::topFrontLeft,
                                           layout.kind == layout712 ? Set::topSideRight : Set::topFrontRight,
                                           Set::topRearLeft, Set::topRearRight };
        return types[engineOutput];
    }

    juce::AudioProcessor::BusesLayout makeLayout (const Set& input, const Set& output)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (input);
        layout.outputBuses.add (output);
        return layout;
    }

    std::unique_ptr<juce::AudioPluginInstance> loadBuiltPlugin()
    {
        juce::String error;
        auto instance = VST3Host::load (VST3Host::builtBundle(), error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    /** A stereo test signal: two unrelated tones. */
    void fillStereo (juce::AudioBuffer<float>& buffer, int startSample)
    {
        buffer.clear();

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto t = (double) (startSample + i) / 48000.0;
            buffer.setSample (0, i, (float) (0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * 440.0 * t)));
            buffer.setSample (1, i, (float) (0.4 * std::sin (2.0 * juce::MathConstants<double>::pi * 1234.5 * t + 0.7)));
        }
    }

    /** An input sample that is not a number the plug-in can play. */
    struct FaultySample
    {
        int channel;
        int index;
        float value;
    };

    /** An instance with a layout and the test parameter values in place and its engine settled
        on them, next to an engine in the same state. */
    struct RenderingPair
    {
        /** A new instance, or a given one whose state already holds the test values. */
        RenderingPair (const LayoutCase& layoutCase, float valueOffset = 0.0f,
                       std::unique_ptr<juce::AudioPluginInstance> restored = nullptr)
            : layout (layoutCase)
        {
            const auto valuesComeFromState = restored != nullptr;
            instance = valuesComeFromState ? std::move (restored) : loadBuiltPlugin();

            if (instance == nullptr)
                return;

            EXPECT_TRUE (instance->setBusesLayout (makeLayout (Set::stereo(), layout.output))) << layout.name;

            for (int i = 0; i < numOwnParameters; ++i)
                values[i] = parameterRows[i].testValue;

            // Instances that must differ move a level and a spread.
            values[5] -= valueOffset;
            values[6] += valueOffset;

            instance->prepareToPlay (48000.0, blockSize);

            if (! valuesComeFromState)
                for (int i = 0; i < numOwnParameters; ++i)
                    instance->getParameters()[i]->setValue (values[i]);

            // The values reach the plug-in with the next block; preparing again then snaps its
            // gains to them, as the reference engine does below.
            juce::AudioBuffer<float> warmUp (channels(), blockSize);
            fillStereo (warmUp, 0);
            juce::MidiBuffer midi;
            instance->processBlock (warmUp, midi);
            instance->releaseResources();
            instance->prepareToPlay (48000.0, blockSize);

            const auto block = expectedBlock (layout.kind, values);
            reference.prepare (48000.0);
            reference.setParameters (block, true);
            reference.prepare (48000.0);
        }

        int channels() const
        {
            return std::max (instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels());
        }

        /** Renders one block through both and checks that the host channels carry the engine's
            outputs where the routing puts them, and silence elsewhere. A faulty input sample
            reaches the plug-in only; the engine hears silence in its place. */
        void renderAndCompare (int startSample, std::optional<FaultySample> fault = std::nullopt)
        {
            juce::AudioBuffer<float> buffer (channels(), blockSize);
            fillStereo (buffer, startSample);
            std::vector<float> left (buffer.getReadPointer (0), buffer.getReadPointer (0) + blockSize);
            std::vector<float> right (buffer.getReadPointer (1), buffer.getReadPointer (1) + blockSize);

            if (fault.has_value())
            {
                buffer.setSample (fault->channel, fault->index, fault->value);
                (fault->channel == 0 ? left : right)[(size_t) fault->index] = 0.0f;
            }

            juce::MidiBuffer midi;
            instance->processBlock (buffer, midi);

            std::vector<std::vector<float>> outputs (numUpmixChannels, std::vector<float> (blockSize));
            std::vector<float*> pointers;

            for (auto& output : outputs)
                pointers.push_back (output.data());

            {
                const juce::ScopedNoDenormals noDenormals;
                reference.process (left.data(), right.data(), pointers.data(), blockSize);
            }

            const auto hostLayout = instance->getChannelLayoutOfBus (false, 0);
            std::vector<bool> reached ((size_t) buffer.getNumChannels(), false);

            for (int k = 0; k < layout.carried; ++k)
            {
                const auto channel = hostLayout.getChannelIndexForType (expectedChannelType (layout, k));
                ASSERT_GE (channel, 0) << layout.name << ", engine output " << k;
                reached[(size_t) channel] = true;

                const auto* host = buffer.getReadPointer (channel);
                auto largestError = 0.0f;

                // Written so that a NaN on either side becomes the largest error.
                for (int i = 0; i < blockSize; ++i)
                    if (const auto error = std::abs (host[i] - outputs[(size_t) k][(size_t) i]); ! (error <= largestError))
                        largestError = error;

                EXPECT_EQ (largestError, 0.0f) << layout.name << ", engine output " << upmixChannelLabels[k];
                EXPECT_GT (buffer.getMagnitude (channel, 0, blockSize), 0.0f) << layout.name << ", " << upmixChannelLabels[k];
            }

            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            {
                if (! reached[(size_t) ch])
                {
                    EXPECT_EQ (buffer.getMagnitude (ch, 0, blockSize), 0.0f) << layout.name << ", host channel " << ch;
                }
            }
        }

        static constexpr int blockSize = 512;
        LayoutCase layout;
        std::unique_ptr<juce::AudioPluginInstance> instance;
        float values[numOwnParameters] {};
        UpmixEngine reference;
    };
}

TEST (Host, SeesNameVendorVersionAndCategory)
{
    const auto description = VST3Host::describe (VST3Host::builtBundle());
    ASSERT_TRUE (description.has_value()) << VST3Host::builtBundle().getFullPathName();

    EXPECT_EQ (description->name, "VEK Upmix");
    EXPECT_EQ (description->manufacturerName, "VEK Audio");
    EXPECT_EQ (description->version, "1.1.0");
    EXPECT_EQ (description->category, "Fx");
    EXPECT_EQ (description->pluginFormatName, "VST3");
    EXPECT_FALSE (description->isInstrument);
    EXPECT_EQ (description->numInputChannels, 2);
    EXPECT_EQ (description->numOutputChannels, 12);
}

TEST (Host, TheFactoryListsTheComponentAndItsController)
{
    const auto factory = VST3Host::readFactory (VST3Host::builtBundle());
    ASSERT_TRUE (factory.has_value());

    EXPECT_EQ (factory->vendor, "VEK Audio");
    EXPECT_EQ (factory->url, "https://www.vekaudio.com");
    EXPECT_EQ (factory->email, "");
    EXPECT_EQ (factory->flags, 16); // Unicode
    ASSERT_EQ (factory->classes.size(), 2u);

    // A four-character code as a 32-bit value, first character most significant.
    const auto code = [] (const char* text) { return (juce::uint32) juce::ByteOrder::bigEndianInt (text); };
    const auto manufacturer = code ("VkAu");
    const auto plugin = code ("VMUX");
    const std::array<juce::uint32, 4> componentID { 0xABCDEF01, 0x9182FAEB, manufacturer, plugin };
    const std::array<juce::uint32, 4> controllerID { 0xABCDEF01, 0x1234ABCD, manufacturer, plugin };

    EXPECT_EQ (factory->classes[0].category, "Audio Module Class");
    EXPECT_EQ (factory->classes[0].classID, componentID);
    EXPECT_EQ (factory->classes[1].category, "Component Controller Class");
    EXPECT_EQ (factory->classes[1].classID, controllerID);

    for (const auto& c : factory->classes)
    {
        EXPECT_EQ (c.name, "VEK Upmix");
        EXPECT_EQ (c.vendor, "VEK Audio");
        EXPECT_EQ (c.version, "1.1.0");
        EXPECT_EQ (c.subCategories, "Fx");
        EXPECT_EQ (c.cardinality, 0x7FFFFFFF);
        EXPECT_EQ (c.classFlags, 0u);

        // The version of the VST3 headers this JUCE carries.
        EXPECT_EQ (c.sdkVersion, "VST 3.7.2");
    }
}

TEST (Host, SeesNineteenParametersWithNamesGroupsAndDefaults)
{
    const auto instance = loadBuiltPlugin();
    ASSERT_NE (instance, nullptr);

    const auto& parameters = instance->getParameters();

    // JUCE's VST3 binding adds its own bypass parameter after the plug-in's.
    ASSERT_EQ (parameters.size(), numOwnParameters + 1);
    EXPECT_EQ (instance->getBypassParameter(), parameters[numOwnParameters]);

    for (int i = 0; i < numOwnParameters; ++i)
    {
        const auto& row = parameterRows[i];
        auto* parameter = parameters[i];
        SCOPED_TRACE (row.name);

        EXPECT_EQ (parameter->getName (100), row.name);
        EXPECT_EQ (parameter->getLabel(), row.label);
        EXPECT_FLOAT_EQ (parameter->getDefaultValue(), (row.defaultValue - row.start) / (row.end - row.start));
        EXPECT_FLOAT_EQ (parameter->getValue(), parameter->getDefaultValue());
        EXPECT_TRUE (parameter->isAutomatable());

        const auto groups = instance->getParameterTree().getGroupsForParameter (parameter);
        ASSERT_EQ (groups.size(), 1);
        EXPECT_EQ (groups[0]->getName(), row.group);
    }
}

TEST (Host, AcceptsTheFourLayoutsFromStereoOnly)
{
    const auto instance = loadBuiltPlugin();
    ASSERT_NE (instance, nullptr);

    for (const auto& c : layoutCases())
    {
        EXPECT_TRUE (instance->setBusesLayout (makeLayout (Set::stereo(), c.output))) << c.name;
        EXPECT_EQ (instance->getChannelLayoutOfBus (false, 0), c.output) << c.name;
        EXPECT_EQ (instance->getChannelLayoutOfBus (true, 0), Set::stereo()) << c.name;
    }

    ASSERT_TRUE (instance->setBusesLayout (makeLayout (Set::stereo(), Set::create7point1point4())));

    for (const auto& input : { Set::mono(), Set::create5point1() })
    {
        EXPECT_FALSE (instance->setBusesLayout (makeLayout (input, Set::create7point1point4()))) << input.getDescription();
        EXPECT_EQ (instance->getChannelLayoutOfBus (true, 0), Set::stereo());
    }

    EXPECT_FALSE (instance->setBusesLayout (makeLayout (Set::stereo(), Set::stereo())));
    EXPECT_FALSE (instance->setBusesLayout (makeLayout (Set::stereo(), Set::create7point1point6())));
}

TEST (Host, EachLayoutLandsOnItsChannelsAtTheEnginesLevel)
{
    for (const auto& c : layoutCases())
    {
        RenderingPair pair (c);
        ASSERT_NE (pair.instance, nullptr);

        for (int block = 0; block < 4; ++block)
            pair.renderAndCompare (block * RenderingPair::blockSize);
    }
}

TEST (Host, ASavedStateRestoresIntoAFreshInstance)
{
    RenderingPair original (layoutCases()[0]);
    ASSERT_NE (original.instance, nullptr);

    juce::MemoryBlock state;
    original.instance->getStateInformation (state);

    auto restored = loadBuiltPlugin();
    ASSERT_NE (restored, nullptr);
    restored->setStateInformation (state.getData(), (int) state.getSize());

    for (int i = 0; i < numOwnParameters; ++i)
    {
        EXPECT_EQ (restored->getParameters()[i]->getValue(), original.values[i]) << parameterRows[i].name;
    }

    // The restored plug-in renders as the original does.
    RenderingPair again (layoutCases()[0], 0.0f, std::move (restored));
    again.renderAndCompare (0);
}

TEST (Host, InstancesRunSideBySideWithoutSharingState)
{
    const auto cases = layoutCases();
    std::vector<std::unique_ptr<RenderingPair>> pairs;

    for (int i = 0; i < 3; ++i)
    {
        pairs.push_back (std::make_unique<RenderingPair> (cases[(size_t) i * 2 % cases.size()], 0.125f * (float) i));
        ASSERT_NE (pairs.back()->instance, nullptr);
    }

    for (int block = 0; block < 3; ++block)
        for (auto& pair : pairs)
            pair->renderAndCompare (block * RenderingPair::blockSize);

    // A change to one reaches no other.
    pairs[0]->instance->getParameters()[5]->setValue (0.0f);
    EXPECT_EQ (pairs[0]->instance->getParameters()[5]->getValue(), 0.0f);
    EXPECT_EQ (pairs[1]->instance->getParameters()[5]->getValue(), pairs[1]->values[5]);
    EXPECT_EQ (pairs[2]->instance->getParameters()[5]->getValue(), pairs[2]->values[5]);
}

// Hosts save and restore state from their own thread while the audio thread runs, and the
// plug-in's parameter state meanwhile flushes itself on the plug-in's message thread.
TEST (Host, StateMovesWhileAudioRuns)
{
    RenderingPair pair (layoutCases()[0]);
    ASSERT_NE (pair.instance, nullptr);
    auto& instance = *pair.instance;

    std::atomic<bool> finished { false };
    std::atomic<int> nonFinite { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (pair.channels(), RenderingPair::blockSize);
        juce::MidiBuffer midi;

        for (int start = 0; ! finished.load(); start += RenderingPair::blockSize)
        {
            fillStereo (buffer, start);
            instance.processBlock (buffer, midi);

            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                if (! std::isfinite (buffer.getMagnitude (ch, 0, RenderingPair::blockSize)))
                    ++nonFinite;
        }
    });

    for (int i = 0; i < 400; ++i)
    {
        instance.getParameters()[i % numOwnParameters]->setValue ((float) (i % 7) / 6.0f);

        juce::MemoryBlock state;
        instance.getStateInformation (state);
        instance.setStateInformation (state.getData(), (int) state.getSize());
        juce::Thread::sleep (2);
    }

    finished = true;
    audio.join();
    EXPECT_EQ (nonFinite.load(), 0);
}

// A faulty plug-in upstream may pass on a NaN or an infinity now and then: that sample is heard
// as silence, and everything before and after it plays as the engine renders it.
TEST (Host, AnInputSampleThatIsNotFiniteCostsOnlyThatSample)
{
    RenderingPair pair (layoutCases()[0]);
    ASSERT_NE (pair.instance, nullptr);

    constexpr auto inf = std::numeric_limits<float>::infinity();
    const std::optional<FaultySample> faults[] = {
        std::nullopt, FaultySample { 0, 100, std::numeric_limits<float>::quiet_NaN() },
        FaultySample { 1, 7, inf }, FaultySample { 0, 511, -inf }, std::nullopt, std::nullopt
    };

    for (size_t block = 0; block < std::size (faults); ++block)
        pair.renderAndCompare ((int) block * RenderingPair::blockSize, faults[block]);
}

// A NaN the host sends for a parameter is ignored: the plug-in plays and saves what it had.
TEST (Host, ANaNTheHostSendsForAParameterChangesNothing)
{
    RenderingPair pair (layoutCases()[0]);
    ASSERT_NE (pair.instance, nullptr);

    juce::MemoryBlock stateBefore;
    pair.instance->getStateInformation (stateBefore);

    for (int i = 0; i < numOwnParameters; ++i)
        pair.instance->getParameters()[i]->setValue (std::numeric_limits<float>::quiet_NaN());

    for (int block = 0; block < 4; ++block)
        pair.renderAndCompare (block * RenderingPair::blockSize);

    juce::MemoryBlock stateAfter;
    pair.instance->getStateInformation (stateAfter);
    EXPECT_EQ (stateAfter, stateBefore);
}
