/*
 * Checks the bass-management filters against hand-computed numbers at an 80 Hz cutoff and 48 kHz,
 * then checks their behaviour on signals. Coefficients come from a prewarped K =
 * tan(π·cutoff/rate), and every filter starts as an identity section before computeButterworth3 or
 * computeAllPass fills it. The low-pass and high-pass halves, summed, must match the all-pass
 * built from the same K, which is what lets unsplit paths line up in phase with split ones.
 */
#include <gtest/gtest.h>

#include "BassManagement.h"

#include <cmath>
#include <vector>

namespace
{
    constexpr double K80Hz = 0.0052360356; // tan (pi * 80 / 48000)
}

TEST (BassManagement, CoefficientsAt48kHzAnd80Hz)
{
    const double K = std::tan (80.0 * 3.141592653589793 / 48000.0);
    EXPECT_NEAR (K, K80Hz, 5.0e-11);

    CrossoverFilter f = makeIdentityCrossover();
    computeButterworth3 (f, K);
    AllPassFilter ap = makeIdentityAllPass();
    computeAllPass (ap, K);

    // First-order terms follow the bilinear forms, for example lp1B0 = K/(1+K) =
    // 0.0052360356/1.0052360356 ≈ 0.0052087623, hp1B0 = 1/(1+K) and lp1A1 = (K−1)/(K+1).
    // Second-order terms share the denominator 1+K+K² ≈ 1.0052634, giving lp2B0 = K²/1.0052634 ≈
    // 0.0000272725. The all-pass reuses that section with b0 = a2, b1 = a1 and b2 = 1.
    const struct { const char* name; double actual, expected; } cases[] = {
        { "lp1B0", f.lp1B0, 0.0052087623 },   { "lp1B1", f.lp1B1, 0.0052087623 },
        { "hp1B0", f.hp1B0, 0.9947912377 },   { "hp1B1", f.hp1B1, -0.9947912377 },
        { "lp1A1", f.lp1A1, -0.9895824753 },  { "hp1A1", f.hp1A1, -0.9895824753 },
        { "hp2B0", f.hp2B0, 0.9947641072 },   { "hp2B2", f.hp2B2, 0.9947641072 },
        { "hp2B1", f.hp2B1, -2.0 * 0.9947641072 },
        { "lp2B0", f.lp2B0, 0.0000272725 },   { "lp2B2", f.lp2B2, 0.0000272725 },
        { "lp2A1", f.lp2A1, -1.9894736693 },  { "hp2A1", f.hp2A1, -1.9894736693 },
        { "lp2A2", f.lp2A2, 0.9895827594 },   { "hp2A2", f.hp2A2, 0.9895827594 },
        { "ap b0", ap.b0, 0.9895827594 },     { "ap a2", ap.a2, 0.9895827594 },
        { "ap b1", ap.b1, -1.9894736693 },    { "ap a1", ap.a1, -1.9894736693 },
        { "ap b2", ap.b2, 1.0 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (c.actual, c.expected, 5.0e-10) << c.name;
}

TEST (BassManagement, IdentitySectionsPassTheInputUnchanged)
{
    CrossoverFilter f = makeIdentityCrossover();
    AllPassFilter ap = makeIdentityAllPass();

    for (const double x : { 0.5, -1.0, 0.25, 3.0 })
    {
        EXPECT_EQ (processLowPass (f, x), x);
        EXPECT_EQ (processHighPass (f, x), x);
        EXPECT_EQ (processAllPass (ap, x), x);
    }
}

TEST (BassManagement, LowPassPlusHighPassEqualsTheAllPass)
{
    // The crossover's two halves sum to the all-pass, which is why full-range paths stay in
    // phase with the split ones.
    for (const double cutoff : { 40.0, 80.0, 140.0, 1000.0 })
    {
        const double K = std::tan (cutoff * 3.141592653589793 / 48000.0);
        CrossoverFilter f = makeIdentityCrossover();
        AllPassFilter ap = makeIdentityAllPass();
        computeButterworth3 (f, K);
        computeAllPass (ap, K);

        double worst = 0.0;
        // 4800 samples is 0.1 s at 48 kHz.
        for (int i = 0; i < 4800; ++i)
        {
            // A sine with a unit impulse every 97 samples exercises both the steady and the
            // transient response.
            const double x = std::sin (i * 0.013) + (i % 97 == 0 ? 1.0 : 0.0);
            // Low-pass and high-pass keep separate states inside f, so both can run on the same
            // input each sample without disturbing each other.
            const double sum = processLowPass (f, x) + processHighPass (f, x);
            worst = std::max (worst, std::abs (sum - processAllPass (ap, x)));
        }

        EXPECT_LT (worst, 1.0e-9) << cutoff << " Hz";
    }
}

TEST (BassManagement, LowPassPassesDcAndHighPassBlocksIt)
{
    CrossoverFilter f = makeIdentityCrossover();
    computeButterworth3 (f, K80Hz);

    double low = 0.0, high = 0.0;
    // One second of constant 1.0 lets the 80 Hz filters settle to their DC gains of 1 and 0.
    for (int i = 0; i < 48000; ++i)
    {
        low = processLowPass (f, 1.0);
        high = processHighPass (f, 1.0);
    }

    EXPECT_NEAR (low, 1.0, 1.0e-9);
    EXPECT_NEAR (high, 0.0, 1.0e-9);
}

TEST (BassManagement, ClearStateKeepsCoefficients)
{
    CrossoverFilter f = makeIdentityCrossover();
    computeButterworth3 (f, K80Hz);
    AllPassFilter ap = makeIdentityAllPass();
    computeAllPass (ap, K80Hz);
    processLowPass (f, 1.0);
    processHighPass (f, 1.0);
    processAllPass (ap, 1.0);

    // The copy is taken after the states were driven away from zero, so the later coefficient
    // checks show that clearState touched only state.
    const CrossoverFilter before = f;
    clearState (f);
    clearState (ap);

    EXPECT_EQ (f.lp1State, 0.0);
    EXPECT_EQ (f.hp1State, 0.0);
    EXPECT_EQ (f.lp2S1, 0.0);
    EXPECT_EQ (f.lp2S2, 0.0);
    EXPECT_EQ (f.hp2S1, 0.0);
    EXPECT_EQ (f.hp2S2, 0.0);
    EXPECT_EQ (ap.s1, 0.0);
    EXPECT_EQ (ap.s2, 0.0);
    EXPECT_EQ (f.lp2A1, before.lp2A1);
    EXPECT_EQ (f.hp1B0, before.hp1B0);
    // b0 is about 0.98958 after computeAllPass; differing from 1.0 shows the coefficients were not
    // reset.
    EXPECT_NE (ap.b0, 1.0);
}
