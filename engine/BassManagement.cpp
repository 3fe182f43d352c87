/*
 * Builds and resets the crossover and all-pass sections declared in the header. The identity
 * factories give pass-through filters until coefficients exist, and clearState zeroes only the
 * delay memories. The two compute functions fill every coefficient from the prewarped K and leave
 * the state alone.
 */
#include "BassManagement.h"

CrossoverFilter makeIdentityCrossover() noexcept
{
    // With every coefficient zero except b0, each section gives y = x + state and the state stays
    // zero, so the chain passes x unchanged.
    CrossoverFilter f {};
    f.lp1B0 = 1.0;
    f.hp1B0 = 1.0;
    f.lp2B0 = 1.0;
    f.hp2B0 = 1.0;
    return f;
}

AllPassFilter makeIdentityAllPass() noexcept
{
    AllPassFilter f {};
    f.b0 = 1.0;
    return f;
}

void clearState (CrossoverFilter& f) noexcept
{
    f.lp1State = 0.0;
    f.hp1State = 0.0;
    f.lp2S1 = 0.0;
    f.lp2S2 = 0.0;
    f.hp2S1 = 0.0;
    f.hp2S2 = 0.0;
}

void clearState (AllPassFilter& f) noexcept
{
    f.s1 = 0.0;
    f.s2 = 0.0;
}

void computeButterworth3 (CrossoverFilter& f, double K) noexcept
{
    // The first-order bilinear sections share the denominator 1 + K. For example, K = 1 (cutoff at
    // fs/4) gives low-pass b0 = b1 = 0.5 and a1 = 0.
    const double a = 1.0 / (1.0 + K);
    f.lp1B0 = K * a;
    f.lp1B1 = K * a;
    f.hp1B0 = a;
    f.hp1B1 = -a;
    f.lp1A1 = (K - 1.0) * a;
    f.hp1A1 = (K - 1.0) * a;

    const double kSquared = K * K;
    // Q = 1 makes the middle denominator term K/Q simply K.
    const double d = 1.0 / (kSquared + K + 1.0);
    f.lp2B0 = kSquared * d;
    f.lp2B2 = kSquared * d;
    f.lp2B1 = 2.0 * kSquared * d;
    f.hp2B0 = d;
    f.hp2B2 = d;
    f.hp2B1 = -2.0 * d;
    f.lp2A1 = 2.0 * (kSquared - 1.0) * d;
    f.hp2A1 = 2.0 * (kSquared - 1.0) * d;
    f.lp2A2 = (1.0 - K + kSquared) * d;
    f.hp2A2 = (1.0 - K + kSquared) * d;
}

void computeAllPass (AllPassFilter& f, double K) noexcept
{
    const double kSquared = K * K;
    // The numerator mirrors the denominator: b0 equals a2, b1 equals a1, and b2 = 1 matches the
    // implied a0 = 1.
    const double d = 1.0 / (1.0 + K + kSquared);
    f.b0 = (1.0 - K + kSquared) * d;
    f.a2 = f.b0;
    f.b1 = 2.0 * (kSquared - 1.0) * d;
    f.a1 = f.b1;
    f.b2 = 1.0;
}
