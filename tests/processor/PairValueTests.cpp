/*
 * Checks how the stored pair values become the values the editor shows, and back again.
 * Correlations are stored as fractions of 180 degrees, and divergence adds degrees to them;
 * weights are stored in dB, and tilt adds an offset that depends on each pair's shown angle.
 * computeDisplayedPairValues and tiltOffset are tested directly. setCorrelFromUI and
 * setWeightFromUI are tested to store the base value that reproduces the written shown value,
 * apart from clamping. The last tests cover invalid kinds, range snapping for writes by ID, and
 * notification of host listeners.
 */
#include "ProcessorTestSupport.h"

using namespace ProcessorTest;
namespace ID = ParameterIDs;

namespace
{
    // Five correlation fractions and six weights in dB. Weight index 1 is the centre, which the
    // centre test and the weight-C write rely on.
    PairValues basePairs()
    {
        return { { 0.5f, 0.75f, 0.9f, 0.25f, 0.75f }, { 0.0f, -8.0f, -3.0f, -20.0f, -15.0f, -10.0f } };
    }
}

TEST (PairValues, WithoutDivergenceOrTiltTheBaseValuesShow)
{
    const auto base = basePairs();
    const auto shown = computeDisplayedPairValues (base, 0.0f, 0.0f);

    for (int i = 0; i < numCorrelKinds; ++i)
        EXPECT_FLOAT_EQ (shown.correl[i], base.correl[i]);

    for (int j = 0; j < numWeightKinds; ++j)
        EXPECT_EQ (shown.weight[j], base.weight[j]);
}

// The shown angle is the base fraction times 180 plus the divergence, clamped to 0 to 180 degrees.
// 0.9 gives 162 + 30 = 192, clamped to 1. 0.1 gives 18 + 30 = 48. With -30, 162 becomes 132, and
// 18 becomes -12, clamped to 0.
TEST (PairValues, DivergenceShiftsEveryAngleWithinHalfACircle)
{
    auto base = basePairs();
    base.correl[0] = 0.9f;
    base.correl[1] = 0.1f;

    const auto wider = computeDisplayedPairValues (base, 30.0f, 0.0f);
    EXPECT_EQ (wider.correl[0], 1.0f);
    EXPECT_FLOAT_EQ (wider.correl[1], 48.0f / 180.0f);

    const auto narrower = computeDisplayedPairValues (base, -30.0f, 0.0f);
    EXPECT_FLOAT_EQ (narrower.correl[0], 132.0f / 180.0f);
    EXPECT_EQ (narrower.correl[1], 0.0f);
}

TEST (PairValues, TiltFollowsEachPairsShownAngle)
{
    // The offset runs from -24 dB at 0 degrees through 0 at 90 degrees to +24 dB at 180 degrees,
    // scaled by the tilt. Angles of -180 and 400 both give the 180-degree value.
    EXPECT_EQ (tiltOffset (1.0f, 0.0f), -24.0f);
    EXPECT_EQ (tiltOffset (1.0f, 90.0f), 0.0f);
    EXPECT_EQ (tiltOffset (1.0f, 180.0f), 24.0f);
    EXPECT_EQ (tiltOffset (-0.5f, 180.0f), -12.0f);
    EXPECT_EQ (tiltOffset (1.0f, -180.0f), 24.0f);
    EXPECT_EQ (tiltOffset (1.0f, 400.0f), 24.0f);

    auto base = basePairs();
    base.correl[0] = 0.0f;
    base.weight[0] = -50.0f;
    // Correlation 0 is an angle of 0 degrees, so full tilt adds -24 dB. -50 would become -74 and
    // stops at the -70 floor; -10 becomes -34.
    EXPECT_EQ (computeDisplayedPairValues (base, 0.0f, 1.0f).weight[0], -70.0f);
    base.weight[0] = -10.0f;
    EXPECT_EQ (computeDisplayedPairValues (base, 0.0f, 1.0f).weight[0], -34.0f);

    // Divergence moves the angle the tilt sees: 0 + 90 degrees tilts nothing.
    EXPECT_EQ (computeDisplayedPairValues (base, 90.0f, 1.0f).weight[0], -10.0f);

    // Levels stop at 0 dB, and silence stays silence at any tilt.
    base.correl[0] = 1.0f;
    // At 180 degrees, -10 + 24 = 14 dB is cut to the 0 dB ceiling.
    EXPECT_EQ (computeDisplayedPairValues (base, 0.0f, 1.0f).weight[0], 0.0f);
    base.weight[0] = -70.0f;
    // A base of -70 dB stays at -70 even where the tilt would otherwise raise it to -46.
    EXPECT_EQ (computeDisplayedPairValues (base, 0.0f, 1.0f).weight[0], -70.0f);
    EXPECT_EQ (computeDisplayedPairValues (base, 0.0f, -1.0f).weight[0], -70.0f);
}

