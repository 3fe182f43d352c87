/*
 * Tests SimpleGainAudioProcessor's block processing against a ReferenceEngine, plus its output
 * meters, its goniometer sample ring, parameter-to-setting conversions, the peak search and the
 * finite-sample copy. PreparedProcessor builds a VST3-wrapped processor with every output audible,
 * prepares it and feeds stereo blocks through host-sized buffers. Reference comparisons keep one
 * order: prepare the reference with the processor's engine parameters, process a block, then
 * render the same samples with buildEngineParameters read after that block. Outputs are compared
 * exactly, so the reference must see the same rate, samples and parameters.
 */
#include "ProcessorTestSupport.h"

#include <cstdint>
#include <limits>
#include <random>

#include "processor/EngineParameters.h"
#include "processor/FiniteSamples.h"
#include "processor/PeakLevel.h"

using namespace ProcessorTest;
namespace ID = ParameterIDs;

namespace
{
    // Each meter is expected to multiply by this once per block whose peak does not exceed it;
    // exact comparisons hold because the tests multiply the same float.
    constexpr float meterDecay = 0.95f;

    /** A processor prepared for a stereo to 7.1.4 host, with every output audible. */
    struct PreparedProcessor
    {
        // Defaults to 512-sample blocks at 48 kHz.
        explicit PreparedProcessor (int blockSize = 512, double sampleRate = 48000.0)
            : processor (makeProcessor (juce::AudioProcessor::wrapperType_VST3))
        {
            // Called before prepareToPlay, so the preparation sees every output audible.
            makeEveryOutputAudible (*processor);
            processor->prepareToPlay (sampleRate, blockSize);
        }

        /** Processes a block whose left and right inputs are the given samples. */
        juce::AudioBuffer<float> process (const std::vector<float>& left, const std::vector<float>& right)
        {
            // The buffer is sized by the left input, so right must hold at least as many samples.
            auto buffer = makeHostBuffer (*processor, (int) left.size());
            // Channels other than the two inputs start silent.
            buffer.clear();
            buffer.copyFrom (0, 0, left.data(), (int) left.size());
            buffer.copyFrom (1, 0, right.data(), (int) right.size());
            juce::MidiBuffer midi;
            processor->processBlock (buffer, midi);
            return buffer;
        }

        juce::AudioBuffer<float> processSilence (int numSamples)
        {
            const std::vector<float> silence ((size_t) numSamples, 0.0f);
            return process (silence, silence);
        }

        /** Blocks whose samples count the pushes: left = index, right = -index. */
        void processRamp (int numSamples)
        {
            // rampStart carries across calls, so each sample's value is its index since the first
            // push, or since a reset; right is the negation so pop can check that pairs stay
            // matched.
            std::vector<float> left ((size_t) numSamples), right ((size_t) numSamples);

            for (int i = 0; i < numSamples; ++i)
            {
                left[(size_t) i] = (float) (rampStart + i);
                right[(size_t) i] = -(float) (rampStart + i);
            }

            rampStart += numSamples;
            process (left, right);
        }

        std::vector<float> pop()
        {
            // Room for 256 pairs, the most one pop delivers.
            float left[256], right[256];
            const auto count = processor->popGoniometerSamples (left, right);

            for (int i = 0; i < count; ++i)
                EXPECT_EQ (right[i], -left[i]);

            // Returns only the left values, which equal the ramp indices.
            return { left, left + count };
        }

        std::unique_ptr<SimpleGainAudioProcessor> processor;
        int rampStart = 0;
    };

    std::vector<float> noise (int numSamples, unsigned seed, float level = 0.8f)
    {
        // A fixed seed makes each block reproducible, so two processors can be fed the same
        // samples.
        std::mt19937 generator (seed);
        std::uniform_real_distribution<float> distribution (-level, level);
        std::vector<float> samples ((size_t) numSamples);

        for (auto& s : samples)
            s = distribution (generator);

        return samples;
    }

