/*
 * Runs the engine on real buffers and checks what it renders: prepare's rate and smoothing
 * coefficient, cutoff limits, empty and null inputs, the gain glide, the keep L/R and LFE paths,
 * and bit-exact agreement with a sample-by-sample reference. Outputs gives twelve marker-filled
 * channels, noise gives seeded input, and ReferenceRenderer repeats the engine's formulas from
 * copies of its filter and gain state. The reference is built once the engine holds its block and
 * runs right after each engine call on the same input, so both keep identical state.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#if defined(__SSE__)
 #include <xmmintrin.h>
#endif

using namespace MatrixTarget;

namespace
{
    /** Twelve output buffers, pre-filled with a marker so that unwritten samples show. */
    struct Outputs
    {
        explicit Outputs (int numSamples, float marker = 123.0f)
        {
            for (auto& channel : channels)
                channel.assign ((size_t) numSamples, marker);
            // Pointers are taken only after every assign, since resizing a vector can move its
            // storage.
            for (int k = 0; k < numUpmixChannels; ++k)
                pointers[(size_t) k] = channels[(size_t) k].data();
        }

        // Matches the engine's output argument: an array of channel pointers with writable
        // samples.
        float* const* data() { return pointers.data(); }
        const std::vector<float>& operator[] (int k) const { return channels[(size_t) k]; }

        std::array<std::vector<float>, numUpmixChannels> channels;
        std::array<float*, numUpmixChannels> pointers {};
    };

    // A fixed seed gives the same samples on every run, uniform in [-1, 1).
    std::vector<float> noise (int numSamples, unsigned seed)
    {
        std::mt19937 generator (seed);
        std::uniform_real_distribution<float> distribution (-1.0f, 1.0f);
        std::vector<float> samples ((size_t) numSamples);
        for (auto& s : samples)
            s = distribution (generator);
        return samples;
    }

    UpmixEngine preparedEngine (const UpmixParameters& block, double sampleRate = 48000.0)
    {
        UpmixEngine engine;
        // prepare comes before the forced block and snaps the smoothed gains to the engine
        // defaults, so the block's gains then glide toward it; tests needing steady gains call
        // settle.
        engine.prepare (sampleRate);
        engine.setParameters (block, true);
        return engine;
    }

    /** Renders silence until every gain sits at its target's fixed point. */
    void settle (UpmixEngine& engine, double seconds = 2.0)
    {
        // At 48 kHz the default 2 s is 96000 samples, about 200 smoothing time constants of 10 ms;
        // null inputs render as silence.
        const int n = (int) (engine.getSampleRate() * seconds);
        Outputs out (n);
        engine.process (nullptr, nullptr, out.data(), n);
    }

    /** The rendering formulas written out one sample at a time: the optimised engine must give
        exactly these samples. Filters and gains start from the engine's own state. */
    struct ReferenceRenderer
    {
        explicit ReferenceRenderer (const UpmixEngine& engine)
            : crossoverLeft (engine.getCrossoverLeft()), crossoverRight (engine.getCrossoverRight()),
              crossoverSum (engine.getCrossoverSum()), allPassLeft (engine.getAllPassLeft()),
              allPassRight (engine.getAllPassRight())
        {
            // Taking the smoothed gains here means the reference must be built before the engine
            // renders again.
            std::memcpy (s, engine.getSmoothedGains(), sizeof (s));
        }

        /** Call right after the engine rendered the same block, so its coefficients are current. */
        void process (const UpmixEngine& engine, const float* inL, const float* inR, float* const* out, int n)
        {
            // Only coefficients come from the engine; the reference's own filter states carry on,
            // so any divergence shows up in later samples.
            copyCoefficients (crossoverLeft, engine.getCrossoverLeft());
            copyCoefficients (crossoverRight, engine.getCrossoverRight());
            copyCoefficients (crossoverSum, engine.getCrossoverSum());
            copyCoefficients (allPassLeft, engine.getAllPassLeft());
            copyCoefficients (allPassRight, engine.getAllPassRight());

            const double* t = engine.getTargetGains();
            const double c = engine.getSmoothingCoefficient();

            for (int i = 0; i < n; ++i)
            {
                const double L = inL != nullptr ? (double) inL[i] : 0.0;
                const double R = inR != nullptr ? (double) inR[i] : 0.0;

                // Gains move one pole step toward their targets before the sample is computed; the
                // engine must keep this order and arithmetic to match bit for bit.
                for (int j = 0; j < count; ++j)
                    s[j] = s[j] + (t[j] - s[j]) * c;

                const double HL = processHighPass (crossoverLeft, L);
                const double HR = processHighPass (crossoverRight, R);
                const double AL = processAllPass (allPassLeft, L);
                const double AR = processAllPass (allPassRight, R);
                // The LFE feed is the low-passed mono sum scaled by 0.70710678; crossoverSum is
                // only low-passed here, while the left and right crossovers are only high-passed.
                const double F = processLowPass (crossoverSum, (L + R) * 0.70710678);
                // s[25], s[26] and s[27] weight the raw, high-passed and all-passed input in the
                // main signal that feeds every matrix row.
                const double mainL = HL * s[26] + L * s[25] + AL * s[27];
                const double mainR = HR * s[26] + R * s[25] + AR * s[27];

                // The front pair adds a keep path, raw or all-passed input weighted by s[28] and
                // s[29] and scaled by s[24]; output 3 takes only the LFE feed times s[30].
                out[0][i] = (float) ((AL * s[29] + L * s[28]) * s[24] + mainL * s[0] + mainR * s[12]);
                out[1][i] = (float) ((AR * s[29] + R * s[28]) * s[24] + mainL * s[1] + mainR * s[13]);
                out[3][i] = (float) (F * s[30]);

                // Channel 3 is skipped because the LFE line above already wrote it.
                for (int k = 2; k < 12; ++k)
                    if (k != 3)
                        out[k][i] = (float) (mainL * s[k] + mainR * s[12 + k]);
            }
        }

        static void copyCoefficients (CrossoverFilter& f, const CrossoverFilter& from)
        {
            // The struct holds both coefficients and state, so a plain assignment would overwrite
            // the reference's states with the engine's; the states are put back before assigning.
            CrossoverFilter updated = from;
            updated.lp1State = f.lp1State;
            updated.hp1State = f.hp1State;
            updated.lp2S1 = f.lp2S1;
            updated.lp2S2 = f.lp2S2;
            updated.hp2S1 = f.hp2S1;
            updated.hp2S2 = f.hp2S2;
            f = updated;
        }

        static void copyCoefficients (AllPassFilter& f, const AllPassFilter& from)
        {
            AllPassFilter updated = from;
            updated.s1 = f.s1;
            updated.s2 = f.s2;
            f = updated;
        }

        CrossoverFilter crossoverLeft, crossoverRight, crossoverSum;
        AllPassFilter allPassLeft, allPassRight;
        double s[count];
    };

    bool sameBits (float a, float b)
    {
        // Comparing bit patterns is stricter than ==: +0 and -0 differ, and a NaN matches a NaN
        // with the same bits.
        return std::memcmp (&a, &b, sizeof (float)) == 0;
    }

   #if defined(__SSE__)
    struct ScopedFlushDenormals
    {
        // The saved control word is restored on destruction, so the flush mode cannot carry into
        // later tests.
        explicit ScopedFlushDenormals (bool enable) : previous (_mm_getcsr())
        {
            if (enable)
                _mm_setcsr (previous | 0x8040u); // flush-to-zero and denormals-are-zero
        }
        ~ScopedFlushDenormals() { _mm_setcsr (previous); }
        unsigned int previous;
    };
   #else
    // Without SSE the guard does nothing, so the flushing pass renders the same as the plain one.
    struct ScopedFlushDenormals
    {
        explicit ScopedFlushDenormals (bool) {}
    };
   #endif
}

