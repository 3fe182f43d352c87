/*
 * Drives the upmix. setParameters stores a block and rebuilds the target gain matrix through
 * computeSpeakerGains. process refreshes the filter coefficients when the clamped LFE cutoff
 * changes, then renders in chunks of at most 64 samples. Each chunk converts the inputs to double
 * and runs the filters once. It then mixes twelve outputs from the high-passed, raw and all-passed
 * paths, using smoothed gains that glide toward the targets one step per sample. prepare sets the
 * smoothing rate, clears the filter memories and, through a forced setParameters, snaps the
 * smoothed gains to the targets.
 */
#include "UpmixEngine.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
    constexpr double pi = 3.141592653589793;
    constexpr double halfPi = 1.5707963267948966;
    constexpr double sqrtHalf = 0.70710678;
    constexpr double silentDecibels = -70.0;

    // Samples rendered per pass: the filters, the gains and the mix each run over a whole chunk,
    // which keeps every per-sample formula as it is while letting the mix work on arrays.
    constexpr int chunkSize = 64;

    // Two doubles in one SSE2 register (GCC and Clang vector extension): lane 0 left, lane 1 right.
    typedef double StereoPair __attribute__ ((vector_size (16)));

    // A contiguous run of matrix indices whose gains are checked for settling and glided together.
    struct GainGroup
    {
        int first, count;
    };

    constexpr int numGainGroups = 5;
    // 0..7 and 8..11 are the ear-level and height gains from input L, 12..19 and 20..23 the same
    // from input R, and 24..30 the keep, path-select and LFE gains.
    constexpr GainGroup gainGroups[numGainGroups] = { { 0, 8 }, { 8, 4 }, { 12, 8 }, { 20, 4 }, { 24, 7 } };

    // Ties the end of the last group to the target count.
    static_assert (gainGroups[numGainGroups - 1].first + gainGroups[numGainGroups - 1].count == MatrixTarget::count);

    /** One smoothing step of the gains of one group; the group's bounds are known at compile
        time, so the loop unrolls. */
    template <int group>
    inline void glide (double* s, const double* t, double c) noexcept
    {
        constexpr auto first = gainGroups[group].first;
        constexpr auto end = first + gainGroups[group].count;

        for (int j = first; j < end; ++j)
            s[j] = s[j] + (t[j] - s[j]) * c;
    }

    StereoPair loadPair (const double* source) noexcept
    {
        // Reads two adjacent gains, such as the L and R output gains at indices 0 and 1, into one
        // vector.
        return StereoPair { source[0], source[1] };
    }

    bool sameBlock (const UpmixParameters& a, const UpmixParameters& b) noexcept
    {
        // Exact field-by-field comparison, so any change, however small, rebuilds the matrix.
        return a.layout == b.layout
            && a.correlLR == b.correlLR && a.weightLR == b.weightLR && a.weightC == b.weightC
            && a.correlLsRs == b.correlLsRs && a.weightLsRs == b.weightLsRs
            && a.correlLrsRrs == b.correlLrsRrs && a.weightLrsRrs == b.weightLrsRrs
            && a.correlLtfRtf == b.correlLtfRtf && a.weightLtfRtf == b.weightLtfRtf
            && a.correlLtbRtb == b.correlLtbRtb && a.weightLtbRtb == b.weightLtbRtb
            && a.ambiance == b.ambiance && a.heightLevel == b.heightLevel
            && a.keepLR == b.keepLR && a.lfeMode == b.lfeMode
            && a.lfeFreq == b.lfeFreq && a.lfeGain == b.lfeGain;
    }
}

// A cutoff of -1 never equals a clamped cutoff (at least 10 Hz), so the first process computes
// coefficients. snapPending makes the first applied block jump straight to its matrix.
UpmixEngine::UpmixEngine()
    : crossoverLeft (makeIdentityCrossover()),
      crossoverRight (makeIdentityCrossover()),
      crossoverSum (makeIdentityCrossover()),
      allPassLeft (makeIdentityAllPass()),
      allPassRight (makeIdentityAllPass()),
      params (engineDefaultParameters),
      sampleRate (48000.0),
      smoothingCoefficient (0.002),
      cachedCutoff (-1.0),
      snapPending (true)
{
    std::fill (std::begin (targetGains), std::end (targetGains), 0.0);
    std::fill (std::begin (smoothedGains), std::end (smoothedGains), 0.0);
}