    /** Checks a host buffer against the reference engine's outputs under the 7.1.4 VST3 map. */
    void expectRoutedOutputs (const juce::AudioBuffer<float>& buffer, const ReferenceEngine& reference)
    {
        // Engine output k is expected on host channel vst3Map[k]: for example outputs 4 and 5 go
        // to host channels 10 and 11, and outputs 6 to 11 go to 4 to 9.
        constexpr int vst3Map[] = { 0, 1, 2, 3, 10, 11, 4, 5, 6, 7, 8, 9 };

        for (int k = 0; k < numUpmixChannels; ++k)
            EXPECT_EQ (channelCopy (buffer, vst3Map[k]), reference.outputs[(size_t) k]) << "engine output " << k;
    }
}

TEST (BlockProcessing, RendersWhatTheEngineRendersWhileParametersMove)
{
    PreparedProcessor fixture;
    auto& processor = *fixture.processor;

    ReferenceEngine reference;
    // Prepared at the fixture's rate with the parameters as they are before any automation.
    reference.prepare (48000.0, processor.buildEngineParameters());

    std::mt19937 generator (7);
    std::uniform_real_distribution<float> normalised (0.0f, 1.0f);
    const auto& parameters = processor.getParameters();

    // Block sizes above, at and below the prepared size, with automation between blocks.
    for (const auto blockSize : { 512, 300, 1, 0, 64, 700, 512 })
    {
        // Four random parameters per block get random normalised values, so the engine's settings
        // change between blocks.
        for (int i = 0; i < 4; ++i)
            automate (*parameters[(int) (generator() % (unsigned) parameters.size())], normalised (generator));

        const auto left = noise (blockSize, (unsigned) generator());
        const auto right = noise (blockSize, (unsigned) generator());
        const auto buffer = fixture.process (left, right);

        // Parameters are read after processing, so the reference renders with exactly what the
        // block used.
        reference.render (left.data(), right.data(), blockSize, processor.buildEngineParameters());
        expectRoutedOutputs (buffer, reference);

        // Meters must stay finite even for empty and single-sample blocks.
        for (int k = 0; k < numUpmixChannels; ++k)
            EXPECT_TRUE (std::isfinite (processor.outputMeters[k].load()));
    }
}

TEST (BlockProcessing, TheHostsSampleRateReachesTheEngine)
{
    // 48 kHz is also the engine's fallback, so only other rates show that the host's rate is
    // the one the smoothing and the crossover are computed for.
    for (const auto sampleRate : { 44100.0, 96000.0 })
    {
        SCOPED_TRACE (sampleRate);
        PreparedProcessor fixture (256, sampleRate);
        auto& processor = *fixture.processor;

        ReferenceEngine reference, atFallbackRate;
        reference.prepare (sampleRate, processor.buildEngineParameters());
        // Rendering at 48 kHz alongside shows that the rate changes the output, so a match with
        // the reference proves the host's rate was used.
        atFallbackRate.prepare (48000.0, processor.buildEngineParameters());

        for (unsigned block = 0; block < 4; ++block)
        {
            // A cutoff and a level that move between blocks: the filters and the glide both run.
            processor.setParameterByID (ID::lfeFreq, 60.0f + 20.0f * (float) block);
            processor.setParameterByID (ID::weightLsRs, -3.0f - 6.0f * (float) block);

            // Seeds 20 and 21, then 22 and 23, and so on, keep every block and channel distinct.
            const auto left = noise (256, 20 + 2 * block), right = noise (256, 21 + 2 * block);
            const auto buffer = fixture.process (left, right);
            const auto parameters = processor.buildEngineParameters();
            reference.render (left.data(), right.data(), 256, parameters);
            atFallbackRate.render (left.data(), right.data(), 256, parameters);

            expectRoutedOutputs (buffer, reference);
            EXPECT_NE (reference.outputs, atFallbackRate.outputs);
        }
    }
}

