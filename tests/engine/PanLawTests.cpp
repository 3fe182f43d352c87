/*
 * Feeds short speaker lists, each entry a position in degrees and a level in dB, straight to
 * computeSpeakerGains and checks the gains it writes. Each listed output gets two gains, one at
 * its own index and one twelve above it. The checks cover worked values, which slots are written,
 * the cap on normalisers, the position limit, the mid and side weighting and the decibel
 * conversion.
 */
#include <gtest/gtest.h>

#include "PanLaw.h"

#include <vector>

namespace
{
    struct PanCase
    {
        const char* name;
        std::vector<SpeakerEntry> entries;
        std::vector<int> outputs;
        std::vector<std::pair<int, double>> expectedTargets;
    };

    // Targets start at -99, so a slot that is never written keeps that marker; 24 slots hold two
    // rows of twelve.
    std::vector<double> runPanLaw (const PanCase& c, double scale = 1.0, double mid = 1.0, double side = 1.0)
    {
        std::vector<double> targets (24, -99.0);
        computeSpeakerGains (c.entries.data(), (int) c.entries.size(), c.outputs.data(), scale, mid, side, targets.data());
        return targets;
    }
}

TEST (PanLaw, MatchesWorkedExamples)
{
    // In the pair case the speaker at -90 gets 0.995525 at index 0 and -0.001496 at index 12, and
    // the one at +90 the mirror image; the silent list is at or below -70 dB, which
    // gainFromDecibels turns into exactly 0.
    const PanCase cases[] = {
        { "centre speaker alone", { { 0.0, 0.0 } }, { 0 }, { { 0, 0.99405 }, { 12, 0.99405 } } },
        { "pair at -90 and +90", { { -90.0, 0.0 }, { 90.0, 0.0 } }, { 0, 1 },
          { { 0, 0.995525 }, { 13, 0.995525 }, { 12, -0.001496 }, { 1, -0.001496 } } },
        { "silent list", { { -45.0, -70.0 }, { 45.0, -80.0 } }, { 2, 3 },
          { { 2, 0.0 }, { 14, 0.0 }, { 3, 0.0 }, { 15, 0.0 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto targets = runPanLaw (c);

        for (const auto& [index, expected] : c.expectedTargets)
            EXPECT_NEAR (targets[(size_t) index], expected, 5.0e-7) << "target " << index;
    }
}

TEST (PanLaw, WritesOnlyTheListedOutputs)
{
    const PanCase c { "two speakers", { { -30.0, 0.0 }, { 30.0, -6.0 } }, { 4, 5 }, {} };
    const auto targets = runPanLaw (c);

    for (int i = 0; i < 24; ++i)
    {
        // Outputs 4 and 5 fill slots 4, 5, 16 and 17; every other slot must keep the marker.
        const bool listed = i == 4 || i == 5 || i == 16 || i == 17;
        EXPECT_EQ (targets[(size_t) i] != -99.0, listed) << "target " << i;
    }
}

TEST (PanLaw, CapsNormalisersAtTwoForAVeryQuietList)
{
    // At -60 dB the sums are tiny, so every normaliser would exceed 2 and is capped there.
    const PanCase quiet { "quiet centre", { { 0.0, -60.0 } }, { 0 }, {} };
    const auto targets = runPanLaw (quiet);
    // -60 dB is a linear gain of 0.001, so the capped target is the cap of 2 times that gain times
    // the constant factor.
    EXPECT_NEAR (targets[0], 2.0 * 0.705 * 0.001, 1.0e-12);
}

TEST (PanLaw, LimitsPositionsToNinetyNinePercentOfAHalfTurn)
{
    const PanCase atLimit { "beyond", { { 180.0, 0.0 }, { -400.0, 0.0 } }, { 0, 1 }, {} };
    const PanCase limited { "limited", { { 0.99 * 180.0, 0.0 }, { -0.99 * 180.0, 0.0 } }, { 0, 1 }, {} };
    // 180 and -400 both end up at ±178.2 degrees, so the two lists give identical targets.
    EXPECT_EQ (runPanLaw (atLimit), runPanLaw (limited));
}

TEST (PanLaw, ScalesAndSplitsIntoMidAndSide)
{
    const PanCase pair { "pair", { { -90.0, 0.0 }, { 90.0, 0.0 } }, { 0, 1 }, {} };
    const auto plain = runPanLaw (pair);
    const auto weighted = runPanLaw (pair, 0.5, 2.0, 0.0);

    // With no side factor both inputs get the doubled, halved mid term.
    const double mid = (plain[0] + plain[12]) * 0.5;
    // Scale 0.5 times mid 2.0 is 1, so each input gets the plain mid term; for the -90 speaker
    // that is (0.995525 − 0.001496) / 2 ≈ 0.497015.
    EXPECT_NEAR (weighted[0], mid, 1.0e-12);
    EXPECT_NEAR (weighted[12], mid, 1.0e-12);
}

TEST (PanLaw, DecibelsToGainTreatsMinusSeventyAsSilence)
{
    EXPECT_EQ (gainFromDecibels (-70.0), 0.0);
    EXPECT_EQ (gainFromDecibels (-200.0), 0.0);
    EXPECT_GT (gainFromDecibels (-69.99), 0.0);
    EXPECT_DOUBLE_EQ (gainFromDecibels (0.0), 1.0);
    // 10^(−10/20) ≈ 0.316228; anything at or below -70 dB gives exactly 0, while -69.99 still
    // gives a tiny positive gain.
    EXPECT_NEAR (gainFromDecibels (-10.0), 0.316228, 5.0e-7);
}