void UpmixEngine::prepare (double newSampleRate)
{
    // A non-positive rate falls back to 48 kHz, keeping the smoothing exponent and tan(pi fc / fs)
    // finite.
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;
    // One-pole coefficient for a 10 ms time constant, about 0.00208 at 48 kHz and 0.00227 at 44.1
    // kHz.
    smoothingCoefficient = 1.0 - std::exp (-1.0 / (0.01 * sampleRate));

    clearState (crossoverLeft);
    clearState (crossoverRight);
    clearState (crossoverSum);
    clearState (allPassLeft);
    clearState (allPassRight);

    // Forces the next process to recompute coefficients for the new rate even when the cutoff is
    // unchanged.
    cachedCutoff = -1.0;
    snapPending = true;
    // Forced, so the matrix is rebuilt, and the snapPending just set copies the targets straight
    // into the smoothed gains.
    setParameters (params, true);
}

void UpmixEngine::setParameters (const UpmixParameters& block, bool force)
{
    // An unchanged block leaves the targets as they are, and the glide toward them goes on.
    if (! force && sameBlock (block, params))
        return;

    params = block;
    updateMatrix();

    // Only the first block after construction or prepare snaps; later blocks glide from wherever
    // the smoothed gains stand.
    if (snapPending)
    {
        std::copy (std::begin (targetGains), std::end (targetGains), std::begin (smoothedGains));
        snapPending = false;
    }
}

void UpmixEngine::updateMatrix()
{
    using namespace MatrixTarget;

    // In 5.1 the rear pair is set to -70 dB, which gainFromDecibels maps to 0, so that pair adds
    // nothing to the list's normalising sums.
    const double rearLevel = params.layout == layout51 ? silentDecibels : double (params.weightLrsRrs);
    const double spreadLR = clampUnit (params.correlLR);
    const double spreadSurround = clampUnit (params.correlLsRs);
    const double spreadRear = clampUnit (params.correlLrsRrs);

    // Each pair sits symmetrically at ±180 times its spread; for example, a spread of 0.5 puts L
    // at -90 degrees and R at +90. The centre sits at 0.
    const SpeakerEntry earLevel[] = {
        { -180.0 * spreadLR, params.weightLR },
        { 180.0 * spreadLR, params.weightLR },
        { 0.0, params.weightC },
        { -180.0 * spreadSurround, params.weightLsRs },
        { 180.0 * spreadSurround, params.weightLsRs },
        { -180.0 * spreadRear, rearLevel },
        { 180.0 * spreadRear, rearLevel },
    };
    // Output indices for the entries above; 3, the LFE, is absent.
    const int earLevelOutputs[] = { 0, 1, 2, 4, 5, 6, 7 };
    computeSpeakerGains (earLevel, 7, earLevelOutputs, 1.0, 1.0, 1.0, targetGains);

    const bool hasHeights = params.layout == layout714 || params.layout == layout712;
    const double frontHeightLevel = hasHeights ? double (params.weightLtfRtf) : silentDecibels;
    const double backHeightLevel = hasHeights ? double (params.weightLtbRtb) : silentDecibels;
    const double spreadTopFront = clampUnit (params.correlLtfRtf);
    const double spreadTopBack = clampUnit (params.correlLtbRtb);

    const SpeakerEntry height[] = {
        { -180.0 * spreadTopFront, frontHeightLevel },
        { 180.0 * spreadTopFront, frontHeightLevel },
        { -180.0 * spreadTopBack, backHeightLevel },
        { 180.0 * spreadTopBack, backHeightLevel },
    };
    const int heightOutputs[] = { 8, 9, 10, 11 };
    // Ambiance 0..1 maps to an angle of 0..pi/2. The mid factor is sqrt 2 cos and the side factor
    // sqrt 2 sin, so 0.5 gives 1 for both, 0 keeps only mid, and 1 keeps only side.
    const double ambianceAngle = clampUnit (params.ambiance) * halfPi;
    computeSpeakerGains (height, 4, heightOutputs, gainFromDecibels (params.heightLevel),
                         std::sqrt (2.0) * std::cos (ambianceAngle),
                         std::sqrt (2.0) * std::sin (ambianceAngle), targetGains);

    if (params.layout == layout712)
    {
        // No top-back speakers: fold them into the top-front pair.
        for (const int row : { fromLeft, fromRight })
        {
            for (int side = 0; side < 2; ++side)
            {
                // For example, gains of 0.5 and 0.5 fold to 0.707 on the top-front output, and the
                // top-back output is then cleared.
                targetGains[row + 8 + side] = (targetGains[row + 8 + side] + targetGains[row + 10 + side]) * sqrtHalf;
                targetGains[row + 10 + side] = 0.0;
            }
        }
    }

    // The LFE output carries only the low-passed sum, never the matrix.
    targetGains[fromLeft + 3] = 0.0;
    targetGains[fromRight + 3] = 0.0;

    // The front pair leaves the matrix; instead the keep path reaches L and R with unit gain.
    if (params.keepLR)
    {
        targetGains[fromLeft + 0] = 0.0;
        targetGains[fromLeft + 1] = 0.0;
        targetGains[fromRight + 0] = 0.0;
        targetGains[fromRight + 1] = 0.0;
        targetGains[keepGain] = 1.0;
    }
    else
    {
        targetGains[keepGain] = 0.0;
    }

    // Out-of-range modes are clamped, so -1 acts as mode 0 and 5 as mode 2.
    const int mode = std::clamp (int (params.lfeMode), 0, 2);
    const double lfeLevel = gainFromDecibels (params.lfeGain);

    // Mode 0 "Reduced + Sub", 1 "Full No Sub", 2 "Full + Sub".
    const double selectors[3][6] = {
        { 0.0, 1.0, 0.0, 0.0, 1.0, lfeLevel },
        { 1.0, 0.0, 0.0, 1.0, 0.0, 0.0 },
        { 0.0, 0.0, 1.0, 0.0, 1.0, lfeLevel },
    };
    // Columns land on targets 25..30 in order: mains raw, high-pass and all-pass, keep raw and
    // all-pass, then the LFE gain. Mode 0, for example, feeds the mains the high-passed signal and
    // the keep path the all-passed one.
    std::copy (std::begin (selectors[mode]), std::end (selectors[mode]), targetGains + mainsRawSelect);
}

