#pragma once

/** Third-order Butterworth crossover: a first-order section followed by a Q = 1 second-order
    section, for the low-pass and for the high-pass, all in transposed direct form II. */
struct CrossoverFilter
{
    double lp1B0, lp1B1, lp1A1, lp1State;
    double hp1B0, hp1B1, hp1A1, hp1State;
    double lp2B0, lp2B1, lp2B2, lp2A1, lp2A2, lp2S1, lp2S2;
    double hp2B0, hp2B1, hp2B2, hp2A1, hp2A2, hp2S1, hp2S2;
};

/** Second-order all-pass (Q = 1) that keeps full-range paths in phase with the crossover. */
struct AllPassFilter
{
    double b0, b1, b2, a1, a2, s1, s2;
};

/** Sections that pass their input unchanged until coefficients are computed. */
CrossoverFilter makeIdentityCrossover() noexcept;
AllPassFilter makeIdentityAllPass() noexcept;

void clearState (CrossoverFilter& filter) noexcept;
void clearState (AllPassFilter& filter) noexcept;

/** Sets every coefficient of both chains from the prewarped frequency K = tan (pi fc / fs). */
void computeButterworth3 (CrossoverFilter& filter, double K) noexcept;

/** Sets the all-pass coefficients from the same K, leaving its state alone. */
void computeAllPass (AllPassFilter& filter, double K) noexcept;

inline double processHighPass (CrossoverFilter& f, double x) noexcept
{
    const double y1 = f.hp1B0 * x + f.hp1State;
    f.hp1State = f.hp1B1 * x - f.hp1A1 * y1;
    const double y2 = f.hp2B0 * y1 + f.hp2S1;
    f.hp2S1 = f.hp2B1 * y1 - f.hp2A1 * y2 + f.hp2S2;
    f.hp2S2 = f.hp2B2 * y1 - f.hp2A2 * y2;
    return y2;
}

inline double processLowPass (CrossoverFilter& f, double x) noexcept
{
    const double y1 = f.lp1B0 * x + f.lp1State;
    f.lp1State = f.lp1B1 * x - f.lp1A1 * y1;
    const double y2 = f.lp2B0 * y1 + f.lp2S1;
    f.lp2S1 = f.lp2B1 * y1 - f.lp2A1 * y2 + f.lp2S2;
    f.lp2S2 = f.lp2B2 * y1 - f.lp2A2 * y2;
    return y2;
}

inline double processAllPass (AllPassFilter& f, double x) noexcept
{
    const double y = f.b0 * x + f.s1;
    f.s1 = f.b1 * x - f.a1 * y + f.s2;
    f.s2 = f.b2 * x - f.a2 * y;
    return y;
}
