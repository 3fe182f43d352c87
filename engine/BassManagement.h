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

/** One first-order section in transposed direct form II. T is a double, or a vector of doubles
    that runs several sections with the same arithmetic in each lane. */
template <typename T>
inline T runFirstOrder (T b0, T b1, T a1, T& state, T x) noexcept
{
    const T y = b0 * x + state;
    state = b1 * x - a1 * y;
    return y;
}

/** One second-order section in transposed direct form II. */
template <typename T>
inline T runSecondOrder (T b0, T b1, T b2, T a1, T a2, T& s1, T& s2, T x) noexcept
{
    const T y = b0 * x + s1;
    s1 = b1 * x - a1 * y + s2;
    s2 = b2 * x - a2 * y;
    return y;
}

inline double processHighPass (CrossoverFilter& f, double x) noexcept
{
    const double y1 = runFirstOrder (f.hp1B0, f.hp1B1, f.hp1A1, f.hp1State, x);
    return runSecondOrder (f.hp2B0, f.hp2B1, f.hp2B2, f.hp2A1, f.hp2A2, f.hp2S1, f.hp2S2, y1);
}

inline double processLowPass (CrossoverFilter& f, double x) noexcept
{
    const double y1 = runFirstOrder (f.lp1B0, f.lp1B1, f.lp1A1, f.lp1State, x);
    return runSecondOrder (f.lp2B0, f.lp2B1, f.lp2B2, f.lp2A1, f.lp2A2, f.lp2S1, f.lp2S2, y1);
}

inline double processAllPass (AllPassFilter& f, double x) noexcept
{
    return runSecondOrder (f.b0, f.b1, f.b2, f.a1, f.a2, f.s1, f.s2, x);
}