void UpmixEngine::updateFilterCoefficients()
{
    double cutoff = double (params.lfeFreq);

    // Clamps the cutoff to 10 Hz..0.45 fs so K stays finite and positive; for example, 30 kHz at
    // 48 kHz becomes 21.6 kHz.
    if (cutoff > 0.45 * sampleRate)
        cutoff = 0.45 * sampleRate;
    else if (cutoff < 10.0)
        cutoff = 10.0;

    // An unchanged clamped cutoff rebuilds nothing; filter states are never touched here.
    if (cutoff == cachedCutoff)
        return;

    cachedCutoff = cutoff;
    // At 80 Hz and 48 kHz, K = tan(0.005236) ≈ 0.005236.
    const double K = std::tan (cutoff * pi / sampleRate);
    computeButterworth3 (crossoverLeft, K);
    computeButterworth3 (crossoverRight, K);
    computeButterworth3 (crossoverSum, K);
    computeAllPass (allPassLeft, K);
    computeAllPass (allPassRight, K);
}

bool UpmixEngine::isSettled (int first, int count) const noexcept
{
    // A gain is settled when one more smoothing step leaves it exactly where it is. Targets and
    // coefficient stay fixed within a chunk, so a settled gain keeps its value for the whole chunk
    // just as the per-sample glide would.
    for (int j = first; j < first + count; ++j)
        if (! (smoothedGains[j] + (targetGains[j] - smoothedGains[j]) * smoothingCoefficient == smoothedGains[j]))
            return false;

    return true;
}

void UpmixEngine::process (const float* inL, const float* inR, float* const* outputs, int numSamples)
{
    // Runs before the sample-count check, so even an empty call picks up a new cutoff.
    updateFilterCoefficients();

    if (numSamples <= 0)
        return;

    // For example, 150 samples render as chunks of 64, 64 and 22.
    for (int offset = 0; offset < numSamples; offset += chunkSize)
        renderChunk (inL, inR, outputs, offset, std::min (chunkSize, numSamples - offset));
}