TEST (UpmixRender, SilentRightAfterConstruction)
{
    UpmixEngine engine;
    const auto input = noise (300, 1);
    Outputs out (300);
    // A fresh engine, neither prepared nor given a block, renders exact zeros from noise;
    // replacing the marker also shows every sample was written.
    engine.process (input.data(), input.data(), out.data(), 300);

    for (int k = 0; k < numUpmixChannels; ++k)
        for (const float sample : out[k])
            ASSERT_EQ (sample, 0.0f) << "channel " << k;
}

TEST (UpmixRender, PrepareSetsRateAndSmoothingCoefficient)
{
    // Both coefficients equal 1 − exp(−1/(0.01·rate)), a 10 ms time constant: 1/480 at 48 kHz
    // gives 0.0020811647 and 1/441 at 44.1 kHz gives 0.0022650047. Zero, negative and NaN rates
    // fall back to 48 kHz.
    const struct { double requested, rate, coefficient; } cases[] = {
        { 48000.0, 48000.0, 0.0020811647 },
        { 44100.0, 44100.0, 0.0022650047 },
        { 0.0, 48000.0, 0.0020811647 },
        { -44100.0, 48000.0, 0.0020811647 },
        { std::numeric_limits<double>::quiet_NaN(), 48000.0, 0.0020811647 },
    };

    for (const auto& c : cases)
    {
        UpmixEngine engine;
        engine.prepare (c.requested);
        EXPECT_EQ (engine.getSampleRate(), c.rate) << c.requested;
        EXPECT_NEAR (engine.getSmoothingCoefficient(), c.coefficient, 5.0e-11) << c.requested;
    }
}