TEST (BlockProcessing, ABlockBeforeAnyPreparationRendersInFull)
{
    // Never prepared: processBlock runs on a processor that got no prepareToPlay.
    auto processor = makeProcessor (juce::AudioProcessor::wrapperType_VST3);
    makeEveryOutputAudible (*processor);

    const auto left = noise (256, 1), right = noise (256, 2);
    auto buffer = makeHostBuffer (*processor, 256);
    buffer.copyFrom (0, 0, left.data(), 256);
    buffer.copyFrom (1, 0, right.data(), 256);
    juce::MidiBuffer midi;
    processor->processBlock (buffer, midi);

    // An engine that was never prepared snaps to the first block it gets.
    ReferenceEngine reference;
    // The reference is likewise never prepared.
    reference.render (left.data(), right.data(), 256, processor->buildEngineParameters());
    expectRoutedOutputs (buffer, reference);
}

TEST (BlockProcessing, RendersAfterReleaseUntilPreparedAgain)
{
    PreparedProcessor fixture (128);
    auto& processor = *fixture.processor;

    ReferenceEngine reference;
    reference.prepare (48000.0, processor.buildEngineParameters());

    // After release the processor must still render as if the release had not happened, matching a
    // reference that never saw one.
    processor.releaseResources();
    const auto left = noise (128, 3), right = noise (128, 4);
    const auto buffer = fixture.process (left, right);
    reference.render (left.data(), right.data(), 128, processor.buildEngineParameters());
    expectRoutedOutputs (buffer, reference);
}

TEST (BlockProcessing, AnEmptyBlockWithoutPreparedBuffersOnlyDecaysTheMeters)
{
    // Before the first preparation and after a release there are no buffers at all: an empty
    // block must not copy from or to them, not even zero samples (the sanitizer pass checks it).
    juce::MidiBuffer midi;
    auto unprepared = makeProcessor (juce::AudioProcessor::wrapperType_VST3);
    auto empty = makeHostBuffer (*unprepared, 0);
    // On a processor never prepared, the meters start at 0 and 0 decayed is still 0.
    unprepared->processBlock (empty, midi);

    for (int k = 0; k < numUpmixChannels; ++k)
        EXPECT_EQ (unprepared->outputMeters[k].load(), 0.0f) << k;

    PreparedProcessor fixture (128);
    auto& processor = *fixture.processor;
    fixture.process (noise (128, 14), noise (128, 15));
    // The meters now hold this block's peaks and the buffers are gone.
    processor.releaseResources();

    std::array<float, numUpmixChannels> before {};

    for (int k = 0; k < numUpmixChannels; ++k)
        before[(size_t) k] = processor.outputMeters[k].load();

    auto released = makeHostBuffer (processor, 0);
    processor.processBlock (released, midi);

    // One empty block decays each meter exactly once.
    for (int k = 0; k < numUpmixChannels; ++k)
        EXPECT_EQ (processor.outputMeters[k].load(), before[(size_t) k] * meterDecay) << k;
}

