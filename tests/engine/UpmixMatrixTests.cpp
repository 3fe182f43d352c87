/*
 * Builds engines from parameter blocks and checks the target gain matrix they compute, without
 * rendering audio. Targets k and 12 + k feed output channel k from the two inputs, and the entries
 * after 24 hold the path and level gains. The tests cover the plugin defaults, how layouts silence
 * or fold outputs, keep L/R, LFE mode routing, clamping of spreads and ambiance, and when
 * setParameters rebuilds the matrix at all.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

#include <cmath>
#include <limits>

using namespace MatrixTarget;

TEST (UpmixMatrix, PluginDefaultsOn714)
{
    const auto engine = engineWithBlock (pluginDefaultBlock());
    const double* t = engine.getTargetGains();

    // Weights of -70 dB give exactly 0 and keep L/R zeroes the front pair's entries; entry 30 is
    // the -10 dB LFE gain, 10^(−0.5) ≈ 0.316228.
    const struct { int index; double expected; } cases[] = {
        { 2, 0.168119 },  { 14, 0.168119 },          // C from each input
        { 4, 0.353724 },  { 16, -0.124908 },         // Ls
        { 5, -0.124908 }, { 17, 0.353724 },          // Rs, the mirror image
        { 0, 0.0 }, { 1, 0.0 }, { 12, 0.0 }, { 13, 0.0 }, // keep L/R is on
        { 6, 0.0 }, { 7, 0.0 }, { 18, 0.0 }, { 19, 0.0 }, // rear surrounds at -70 dB
        { 8, 0.0 }, { 9, 0.0 }, { 10, 0.0 }, { 11, 0.0 },
        { 20, 0.0 }, { 21, 0.0 }, { 22, 0.0 }, { 23, 0.0 },
        { 3, 0.0 }, { 15, 0.0 },
        { 24, 1.0 }, { 25, 0.0 }, { 26, 1.0 }, { 27, 0.0 }, { 28, 0.0 }, { 29, 1.0 }, { 30, 0.316228 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (t[c.index], c.expected, 5.0e-7) << "target " << c.index;
}

TEST (UpmixMatrix, Layout51SilencesRearsAndHeightsAndDropsThemFromTheNormalisation)
{
    const auto full = engineWithBlock (allSpeakersBlock (layout714));
    const auto five = engineWithBlock (allSpeakersBlock (layout51));

    // Outputs 6 to 11 must be silent from both inputs, hence k and 12 + k.
    for (const int k : { 6, 7, 8, 9, 10, 11 })
    {
        EXPECT_EQ (five.getTargetGains()[k], 0.0) << k;
        EXPECT_EQ (five.getTargetGains()[12 + k], 0.0) << k;
    }

    // Without the rear pair in the list the other ear-level gains are normalised differently.
    EXPECT_NE (five.getTargetGains()[2], full.getTargetGains()[2]);
}

TEST (UpmixMatrix, Layout71SilencesOnlyTheHeights)
{
    // The values 7 and -1 must give exactly layout71's matrix.
    for (const int layout : { int (layout71), 7, -1 })
    {
        const auto seven = engineWithBlock (allSpeakersBlock (layout));
        const auto full = engineWithBlock (allSpeakersBlock (layout714));

        for (int k = 0; k < 24; ++k)
        {
            // Within each row of twelve, outputs 8 to 11 are the heights.
            const bool height = (k % 12) >= 8;
            EXPECT_EQ (seven.getTargetGains()[k], height ? 0.0 : full.getTargetGains()[k]) << "layout " << layout << " target " << k;
        }
    }
}

TEST (UpmixMatrix, Layout712FoldsTopBackIntoTopFront)
{
    const auto full = engineWithBlock (allSpeakersBlock (layout714));
    const auto folded = engineWithBlock (allSpeakersBlock (layout712));

    for (const int row : { 0, 12 })
    {
        for (int side = 0; side < 2; ++side)
        {
            // Each top-front entry becomes the full layout's top-front plus top-back entry times
            // 0.70710678; EXPECT_EQ demands this exact rounding, so the engine has to compute it
            // in the same order.
            const double expected = (full.getTargetGains()[row + 8 + side] + full.getTargetGains()[row + 10 + side]) * 0.70710678;
            EXPECT_EQ (folded.getTargetGains()[row + 8 + side], expected);
            EXPECT_EQ (folded.getTargetGains()[row + 10 + side], 0.0);
        }
    }

    // The ear-level outputs other than 3 keep their full-layout values; only the first row is
    // checked.
    for (const int k : { 0, 1, 2, 4, 5, 6, 7 })
        EXPECT_EQ (folded.getTargetGains()[k], full.getTargetGains()[k]);
}

TEST (UpmixMatrix, KeepLRChangesOnlyTheFrontPairAndTheKeepGain)
{
    auto block = allSpeakersBlock();
    block.keepLR = false;
    const auto off = engineWithBlock (block);
    block.keepLR = true;
    const auto on = engineWithBlock (block);

    // keep L/R changes exactly five entries: the front pair from both inputs and keepGain, which
    // is 1 when on and 0 when off.
    for (int j = 0; j < count; ++j)
    {
        const bool affected = j == 0 || j == 1 || j == 12 || j == 13 || j == keepGain;
        if (affected)
            EXPECT_NE (off.getTargetGains()[j], on.getTargetGains()[j]) << j;
        else
            EXPECT_EQ (off.getTargetGains()[j], on.getTargetGains()[j]) << j;
    }

    EXPECT_EQ (on.getTargetGains()[keepGain], 1.0);
    EXPECT_EQ (off.getTargetGains()[keepGain], 0.0);
}

TEST (UpmixMatrix, LfeModesSelectTheSignalPaths)
{
    // The six entries from mainsRawSelect match entries 25 to 30 of the default case (0, 1, 0, 0,
    // 1, 0.316228 in both). Mode 0 selects high-passed mains, an all-passed front pair and a live
    // LFE; mode 1 raw mains and front pair with the LFE at 0; mode 2 all-passed mains with a live
    // LFE. -3 acts as 0 and 7 as 2, and +10 dB gives 3.162278.
    const struct { int mode; float lfeGain; double expected[6]; } cases[] = {
        { 0, -10.0f, { 0, 1, 0, 0, 1, 0.316228 } },
        { 1, -10.0f, { 1, 0, 0, 1, 0, 0 } },
        { 2, -10.0f, { 0, 0, 1, 0, 1, 0.316228 } },
        { -3, -10.0f, { 0, 1, 0, 0, 1, 0.316228 } },
        { 7, -10.0f, { 0, 0, 1, 0, 1, 0.316228 } },
        { 0, -70.0f, { 0, 1, 0, 0, 1, 0 } },
        { 2, -70.0f, { 0, 0, 1, 0, 1, 0 } },
        { 2, 10.0f, { 0, 0, 1, 0, 1, 3.162278 } },
    };

    for (const auto& c : cases)
    {
        auto block = pluginDefaultBlock();
        block.lfeMode = c.mode;
        block.lfeGain = c.lfeGain;
        const auto engine = engineWithBlock (block);

        for (int j = 0; j < 6; ++j)
            EXPECT_NEAR (engine.getTargetGains()[mainsRawSelect + j], c.expected[j], 5.0e-7)
                << "mode " << c.mode << " gain " << c.lfeGain << " target " << mainsRawSelect + j;
    }
}

TEST (UpmixMatrix, SpreadsAndAmbianceAreClampedToTheUnitRange)
{
    // The out-of-range values 3, -2 and 1.5 must give bit for bit the matrix of their clamped
    // values 1, 0 and 1.
    auto wide = allSpeakersBlock();
    wide.correlLsRs = 3.0f;
    wide.correlLtfRtf = -2.0f;
    wide.ambiance = 1.5f;
    auto clamped = allSpeakersBlock();
    clamped.correlLsRs = 1.0f;
    clamped.correlLtfRtf = 0.0f;
    clamped.ambiance = 1.0f;

    const auto a = engineWithBlock (wide);
    const auto b = engineWithBlock (clamped);

    for (int j = 0; j < count; ++j)
        EXPECT_EQ (a.getTargetGains()[j], b.getTargetGains()[j]) << j;
}

TEST (UpmixMatrix, AmbianceBalancesHeightsBetweenSumAndDifference)
{
    auto block = allSpeakersBlock();

    block.ambiance = 0.0f; // sum only: both inputs get the same gain
    auto engine = engineWithBlock (block);
    for (int k = 8; k < 12; ++k)
        EXPECT_NEAR (engine.getTargetGains()[k], engine.getTargetGains()[12 + k], 1.0e-12) << k;

    block.ambiance = 1.0f; // difference only: opposite gains
    engine = engineWithBlock (block);
    for (int k = 8; k < 12; ++k)
        EXPECT_NEAR (engine.getTargetGains()[k], -engine.getTargetGains()[12 + k], 1.0e-12) << k;
}

TEST (UpmixMatrix, UnchangedBlockRebuildsNothingButNaNAlwaysCountsAsChanged)
{
    // A fresh engine holds the engine defaults with all targets 0, so an applied block shows.
    UpmixEngine engine;
    // -0 compares equal to 0, so this block counts as unchanged and the non-forced call leaves the
    // targets at 0.
    auto same = engineDefaultParameters;
    same.weightLR = -0.0f; // 0 and -0 compare equal
    engine.setParameters (same, false);
    EXPECT_EQ (engine.getTargetGains()[2], 0.0);

    auto withNaN = engineDefaultParameters;
    // NaN compares unequal even to itself, so a block holding NaN never matches the stored one and
    // always causes a rebuild.
    withNaN.ambiance = std::numeric_limits<float>::quiet_NaN();
    engine.setParameters (withNaN, false);
    EXPECT_NE (engine.getTargetGains()[2], 0.0);

    // The first applied block snaps the smoothed gains; forcing re-applies an equal block.
    EXPECT_EQ (engine.getSmoothedGains()[2], engine.getTargetGains()[2]);
    engine.setParameters (engineDefaultParameters, true);
    // If the NaN were still held, this equality would fail, since NaN equals nothing.
    EXPECT_EQ (engine.getParameters().ambiance, engineDefaultParameters.ambiance);
}
