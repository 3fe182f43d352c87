/*
 * Computes the gains of one list of speakers with a sine/cosine pan law. Each angle yields a
 * centre weight w, a left-only weight t and a right-only weight o, each scaled by the speaker's
 * linear level. The three sums are normalised per list against fixed targets. The results are
 * combined into left and right gains, rebalanced through mid and side factors, and written into
 * the matrix.
 */
#include "PanLaw.h"

#include <cmath>

namespace
{
    // The pan law works with this eight-digit value of pi / 2, not the full-precision one.
    constexpr double panQuarterTurn = 1.5707963;

    double normaliser (double sum, double target) noexcept
    {
        // Near-zero sums, for example a list whose levels are all -70 dB or below, give a factor
        // of 0 instead of dividing by almost nothing.
        if (sum < 1.0e-12)
            return 0.0;

        // Rounded to thousandths so that small level changes do not move every gain.
        const double k = std::round ((target / sum) * 1000.0) * 0.001;
        // Capped at 2, so a quiet list is raised at most twofold.
        return k > 2.0 ? 2.0 : k;
    }
}

double gainFromDecibels (double decibels) noexcept
{
    return decibels <= -70.0 ? 0.0 : std::pow (10.0, decibels / 20.0);
}

double clampUnit (double x) noexcept
{
    return x > 1.0 ? 1.0 : (x < 0.0 ? 0.0 : x);
}

void computeSpeakerGains (const SpeakerEntry* entries, int count, const int* outputIndices,
                          double scale, double midFactor, double sideFactor, double* targets) noexcept
{
    double w[maxSpeakerEntries], t[maxSpeakerEntries], o[maxSpeakerEntries], v[maxSpeakerEntries];
    double sumW = 0.0, sumT = 0.0, sumO = 0.0;

    for (int i = 0; i < count; ++i)
    {
        double m = entries[i].positionDegrees / 180.0;
        // For example, -90 degrees gives m = -0.5, so w = cos(0.785) ≈ 0.707, t ≈ 0.707 and o = 0.
        m = m > 0.99 ? 0.99 : (m < -0.99 ? -0.99 : m);

        w[i] = std::cos (m * panQuarterTurn);
        t[i] = m < 0.0 ? std::cos ((-1.0 - m) * panQuarterTurn) : 0.0;
        o[i] = m > 0.0 ? std::cos ((1.0 - m) * panQuarterTurn) : 0.0;
        v[i] = gainFromDecibels (entries[i].levelDecibels);

        sumW += w[i] * v[i];
        sumT += t[i] * v[i];
        sumO += o[i] * v[i];
    }

    const double kW = normaliser (sumW, 1.41);
    const double kT = normaliser (sumT, 0.707);
    const double kO = normaliser (sumO, 0.707);
    const double base = 0.705 * scale;

    for (int i = 0; i < count; ++i)
    {
        const double g = base * v[i];
        const double a = kW * w[i];
        const double b = kT * t[i];
        const double c = kO * o[i];
        // t feeds only left and o feeds only right, while the centre weight a reaches both.
        const double left = (a + b - c) * g;
        const double right = (a - b + c) * g;
        const double mid = (left + right) * 0.5 * midFactor;
        const double side = (left - right) * 0.5 * sideFactor;

        targets[outputIndices[i]] = mid + side;
        // The gains from input R sit twelve entries after those from input L.
        targets[12 + outputIndices[i]] = mid - side;
    }
}