TEST (BlockProcessing, MetersHoldPeaksAndDecayByFivePercentPerBlock)
{
    PreparedProcessor fixture (256);
    auto& processor = *fixture.processor;

    ReferenceEngine reference;
    reference.prepare (48000.0, processor.buildEngineParameters());

    // A first block of noise sets every meter to its output's peak, so none may be 0.
    const auto left = noise (256, 5), right = noise (256, 6);
    fixture.process (left, right);
    reference.render (left.data(), right.data(), 256, processor.buildEngineParameters());

    std::array<float, numUpmixChannels> expected {};

    for (int k = 0; k < numUpmixChannels; ++k)
    {
        expected[(size_t) k] = reference.peak (k);
        EXPECT_GT (expected[(size_t) k], 0.0f) << k;
        EXPECT_EQ (processor.outputMeters[k].load(), expected[(size_t) k]) << k;
    }

    // Each later block sets a meter to its peak when that is higher, else decays it by 5 %; a
    // block of no samples decays every meter. Filter tails keep some outputs ringing on silence.
    const std::vector<float> silence (256, 0.0f);

    // Silence, an empty block, 17 samples of louder noise, then silence again.
    for (const auto blockSize : { 256, 0, 17, 256 })
    {
        const auto louder = blockSize == 17;
        const auto blockLeft = louder ? noise (blockSize, 12, 1.0f) : std::vector<float> ((size_t) blockSize, 0.0f);
        const auto blockRight = louder ? noise (blockSize, 13, 1.0f) : std::vector<float> ((size_t) blockSize, 0.0f);
        fixture.process (blockLeft, blockRight);
        reference.render (blockLeft.data(), blockRight.data(), blockSize, processor.buildEngineParameters());

        for (int k = 0; k < numUpmixChannels; ++k)
        {
            const auto peak = reference.peak (k);
            auto& meter = expected[(size_t) k];
            // For example, a meter at 0.5 and a peak of 0.4 gives 0.475, while a peak of 0.6 gives
            // 0.6.
            meter = peak > meter ? peak : meter * meterDecay;
            EXPECT_EQ (processor.outputMeters[k].load(), meter) << k;
        }
    }
}

TEST (BlockProcessing, AQuieterPeakDecaysTheMeterInsteadOfSettingIt)
{
    PreparedProcessor fixture (256);
    auto& processor = *fixture.processor;

    // Kept inputs in mode 1 reach L unfiltered, so the L meter reads the left input's peak.
    // Preparing twice snaps the engine's gains to these settings.
    processor.setParameterByID (ID::keepLR, 1.0f);
    processor.setParameterByID (ID::lfeMode, 1.0f);
    processor.prepareToPlay (48000.0, 256);
    processor.prepareToPlay (48000.0, 256);

    std::vector<float> left (256, 0.0f), right (256, 0.0f);
    // A single impulse of 1.0 at sample 10 sets the meter to exactly 1.0.
    left[10] = 1.0f;
    fixture.process (left, right);
    ASSERT_EQ (processor.outputMeters[0].load(), 1.0f);

    // 0.97 is below 1.0, so the meter decays to 0.95 instead of taking 0.97.
    left[10] = 0.97f;
    fixture.process (left, right);
    EXPECT_EQ (processor.outputMeters[0].load(), 0.95f);

    // Silence: 0.95, 0.9025, 0.857375, ...
    left[10] = 0.0f;
    auto expected = 0.95f;

    for (int block = 0; block < 4; ++block)
    {
        fixture.process (left, right);
        expected *= meterDecay;
        EXPECT_EQ (processor.outputMeters[0].load(), expected) << block;
    }
}

TEST (BlockProcessing, TheGoniometerTakesAboutSixteenPairsPerBlock)
{
    struct Case { int blockSize; int step; };

    // The expected steps fit blockSize / 16 rounded down, but at least 1: 512 takes every 32nd
    // sample, giving 16 pairs, and 47 takes every 2nd, giving 0, 2, up to 46, which is 24 pairs.
    for (const auto c : { Case { 512, 32 }, Case { 20, 1 }, Case { 47, 2 }, Case { 31, 1 }, Case { 32, 2 }, Case { 1, 1 } })
    {
        PreparedProcessor fixture (512);
        fixture.processRamp (c.blockSize);

        std::vector<float> expected;

        for (int i = 0; i < c.blockSize; i += c.step)
            expected.push_back ((float) i);

        EXPECT_EQ (fixture.pop(), expected) << c.blockSize;
        // A second pop finds nothing, so each block's pairs are delivered once.
        EXPECT_TRUE (fixture.pop().empty());
    }

    PreparedProcessor fixture (512);
    // An empty block pushes no pairs.
    fixture.processRamp (0);
    EXPECT_TRUE (fixture.pop().empty());
}