// Tilt 0.5 at the centre's fixed 0-degree angle gives -12 dB, so -8 is shown as -20 whatever the
// divergence.
TEST (PairValues, TheCentreTiltsAsAPairAtZeroDegreesAndIgnoresDivergence)
{
    auto base = basePairs();
    base.weight[1] = -8.0f;

    EXPECT_EQ (computeDisplayedPairValues (base, 0.0f, 0.5f).weight[1], -20.0f);
    EXPECT_EQ (computeDisplayedPairValues (base, 90.0f, 0.5f).weight[1], -20.0f);
}

//==============================================================================
TEST (PairValues, WritingAShownSpreadStoresItsBaseValue)
{
    SimpleGainAudioProcessor processor;
    // With 30 degrees of divergence, a shown 1.0 (180 degrees) is stored as 150 degrees, i.e.
    // 150/180.
    processor.setParameterByID (ID::uiSpread, 30.0f);

    processor.setCorrelFromUI (0, 1.0f);
    EXPECT_FLOAT_EQ (valueOf (processor, ID::correlLR), 150.0f / 180.0f);

    // Shown angles below the divergence have no base value: the base stops at 0.
    processor.setCorrelFromUI (1, 0.1f);
    EXPECT_EQ (valueOf (processor, ID::correlLsRs), 0.0f);

    // Inputs outside 0..1 are clamped first.
    processor.setCorrelFromUI (2, 7.0f);
    EXPECT_FLOAT_EQ (valueOf (processor, ID::correlLrsRrs), 150.0f / 180.0f);
}

TEST (PairValues, WritingAShownLevelStoresItsBaseValue)
{
    // Shown levels map to dB as x * 70 - 70, so 50/70 is -20 dB.
    SimpleGainAudioProcessor processor;
    processor.setParameterByID (ID::uiTilt, 0.5f);

    // x = 50/70 shows -20 dB; the centre tilts by -12 dB, so it stores -8.
    processor.setWeightFromUI (1, 50.0f / 70.0f);
    EXPECT_NEAR (valueOf (processor, ID::weightC), -8.0f, 1.0e-4f);
    EXPECT_NEAR (processor.getDisplayedPairValues().weight[1], -20.0f, 1.0e-4f);

    for (const auto tilt : { -1.0f, 0.0f, 1.0f })
    {
        processor.setParameterByID (ID::uiTilt, tilt);
        // A shown 0 is -70 dB, and it is stored as -70 at every tilt, because silence is never
        // tilted.
        processor.setWeightFromUI (0, 0.0f);
        EXPECT_EQ (valueOf (processor, ID::weightLR), -70.0f) << tilt;
    }
}