TEST (UpmixRender, CutoffIsLimitedBeforeTheCoefficientsAreComputed)
{
    // The cutoff is held between 10 Hz and 0.45 times the rate: 0.45·48000 = 21600, 0.45·44100 =
    // 19845 and 0.45·8 = 3.6, so at an 8 Hz rate the 5 Hz request goes down to 3.6 rather than up
    // to 10.
    const struct { double rate; float requested; double used; } cases[] = {
        { 48000.0, 5.0f, 10.0 },
        { 48000.0, -100.0f, 10.0 },
        { 48000.0, 30000.0f, 21600.0 },
        { 44100.0, 30000.0f, 19845.0 },
        { 48000.0, 80.0f, 80.0 },
        { 8.0, 5.0f, 3.6 }, // the upper limit is tested first
    };

    for (const auto& c : cases)
    {
        auto block = pluginDefaultBlock();
        block.lfeFreq = c.requested;
        auto engine = preparedEngine (block, c.rate);
        Outputs out (1);
        // The cutoff and coefficients are read after a zero-length render; no samples are needed
        // for them to reflect the block.
        engine.process (nullptr, nullptr, out.data(), 0);
        EXPECT_DOUBLE_EQ (engine.getCachedCutoff(), c.used) << c.requested << " Hz at " << c.rate;

        CrossoverFilter expected = makeIdentityCrossover();
        // The expected filter uses the same prewarped K = tan(π·cutoff/rate) as the
        // bass-management tests.
        computeButterworth3 (expected, std::tan (c.used * 3.141592653589793 / c.rate));
        EXPECT_DOUBLE_EQ (engine.getCrossoverSum().lp2A1, expected.lp2A1);
    }
}

TEST (UpmixRender, CutoffChangeRecomputesCoefficientsButKeepsFilterStates)
{
    auto block = pluginDefaultBlock();
    auto engine = preparedEngine (block);
    const auto input = noise (100, 2);
    Outputs out (100);
    engine.process (input.data(), input.data(), out.data(), 100);

    const CrossoverFilter before = engine.getCrossoverLeft();
    block.lfeFreq = 120.0f;
    // Non-forced cutoff change: the coefficients must be recomputed while the states carry on, so
    // the filters are not reset mid-stream.
    engine.setParameters (block, false);
    engine.process (nullptr, nullptr, out.data(), 0);

    EXPECT_EQ (engine.getCachedCutoff(), 120.0);
    EXPECT_NE (engine.getCrossoverLeft().hp1B0, before.hp1B0);
    EXPECT_EQ (engine.getCrossoverLeft().hp1State, before.hp1State);
    EXPECT_EQ (engine.getCrossoverLeft().hp2S1, before.hp2S1);
}

TEST (UpmixRender, EmptyBlockWritesNothingAndMovesNothing)
{
    auto engine = preparedEngine (pluginDefaultBlock());
    auto changed = pluginDefaultBlock();
    // Changing weightC makes the targets differ from the smoothed gains, so any rendered sample
    // would move a gain and the comparison below would catch it.
    changed.weightC = 0.0f;
    engine.setParameters (changed, false);

    std::vector<double> gainsBefore (engine.getSmoothedGains(), engine.getSmoothedGains() + count);
    Outputs out (4);

    // Zero and negative counts are both empty: no gain moves and no output sample is written.
    for (const int n : { 0, -5 })
    {
        engine.process (nullptr, nullptr, out.data(), n);
        EXPECT_EQ (std::vector<double> (engine.getSmoothedGains(), engine.getSmoothedGains() + count), gainsBefore);
        for (int k = 0; k < numUpmixChannels; ++k)
            EXPECT_EQ (out[k][0], 123.0f);
    }

    // The cached cutoff still equals the block's 80 Hz after the empty calls.
    EXPECT_EQ (engine.getCachedCutoff(), 80.0);
}