TEST (BlockProcessing, PopsDeliverAtMost256PairsInOrder)
{
    PreparedProcessor fixture (512);

    // Blocks of 20 take every sample, so 300 pairs in all are pending.
    for (int block = 0; block < 15; ++block)
        fixture.processRamp (20);

    const auto first = fixture.pop();
    const auto second = fixture.pop();
    ASSERT_EQ (first.size(), 256u);
    // 256 from the first pop and the remaining 44 from the second, in push order.
    ASSERT_EQ (second.size(), 44u);
    EXPECT_TRUE (fixture.pop().empty());
    EXPECT_EQ (first.front(), 0.0f);
    EXPECT_EQ (first.back(), 255.0f);
    EXPECT_EQ (second.front(), 256.0f);
    EXPECT_EQ (second.back(), 299.0f);
}

TEST (BlockProcessing, AProducerThatLapsTheReaderOverwritesWhatWasPending)
{
    struct Case { int pushed; int available; float firstValue; };

    // With no pop, the count of pending pairs wraps with the ring: 3000 leaves 952 (the newest
    // ones, 2048 to 2999) and exactly 2048 looks empty.
    for (const auto c : { Case { 3000, 952, 2048.0f }, Case { 2048, 0, 0.0f }, Case { 2047, 2047, 0.0f } })
    {
        PreparedProcessor fixture (512);

        // Blocks of 20, with a shorter last block when the count is not a multiple of 20.
        for (auto remaining = c.pushed; remaining > 0; remaining -= 20)
            fixture.processRamp (std::min (20, remaining));

        std::vector<float> popped;

        // Pops until one comes back empty, joining the pops into one list.
        for (auto next = fixture.pop(); ! next.empty(); next = fixture.pop())
            popped.insert (popped.end(), next.begin(), next.end());

        ASSERT_EQ ((int) popped.size(), c.available) << c.pushed;

        if (! popped.empty())
        {
            EXPECT_EQ (popped.front(), c.firstValue);
            // The newest pair is always the last one pushed.
            EXPECT_EQ (popped.back(), (float) (c.pushed - 1));
        }
    }
}

TEST (BlockProcessing, PopsBeforePreparationOrWithoutRoomMoveNothing)
{
    // Never prepared, so processBlock runs but no pairs can be popped afterwards.
    SimpleGainAudioProcessor unprepared;
    auto buffer = makeHostBuffer (unprepared, 64);
    fillInput (buffer, Set::stereo(), 0);
    juce::MidiBuffer midi;
    unprepared.processBlock (buffer, midi);

    float left[256], right[256];
    EXPECT_EQ (unprepared.popGoniometerSamples (left, right), 0);

    PreparedProcessor fixture (512);
    fixture.processRamp (10);
    // A missing destination gives 0 and leaves the 10 pending pairs for the next pop.
    EXPECT_EQ (fixture.processor->popGoniometerSamples (nullptr, right), 0);
    EXPECT_EQ (fixture.processor->popGoniometerSamples (left, nullptr), 0);
    EXPECT_EQ (fixture.pop().size(), 10u);
}

TEST (BlockProcessing, PreparingAgainRestartsTheRingButKeepsTheMeters)
{
    PreparedProcessor fixture (512);
    auto& processor = *fixture.processor;
    fixture.process (noise (512, 9), noise (512, 10));
    fixture.processRamp (40);
    float left[256], right[256];
    // 36 is 16 pairs from the 512-sample noise block, every 32nd sample, plus 20 from the
    // 40-sample ramp, every 2nd.
    EXPECT_EQ (processor.popGoniometerSamples (left, right), 36);
    // These 10 pairs are still pending when preparation runs again.
    fixture.processRamp (10);

    std::array<float, numUpmixChannels> meters {};

    for (int k = 0; k < numUpmixChannels; ++k)
        meters[(size_t) k] = processor.outputMeters[k].load();

    processor.prepareToPlay (44100.0, 256);

    // The 10 pending pairs are gone after preparing again.
    EXPECT_TRUE (fixture.pop().empty());

    for (int k = 0; k < numUpmixChannels; ++k)
        EXPECT_EQ (processor.outputMeters[k].load(), meters[(size_t) k]);

    // Pushing resumes at slot 0.
    fixture.rampStart = 0;
    fixture.processRamp (5);
    EXPECT_EQ (fixture.pop(), (std::vector<float> { 0.0f, 1.0f, 2.0f, 3.0f, 4.0f }));
}