TEST (PairValues, ShownValuesComeBackAsWrittenUnlessAClampCutsThem)
{
    SimpleGainAudioProcessor processor;

    for (const auto spread : { -90.0f, -30.0f, 0.0f, 45.0f, 90.0f })
    {
        for (const auto tilt : { -1.0f, -0.3f, 0.0f, 0.5f, 1.0f })
        {
            processor.setParameterByID (ID::uiSpread, spread);
            processor.setParameterByID (ID::uiTilt, tilt);

            for (int step = 0; step <= 20; ++step)
            {
                const auto x = (float) step / 20.0f;
                SCOPED_TRACE (juce::String ("spread ") + juce::String (spread) + " tilt " + juce::String (tilt)
                              + " x " + juce::String (x));

                for (int kind = 0; kind < numCorrelKinds; ++kind)
                {
                    processor.setCorrelFromUI (kind, x);
                    const auto shown = processor.getDisplayedPairValues().correl[kind];

                    // Reachable shown angles lie between the divergence and half a circle past it.
                    const auto lowest = std::max (0.0f, spread) / 180.0f;
                    const auto highest = std::min (180.0f, 180.0f + spread) / 180.0f;
                    // For example, a divergence of -30 allows shown values from 0 to 150/180, and
                    // 45 allows 45/180 to 1.
                    EXPECT_NEAR (shown, std::clamp (x, lowest, highest), 1.0e-5f);
                }

                for (int kind = 0; kind < numWeightKinds; ++kind)
                {
                    processor.setWeightFromUI (kind, x);
                    const auto shown = processor.getDisplayedPairValues().weight[kind];
                    // The dB level that the written shown value stands for. It is compared with
                    // what comes back, within the clamps described in the comment below.
                    const auto written = x * 70.0f - 70.0f;
                    const auto stored = valueOf (processor, weightParameterIDs[kind]);

                    // A base level pinned at -70 or 0 dB shows its own tilted level instead.
                    if (stored > -70.0f && stored < 0.0f)
                        EXPECT_NEAR (shown, written, 1.0e-3f);
                    else if (stored == -70.0f)
                        EXPECT_EQ (shown, -70.0f);
                    else
                        EXPECT_LE (shown, written + 1.0e-3f);
                }
            }
        }
    }
}

// Kind indices 5 and -1 for correlations, 6 and -1 for weights, an unknown ID and a wrongly cased
// ID must all leave every value unchanged.
TEST (PairValues, KindsOutsideTheirTablesChangeNothing)
{
    SimpleGainAudioProcessor processor;
    const auto before = allValues (processor);

    processor.setCorrelFromUI (5, 0.2f);
    processor.setCorrelFromUI (-1, 0.2f);
    processor.setWeightFromUI (6, 0.2f);
    processor.setWeightFromUI (-1, 0.2f);
    processor.setParameterByID ("no_such_parameter", 0.2f);
    processor.setParameterByID ("WEIGHT-C", 0.2f);

    EXPECT_EQ (allValues (processor), before);
}

// lfe_mode steps by 1, so 1.4 becomes 1. 5 dB is above weight-LR's 0 ceiling, and 10 Hz is below
// lfe_freq's 40 floor. lfe_gain's range reaches +10, so 10 is kept.
TEST (PairValues, WritesByIDSnapToTheParameterRange)
{
    SimpleGainAudioProcessor processor;

    processor.setParameterByID (ID::lfeMode, 1.4f);
    EXPECT_EQ (valueOf (processor, ID::lfeMode), 1.0f);
    processor.setParameterByID (ID::weightLR, 5.0f);
    EXPECT_EQ (valueOf (processor, ID::weightLR), 0.0f);
    processor.setParameterByID (ID::lfeFreq, 10.0f);
    EXPECT_EQ (valueOf (processor, ID::lfeFreq), 40.0f);
    processor.setParameterByID (ID::lfeGain, 10.0f);
    EXPECT_EQ (valueOf (processor, ID::lfeGain), 10.0f);
}

TEST (PairValues, WritesReachTheHost)
{
    struct Recorder : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { changes.emplace_back (index, value); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        std::vector<std::pair<int, float>> changes;
    };

    SimpleGainAudioProcessor processor;
    Recorder host;
    processor.addListener (&host);
    processor.setWeightFromUI (1, 1.0f);
    processor.removeListener (&host);

    // The single change is reported at parameter index 5, weight-C's place in the list, with
    // normalised value 1.0, which is 0 dB at the top of its range.
    ASSERT_EQ (host.changes.size(), 1u);
    EXPECT_EQ (host.changes[0].first, 5); // weight-C
    EXPECT_EQ (host.changes[0].second, 1.0f);
}
