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

    bool sameBlock (const UpmixParameters& a, const UpmixParameters& b) noexcept
    {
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
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;
    smoothingCoefficient = 1.0 - std::exp (-1.0 / (0.01 * sampleRate));

    clearState (crossoverLeft);
    clearState (crossoverRight);
    clearState (crossoverSum);
    clearState (allPassLeft);
    clearState (allPassRight);

    cachedCutoff = -1.0;
    snapPending = true;
    setParameters (params, true);
}

void UpmixEngine::setParameters (const UpmixParameters& block, bool force)
{
    if (! force && sameBlock (block, params))
        return;

    params = block;
    updateMatrix();

    if (snapPending)
    {
        std::copy (std::begin (targetGains), std::end (targetGains), std::begin (smoothedGains));
        snapPending = false;
    }
}

void UpmixEngine::updateMatrix()
{
    using namespace MatrixTarget;

    const double rearLevel = params.layout == layout51 ? silentDecibels : double (params.weightLrsRrs);
    const double spreadLR = clampUnit (params.correlLR);
    const double spreadSurround = clampUnit (params.correlLsRs);
    const double spreadRear = clampUnit (params.correlLrsRrs);

    const SpeakerEntry earLevel[] = {
        { -180.0 * spreadLR, params.weightLR },
        { 180.0 * spreadLR, params.weightLR },
        { 0.0, params.weightC },
        { -180.0 * spreadSurround, params.weightLsRs },
        { 180.0 * spreadSurround, params.weightLsRs },
        { -180.0 * spreadRear, rearLevel },
        { 180.0 * spreadRear, rearLevel },
    };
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
                targetGains[row + 8 + side] = (targetGains[row + 8 + side] + targetGains[row + 10 + side]) * sqrtHalf;
                targetGains[row + 10 + side] = 0.0;
            }
        }
    }

    // The LFE output carries only the low-passed sum, never the matrix.
    targetGains[fromLeft + 3] = 0.0;
    targetGains[fromRight + 3] = 0.0;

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

    const int mode = std::clamp (int (params.lfeMode), 0, 2);
    const double lfeLevel = gainFromDecibels (params.lfeGain);

    // Mode 0 "Reduced + Sub", 1 "Full No Sub", 2 "Full + Sub".
    const double selectors[3][6] = {
        { 0.0, 1.0, 0.0, 0.0, 1.0, lfeLevel },
        { 1.0, 0.0, 0.0, 1.0, 0.0, 0.0 },
        { 0.0, 0.0, 1.0, 0.0, 1.0, lfeLevel },
    };
    std::copy (std::begin (selectors[mode]), std::end (selectors[mode]), targetGains + mainsRawSelect);
}

void UpmixEngine::updateFilterCoefficients()
{
    double cutoff = double (params.lfeFreq);

    if (cutoff > 0.45 * sampleRate)
        cutoff = 0.45 * sampleRate;
    else if (cutoff < 10.0)
        cutoff = 10.0;

    if (cutoff == cachedCutoff)
        return;

    cachedCutoff = cutoff;
    const double K = std::tan (cutoff * pi / sampleRate);
    computeButterworth3 (crossoverLeft, K);
    computeButterworth3 (crossoverRight, K);
    computeButterworth3 (crossoverSum, K);
    computeAllPass (allPassLeft, K);
    computeAllPass (allPassRight, K);
}

bool UpmixEngine::gainsAreSettled() const noexcept
{
    // A gain is settled when one more smoothing step leaves it exactly where it is; then the
    // whole chunk runs with the same gains as the per-sample glide would give.
    for (int j = 0; j < MatrixTarget::count; ++j)
        if (! (smoothedGains[j] + (targetGains[j] - smoothedGains[j]) * smoothingCoefficient == smoothedGains[j]))
            return false;

    return true;
}

void UpmixEngine::process (const float* inL, const float* inR, float* const* outputs, int numSamples)
{
    updateFilterCoefficients();

    if (numSamples <= 0)
        return;

    for (int offset = 0; offset < numSamples; offset += chunkSize)
        renderChunk (inL, inR, outputs, offset, std::min (chunkSize, numSamples - offset));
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
        const double l = inL != nullptr ? double (inL[offset + i]) : 0.0;
        const double r = inR != nullptr ? double (inR[offset + i]) : 0.0;
        rawL[i] = l;
        rawR[i] = r;
        highL[i] = processHighPass (crossoverLeft, l);
        highR[i] = processHighPass (crossoverRight, r);
        allL[i] = processAllPass (allPassLeft, l);
        allR[i] = processAllPass (allPassRight, r);
        lowSum[i] = processLowPass (crossoverSum, (l + r) * sqrtHalf);
    }

    float* const out[numUpmixChannels] = {
        outputs[0] + offset, outputs[1] + offset, outputs[2] + offset, outputs[3] + offset,
        outputs[4] + offset, outputs[5] + offset, outputs[6] + offset, outputs[7] + offset,
        outputs[8] + offset, outputs[9] + offset, outputs[10] + offset, outputs[11] + offset
    };

    double* const s = smoothedGains;

    if (gainsAreSettled())
    {
        double mainL[chunkSize], mainR[chunkSize];
        const double highSelect = s[mainsHighPassSelect], rawSelect = s[mainsRawSelect], allSelect = s[mainsAllPassSelect];

        for (int i = 0; i < count; ++i)
        {
            mainL[i] = highL[i] * highSelect + rawL[i] * rawSelect + allL[i] * allSelect;
            mainR[i] = highR[i] * highSelect + rawR[i] * rawSelect + allR[i] * allSelect;
        }

        const double keepAll = s[keepAllPassSelect], keepRaw = s[keepRawSelect], keep = s[keepGain];

        for (int i = 0; i < count; ++i)
            out[0][i] = float ((allL[i] * keepAll + rawL[i] * keepRaw) * keep + mainL[i] * s[0] + mainR[i] * s[12]);

        for (int i = 0; i < count; ++i)
            out[1][i] = float ((allR[i] * keepAll + rawR[i] * keepRaw) * keep + mainL[i] * s[1] + mainR[i] * s[13]);

        const double lfeGain = s[lfeOutputGain];

        for (int i = 0; i < count; ++i)
            out[3][i] = float (lowSum[i] * lfeGain);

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

    const double* const t = targetGains;
    const double c = smoothingCoefficient;

    for (int i = 0; i < count; ++i)
    {
        for (int j = 0; j < MatrixTarget::count; ++j)
            s[j] = s[j] + (t[j] - s[j]) * c;

        const double mainL = highL[i] * s[mainsHighPassSelect] + rawL[i] * s[mainsRawSelect] + allL[i] * s[mainsAllPassSelect];
        const double mainR = highR[i] * s[mainsHighPassSelect] + rawR[i] * s[mainsRawSelect] + allR[i] * s[mainsAllPassSelect];

        out[0][i] = float ((allL[i] * s[keepAllPassSelect] + rawL[i] * s[keepRawSelect]) * s[keepGain] + mainL * s[0] + mainR * s[12]);
        out[1][i] = float ((allR[i] * s[keepAllPassSelect] + rawR[i] * s[keepRawSelect]) * s[keepGain] + mainL * s[1] + mainR * s[13]);
        out[3][i] = float (lowSum[i] * s[lfeOutputGain]);

        for (int k = 2; k < numUpmixChannels; ++k)
            if (k != 3)
                out[k][i] = float (mainL * s[k] + mainR * s[12 + k]);
    }
}