TEST (BlockProcessing, SwitchAndModeValuesBecomeEngineSettings)
{
    struct Case { float value; std::int32_t mode; };

    // Values round to the nearest mode with halves going up and anything above 2 giving 2;
    // negatives give 0, as do values too large for a 32-bit integer, NaN and infinity.
    const Case modes[] = {
        { 0.0f, 0 }, { 0.49f, 0 }, { 0.5f, 1 }, { 1.4f, 1 }, { 1.5f, 2 }, { 2.0f, 2 }, { 2.5f, 2 },
        { 7.0f, 2 }, { -0.4f, 0 }, { -0.5f, 0 }, { -3.0f, 0 }, { 3.0e9f, 0 }, { -3.0e9f, 0 },
        { std::numeric_limits<float>::quiet_NaN(), 0 }, { std::numeric_limits<float>::infinity(), 0 },
    };

    for (const auto& c : modes)
        EXPECT_EQ (lfeModeFromParameter (c.value), c.mode) << c.value;

    // Keep L/R is on only for values strictly above 0.5.
    EXPECT_FALSE (keepLRFromParameter (0.0f));
    EXPECT_FALSE (keepLRFromParameter (0.5f));
    EXPECT_TRUE (keepLRFromParameter (0.5001f));
    EXPECT_TRUE (keepLRFromParameter (1.0f));
}

TEST (BlockProcessing, PeaksAreFoundWhereverTheyLieAndWhateverTheirSign)
{
    // An empty input, even with a null pointer, gives 0.
    EXPECT_EQ (peakLevel (nullptr, 0), 0.0f);

    // Every length around the widths the search works in, with the peak at every position.
    for (int length = 1; length <= 40; ++length)
    {
        for (int position = 0; position < length; ++position)
        {
            for (const auto sign : { 1.0f, -1.0f })
            {
                // Noise of at most 0.5 keeps the planted 0.75 the single largest magnitude.
                auto samples = noise (length, (unsigned) (length * 100 + position), 0.5f);
                samples[(size_t) position] = 0.75f * sign;
                // The peak is the largest magnitude, so -0.75 also gives 0.75.
                ASSERT_EQ (peakLevel (samples.data(), length), 0.75f) << length << " " << position << " " << sign;
            }
        }
    }
}