void UpmixEngine::runFilters (const double* rawL, const double* rawR, double* highL, double* highR,
                              double* allL, double* allR, double* lowSum, int count) noexcept
{
    // The left and right high-pass chains, and the two all-passes, share their coefficients:
    // each pair runs in the two lanes of one vector, with exactly the scalar arithmetic per lane.
    auto pair = [] (double l, double r) { return StereoPair { l, r }; };

    const StereoPair hp1B0 = pair (crossoverLeft.hp1B0, crossoverRight.hp1B0);
    const StereoPair hp1B1 = pair (crossoverLeft.hp1B1, crossoverRight.hp1B1);
    const StereoPair hp1A1 = pair (crossoverLeft.hp1A1, crossoverRight.hp1A1);
    const StereoPair hp2B0 = pair (crossoverLeft.hp2B0, crossoverRight.hp2B0);
    const StereoPair hp2B1 = pair (crossoverLeft.hp2B1, crossoverRight.hp2B1);
    const StereoPair hp2B2 = pair (crossoverLeft.hp2B2, crossoverRight.hp2B2);
    const StereoPair hp2A1 = pair (crossoverLeft.hp2A1, crossoverRight.hp2A1);
    const StereoPair hp2A2 = pair (crossoverLeft.hp2A2, crossoverRight.hp2A2);
    const StereoPair apB0 = pair (allPassLeft.b0, allPassRight.b0);
    const StereoPair apB1 = pair (allPassLeft.b1, allPassRight.b1);
    const StereoPair apB2 = pair (allPassLeft.b2, allPassRight.b2);
    const StereoPair apA1 = pair (allPassLeft.a1, allPassRight.a1);
    const StereoPair apA2 = pair (allPassLeft.a2, allPassRight.a2);

    StereoPair hp1State = pair (crossoverLeft.hp1State, crossoverRight.hp1State);
    StereoPair hp2S1 = pair (crossoverLeft.hp2S1, crossoverRight.hp2S1);
    StereoPair hp2S2 = pair (crossoverLeft.hp2S2, crossoverRight.hp2S2);
    StereoPair apS1 = pair (allPassLeft.s1, allPassRight.s1);
    StereoPair apS2 = pair (allPassLeft.s2, allPassRight.s2);
    // The sum crossover runs on a local copy, written back after the loop.
    CrossoverFilter sum = crossoverSum;

    for (int i = 0; i < count; ++i)
    {
        const StereoPair x = pair (rawL[i], rawR[i]);

        const StereoPair y1 = runFirstOrder (hp1B0, hp1B1, hp1A1, hp1State, x);
        const StereoPair high = runSecondOrder (hp2B0, hp2B1, hp2B2, hp2A1, hp2A2, hp2S1, hp2S2, y1);
        const StereoPair all = runSecondOrder (apB0, apB1, apB2, apA1, apA2, apS1, apS2, x);

        highL[i] = high[0];
        highR[i] = high[1];
        allL[i] = all[0];
        allR[i] = all[1];
        // Only the low-pass chain of crossoverSum runs, on (L + R) times sqrt(1/2); its high-pass
        // state is unused.
        lowSum[i] = processLowPass (sum, (rawL[i] + rawR[i]) * sqrtHalf);
    }

    // Writing the lane states back keeps each filter's memory continuous across chunks and calls.
    crossoverLeft.hp1State = hp1State[0];
    crossoverRight.hp1State = hp1State[1];
    crossoverLeft.hp2S1 = hp2S1[0];
    crossoverRight.hp2S1 = hp2S1[1];
    crossoverLeft.hp2S2 = hp2S2[0];
    crossoverRight.hp2S2 = hp2S2[1];
    allPassLeft.s1 = apS1[0];
    allPassRight.s1 = apS1[1];
    allPassLeft.s2 = apS2[0];
    allPassRight.s2 = apS2[1];
    crossoverSum = sum;
}