TEST (UpmixRender, NullInputReadsAsSilence)
{
    auto block = allSpeakersBlock();
    // In mode 2 with every speaker audible, the left input reaches the mains and the LFE alike, so
    // a mishandled null left would show on some channel.
    block.lfeMode = 2;
    auto withNull = preparedEngine (block);
    auto withZeros = preparedEngine (block);
    const auto right = noise (700, 3);
    const std::vector<float> zeros (700, 0.0f);
    Outputs a (700), b (700);

    withNull.process (nullptr, right.data(), a.data(), 700);
    withZeros.process (zeros.data(), right.data(), b.data(), 700);

    for (int k = 0; k < numUpmixChannels; ++k)
        EXPECT_EQ (a[k], b[k]) << "channel " << k;
}

TEST (UpmixRender, GainsGlideFromThePreviousMatrixAfterPrepare)
{
    UpmixEngine engine;
    engine.prepare (48000.0); // snaps to the engine's own default matrix
    std::vector<double> start (engine.getSmoothedGains(), engine.getSmoothedGains() + count);

    engine.setParameters (pluginDefaultBlock(), true);
    std::vector<double> target (engine.getTargetGains(), engine.getTargetGains() + count);

    Outputs out (480); // 10 ms
    engine.process (nullptr, nullptr, out.data(), 480);

    int moving = 0;
    for (int j = 0; j < count; ++j)
    {
        const double distance = target[(size_t) j] - start[(size_t) j];
        // Gains that barely move are skipped, since dividing by a near-zero distance would magnify
        // rounding.
        if (std::abs (distance) < 1.0e-3)
            continue;

        ++moving;
        const double covered = (engine.getSmoothedGains()[j] - start[(size_t) j]) / distance;
        // After 480 samples with c = 1 − exp(−1/480), each gain has covered 1 − (1 − c)^480 = 1 −
        // e^−1 ≈ 0.632 of its distance.
        EXPECT_NEAR (covered, 1.0 - std::exp (-1.0), 1.0e-6) << "gain " << j;
    }

    // More than ten entries must actually glide, so the loop cannot pass with nothing checked.
    EXPECT_GT (moving, 10);
}

TEST (UpmixRender, EqualFreshBlockRendersTheSnappedMatrixAtOnce)
{
    UpmixEngine engine;
    engine.setParameters (pluginDefaultBlock(), true);
    // prepare snaps the smoothed gains to the plugin defaults the engine already holds; the equal
    // second block then leaves nothing to glide, unlike the case where prepare snapped the engine
    // defaults.
    engine.prepare (48000.0);
    engine.setParameters (pluginDefaultBlock(), true);

    for (int j = 0; j < count; ++j)
        EXPECT_EQ (engine.getSmoothedGains()[j], engine.getTargetGains()[j]) << j;
}

TEST (UpmixRender, KeepLRPassesTheInputOrItsAllPassToTheFrontPair)
{
    for (const int mode : { 0, 1, 2 })
    {
        auto block = pluginDefaultBlock();
        block.lfeMode = mode;
        auto engine = preparedEngine (block);
        // Settling first lets every gain reach its target, so the front pair carries only the keep
        // path with no glide left.
        settle (engine);

        const auto left = noise (2048, 10);
        const auto right = noise (2048, 11);
        // Copies taken before the render start from the engine's exact all-pass state and so
        // reproduce its all-pass output sample for sample.
        AllPassFilter allPassLeft = engine.getAllPassLeft();
        AllPassFilter allPassRight = engine.getAllPassRight();
        Outputs out (2048);
        engine.process (left.data(), right.data(), out.data(), 2048);

        for (size_t i = 0; i < left.size(); ++i)
        {
            // Mode 1 passes the raw input and modes 0 and 2 its all-pass; with keep L/R on the
            // front pair's matrix entries are 0, so nothing else reaches outputs 0 and 1.
            const double expectedL = mode == 1 ? left[i] : processAllPass (allPassLeft, left[i]);
            const double expectedR = mode == 1 ? right[i] : processAllPass (allPassRight, right[i]);
            ASSERT_NEAR (out[0][i], expectedL, 1.0e-6) << "mode " << mode << " sample " << i;
            ASSERT_NEAR (out[1][i], expectedR, 1.0e-6) << "mode " << mode << " sample " << i;
        }
    }
}