TEST (BlockProcessing, AnInputSampleThatIsNotFiniteIsHeardAsSilence)
{
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    constexpr auto inf = std::numeric_limits<float>::infinity();
    constexpr int blockSize = 250; // not a multiple of four: the copy's last samples go one by one
    constexpr int numBlocks = 4;

    struct Case { float value; int channel; int block; int sample; };

    // Samples 45 and 120 are among those the goniometer takes from a block of 250.
    const Case cases[] = {
        { nan, 0, 1, 45 }, { nan, 1, 0, 249 }, { inf, 0, 2, 7 },
        { inf, 1, 1, 120 }, { -inf, 0, 0, 248 }, { -inf, 1, 2, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.value) + " in input " + juce::String (c.channel) + ", block "
                      + juce::String (c.block) + ", sample " + juce::String (c.sample));

        // One instance hears the faulty sample, the other silence in its place.
        PreparedProcessor faulty (blockSize), clean (blockSize);

        for (int block = 0; block < numBlocks; ++block)
        {
            std::array<std::vector<float>, 2> input { noise (blockSize, 40u + (unsigned) block),
                                                      noise (blockSize, 50u + (unsigned) block) };
            // Copied before the fault is planted, so only one sample differs between the two
            // inputs.
            auto silenced = input;

            if (block == c.block)
            {
                input[(size_t) c.channel][(size_t) c.sample] = c.value;
                silenced[(size_t) c.channel][(size_t) c.sample] = 0.0f;
            }

            const auto heard = faulty.process (input[0], input[1]);
            const auto expected = clean.process (silenced[0], silenced[1]);

            // Every host channel must match bit for bit, so not even a NaN may reach the output.
            for (int ch = 0; ch < heard.getNumChannels(); ++ch)
                EXPECT_TRUE (sameBits (heard.getReadPointer (ch), expected.getReadPointer (ch), (size_t) blockSize))
                    << "block " << block << ", host channel " << ch;

            // Meters and goniometer points must also come out as if the sample had been silence.
            for (int k = 0; k < numUpmixChannels; ++k)
                EXPECT_EQ (faulty.processor->outputMeters[k].load(), clean.processor->outputMeters[k].load())
                    << "block " << block << ", meter " << k;

            float points[2][256], expectedPoints[2][256];
            const auto count = faulty.processor->popGoniometerSamples (points[0], points[1]);
            ASSERT_EQ (count, clean.processor->popGoniometerSamples (expectedPoints[0], expectedPoints[1]));
            EXPECT_TRUE (sameBits (points[0], expectedPoints[0], (size_t) count)) << "block " << block;
            EXPECT_TRUE (sameBits (points[1], expectedPoints[1], (size_t) count)) << "block " << block;
        }
    }
}

TEST (BlockProcessing, InputCopiesKeepEveryFiniteSampleBitForBit)
{
    const auto fromBits = [] (std::uint32_t bits)
    {
        // memcpy gives the float exactly these bits, including NaN payloads.
        float value;
        std::memcpy (&value, &bits, sizeof (value));
        return value;
    };

    struct Case { std::uint32_t bits; bool finite; };

    const Case cases[] = {
        { 0x00000000u, true },  // 0
        { 0x80000000u, true },  // -0
        { 0x00000001u, true },  // the smallest denormal
        { 0x807fffffu, true },  // the largest negative denormal
        { 0x7f7fffffu, true },  // the largest float
        { 0xff7fffffu, true },  // the most negative float
        { 0x3f800000u, true },  // 1
        { 0x7f800000u, false }, // +Inf
        { 0xff800000u, false }, // -Inf
        { 0x7fc00000u, false }, // quiet NaN
        { 0xffc00000u, false }, // negative quiet NaN
        { 0x7f800001u, false }, // signalling NaN
        { 0x7fffffffu, false }, // NaN with every payload bit set
    };

    // Every length around the width the copy works in, with the odd sample at every position,
    // under the floating-point mode of block processing.
    const juce::ScopedNoDenormals noDenormals;

    for (const auto& c : cases)
    {
        for (int length = 1; length <= 11; ++length)
        {
            for (int position = 0; position < length; ++position)
            {
                auto source = noise (length, (unsigned) (length * 100 + position));
                source[(size_t) position] = fromBits (c.bits);
                // Filled with 1.0 first, so a sample the copy skipped would show.
                std::vector<float> copy ((size_t) length, 1.0f);
                copyFiniteSamples (copy.data(), source.data(), length);

                for (int i = 0; i < length; ++i)
                {
                    // A non-finite sample must come out as all-zero bits, meaning +0.0; every
                    // other sample, denormals and -0 included, must keep its exact bits even with
                    // denormals flushed.
                    const auto expected = i == position && ! c.finite ? 0u : bitsOf (source[(size_t) i]);
                    ASSERT_EQ (bitsOf (copy[(size_t) i]), expected)
                        << std::hex << c.bits << std::dec << ", length " << length << ", position " << position << ", sample " << i;
                }
            }
        }
    }
}