void UpmixEngine::renderChunk (const float* inL, const float* inR, float* const* outputs, int offset, int count)
{
    using namespace MatrixTarget;

    double rawL[chunkSize], rawR[chunkSize];
    double highL[chunkSize], highR[chunkSize];
    double allL[chunkSize], allR[chunkSize];
    double lowSum[chunkSize];

    for (int i = 0; i < count; ++i)
    {
        // A null input channel contributes zeros.
        rawL[i] = inL != nullptr ? double (inL[offset + i]) : 0.0;
        rawR[i] = inR != nullptr ? double (inR[offset + i]) : 0.0;
    }

    runFilters (rawL, rawR, highL, highR, allL, allR, lowSum, count);

    // Reads twelve output buffers, each written from offset to offset + count; the pointers start
    // at the chunk.
    float* const out[numUpmixChannels] = {
        outputs[0] + offset, outputs[1] + offset, outputs[2] + offset, outputs[3] + offset,
        outputs[4] + offset, outputs[5] + offset, outputs[6] + offset, outputs[7] + offset,
        outputs[8] + offset, outputs[9] + offset, outputs[10] + offset, outputs[11] + offset
    };

    double* const s = smoothedGains;

    // Gains glide in groups that usually move together (ear-level rows, height rows, path
    // selectors); a group whose every gain is settled is left alone for the chunk.
    bool groupMoves[numGainGroups];
    bool anyGroupMoves = false;

    // Settling is judged once per chunk, before any glide step.
    for (int g = 0; g < numGainGroups; ++g)
    {
        groupMoves[g] = ! isSettled (gainGroups[g].first, gainGroups[g].count);
        anyGroupMoves = anyGroupMoves || groupMoves[g];
    }

    // Every gain is settled and therefore constant over the chunk, so the outputs become plain
    // array mixes.
    if (! anyGroupMoves)
    {
        double mainL[chunkSize], mainR[chunkSize];
        const double highSelect = s[mainsHighPassSelect], rawSelect = s[mainsRawSelect], allSelect = s[mainsAllPassSelect];

        for (int i = 0; i < count; ++i)
        {
            // The selectors choose the high-passed, raw or all-passed input as the mains signal
            // for each side.
            mainL[i] = highL[i] * highSelect + rawL[i] * rawSelect + allL[i] * allSelect;
            mainR[i] = highR[i] * highSelect + rawR[i] * rawSelect + allR[i] * allSelect;
        }

        const double keepAll = s[keepAllPassSelect], keepRaw = s[keepRawSelect], keep = s[keepGain];

        // Output L takes the keep path, scaled by keepGain, plus mainL times gain 0 and mainR
        // times gain 12; output R does the same with gains 1 and 13.
        for (int i = 0; i < count; ++i)
            out[0][i] = float ((allL[i] * keepAll + rawL[i] * keepRaw) * keep + mainL[i] * s[0] + mainR[i] * s[12]);

        for (int i = 0; i < count; ++i)
            out[1][i] = float ((allR[i] * keepAll + rawR[i] * keepRaw) * keep + mainL[i] * s[1] + mainR[i] * s[13]);

        const double lfeGain = s[lfeOutputGain];

        for (int i = 0; i < count; ++i)
            out[3][i] = float (lowSum[i] * lfeGain);

        // The remaining outputs take the matrix directly; the LFE output, already written, is
        // skipped.
        for (int k = 2; k < numUpmixChannels; ++k)
        {
            if (k == 3)
                continue;

            const double fromL = s[k], fromR = s[12 + k];
            float* const dest = out[k];

            for (int i = 0; i < count; ++i)
                dest[i] = float (mainL[i] * fromL + mainR[i] * fromR);
        }

        return;
    }

    // Gains glide once per sample. A group moving at the start of the chunk keeps gliding for the
    // whole chunk, while settled groups stay fixed.
    const double* const t = targetGains;
    const double c = smoothingCoefficient;

    for (int i = 0; i < count; ++i)
    {
        // Each moving group takes its step before the sample is mixed, as a per-sample glide
        // would.
        if (groupMoves[0]) glide<0> (s, t, c);
        if (groupMoves[1]) glide<1> (s, t, c);
        if (groupMoves[2]) glide<2> (s, t, c);
        if (groupMoves[3]) glide<3> (s, t, c);
        if (groupMoves[4]) glide<4> (s, t, c);

        // Neighbouring outputs whose gains sit side by side are mixed as pairs, lane by lane.
        const StereoPair raw { rawL[i], rawR[i] };
        const StereoPair main = StereoPair { highL[i], highR[i] } * s[mainsHighPassSelect] + raw * s[mainsRawSelect]
                              + StereoPair { allL[i], allR[i] } * s[mainsAllPassSelect];
        const StereoPair keep = StereoPair { allL[i], allR[i] } * s[keepAllPassSelect] + raw * s[keepRawSelect];
        const double mainL = main[0], mainR = main[1];

        // loadPair(s + 0) and loadPair(s + 12) hold the gains into L and R from each input, so one
        // vector expression yields both front outputs.
        const StereoPair front = keep * s[keepGain] + mainL * loadPair (s + fromLeft) + mainR * loadPair (s + fromRight);
        out[0][i] = float (front[0]);
        out[1][i] = float (front[1]);
        // C is mixed alone because its neighbour at index 3 is the LFE output.
        out[2][i] = float (mainL * s[2] + mainR * s[fromRight + 2]);
        out[3][i] = float (lowSum[i] * s[lfeOutputGain]);

        // Pairs Ls/Rs, Lrs/Rrs, Ltf/Rtf and Ltb/Rtb, whose gains sit side by side in each row.
        for (int k = 4; k < numUpmixChannels; k += 2)
        {
            const StereoPair mixed = mainL * loadPair (s + k) + mainR * loadPair (s + fromRight + k);
            out[k][i] = float (mixed[0]);
            out[k + 1][i] = float (mixed[1]);
        }
    }
}