TEST (UpmixRender, DcReachesOnlyTheLfeInMode0)
{
    auto block = allSpeakersBlock();
    block.lfeMode = 0;
    block.keepLR = false;
    auto engine = preparedEngine (block);

    const int n = 48000;
    const std::vector<float> left ((size_t) n, 0.5f), right ((size_t) n, 0.25f);
    Outputs out (n);
    engine.process (left.data(), right.data(), out.data(), n);

    for (int k = 0; k < numUpmixChannels; ++k)
    {
        // After one second of DC the high-passed mains carry nothing and keep L/R is off, so only
        // the LFE remains: (0.5 + 0.25)·0.70710678·0.316228 ≈ 0.167705.
        const double expected = k == 3 ? (0.5 + 0.25) * 0.70710678 * std::pow (10.0, -10.0 / 20.0) : 0.0;
        EXPECT_NEAR (out[k][(size_t) n - 1], expected, 1.0e-5) << "channel " << k;
    }
}

TEST (UpmixRender, ChunkedRenderingGivesExactlyThePerSampleFormula)
{
    // Blocks of many lengths, parameter changes between blocks (gains gliding, cutoff moving,
    // modes and layouts switching), long still stretches where the gains settle, with and
    // without denormal flushing: every output sample must match bit for bit.
    const int blockSizes[] = { 1, 17, 64, 65, 512, 4096, 3, 1000, 256, 8192 };

    for (const bool flush : { false, true })
    {
        // The guard spans the whole pass, so the engine and the reference run under the same
        // denormal mode.
        ScopedFlushDenormals modeGuard (flush);

        auto block = pluginDefaultBlock();
        UpmixEngine engine;
        engine.prepare (44100.0);
        engine.setParameters (block, true);
        // Built after the forced block, the reference copies the gains prepare snapped to and the
        // same starting filters.
        ReferenceRenderer reference (engine);

        unsigned seed = 100;
        int step = 0;
        for (int round = 0; round < 7; ++round)
        {
            // The last round keeps the parameters still for long enough that every gain,
            // even one gliding to 0, reaches the point where smoothing no longer moves it.
            const bool still = round == 6;

            // The still round renders 100 blocks of 4096, 409600 samples or about 9.3 s at 44.1
            // kHz.
            for (const int n : still ? std::vector<int> (100, 4096) : std::vector<int> (std::begin (blockSizes), std::end (blockSizes)))
            {
                ++step;
                // Every fourth step changes several parameters at once: weightC from 0 to -12 dB,
                // the cutoff between 40 and 130 Hz, modes 0 to 2 and layouts 0 to 3.
                if (! still && step % 4 == 0)
                {
                    block.weightC = (float) (-(step % 13));
                    block.lfeFreq = 40.0f + (float) (step % 7) * 15.0f;
                    block.lfeMode = step % 3;
                    block.keepLR = (step % 5) < 2;
                    block.layout = step % 4;
                    block.weightLtfRtf = (step % 2 == 0) ? -6.0f : -70.0f;
                }

                // Non-forced, so steps without a change also run the unchanged-block path.
                engine.setParameters (block, false);
                const auto left = noise (n, ++seed);
                const auto right = noise (n, ++seed);
                Outputs actual (n), expected (n);

                engine.process (left.data(), right.data(), actual.data(), n);
                // The reference runs after the engine on the same block so it reads the
                // coefficients the engine just used.
                reference.process (engine, left.data(), right.data(), expected.data(), n);

                for (int k = 0; k < numUpmixChannels; ++k)
                    for (int i = 0; i < n; ++i)
                        ASSERT_TRUE (sameBits (actual[k][(size_t) i], expected[k][(size_t) i]))
                            << "flush " << flush << " step " << step << " channel " << k << " sample " << i
                            << ": " << actual[k][(size_t) i] << " vs " << expected[k][(size_t) i];
            }
        }
    }
}
